// Port control of the device functions, and the raw serial-port functions on a real POSIX serial
// line (port n is the device named by $ZORPI_PORT<n>, else by sim.ini [ports], else
// /dev/ttyS<n-1>).
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>

#include "zorpi/call.h"
#include "zorpi/calllog.h"
#include "zorpi/exports.h"
#include "zorpi/simcontrol.h"

namespace {

std::atomic<bool> g_keepOpen{false};
std::atomic<bool> g_signalNumber{true};

std::mutex g_portMutex;
int g_fd = -1;
bool g_ctsFlow = true;
int g_readWaitMs = 0;  // sim.ini [ports] wait: a slow line rehearsed

void LogControl(const char* function, const std::string& arg) {
  zorpi::CallLogEntry log(function);
  if (!arg.empty()) log.Arg(arg);
  log.Append(0);
}

zorpisim::Section PortSettings() {
  auto s = zorpisim::ReadSettings(zorpisim::StatePath(zorpisim::kControlFile));
  return s["ports"];
}

std::string PortPath(int port, const zorpisim::Section& ports) {
  const std::string env = "ZORPI_PORT" + std::to_string(port);
  if (const char* p = std::getenv(env.c_str()); p && *p) return p;
  auto it = ports.find(std::to_string(port));
  if (it != ports.end() && !it->second.empty()) return it->second;
  return "/dev/ttyS" + std::to_string(port - 1);
}

// How long a read waits at least for its byte, in ms: 0 when sim.ini names no wait.
int ReadWait(const zorpisim::Section& ports) {
  auto it = ports.find("wait");
  if (it == ports.end()) return 0;
  const int ms = std::atoi(it->second.c_str());
  return ms > 0 ? ms : 0;
}

speed_t SpeedConstant(uint32_t speed) {
  switch (speed) {
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    default:
      return B0;
  }
}

}  // namespace

namespace zorpi {
bool SignalsNumberMismatch() {
  return g_signalNumber;
}
}  // namespace zorpi

extern "C" {

void _UstawieniePozostawiacOtwartyPortSzeregowy(bool keepOpen) {
  g_keepOpen = keepOpen;
  LogControl("_UstawieniePozostawiacOtwartyPortSzeregowy", keepOpen ? "true" : "false");
}

void _CzyscPortSzeregowy() {
  {
    std::lock_guard<std::mutex> lock(g_portMutex);
    if (g_fd >= 0) ::tcflush(g_fd, TCIOFLUSH);
  }
  LogControl("_CzyscPortSzeregowy", "");
}

void _SygnalizowanieBleduWeryfikacjiNumeruUrzadzenia(bool signal) {
  g_signalNumber = signal;
  LogControl("_SygnalizowanieBleduWeryfikacjiNumeruUrzadzenia", signal ? "true" : "false");
}

// Opens port n at the speed, 8 data bits, no parity, one stop bit; reads wait 0.1 s at most
// unless the caller sets other time-outs on the handle. 0 on success.
int32_t InitializePort(uint8_t port, uint32_t speed, uint16_t, uint16_t) {
  const speed_t baud = SpeedConstant(speed);
  const zorpisim::Section ports = PortSettings();
  const std::string path = PortPath(port, ports);
  {
    std::lock_guard<std::mutex> lock(g_portMutex);
    if (g_fd >= 0) ::close(g_fd);
    g_fd = -1;
    if (baud == B0 || port == 0) return -1;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
      ::close(fd);
      return -1;
    }
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, baud);
    ::cfsetospeed(&t, baud);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~(PARENB | PARODD | CSTOPB | CRTSCTS);
    if (g_ctsFlow) t.c_cflag |= CRTSCTS;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 1;
    if (::tcsetattr(fd, TCSANOW, &t) != 0 ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
      ::close(fd);
      return -1;
    }
    g_fd = fd;
    g_readWaitMs = ReadWait(ports);
  }
  LogControl("InitializePort", std::to_string(port) + ";" + std::to_string(speed) + ";" + path);
  return 0;
}

int32_t UnInitializePort() {
  std::lock_guard<std::mutex> lock(g_portMutex);
  if (g_fd >= 0) ::close(g_fd);
  g_fd = -1;
  return 0;
}

// 1 when the byte went out.
int32_t WriteByte(uint8_t value) {
  std::lock_guard<std::mutex> lock(g_portMutex);
  if (g_fd < 0) return 0;
  return ::write(g_fd, &value, 1) == 1 ? 1 : 0;
}

// 1 when a byte came within the read time-out (or the longer wait sim.ini names).
int32_t ReadByte(uint8_t* value) {
  std::lock_guard<std::mutex> lock(g_portMutex);
  if (g_fd < 0 || !value) return 0;
  if (g_readWaitMs > 0) {
    pollfd p{g_fd, POLLIN, 0};
    ::poll(&p, 1, g_readWaitMs);
  }
  return ::read(g_fd, value, 1) == 1 ? 1 : 0;
}

// Line status: 0x10 CTS, 0x20 DSR, 0x40 RI, 0x80 CD.
uint8_t ModemStatus() {
  std::lock_guard<std::mutex> lock(g_portMutex);
  int bits = 0;
  if (g_fd < 0 || ::ioctl(g_fd, TIOCMGET, &bits) != 0) return 0;
  uint8_t s = 0;
  if (bits & TIOCM_CTS) s |= 0x10;
  if (bits & TIOCM_DSR) s |= 0x20;
  if (bits & TIOCM_RI) s |= 0x40;
  if (bits & TIOCM_CD) s |= 0x80;
  return s;
}

// 0 none, 1 odd, 2 even.
bool ChangeParity(uint8_t parity) {
  std::lock_guard<std::mutex> lock(g_portMutex);
  termios t{};
  if (g_fd < 0 || parity > 2 || ::tcgetattr(g_fd, &t) != 0) return false;
  t.c_cflag &= ~(PARENB | PARODD);
  if (parity == 1) t.c_cflag |= PARENB | PARODD;
  if (parity == 2) t.c_cflag |= PARENB;
  return ::tcsetattr(g_fd, TCSANOW, &t) == 0;
}

int32_t GetCOMHandle(uint8_t) {
  std::lock_guard<std::mutex> lock(g_portMutex);
  return g_fd >= 0 ? g_fd : -1;
}

// Hardware handshake on CTS for the ports opened from now on (and the open one).
void UstawCTS(bool on) {
  LogControl("UstawCTS", on ? "true" : "false");
  std::lock_guard<std::mutex> lock(g_portMutex);
  g_ctsFlow = on;
  termios t{};
  if (g_fd < 0 || ::tcgetattr(g_fd, &t) != 0) return;
  if (on)
    t.c_cflag |= CRTSCTS;
  else
    t.c_cflag &= ~CRTSCTS;
  ::tcsetattr(g_fd, TCSANOW, &t);
}

// No LAN virtual serial ports exist here.
const char* PIPAdress(uint8_t) {
  return "";
}

}  // extern "C"
