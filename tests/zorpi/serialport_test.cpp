// Raw serial-port functions on a pseudo-terminal pair.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/zorpi/zorpi_test_util.h"
#include "zorpi/simcontrol.h"

namespace {

class SerialPortTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    // A pseudo-terminal pair stands in for the line: raw mode passes bytes unchanged and unechoed,
    // and the slave's name is mapped to port 3, so the library opens the end this test does not
    // hold.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(0, grantpt(master_));
    ASSERT_EQ(0, unlockpt(master_));
    termios t{};
    ASSERT_EQ(0, tcgetattr(master_, &t));
    cfmakeraw(&t);
    ASSERT_EQ(0, tcsetattr(master_, TCSANOW, &t));
    ASSERT_TRUE(zorpisim::SetPortPath(3, ptsname(master_)));
  }
  void TearDown() override {
    // The port is closed here too, so a test that stops early leaves no port open for the next.
    UnInitializePort();
    if (master_ >= 0) close(master_);
    MarbolTest::TearDown();
  }
  int master_ = -1;
};

TEST_F(SerialPortTest, ByteWrittenAtOneEndIsReadAtTheOther) {
  ASSERT_EQ(0, InitializePort(3, 19200, 1, 1));
  EXPECT_GE(GetCOMHandle(1), 0);
  ASSERT_EQ(1, WriteByte(0x1B));
  pollfd p{master_, POLLIN, 0};
  // Waits at most two seconds, so a byte that never arrives fails the test instead of hanging it.
  ASSERT_EQ(1, poll(&p, 1, 2000));
  unsigned char got = 0;
  ASSERT_EQ(1, read(master_, &got, 1));
  EXPECT_EQ(0x1B, got);

  const unsigned char answer = 0x06;
  ASSERT_EQ(1, write(master_, &answer, 1));
  uint8_t back = 0;
  ASSERT_EQ(1, ReadByte(&back));
  EXPECT_EQ(0x06, back);
  EXPECT_TRUE(ChangeParity(0));  // a pseudo-terminal has no parity to switch on
  EXPECT_FALSE(ChangeParity(7));

  // Once the port is closed, the handle reads negative and a write sends no byte.
  EXPECT_EQ(0, UnInitializePort());
  EXPECT_LT(GetCOMHandle(1), 0);
  EXPECT_EQ(0, WriteByte(0x1B));
}

TEST_F(SerialPortTest, APortThatCannotBeOpenedIsReported) {
  // Port 4 is mapped to a path that does not exist, so opening it must fail and leave no handle.
  ASSERT_TRUE(zorpisim::SetPortPath(4, dataDir() + "/no-such-port"));
  EXPECT_NE(0, InitializePort(4, 9600, 1, 1));
  EXPECT_LT(GetCOMHandle(1), 0);
  EXPECT_NE(0, InitializePort(3, 12345, 1, 1));  // a speed the line does not have
  EXPECT_STREQ("", PIPAdress(3));
}

}  // namespace
