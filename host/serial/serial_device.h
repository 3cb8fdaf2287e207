// A COM port on a Linux serial device, through termios: opened without becoming the
// process's controlling terminal and without waiting for a carrier, read without blocking.
// A pseudo-terminal is a valid port: what it cannot hold (parity, data bits, the DTR and RTS
// lines, the UART's error counters) is left as it is instead of failing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qv::host::serial {

struct LineSettings {
  uint32_t baud = 2400;
  char parity = 'E';        // N, E, O, S (space), anything else mark
  int data_bits = 7;        // 5 to 8
  bool two_stop_bits = false;
  bool dtr = true;
  bool rts = true;
};

// Totals of the UART's receive errors since the device was opened.
struct LineErrorCounts {
  uint32_t overrun = 0, parity = 0, framing = 0, breaks = 0;
};

// The modem status lines as the PC's modem status register has them in its upper nibble.
enum ModemLine : int { kClearToSend = 0x10, kDataSetReady = 0x20, kRing = 0x40, kCarrier = 0x80 };

// The device of port [index] (0 = COM1): $QV_COM1..$QV_COM4, else /dev/ttyS0..3.
std::string DevicePath(int index);
// The standard line speed nearest to [baud] (termios has no arbitrary rates).
uint32_t NearestStandardBaud(uint32_t baud);

class SerialDevice {
 public:
  // Opens [path]; null with errno set when it cannot be opened or is not a terminal device.
  static std::unique_ptr<SerialDevice> Open(const std::string& path);
  ~SerialDevice();
  SerialDevice(const SerialDevice&) = delete;
  SerialDevice& operator=(const SerialDevice&) = delete;

  // Programs the line; false only when the device refused settings it can hold.
  bool Apply(const LineSettings& settings);
  // Up to [max] bytes that have arrived, without waiting.
  size_t ReadWaiting(uint8_t* buffer, size_t max);
  // Writes one byte, waiting a while for a full transmit buffer to drain; false when the
  // byte could not be sent.
  bool Write(uint8_t byte);
  // The UART's error totals; false where the device keeps none (a pseudo-terminal).
  bool ErrorCounts(LineErrorCounts* counts) const;
  // The modem status lines (ModemLine bits); 0 where the device has none.
  int ModemStatus() const;

  int fd() const { return fd_; }

 private:
  explicit SerialDevice(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace qv::host::serial
