#include "tests/screen/program_on_screen.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace on_screen {
namespace {
xcb_connection_t* XConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

bool Viewable(xcb_connection_t* c, xcb_window_t win) {
  const auto cookie = xcb_get_window_attributes(c, win);
  std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> r(
      xcb_get_window_attributes_reply(c, cookie, nullptr), &std::free);
  return r && r->map_state == XCB_MAP_STATE_VIEWABLE;
}

// A plain X window of no Qt program, given the input focus while it lives.
class ForeignWindow {
 public:
  ForeignWindow() : c_(XConnection()) {
    if (!c_) return;
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    win_ = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, win_, s->root, 700, 600, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, s->root_visual, 0, nullptr);
    xcb_map_window(c_, win_);
    xcb_flush(c_);
  }
  ~ForeignWindow() {
    if (!c_) return;
    xcb_destroy_window(c_, win_);
    xcb_flush(c_);
  }
  ForeignWindow(const ForeignWindow&) = delete;
  ForeignWindow& operator=(const ForeignWindow&) = delete;
  bool TakeFocus() {
    if (!c_ || !QTest::qWaitFor([this] { return Viewable(c_, win_); })) return false;
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, win_, XCB_CURRENT_TIME);
    xcb_flush(c_);
    return QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; });
  }
  // The focus given back to w as a window manager gives it: the program's own request would carry
  // the time of its last event, older than this window's focus, and the server would ignore it.
  void GiveBack(QWidget* w) {
    xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, static_cast<xcb_window_t>(w->winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(c_);
  }

 private:
  xcb_connection_t* c_;
  xcb_window_t win_ = 0;
};

bool Back(QWidget* w) {
  w->activateWindow();
  if (!QTest::qWaitForWindowActive(w)) return false;
  for (int i = 0; i < 20; ++i) {
    QTest::qWait(0);
    QCoreApplication::processEvents();
  }
  return true;
}
}  // namespace

const char* NameOf(Elsewhere e) {
  return e == Elsewhere::ForeignWindow ? "ForeignWindow" : "WindowOfNoForm";
}

void PrintTo(Elsewhere e, std::ostream* os) {
  *os << NameOf(e);
}

bool AwayAndBack(QWidget* w, Elsewhere e) {
  if (e == Elsewhere::ForeignWindow) {
    ForeignWindow other;
    if (!other.TakeFocus()) return false;
    other.GiveBack(w);
    return Back(w);
  }
  QWidget other;
  other.setWindowTitle(QStringLiteral("Inny program"));
  other.setGeometry(700, 600, 200, 100);
  other.show();
  other.activateWindow();
  return QTest::qWaitForWindowActive(&other) && Back(w);
}
}  // namespace on_screen
