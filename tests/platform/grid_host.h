/*
 * Shows a 400×300 window whose string grid fills it, waits for the window to become active, then
 * gives the grid focus. Key sends go to the grid, while typed characters go to whichever widget
 * has focus, such as the in-place editor. Clicks land at cell centres in viewport coordinates, and
 * cur() reads the current column and row.
 */
#pragma once
// A shown, active window holding one string grid, for driving the grid with simulated input.
#include <QTest>
#include <QWidget>
#include <memory>

#include "platform/grids.h"
#include "tests/support/fixture.h"

class GridHostTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    host = std::make_unique<QWidget>();
    host->resize(400, 300);
    grid = new TStringGrid(host.get());
    grid->SetBounds(0, 0, 400, 300);
    host->show();
    host->activateWindow();
    // The test stops here if the window never becomes active, because simulated input depends on
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    grid->SetFocus();
  }
  void TearDown() override {
    // The window owns the grid as its child, so resetting it first deletes the grid before the
    // base fixture tears down.
    host.reset();
    MarbolTest::TearDown();
  }
  void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(grid, k, m); }
  void type(char c) { QTest::keyClick(QApplication::focusWidget(), c); }
  // Centre of a cell in viewport coordinates.
  QPoint centre(int c, int r) {
    TRect rc = grid->CellRect(c, r);
    return QPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
  }
  void click(int c, int r, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, m, centre(c, r));
  }
  TGridCoord cur() const { return {grid->Col(), grid->Row()}; }
  std::unique_ptr<QWidget> host;
  TStringGrid* grid = nullptr;
};
