#pragma once
// What the tests on the virtual display share: a fresh application object per test, and the
// pixels of a window as the X server holds them (not as Qt would render them afresh).
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/application.h"

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::unique_ptr<TApplication> app_;
};

// The window's client area as it is on the screen (GetImage on the root window). Screenshots
// by `xwd -root` are no judge of it: xwd draws a window that has a colour map of its own (Qt
// gives its windows one) and lies wholly inside another such window solid black, although the
// screen shows it painted; `import -window root` shows the screen as it is.
QImage ScreenPixels(const QWidget& w);
// Share of the pixels that are of the given colour (within a small tolerance), 0 to 1.
double ShareOf(const QImage& img, QColor colour);
// Waits (handling events) until the window's pixels on the screen are painted with its
// background colour over at least half of its area; false when they never are.
bool WaitUntilPainted(const QWidget& w);
// Runs f as soon as the event loop of the next modal window runs.
void WhenModal(std::function<void(QWidget& modal)> f);
