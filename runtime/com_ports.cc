/*
 * Carries out the serial operations on a small table of port records, where a non-null device
 * marks a port as open. Counting, reading and asking for the status first drain the device into
 * the port's queue. Errors are found by comparing the device's running totals with those last
 * reported. A read that runs dry parks the status in the record, and the next status call hands it
 * out.
 */
#include "runtime/com_ports.h"

namespace qv::runtime {

using host::serial::LineErrorCounts;
using host::serial::SerialDevice;

int ComErrorBits(const LineErrorCounts& before, const LineErrorCounts& now, bool queue_overflow) {
  // Overrun going from 2 to 3 and framing from 0 to 1 gives 1 | 4 = 5.
  return (now.overrun != before.overrun || queue_overflow ? kComOverrun : 0) |
         (now.parity != before.parity ? kComParity : 0) |
         (now.framing != before.framing ? kComFraming : 0) |
         (now.breaks != before.breaks ? kComBreak : 0);
}

ComPorts::Port* ComPorts::Find(int port) {
  if (dialect_ == ComDialect::kDos) {
    return port == 0 || port == 1 ? &ports_[static_cast<size_t>(port)] : nullptr;
  }
  // The Windows runtime names every port past the fourth (and COM0) COM4.
  if (port < 0 || port > 3) port = 3;
  return &ports_[static_cast<size_t>(port)];
}

host::serial::LineSettings ComPorts::LineFor(const engine::Platform::ComSettings& s) const {
  host::serial::LineSettings line;
  // A speed of 115200 becomes 49664 under Windows.
  line.baud = dialect_ == ComDialect::kWindows ? (s.speed & 0xFFFFu) : s.speed;
  line.parity = s.parity;
  line.data_bits = s.data_bits;
  line.two_stop_bits = s.stop_bits > 1;
  line.dtr = s.option1;
  line.rts = s.option2;
  return line;
}

int ComPorts::Open(const engine::Platform::ComSettings& settings, bool reconfigure) {
  Port* p = Find(settings.port);
  if (p == nullptr) return Failure();
  // Only the line settings change: queued bytes, a parked status and the error totals stay.
  if (reconfigure) {
    if (p->device == nullptr) return Failure();
    return p->device->Apply(LineFor(settings)) ? 0 : Failure();
  }
  if (p->device != nullptr) return Failure();  // already open under another file number
  int index = static_cast<int>(p - ports_.data());
  std::unique_ptr<SerialDevice> device = SerialDevice::Open(host::serial::DevicePath(index));
  if (device == nullptr || !device->Apply(LineFor(settings))) return Failure();
  // The new record replaces the old one only after the settings were accepted, so a failed open
  // leaves the port closed.
  Port fresh;
  fresh.device = std::move(device);
  fresh.queue = ReceiveQueue(settings.queue_size);
  // Errors from before the program opened the port are not the program's.
  fresh.device->ErrorCounts(&fresh.counted);
  *p = std::move(fresh);
  return 0;
}

void ComPorts::Close(int port) {
  // The empty record releases the device and drops unread bytes and any parked status.
  if (Port* p = Find(port); p != nullptr) *p = Port{};
}

void ComPorts::CloseAll() {
  for (Port& p : ports_) p = Port{};
}

int ComPorts::Write(int port, std::string_view bytes) {
  Port* p = Find(port);
  if (p == nullptr || p->device == nullptr) return Failure();
  for (char c : bytes) p->device->Write(static_cast<uint8_t>(c));  // not checked, as before
  return 0;
}

void ComPorts::Receive(Port& p) {
  uint8_t chunk[512];
  for (;;) {
    size_t n = p.device->ReadWaiting(chunk, sizeof chunk);
    if (n == 0) return;
    p.queue.Append(chunk, n);
  }
}

int ComPorts::TakeStatus(Port& p) {
  // Starting from the old totals makes any count the device does not fill in compare as unchanged.
  LineErrorCounts now = p.counted;
  p.device->ErrorCounts(&now);
  int bits = ComErrorBits(p.counted, now, p.queue.TakeOverflow());
  p.counted = now;
  // The mask keeps the modem lines clear of the four error bits in the lower nibble.
  if (dialect_ == ComDialect::kDos) bits |= p.device->ModemStatus() & 0xF0;
  return bits;
}

int ComPorts::Count(int port) {
  Port* p = Find(port);
  if (p == nullptr || p->device == nullptr) return 0;
  Receive(*p);
  // The Windows driver's count came with its error state, which it cleared.
  if (dialect_ == ComDialect::kWindows) TakeStatus(*p);
  return static_cast<int>(p->queue.size());
}

std::string ComPorts::Read(int port, int max_bytes) {
  std::string text;
  Port* p = Find(port);
  if (p == nullptr || p->device == nullptr) return text;
  Receive(*p);
  // Taking exactly what is queued does not run dry: with 5 bytes waiting, a request for 5 parks
  // nothing, a request for 6 does.
  while (static_cast<int>(text.size()) < max_bytes) {
    uint8_t byte = 0;
    if (!p->queue.Take(&byte)) {
      // Reading ran dry: the status of that moment waits for the next COMSTATI.
      p->pending_status = Status(port);
      break;
    }
    text += static_cast<char>(byte);
  }
  return text;
}

int ComPorts::Status(int port) {
  Port* p = Find(port);
  if (p == nullptr || p->device == nullptr) return 0;
  // A parked status is given once, without looking at the device; newer errors wait for the call
  // after it.
  if (p->pending_status != 0) {
    int status = p->pending_status;
    p->pending_status = 0;
    return status;
  }
  Receive(*p);
  return TakeStatus(*p);
}

}  // namespace qv::runtime
