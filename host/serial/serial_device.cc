#include "host/serial/serial_device.h"

#include <cerrno>
#include <cstdlib>
#include <iterator>

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace qv::host::serial {
namespace {

struct Speed {
  uint32_t baud;
  speed_t code;
};
constexpr Speed kSpeeds[] = {
    {50, B50},       {75, B75},       {110, B110},     {134, B134},       {150, B150},
    {200, B200},     {300, B300},     {600, B600},     {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},   {9600, B9600},   {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400},
};

const Speed& NearestSpeed(uint32_t baud) {
  const Speed* best = &kSpeeds[0];
  for (const Speed& s : kSpeeds) {
    uint32_t d = s.baud > baud ? s.baud - baud : baud - s.baud;
    uint32_t bd = best->baud > baud ? best->baud - baud : baud - best->baud;
    if (d < bd) best = &s;
  }
  return *best;
}

// What a device without the feature answers; such a refusal is not an error of the port.
bool NotHeldByDevice(int error) { return error == ENOTTY || error == EINVAL || error == ENOSYS; }

}  // namespace

std::string DevicePath(int index) {
  if (index < 0) index = 0;
  if (index > 3) index = 3;
  std::string name = "QV_COM" + std::to_string(index + 1);
  if (const char* path = std::getenv(name.c_str()); path != nullptr && path[0] != '\0') {
    return path;
  }
  return "/dev/ttyS" + std::to_string(index);
}

uint32_t NearestStandardBaud(uint32_t baud) { return NearestSpeed(baud).baud; }

std::unique_ptr<SerialDevice> SerialDevice::Open(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  termios t{};
  if (tcgetattr(fd, &t) != 0) {
    int error = errno;
    ::close(fd);
    errno = error;
    return nullptr;
  }
  // One program at a time on a port, as the old drivers had it (a lock other serial
  // programs on Linux take too); a port in use elsewhere cannot be opened.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    ::close(fd);
    errno = error;
    return nullptr;
  }
  return std::unique_ptr<SerialDevice>(new SerialDevice(fd));
}

SerialDevice::~SerialDevice() { ::close(fd_); }

bool SerialDevice::Apply(const LineSettings& s) {
  termios t{};
  if (tcgetattr(fd_, &t) != 0) return false;
  cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  switch (s.data_bits) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    default: t.c_cflag |= CS8; break;
  }
  switch (s.parity) {
    case 'N': break;
    case 'E': t.c_cflag |= PARENB; break;
    case 'O': t.c_cflag |= PARENB | PARODD; break;
    case 'S': t.c_cflag |= PARENB | CMSPAR; break;
    default: t.c_cflag |= PARENB | CMSPAR | PARODD; break;  // mark
  }
  if (s.two_stop_bits) t.c_cflag |= CSTOPB;
  // Bytes with a parity or framing error are kept as they came; the error is counted by the
  // UART and reported through the port status.
  t.c_iflag &= ~static_cast<tcflag_t>(INPCK | IGNPAR | PARMRK | IGNBRK | BRKINT);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  speed_t code = NearestSpeed(s.baud).code;
  cfsetispeed(&t, code);
  cfsetospeed(&t, code);
  if (tcsetattr(fd_, TCSANOW, &t) != 0 && !NotHeldByDevice(errno)) return false;
  int set = (s.dtr ? TIOCM_DTR : 0) | (s.rts ? TIOCM_RTS : 0);
  int cleared = (s.dtr ? 0 : TIOCM_DTR) | (s.rts ? 0 : TIOCM_RTS);
  if (set != 0 && ioctl(fd_, TIOCMBIS, &set) != 0 && !NotHeldByDevice(errno)) return false;
  if (cleared != 0 && ioctl(fd_, TIOCMBIC, &cleared) != 0 && !NotHeldByDevice(errno)) {
    return false;
  }
  return true;
}

size_t SerialDevice::ReadWaiting(uint8_t* buffer, size_t max) {
  size_t got = 0;
  while (got < max) {
    ssize_t n = ::read(fd_, buffer + got, max - got);
    if (n > 0) {
      got += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;  // nothing more waiting (EAGAIN), the far end gone (EIO, 0), or an error
  }
  return got;
}

bool SerialDevice::Write(uint8_t byte) {
  // A port whose far end takes nothing would otherwise stop the program for good.
  constexpr int kDrainWaitMs = 2000;
  for (;;) {
    ssize_t n = ::write(fd_, &byte, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd_, POLLOUT, 0};
      int ready = ::poll(&p, 1, kDrainWaitMs);
      if (ready > 0 && (p.revents & POLLOUT) != 0) continue;
      if (ready < 0 && errno == EINTR) continue;
    }
    return false;
  }
}

bool SerialDevice::ErrorCounts(LineErrorCounts* counts) const {
  serial_icounter_struct ic{};
  if (ioctl(fd_, TIOCGICOUNT, &ic) != 0) return false;
  counts->overrun = static_cast<uint32_t>(ic.overrun + ic.buf_overrun);
  counts->parity = static_cast<uint32_t>(ic.parity);
  counts->framing = static_cast<uint32_t>(ic.frame);
  counts->breaks = static_cast<uint32_t>(ic.brk);
  return true;
}

int SerialDevice::ModemStatus() const {
  int lines = 0;
  if (ioctl(fd_, TIOCMGET, &lines) != 0) return 0;
  return ((lines & TIOCM_CTS) != 0 ? kClearToSend : 0) | ((lines & TIOCM_DSR) != 0 ? kDataSetReady : 0) |
         ((lines & TIOCM_RI) != 0 ? kRing : 0) | ((lines & TIOCM_CD) != 0 ? kCarrier : 0);
}

}  // namespace qv::host::serial
