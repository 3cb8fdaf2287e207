// The serial ports of both runtimes on pseudo-terminal pairs: the program's side is the port
// (QV_COM1 names the slave), the test plays the device at the far end on the master.
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "runtime/com_ports.h"

namespace qv::runtime::testing {
namespace {

using engine::Platform;

// Owns both descriptors and closes them at the end. Holding the slave open as well keeps the pair
// usable after a port closes its own descriptor, and lets a test inspect the line settings.
class PtyPair {
 public:
  PtyPair() {
    char name[256] = {};
    EXPECT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
    slave_name_ = name;
    // Non-blocking mode lets the loop in Received() end once the master is drained, instead of
    // waiting for more input. The existing flags are read first so that they are kept.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~PtyPair() {
    close(master_);
    close(slave_);
  }
  const std::string& slave_name() const { return slave_name_; }
  int slave() const { return slave_; }
  // A failed ASSERT here leaves only this function; the calling test goes on.
  void Send(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    tcdrain(master_);
    usleep(20000);  // the line discipline hands the bytes over
  }
  std::string Received() {
    usleep(20000);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    return text;
  }

 private:
  int master_ = -1, slave_ = -1;
  std::string slave_name_;
};

class ComPortsTest : public ::testing::Test {
 protected:
  // The variable must be set before a port is opened, as it decides which device COM1 refers to.
  // Every test gets its own fixture, and so a fresh pair.
  void SetUp() override { setenv("QV_COM1", pty_.slave_name().c_str(), 1); }
  void TearDown() override { unsetenv("QV_COM1"); }
  // Ports are numbered from zero, so the default is COM1.
  static Platform::ComSettings Settings(int port = 0, uint32_t queue = 64) {
    Platform::ComSettings s;
    s.port = port;
    s.queue_size = queue;
    return s;
  }
  PtyPair pty_;
};

TEST_F(ComPortsTest, SettingsReachTheLine) {
  ComPorts ports(ComDialect::kWindows);
  Platform::ComSettings s = Settings();
  s.speed = 9600;
  s.parity = 'O';
  s.data_bits = 8;
  s.stop_bits = 2;
  // The second argument tells a first open (false) from a reconfiguration of a port already open
  // (true).
  ASSERT_EQ(ports.Open(s, false), 0);
  termios t{};
  // Line settings belong to the terminal device, not to a descriptor, so the test's own slave
  // descriptor shows what the port set.
  ASSERT_EQ(tcgetattr(pty_.slave(), &t), 0);
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  // A pseudo-terminal holds no parity and always 8 data bits; the port opened all the same.
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_FALSE(t.c_lflag & ECHO) << "a port is a raw line, not a terminal";

  // SETCOM's reconfiguration on the open port.
  s.parity = 'N';
  s.data_bits = 7;
  s.stop_bits = 1;
  s.speed = 1200;
  ASSERT_EQ(ports.Open(s, true), 0);
  ASSERT_EQ(tcgetattr(pty_.slave(), &t), 0);
  EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B1200));
  EXPECT_FALSE(t.c_cflag & CSTOPB);
}

TEST_F(ComPortsTest, BytesBothWaysCountsAndShortReads) {
  for (ComDialect dialect : {ComDialect::kWindows, ComDialect::kDos}) {
    ComPorts ports(dialect);
    ASSERT_EQ(ports.Open(Settings(), false), 0);
    ports.Write(0, "ATZ\r");
    EXPECT_EQ(pty_.Received(), "ATZ\r");
    EXPECT_EQ(ports.Count(0), 0);
    pty_.Send("OK\r\n");
    EXPECT_EQ(ports.Count(0), 4);
    EXPECT_EQ(ports.Read(0, 2), "OK");
    EXPECT_EQ(ports.Count(0), 2);
    EXPECT_EQ(ports.Read(0, 10), "\r\n") << "what has arrived, at once";
    EXPECT_EQ(ports.Read(0, 10), "");
    EXPECT_EQ(ports.Status(0), 0) << "no errors, and a pseudo-terminal has no modem lines";
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // Sixty bytes stay within the 64-byte queue, so nothing is lost. The values 0 to 59 include
    // control characters such as 3, 4, 17 and 19, which a line in terminal mode could act on
    // instead of passing through.
    pty_.Send(all.substr(0, 60));
    EXPECT_EQ(ports.Read(0, 60), all.substr(0, 60)) << "every byte value passes unchanged";
    ports.Close(0);
  }
}

