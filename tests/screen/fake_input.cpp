/*
 * Sends synthetic pointer and key input through the X server's XTEST extension over the
 * application's own xcb connection, so the input passes the server's grabs and focus. Each public
 * call builds one FakeInput request and sends it at once. When the application is not running on
 * an X display, every call does nothing, and Available reports false. Callers should check
 * Available before relying on the input.
 */
#include "tests/screen/fake_input.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <QGuiApplication>
#include <cstdint>
#include <cstring>

namespace {
// The extension's FakeInput request, as the server reads it.
constexpr std::uint8_t kFakeInput = 2;
constexpr std::uint8_t kKeyPress = 2;
constexpr std::uint8_t kButtonPress = 4;
constexpr std::uint8_t kMotionNotify = 6;
xcb_extension_t xtest = {"XTEST", 0};

// Null when there is no GUI application yet or the platform is not X11. Every caller returns early
// in that case.
xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// Press and release are separate requests. The server places the pointer at the given point only
// for motion events; for others, the point stays at its zero default.
void FakeInput(std::uint8_t type, std::uint8_t detail, QPoint at = {}) {
  xcb_connection_t* c = Connection();
  if (!c) return;
  // Bytes 0-3 (opcodes and length) are xcb's; time 0 is now, root 0 the pointer's screen.
  std::uint8_t req[36] = {};
  req[4] = type;
  req[5] = detail;
  const auto x = static_cast<std::int16_t>(at.x());
  const auto y = static_cast<std::int16_t>(at.y());
  std::memcpy(req + 24, &x, sizeof x);
  std::memcpy(req + 26, &y, sizeof y);
  // xcb_send_request needs two writable iovec slots before the first part, where xcb writes the
  // request header. That is why the request goes in slot 2 and parts + 2 is passed.
  iovec parts[3] = {};
  parts[2].iov_base = req;
  parts[2].iov_len = sizeof req;
  // One part, on the XTEST extension, with no reply expected. The flush makes the server see the
  // event before the test waits for its effect.
  xcb_protocol_request_t r = {1, &xtest, kFakeInput, 1};
  xcb_send_request(c, 0, parts + 2, &r);
  xcb_flush(c);
}
}  // namespace

namespace fake_input {

bool Available() {
  xcb_connection_t* c = Connection();
  if (!c) return false;
  // xcb caches the extension query, so repeated calls do not make repeated round trips.
  const xcb_query_extension_reply_t* e = xcb_get_extension_data(c, &xtest);
  return e && e->present;
}

void MoveTo(QPoint global) {
  FakeInput(kMotionNotify, 0, global);
}

// In the X protocol, release is the event type right after press. So kButtonPress + 1 is a button
// release, as kKeyPress + 1 in Key is a key release.
void Button(int button, bool press) {
  FakeInput(press ? kButtonPress : kButtonPress + 1, static_cast<std::uint8_t>(button));
}

void Click(int button) {
  Button(button, true);
  Button(button, false);
}

void Key(int keycode, bool press) {
  FakeInput(press ? kKeyPress : kKeyPress + 1, static_cast<std::uint8_t>(keycode));
}

}  // namespace fake_input
