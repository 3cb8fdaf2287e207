/*
 * Runs a program with fork and execvp, waits for it and reduces its end to one int; also finds the
 * running executable's directory through /proc. A close-on-exec pipe tells a failed exec from a
 * program that itself exits with 127.
 */
#include "host/os/foreground.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace qv::host::os {

int RunForeground(const std::vector<std::string>& argv, std::string* error) {
  if (argv.empty()) {
    if (error != nullptr) *error = "nothing to run";
    return -1;
  }
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // execvp finds the end of the arguments by this null pointer. The other pointers borrow argv's
  // strings, which must stay unchanged until the exec.
  args.push_back(nullptr);

  // The child reports a failed exec through this pipe; a successful exec closes it unwritten.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    if (error != nullptr) *error = std::strerror(errno);
    return -1;
  }
  struct sigaction ignore {}, old_int {}, old_quit {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // Set before the fork, so that no key press can end the parent once a child exists. The child
  // puts the old handling back because an ignored signal stays ignored across exec.
  sigaction(SIGINT, &ignore, &old_int);
  sigaction(SIGQUIT, &ignore, &old_quit);

  pid_t child = fork();
  if (child == 0) {
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    close(report[0]);
    execvp(args[0], args.data());
    int e = errno;
    ssize_t ignored = write(report[1], &e, sizeof e);
    (void)ignored;
    _exit(127);
  }
  // While the parent held its own write end open, the read below would never see the end of the
  // pipe after a successful exec.
  close(report[1]);
  int status = -1;
  if (child < 0) {
    if (error != nullptr) *error = std::strerror(errno);
  } else {
    int e = 0;
    ssize_t got;
    do got = read(report[0], &e, sizeof e);
    while (got < 0 && errno == EINTR);
    int wstatus = 0;
    pid_t done;
    do done = waitpid(child, &wstatus, 0);
    while (done < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof e)) {
      if (error != nullptr) *error = std::strerror(e);
    } else if (done == child) {
      status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus)
               : WIFSIGNALED(wstatus) ? 128 + WTERMSIG(wstatus) : -1;
    }
  }
  close(report[0]);
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGQUIT, &old_quit, nullptr);
  return status;
}

std::string OwnDirectory() {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  self[n] = '\0';
  std::string dir(self);
  return dir.substr(0, dir.rfind('/'));
}

}  // namespace qv::host::os