TEST_F(ComPortsTest, AFullQueueLosesTheRestAndReportsAnOverrunOnce) {
  ComPorts ports(ComDialect::kDos);
  ASSERT_EQ(ports.Open(Settings(0, 8), false), 0);
  // Sixteen bytes meet a queue of eight: 0 to 7 are kept and the rest are dropped. The first
  // Status() reports the overrun and clears it.
  pty_.Send("0123456789ABCDEF");
  EXPECT_EQ(ports.Status(0), kComOverrun);
  EXPECT_EQ(ports.Status(0), 0);
  EXPECT_EQ(ports.Read(0, 20), "01234567");
  // The read that ran dry kept the status of that moment for the next COMSTATI.
  pty_.Send("0123456789");
  // No Status() or Count() comes between sending and reading, so the read itself has to notice
  // that two of the ten bytes were lost.
  EXPECT_EQ(ports.Read(0, 20), "01234567");
  EXPECT_EQ(ports.Status(0), kComOverrun);
  EXPECT_EQ(ports.Status(0), 0);

  // Under Windows counting the waiting bytes cleared the error state.
  ComPorts windows(ComDialect::kWindows);
  // Both objects use the same device, so the first must release it before the second can open it.
  ports.Close(0);
  ASSERT_EQ(windows.Open(Settings(0, 4), false), 0);
  pty_.Send("0123456789");
  EXPECT_EQ(windows.Count(0), 4);
  EXPECT_EQ(windows.Status(0), 0);
}

TEST_F(ComPortsTest, PortsThatCannotBeOpened) {
  // The dialect decides the error code: a failed open returns 1 under DOS and 1021 under Windows.
  ComPorts dos(ComDialect::kDos);
  EXPECT_EQ(dos.Open(Settings(2), false), 1) << "DOS has COM1 and COM2 only";
  EXPECT_EQ(dos.Open(Settings(-1), false), 1);
  ASSERT_EQ(dos.Open(Settings(0), false), 0);
  EXPECT_EQ(dos.Open(Settings(0), false), 1) << "already open";
  EXPECT_EQ(dos.Open(Settings(0), true), 0) << "but it may be reconfigured";

  ComPorts windows(ComDialect::kWindows);
  setenv("QV_COM2", "/nonexistent/tty", 1);
  EXPECT_EQ(windows.Open(Settings(1), false), 1021);
  // This path exists and can be opened, so the refusal has to come from its not being a terminal
  // device.
  setenv("QV_COM2", "/dev/null", 1);
  EXPECT_EQ(windows.Open(Settings(1), false), 1021) << "not a serial device";
  unsetenv("QV_COM2");
  EXPECT_EQ(windows.Open(Settings(0), false), 1021) << "DOS holds it";
  dos.Close(0);
  EXPECT_EQ(windows.Open(Settings(0), false), 0);
  // Port numbers past four reach COM4, as the Windows runtime named them.
  setenv("QV_COM4", pty_.slave_name().c_str(), 1);
  // QV_COM4 names the same slave as QV_COM1, so COM1 has to be closed first.
  windows.Close(0);
  EXPECT_EQ(windows.Open(Settings(8), false), 0);
  EXPECT_EQ(windows.Open(Settings(3), false), 1021) << "COM9 is COM4, already open";
  unsetenv("QV_COM4");
}

TEST(ComErrorBitsTest, EachNewErrorOnce) {
  host::serial::LineErrorCounts before, now;
  EXPECT_EQ(ComErrorBits(before, now, false), 0);
  // The third argument adds an overrun on its own, with no change in the counters.
  EXPECT_EQ(ComErrorBits(before, now, true), kComOverrun);
  now.framing = 1;
  EXPECT_EQ(ComErrorBits(before, now, false), kComFraming);
  EXPECT_EQ(ComErrorBits(now, now, false), 0) << "reported once";
  now.parity = 3;
  now.breaks = 1;
  now.overrun = 2;
  // The size of a rise does not matter: three parity errors set the same single bit as one.
  // Framing appears again because before still holds zeros.
  EXPECT_EQ(ComErrorBits(before, now, false), kComOverrun | kComParity | kComFraming | kComBreak);
}

TEST(DevicePathTest, EnvironmentNamesTheDevices) {
  // A value inherited from the environment would hide the default path. Index 2 pairs with QV_COM3
  // because the variables count from one.
  unsetenv("QV_COM3");
  EXPECT_EQ(host::serial::DevicePath(2), "/dev/ttyS2");
  setenv("QV_COM3", "/dev/ttyUSB0", 1);
  EXPECT_EQ(host::serial::DevicePath(2), "/dev/ttyUSB0");
  unsetenv("QV_COM3");
  EXPECT_EQ(host::serial::NearestStandardBaud(9600), 9600u);
  EXPECT_EQ(host::serial::NearestStandardBaud(7200), 4800u);  // 4800 and 9600 equally near
  // The mask leaves 49664, which is 7936 away from 57600 but 11264 away from 38400.
  EXPECT_EQ(host::serial::NearestStandardBaud(115200 & 0xFFFF), 57600u);
}

}  // namespace
}  // namespace qv::runtime::testing
