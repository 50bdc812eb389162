/*
 * Maps the Windows serial calls for time-outs and modem lines onto termios and modem-control
 * ioctls of a POSIX descriptor. Each returns false for a negative handle or a failing system call.
 */
#include "platform/commctl.h"

#include <sys/ioctl.h>
#include <termios.h>

bool GetCommTimeouts(int32_t Handle, COMMTIMEOUTS& Timeouts) {
  termios t{};
  if (Handle < 0 || ::tcgetattr(Handle, &t) != 0) return false;
  Timeouts = COMMTIMEOUTS{};
  // VTIME counts tenths of a second, so VTIME 5 reads back as 500 ms.
  Timeouts.ReadIntervalTimeout = t.c_cc[VTIME] * 100u;
  Timeouts.ReadTotalTimeoutConstant = t.c_cc[VTIME] * 100u;
  return true;
}

bool SetCommTimeouts(int32_t Handle, const COMMTIMEOUTS& Timeouts) {
  termios t{};
  if (Handle < 0 || ::tcgetattr(Handle, &t) != 0) return false;
  uint32_t ms = Timeouts.ReadTotalTimeoutConstant > Timeouts.ReadIntervalTimeout
                    ? Timeouts.ReadTotalTimeoutConstant
                    : Timeouts.ReadIntervalTimeout;
  // Rounds up to whole tenths, so 250 ms becomes 3. Caps at 255, the most VTIME holds. With VMIN
  // 0, a read returns after that time even with no byte.
  uint32_t tenths = (ms + 99) / 100;
  if (tenths > 255) tenths = 255;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = static_cast<cc_t>(tenths);
  return ::tcsetattr(Handle, TCSANOW, &t) == 0;
}

bool EscapeCommFunction(int32_t Handle, int Function) {
  if (Handle < 0) return false;
  int bit = 0;
  unsigned long request = 0;
  switch (Function) {
    case SETRTS:
      bit = TIOCM_RTS, request = TIOCMBIS;
      break;
    case CLRRTS:
      bit = TIOCM_RTS, request = TIOCMBIC;
      break;
    case SETDTR:
      bit = TIOCM_DTR, request = TIOCMBIS;
      break;
    case CLRDTR:
      bit = TIOCM_DTR, request = TIOCMBIC;
      break;
    default:
      return false;
  }
  return ::ioctl(Handle, request, &bit) == 0;
}
