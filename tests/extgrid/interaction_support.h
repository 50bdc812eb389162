#pragma once
// A shown, active window with one advanced grid of 4 x 4 cells (one fixed row and column),
// editable and with Tab moving between cells, driven by simulated keys and clicks.
#include <QApplication>
#include <QTest>

#include "platform/application.h"
#include "tests/extgrid/support.h"

class ExtGridInputTest : public ExtGridTest {
 protected:
  void SetUp() override {
    ExtGridTest::SetUp();
    grid->SetBounds(0, 0, 500, 300);
    grid->SetColCountEx(4);
    grid->SetRowCountEx(4);
    TGridOptions o = grid->Options();
    o.Include(goEditing);
    o.Include(goTabs);
    grid->setOptions(o);
    for (int c = 1; c < 4; ++c)
      for (int r = 1; r < 4; ++r)
        grid->setCells(c, r, std::string(1, static_cast<char>('a' + c - 1)) + std::to_string(r));
    host->show();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    grid->SetFocus();
    QApplication::processEvents();
  }
  QWidget* focus() const { return QApplication::focusWidget(); }
  // The release goes where the focus is after the press, as a real key's does.
  void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyPress(focus() ? focus() : grid, k, m);
    QTest::keyRelease(focus() ? focus() : grid, k, m);
  }
  void type(const char* s) { QTest::keyClicks(focus() ? focus() : grid, s); }
  QPoint centre(int c, int r) {
    const TRect rc = grid->CellRect(c, r);
    return QPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
  }
  void click(int c, int r) { clickAt(centre(c, r)); }
  void clickAt(QPoint p) { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p); }
  // A point of the cell that lies on its check box.
  QPoint onCheckBox(int c, int r) {
    const TRect rc = grid->CellRect(c, r);
    for (int y = rc.Top; y < rc.Bottom; ++y)
      for (int x = rc.Left; x < rc.Right; ++x)
        if (grid->IsInCheckBox(c, r, x, y)) return {x, y};
    return {-1, -1};
  }
  bool editorShown() const { return grid->InplaceEditor() && grid->InplaceEditor()->isVisible(); }
  std::string editorText() const { return grid->InplaceEditor()->Text(); }
  TGridCoord cur() const { return {grid->Col(), grid->Row()}; }
  void setCur(int c, int r) { grid->MoveColRow(c, r, true, true); }
  void postedMessages() { Application->ProcessMessages(); }
};
