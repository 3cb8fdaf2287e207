// The serial ports of both runtimes: the six operations the file statements call (open or
// reconfigure, close, write, count, read, status) over host/serial devices, each port with
// its receive queue and pending status.
//
// The two runtimes differ where their systems did. The Windows runtime has COM1 to COM4
// (higher numbers reach COM4), reports failures as 1021, takes the speed's low 16 bits and
// reports only receive errors; counting the waiting bytes clears them. The DOS runtime has
// COM1 and COM2 only, reports failures as 1, programs the speed as given and adds the modem
// status lines (CTS, DSR, RI, CD) to the status in the upper nibble.
//
// Bytes move from the device into the queue whenever the program looks at the port (count,
// read, status), so a queue smaller than a burst that arrived meanwhile overflows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform.h"
#include "host/serial/serial_device.h"
#include "runtime/receive_queue.h"

namespace qv::runtime {

enum class ComDialect { kWindows, kDos };

// The status bits both runtimes report for receive errors.
enum ComError : int { kComOverrun = 1, kComParity = 2, kComFraming = 4, kComBreak = 8 };

// The error bits for the growth of the UART's error totals from [before] to [now], with
// [queue_overflow] counted as an overrun.
int ComErrorBits(const host::serial::LineErrorCounts& before,
                 const host::serial::LineErrorCounts& now, bool queue_overflow);

class ComPorts {
 public:
  explicit ComPorts(ComDialect dialect) : dialect_(dialect) {}

  int Open(const engine::Platform::ComSettings& settings, bool reconfigure);
  void Close(int port);
  void CloseAll();
  int Write(int port, std::string_view bytes);
  int Count(int port);
  std::string Read(int port, int max_bytes);
  int Status(int port);

 private:
  struct Port {
    std::unique_ptr<host::serial::SerialDevice> device;
    ReceiveQueue queue;
    int pending_status = 0;
    host::serial::LineErrorCounts counted;
  };
  // The port record for the program's port number - 1, or null when there is none.
  Port* Find(int port);
  int Failure() const { return dialect_ == ComDialect::kWindows ? 1021 : 1; }
  host::serial::LineSettings LineFor(const engine::Platform::ComSettings& s) const;
  void Receive(Port& p);
  // The receive errors since the last look (and the modem lines under DOS); clears them.
  int TakeStatus(Port& p);

  ComDialect dialect_;
  std::array<Port, 4> ports_;
};

}  // namespace qv::runtime
