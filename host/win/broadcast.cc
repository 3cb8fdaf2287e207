/*
 * Carries fixed-size messages between processes of one user through datagram sockets in a shared
 * folder. A BroadcastReceiver binds a socket file there, named after its process id;
 * BroadcastMessage lists the folder and sends the same packet to the sockets it finds, so the
 * folder itself is the list of receivers. Nothing waits: the sockets are non-blocking, and Poll
 * has to be called to pick up what has arrived.
 */
#include "host/win/broadcast.h"

#include "host/win/private_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace qv::host::win {
namespace {

// Wire format, little-endian: message (4), wparam (2), lparam (4).
constexpr std::size_t kPacketSize = 10;

// Low byte first whatever the host's order: 0x1234 in two bytes is 34 12.
void Put(uint8_t* p, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t Get(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return v;
}

// The address of socket [name] in the folder [dir]. A socket address holds at most 107 bytes
// of path; a longer one (a deep XDG_RUNTIME_DIR) goes through the folder's descriptor, held
// open while the address is in use.
class SocketAddress {
 public:
  SocketAddress(const std::string& dir, const std::string& name) {
    std::memset(&addr_, 0, sizeof addr_);
    addr_.sun_family = AF_UNIX;
    std::string path = dir + "/" + name;
    // The >= keeps room for the terminating zero, which the memcpy below copies along.
    if (path.size() >= sizeof addr_.sun_path) {
      dir_fd_ = open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (dir_fd_ < 0) return;
      path = "/proc/self/fd/" + std::to_string(dir_fd_) + "/" + name;
      if (path.size() >= sizeof addr_.sun_path) return;
    }
    std::memcpy(addr_.sun_path, path.c_str(), path.size() + 1);
    ok_ = true;
  }
  ~SocketAddress() {
    if (dir_fd_ >= 0) close(dir_fd_);
  }
  SocketAddress(const SocketAddress&) = delete;
  SocketAddress& operator=(const SocketAddress&) = delete;

  bool ok() const { return ok_; }
  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&addr_); }
  socklen_t size() const { return sizeof addr_; }

 private:
  sockaddr_un addr_;
  int dir_fd_ = -1;
  bool ok_ = false;
};

}  // namespace

std::string BroadcastDirectory() {
  std::string dir;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    dir = std::string(runtime) + "/quorvel-broadcast";
  } else {
    dir = "/tmp/quorvel-broadcast-" + std::to_string(getuid());
  }
  // A folder that cannot be trusted is not used: nothing is sent or heard through it.
  return MakePrivateFolder(dir) ? dir : std::string();
}

int BroadcastMessage(const BroadcastPacket& packet) {
  std::string dir = BroadcastDirectory();
  DIR* d = dir.empty() ? nullptr : opendir(dir.c_str());
  if (!d) return 0;
  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    closedir(d);
    return 0;
  }
  uint8_t bytes[kPacketSize];
  Put(bytes, packet.message, 4);
  Put(bytes + 4, packet.wparam, 2);
  Put(bytes + 6, packet.lparam, 4);
  int reached = 0;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name.size() < 6 || name.compare(name.size() - 5, 5, ".sock") != 0) continue;
    SocketAddress addr(dir, name);
    if (!addr.ok()) continue;
    ssize_t n = sendto(fd, bytes, sizeof bytes, 0, addr.get(), addr.size());
    // Only a socket that is gone loses its file; a full receive queue fails with another error, so
    // it is not counted but keeps its file.
    if (n == static_cast<ssize_t>(sizeof bytes)) ++reached;
    else if (errno == ECONNREFUSED || errno == ENOENT) unlink((dir + "/" + name).c_str());  // gone
  }
  closedir(d);
  close(fd);
  return reached;
}

BroadcastReceiver::BroadcastReceiver() {
  std::string dir = BroadcastDirectory();
  if (dir.empty()) return;
  fd_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd_ < 0) return;
  const std::string name = std::to_string(getpid()) + ".sock";
  // The real path is kept for the destructor, since a /proc/self/fd path ends with addr.
  path_ = dir + "/" + name;
  // bind fails on an existing file, such as one left by an ended process with the same id.
  unlink(path_.c_str());
  SocketAddress addr(dir, name);
  if (!addr.ok() || bind(fd_, addr.get(), addr.size()) != 0) {
    close(fd_);
    fd_ = -1;
    // An empty path_ keeps the destructor from unlinking a file this object did not bind.
    path_.clear();
  }
}

BroadcastReceiver::~BroadcastReceiver() {
  if (fd_ >= 0) close(fd_);
  if (!path_.empty()) unlink(path_.c_str());
}

std::optional<BroadcastPacket> BroadcastReceiver::Poll() {
  if (fd_ < 0) return std::nullopt;
  // Larger than a packet, so that an overlong datagram shows a wrong size instead of being cut to
  // 10 bytes. Such a datagram is dropped and gives nullopt, just as an empty queue does.
  uint8_t bytes[64];
  ssize_t n = recv(fd_, bytes, sizeof bytes, 0);
  if (n != static_cast<ssize_t>(kPacketSize)) return std::nullopt;
  return BroadcastPacket{Get(bytes, 4), static_cast<uint16_t>(Get(bytes + 4, 2)), Get(bytes + 6, 4)};
}

}  // namespace qv::host::win
