/*
 * Builds a TColStringGrid with four column editors inside a host widget for each test, shows the
 * host, waits until it is active and focuses the grid. Tests then drive the grid or its open
 * editor with simulated keys sent to whichever widget has focus. Every OnSetEditText call is
 * recorded in edits, in the order it arrives, so a test can check what text the grid handed back.
 * TearDown frees the host, and with it the grid and editors parented to it, before the base
 * fixture tears down.
 */
#pragma once
// A shown, active window with a five-column string grid: column 0 has no editor, column 1
// an edit editor, column 2 a mask edit, column 3 a combo box and column 4 an up-down edit.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "gridbase/ColStringGridEditors.h"
#include "tests/support/fixture.h"

class ColGridTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    host = std::make_unique<QWidget>();
    host->resize(500, 300);
    grid = new TColStringGrid(host.get());
    grid->setName("sgTest");
    grid->SetBounds(0, 0, 500, 300);
    grid->setColCount(5);
    grid->setRowCount(6);
    grid->setFixedCols(0);
    grid->setDefaultRowHeight(20);
    grid->setColWidths(1, 120);
    grid->setImmediateEditMode(true);
    // The lambda captures this. The grid that holds it is destroyed with host in TearDown, while
    // the fixture object still exists.
    grid->OnSetEditText = [this](TObject*, int c, int r, const std::string& v) {
      edits.push_back({c, r, v});
    };
    edit = new TEditCellEditor(host.get());
    edit->setName("eTekst");
    mask = new TMaskEditCellEditor(host.get());
    mask->setName("eMaska");
    mask->setEditMask(">cccc;1; ");
    combo = new TComboCellEditor(host.get());
    combo->setName("cbLista");
    combo->Items().Add("ALFA");
    combo->Items().Add("BETA");
    combo->Items().Add("GAMMA");
    upDown = new TUpDownCellEditor(host.get());
    upDown->setName("udPlu");
    upDown->setMax(20479);
    grid->Columns()[1]->setEditor(edit);
    grid->Columns()[2]->setEditor(mask);
    grid->Columns()[3]->setEditor(combo);
    grid->Columns()[4]->setEditor(upDown);
    // Loaded runs on each editor only after every property and column link above has been set.
    for (TMetaCellEditor* e : std::vector<TMetaCellEditor*>{edit, mask, combo, upDown}) e->Loaded();
    host->show();
    host->activateWindow();
    // The test stops here if the window never becomes active, because key() sends to
    // QApplication::focusWidget and the clicks would reach nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    grid->SetFocus();
  }
  void TearDown() override {
    host.reset();
    MarbolTest::TearDown();
  }
  void setOptions(std::initializer_list<TGridOption> extra) {
    // Options are only ever added here, so options set earlier in a test stay on.
    TGridOptions o = grid->Options();
    for (TGridOption x : extra) o.Include(x);
    grid->setOptions(o);
  }
  QWidget* focus() const { return QApplication::focusWidget(); }
  // Keys go to whichever widget holds focus, the grid or its open editor, so one call drives both.
  void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), k, m); }
  void type(char c) { QTest::keyClick(focus(), c); }
  TGridCoord cur() const { return {grid->Col(), grid->Row()}; }
  // Goes to a cell with the grid focused and no edit running.
  void goTo(int c, int r) {
    // Clear is called on an open editor before the focus change and the move, so the move starts
    // with no edit running.
    if (grid->CellEditor()) grid->CellEditor()->Clear();
    grid->SetFocus();
    grid->MoveColRow(c, r, true, true);
  }
  struct Edit {
    int col, row;
    std::string value;
    bool operator==(const Edit&) const = default;
  };
  // Appended once per OnSetEditText call, in order; tests clear it just before the step they
  // check.
  std::vector<Edit> edits;
  std::unique_ptr<QWidget> host;
  TColStringGrid* grid = nullptr;
  TEditCellEditor* edit = nullptr;
  TMaskEditCellEditor* mask = nullptr;
  TComboCellEditor* combo = nullptr;
  TUpDownCellEditor* upDown = nullptr;
};
