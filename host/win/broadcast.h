// A window message broadcast from one program to the other programs of the same user.
//
// Every program that wants to hear broadcasts opens a BroadcastReceiver: a datagram socket in
// the user's runtime directory ($XDG_RUNTIME_DIR/quorvel-broadcast, or a private directory in
// /tmp when that is not set). BroadcastMessage sends the message to every socket there (the
// HWND_BROADCAST of SendMessage) and removes sockets whose program has gone. Sending never
// blocks and never fails the sender: a program that is not listening simply does not hear it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qv::host::win {

struct BroadcastPacket {
  uint32_t message = 0;
  uint16_t wparam = 0;
  uint32_t lparam = 0;
};

// The directory the sockets live in (see private_folder.h); empty when the one there cannot
// be trusted.
std::string BroadcastDirectory();

// Sends [packet] to every receiver; the number of receivers reached.
int BroadcastMessage(const BroadcastPacket& packet);

class BroadcastReceiver {
 public:
  BroadcastReceiver();
  ~BroadcastReceiver();
  BroadcastReceiver(const BroadcastReceiver&) = delete;
  BroadcastReceiver& operator=(const BroadcastReceiver&) = delete;

  bool ok() const { return fd_ >= 0; }
  // A descriptor to wait on (readable when a packet is queued).
  int fd() const { return fd_; }
  // The next queued packet, without waiting.
  std::optional<BroadcastPacket> Poll();

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace qv::host::win
