#include "host/present/terminal_signals.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qv::host::present {

namespace {

constexpr int kBreaksBeforeForcedEnd = 3;
constexpr unsigned kSecondsBeforeForcedEnd = 2;

std::atomic<int> g_breaks{0};
std::atomic<int> g_termination{0};
std::atomic<bool> g_resized{false};
std::atomic<bool> g_installed{false};
std::atomic<bool> g_restored{false};

// Filled before the handlers go in, only read by them.
char g_reset[256];
size_t g_reset_length = 0;
termios g_saved_termios{};
bool g_have_termios = false;
// The real stderr and the file that holds what was written meanwhile; -1 when not captured.
std::atomic<int> g_real_stderr{-1};
int g_captured_stderr = -1;

constexpr std::array<int, 11> kSignals = {SIGINT,  SIGTERM, SIGHUP, SIGALRM, SIGWINCH, SIGSEGV,
                                          SIGBUS,  SIGFPE,  SIGILL, SIGABRT, SIGQUIT};
std::array<struct sigaction, kSignals.size()> g_previous{};

void WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    ssize_t w = write(fd, data, length);
    if (w <= 0) return;
    data += w;
    length -= static_cast<size_t>(w);
  }
}

// Puts stderr back and copies what was captured to it; async-signal-safe.
void GiveBackStderr() {
  int real = g_real_stderr.exchange(-1);
  if (real < 0) return;
  dup2(real, 2);
  close(real);
  if (g_captured_stderr < 0) return;
  lseek(g_captured_stderr, 0, SEEK_SET);
  char buffer[512];
  for (;;) {
    ssize_t n = read(g_captured_stderr, buffer, sizeof(buffer));
    if (n <= 0) break;
    WriteAll(2, buffer, static_cast<size_t>(n));
  }
  close(g_captured_stderr);
  g_captured_stderr = -1;
}

[[noreturn]] void ForcedEnd(int signal_number) {
  EmergencyRestoreTerminal();
  _exit(128 + signal_number);
}

void OnSignal(int signal_number) {
  switch (signal_number) {
    case SIGINT:
      if (g_breaks.fetch_add(1) + 1 >= kBreaksBeforeForcedEnd) ForcedEnd(SIGINT);
      return;
    case SIGTERM:
    case SIGHUP:
      if (g_termination.exchange(signal_number) != 0) ForcedEnd(signal_number);
      g_breaks.fetch_add(1);
      alarm(kSecondsBeforeForcedEnd);
      return;
    case SIGALRM:
      if (int pending = g_termination.load(); pending != 0) ForcedEnd(pending);
      return;
    case SIGWINCH:
      g_resized.store(true);
      return;
    default: {
      // A crash: the terminal first, then what the signal would have done.
      int saved_errno = errno;
      EmergencyRestoreTerminal();
      signal(signal_number, SIG_DFL);
      errno = saved_errno;
      raise(signal_number);
      return;
    }
  }
}

}  // namespace

void InstallTerminalSignals(const std::string& reset_sequence) {
  size_t n = std::min(reset_sequence.size(), sizeof(g_reset));
  std::memcpy(g_reset, reset_sequence.data(), n);
  g_reset_length = n;
  g_have_termios = tcgetattr(0, &g_saved_termios) == 0;
  g_breaks.store(0);
  g_termination.store(0);
  g_restored.store(false);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a wait for input wakes up and looks at the flags
  for (size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], nullptr, &g_previous[i]);
    // Started with Ctrl-C or the hangup ignored (nohup, a background job of a script): so
    // they stay.
    bool keep_ignored = (kSignals[i] == SIGINT || kSignals[i] == SIGHUP) &&
                        g_previous[i].sa_handler == SIG_IGN;
    if (!keep_ignored) sigaction(kSignals[i], &action, nullptr);
  }
  g_installed.store(true);
}

void RemoveTerminalSignals() {
  if (!g_installed.exchange(false)) return;
  alarm(0);
  for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
}

void EmergencyRestoreTerminal() {
  if (!g_installed.load() || g_restored.exchange(true)) return;
  WriteAll(1, g_reset, g_reset_length);
  if (g_have_termios) tcsetattr(0, TCSANOW, &g_saved_termios);
  GiveBackStderr();
}

void CaptureStderr() {
  if (g_real_stderr.load() >= 0) return;
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return;
  int fd = dup(fileno(file));
  std::fclose(file);  // the file stays open (and nameless) through [fd]
  int real = dup(2);
  if (fd < 0 || real < 0) {
    if (fd >= 0) close(fd);
    if (real >= 0) close(real);
    return;
  }
  std::fflush(stderr);
  g_captured_stderr = fd;
  dup2(fd, 2);
  g_real_stderr.store(real);
}

void ReleaseStderr() {
  std::fflush(stderr);
  GiveBackStderr();
}

bool BreakRequested() { return g_breaks.load() > 0; }
void ClearBreakRequest() { g_breaks.store(0); }
int TerminationSignal() { return g_termination.load(); }
int BreakExitStatus() {
  int signal_number = TerminationSignal();
  return 128 + (signal_number != 0 ? signal_number : SIGINT);
}
bool TakeResize() { return g_resized.exchange(false); }

}  // namespace qv::host::present
