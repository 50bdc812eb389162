#pragma once
// The program's own windows on the virtual display, driven by the X server's input: a fresh data
// directory and the program's windows per test, keys pressed as a user's, and another program
// taking the activation and giving it back.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <ostream>

#include "tests/screen/fake_input.h"
#include "tests/screen/virtual_display.h"
#include "tests/support/fixture.h"

class ProgramOnScreen : public ProgramTest {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no X display could be started (is Xvfb installed?)";
    ProgramTest::SetUp();
    if (!fake_input::Available()) GTEST_SKIP() << "the display has no XTEST";
    startProgram();
  }
  // Shows the window where no other is and waits until it has the activation.
  static bool ShownActive(QWidget* w) {
    w->move(60, 60);
    w->show();
    w->raise();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
  }
  // The focus put on w as Tab puts it.
  static bool Focused(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    return QTest::qWaitFor([w] { return w->hasFocus(); });
  }
  // Lets the server's input and what it leads to run its course.
  static void Settle() {
    for (int i = 0; i < 20; ++i) {
      QTest::qWait(0);
      QCoreApplication::processEvents();
    }
  }
};

namespace on_screen {
// The server's key codes on the virtual display's keyboard.
constexpr int kTab = 23;
constexpr int kReturn = 36;
constexpr int kEscape = 9;
constexpr int kCtrl = 37;
constexpr int kAlt = 64;
constexpr int kQ = 24;

inline void PressKey(int code) {
  fake_input::Key(code, true);
  fake_input::Key(code, false);
}

// A key pressed with a modifier held.
inline void Chord(int modifier, int code) {
  fake_input::Key(modifier, true);
  PressKey(code);
  fake_input::Key(modifier, false);
}

// How the user turns to another program: a window of another X client takes the input focus
// (the program has no active window then), or a top-level window that is none of the program's
// forms is activated.
enum class Elsewhere { ForeignWindow, WindowOfNoForm };
const char* NameOf(Elsewhere e);
void PrintTo(Elsewhere e, std::ostream* os);
// The user turns to another program and comes back to w; false when the window system did not
// follow.
[[nodiscard]] bool AwayAndBack(QWidget* w, Elsewhere e);
}  // namespace on_screen
