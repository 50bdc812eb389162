#pragma once
// A shown, active window for driving the edit controls with simulated keys and mouse clicks.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>

#include "tests/support/fixture.h"

class EditHostTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    host = std::make_unique<QWidget>();
    host->resize(400, 200);
    other = new QWidget(host.get());
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(0, 150, 50, 20);
  }
  void TearDown() override {
    host.reset();
    MarbolTest::TearDown();
  }
  // Shows the window and gives the focus to w.
  void showAndFocus(QWidget* w) {
    host->show();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    w->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(w->hasFocus());
  }
  void leave() { other->setFocus(Qt::TabFocusReason); }
  std::unique_ptr<QWidget> host;
  QWidget* other = nullptr;  // takes the focus when an edit is left
};
