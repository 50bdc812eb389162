// What the grid does with messages around its cells: the search panel's keys, sizing fixed
// columns and rows with the mouse, fixed cells held down as buttons, the text editor's live
// text, the date pickers' changes, the window's resize and accelerators of its window.
#include <QLineEdit>
#include <QScrollBar>
#include <QShortcut>
#include <string>
#include <vector>

#include "extgrid/interaction/date_button_editors.h"
#include "extgrid/interaction/grid_editors.h"
#include "extgrid/interaction/other_editors.h"
#include "extgrid/search/SearchPanel.h"
#include "tests/extgrid/interaction_support.h"

namespace {

class MessagesTest : public ExtGridInputTest {
 protected:
  // These helpers send mouse events to the viewport, the widget the cell rectangles are measured
  // in.
  void press(QPoint p) { QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, p); }
  void release(QPoint p) { QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, p); }
  void moveTo(QPoint p) { QTest::mouseMove(grid->viewport(), p); }
  // The grid's search panel shown along the bottom of the rows, `height` pixels high.
  QWidget* searchPanel(int height) {
    grid->SearchFooter.setVisible(true);
    TSearchPanel* panel = grid->SearchPanel();
    // Place() runs after the resize so the panel takes its new height. The panel's edit is
    // returned so focus can be compared with it.
    panel->resize(panel->width(), height);
    panel->Place();
    return panel->FEdit;
  }
};

TEST_F(MessagesTest, CtrlFFocusesTheSearchEditOnlyWhileTheFooterIsShown) {
  QWidget* edit = searchPanel(30);
  // Ctrl+F follows SearchFooter.Visible. While it is false focus stays on the grid, and once it is
  // true focus moves to the search edit.
  grid->SearchFooter.Visible = false;
  key(Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(focus(), grid);
  grid->SearchFooter.Visible = true;
  key(Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(focus(), edit);
}

TEST_F(MessagesTest, LastRowIsNotLeftUnderTheSearchPanel) {
  grid->SetRowCountEx(40);
  searchPanel(40);
  // The limit is the client height less the panel height, plus 2 pixels of slack. For example, a
  // client height of 400 with a 40-pixel panel gives 362.
  const int limit = grid->ClientHeight() - grid->SearchPanelHeight() + 2;
  EXPECT_EQ(grid->SearchPanelHeight(), 40);
  setCur(2, 37);
  // Two Downs from row 37 reach row 39, and its bottom must stay at or above the limit.
  for (int i = 0; i < 2; ++i) key(Qt::Key_Down);
  ASSERT_EQ(grid->Row(), 39);
  EXPECT_LE(grid->CellRect(2, 39).Bottom, limit);
  // Without the panel the grid scrolls no further than the platform does.
  grid->SearchFooter.Visible = false;
  // Once the footer is hidden the panel takes no height.
  EXPECT_EQ(grid->SearchPanelHeight(), 0);
}

TEST_F(MessagesTest, DraggingAFixedColumnBorderSizesItAndAsksTheHandler) {
  grid->MouseActions.SizeFixedCol = true;
  std::vector<std::string> seen;
  grid->OnEndColumnSize = [&](TObject*, int c) { seen.push_back("end " + std::to_string(c)); };
  grid->OnUpdateColumnSize = [&](TObject*, int c, int& w) {
    seen.push_back("update " + std::to_string(c) + " " + std::to_string(w));
    w += 1;
  };
  int clicks = 0;
  grid->OnClickCell = [&](TObject*, int, int) { ++clicks; };
  // The border of fixed column 0 lies at x equal to its width. The press is made 5 pixels into the
  // first normal row.
  const int border = grid->ColWidths(0);
  const QPoint at(border, grid->RowHeights(0) + 5);
  moveTo(at);
  press(at);
  // After a 30-pixel drag, OnEndColumnSize comes before OnUpdateColumnSize, which receives width +
  // 30 and adds 1. A width of 64 gives "update 0 94" and ends at 95, with no click and no move of
  // the current cell.
  moveTo(at + QPoint(30, 0));
  release(at + QPoint(30, 0));
  EXPECT_EQ(seen, (std::vector<std::string>{"end 0", "update 0 " + std::to_string(border + 30)}));
  EXPECT_EQ(grid->ColWidths(0), border + 31);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(cur(), (TGridCoord{1, 1}));
}

TEST_F(MessagesTest, DraggingAFixedRowBorderSizesIt) {
  grid->MouseActions.SizeFixedRow = true;
  int ended = -1;
  grid->OnEndRowSize = [&](TObject*, int r) { ended = r; };
  const int border = grid->RowHeights(0);
  const QPoint at(grid->ColWidths(0) + 20, border);
  moveTo(at);
  press(at);
  // The release alone, 12 pixels below the border, sizes row 0 by 12 and reports row 0 to
  // OnEndRowSize.
  release(at + QPoint(0, 12));
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(grid->RowHeights(0), border + 12);
}

TEST_F(MessagesTest, FixedCellHeldAsAButtonIsClickedOnRelease) {
  // With FixedAsButtons, fixed lines and the 3D look on, pressing header (2,0) reports nothing.
  // Releasing it reports OnButtonClick for (2,0).
  grid->FixedAsButtons = true;
  TGridOptions o = grid->Options();
  o.Include(goFixedVertLine);
  o.Include(goFixedHorzLine);
  grid->setOptions(o);
  grid->setCtl3D(true);
  std::vector<std::pair<int, int>> clicked;
  grid->OnButtonClick = [&](TObject*, int c, int r) { clicked.emplace_back(c, r); };
  press(centre(2, 0));
  EXPECT_TRUE(clicked.empty());
  release(centre(2, 0));
  EXPECT_EQ(clicked, (std::vector<std::pair<int, int>>{{2, 0}}));
  // A normal cell is no button.
  click(2, 2);
  // The click on a normal cell adds no report, so the count stays at 1.
  EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(MessagesTest, TypedTextReachesTheCellAsItIsTypedAndEscapeTakesItBack) {
  std::vector<std::string> stored;
  grid->OnSetEditText = [&](TObject*, int, int, const std::string& v) { stored.push_back(v); };
  setCur(2, 2);
  // Opening the editor with F2 stores nothing yet.
  key(Qt::Key_F2);
  ASSERT_TRUE(editorShown());
  EXPECT_TRUE(stored.empty());
  // End puts the caret after "b2". Each typed character then calls OnSetEditText and writes the
  // cell, giving "b2x" and then "b2xy", and Escape restores "b2".
  key(Qt::Key_End);
  type("xy");
  EXPECT_EQ(grid->Cells(2, 2), "b2xy");
  EXPECT_EQ(stored, (std::vector<std::string>{"b2x", "b2xy"}));
  key(Qt::Key_Escape);
  EXPECT_EQ(grid->Cells(2, 2), "b2");
}

TEST_F(MessagesTest, LiveTextStillGoesThroughValidation) {
  std::vector<std::string> seen;
  // Every value is refused. Down after typing runs validation once with "b2z", and the refusal
  // keeps the cursor at (2,2), restores "b2" and leaves Modified false.
  grid->OnCellValidate = [&](TObject*, int, int, std::string& v, bool& ok) {
    seen.push_back(v);
    ok = false;
  };
  setCur(2, 2);
  key(Qt::Key_F2);
  key(Qt::Key_End);
  type("z");
  key(Qt::Key_Down);
  EXPECT_EQ(seen, (std::vector<std::string>{"b2z"}));
  EXPECT_EQ(cur(), (TGridCoord{2, 2}));
  EXPECT_EQ(grid->Cells(2, 2), "b2");
  EXPECT_FALSE(grid->Modified);
}

TEST_F(MessagesTest, DatePickerReportsTheUsersChangesNotItsOpening) {
  grid->setCells(2, 2, "2024-03-10");
  // Every cell gets the date editor. Opening it with F2 raises no OnDateTimeChange.
  grid->OnGetEditorType = [](TObject*, int, int, TEditorType& k) { k = edDateEdit; };
  std::vector<std::pair<int, int>> cells;
  std::vector<TDateTime> dates;
  grid->OnDateTimeChange = [&](TObject*, int c, int r, TDateTime d) {
    cells.emplace_back(c, r);
    dates.push_back(d);
  };
  setCur(2, 2);
  key(Qt::Key_F2);
  ASSERT_TRUE(grid->EditDate()->isVisible());
  EXPECT_TRUE(dates.empty());
  const TDateTime opened = grid->EditDate()->PickerDateTime();
  // Up changes the picker's date once, and the report carries cell (2,2) and the picker's new
  // value.
  key(Qt::Key_Up);
  ASSERT_EQ(dates.size(), 1u);
  EXPECT_EQ(cells[0], (std::pair<int, int>{2, 2}));
  EXPECT_NE(dates[0], opened);
  EXPECT_EQ(dates[0], grid->EditDate()->PickerDateTime());
  key(Qt::Key_Escape);
}

TEST_F(MessagesTest, GridSizedWithItsWindowFollowsTheWindowsGrowth) {
  grid->SizeWithForm = true;
  const QSize before = grid->size();
  // The grid grows and shrinks by the host's deltas: +50,+30 and then -20,-10 give a net +30,+20.
  // With SizeWithForm off, a further +40,+40 leaves the grid's size alone.
  host->resize(host->width() + 50, host->height() + 30);
  QApplication::processEvents();
  EXPECT_EQ(grid->size(), before + QSize(50, 30));
  host->resize(host->width() - 20, host->height() - 10);
  QApplication::processEvents();
  EXPECT_EQ(grid->size(), before + QSize(30, 20));
  grid->SizeWithForm = false;
  host->resize(host->width() + 40, host->height() + 40);
  QApplication::processEvents();
  EXPECT_EQ(grid->size(), before + QSize(30, 20));
}

TEST_F(MessagesTest, AcceleratorOfTheWindowWinsOverTheGrid) {
  // The shortcut belongs to the host window. Alt+Z fires it once, types nothing into (2,2) and
  // opens no editor.
  auto* accel = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Z), host.get());
  int pressed = 0;
  QObject::connect(accel, &QShortcut::activated, [&] { ++pressed; });
  setCur(2, 2);
  key(Qt::Key_Z, Qt::AltModifier);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(grid->Cells(2, 2), "b2");
  EXPECT_FALSE(editorShown());
}

TEST_F(MessagesTest, ClickOnAHeaderCellOpensTheHeaderEditorWhenAsked) {
  grid->setCells(2, 0, "Nazwa");
  // By default a click on header (2,0) opens no editor. With fceLeftClick it opens EditTrans
  // holding the header text, and Escape hides it again.
  click(2, 0);
  EXPECT_FALSE(grid->EditTrans()->isVisible());
  grid->MouseActions.FixedRowsEdit = fceLeftClick;
  click(2, 0);
  ASSERT_TRUE(grid->EditTrans()->isVisible());
  EXPECT_EQ(grid->EditTrans()->Text(), "Nazwa");
  key(Qt::Key_Escape);
  EXPECT_FALSE(grid->EditTrans()->isVisible());
}

TEST_F(MessagesTest, PressOnAFormControlCellOnlyReportsTheClickAndSelectsTheCell) {
  // The cell's text is a CONTROL tag. A click on it moves the current cell and reports OnClickCell
  // once, but opens no editor.
  grid->setCells(2, 2, "<CONTROL TYPE=\"EDIT\" ID=\"e1\" VALUE=\"abc\">");
  std::vector<std::pair<int, int>> clicked;
  // OnClickCell passes the row before the column, so each pair is stored as column, row.
  grid->OnClickCell = [&](TObject*, int r, int c) { clicked.emplace_back(c, r); };
  setCur(1, 1);
  click(2, 2);
  EXPECT_EQ(clicked, (std::vector<std::pair<int, int>>{{2, 2}}));
  EXPECT_EQ(cur(), (TGridCoord{2, 2}));
  EXPECT_FALSE(editorShown());
}

// After an edit cancelled with Escape the cell shows its text again.
class EscapeShowsTest : public MessagesTest, public ::testing::WithParamInterface<TEditorType> {
 protected:
  // Counts pixels with a gray level below 100 inside the cell, inset by 2 pixels, in a grab of the
  // viewport. The count serves as a measure of the drawn text.
  int darkPixels(int c, int r) {
    const QImage img = grid->viewport()->grab().toImage();
    const TRect rc = grid->CellRect(c, r);
    int n = 0;
    for (int y = rc.Top + 2; y < rc.Bottom - 2; ++y)
      for (int x = rc.Left + 2; x < rc.Right - 2; ++x) n += qGray(img.pixel(x, y)) < 100;
    return n;
  }
};

TEST_P(EscapeShowsTest, CellTextIsDrawnAgain) {
  const TEditorType kind = GetParam();
  grid->OnGetEditorType = [kind](TObject*, int, int, TEditorType& k) { k = kind; };
  grid->ClearComboString();
  grid->AddComboString("01");
  // "3" is not among the combo strings. After Escape the cell must keep "3" and show the same
  // count of dark pixels as before the edit.
  grid->setCells(2, 2, "3");
  setCur(2, 2);
  const int shown = darkPixels(2, 2);
  ASSERT_GT(shown, 0);
  key(Qt::Key_F2);
  ASSERT_TRUE(grid->EditMode());
  key(Qt::Key_Escape);
  EXPECT_FALSE(grid->EditMode());
  EXPECT_EQ(grid->Cells(2, 2), "3");
  EXPECT_EQ(darkPixels(2, 2), shown);
  postedMessages();
}

// Runs the check once with the text editor and once with the combo list, and names each run Text
// or ComboList.
INSTANTIATE_TEST_SUITE_P(Kinds, EscapeShowsTest, ::testing::Values(edNormal, edComboList),
                         [](const ::testing::TestParamInfo<TEditorType>& i) {
                           return std::string(i.param == edNormal ? "Text" : "ComboList");
                         });

// Scrolling with the scroll bar while an editor is open: the spin and combo editors close and
// write their value, the text editor stays on its cell.
struct ScrollCase {
  const char* name;
  TEditorType kind;
  // This is the cell's text after the scroll. staysOpen tells whether EditMode is still on
  // afterwards.
  const char* expected;
  bool staysOpen;
  // Gives each case a readable name in test output.
  friend void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }
};

class ScrollEditorTest : public MessagesTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollEditorTest, ScrollBarClosesOnlyTheEditorsThatDoNotFollowTheirCell) {
  grid->SetRowCountEx(40);
  const TEditorType kind = GetParam().kind;
  grid->OnGetEditorType = [kind](TObject*, int, int, TEditorType& k) { k = kind; };
  grid->ClearComboString();
  grid->AddComboString("01");
  grid->AddComboString("02");
  grid->SpinEdit()->setMinValue(0);
  grid->SpinEdit()->setMaxValue(10);
  grid->setCells(2, 2, "01");
  setCur(2, 2);
  key(Qt::Key_F2);
  ASSERT_TRUE(grid->EditMode());
  // Each kind changes the value its own way. The spin editor receives "7", Down moves the combo
  // from "01" to "02", and the text editor appends "x" to give "01x".
  if (kind == edSpinEdit) type("7");
  if (kind == edComboList) key(Qt::Key_Down);
  if (kind == edNormal) {
    key(Qt::Key_End);
    type("x");
  }
  // A page step on the scroll bar moves TopRow past 1. The spin and combo editors close and write
  // their value, while the text editor stays open with its live text already in the cell.
  grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  QApplication::processEvents();
  EXPECT_GT(grid->TopRow(), 1);
  EXPECT_EQ(grid->EditMode(), GetParam().staysOpen);
  EXPECT_EQ(grid->Cells(2, 2), GetParam().expected);
  postedMessages();
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollEditorTest,
                         ::testing::Values(ScrollCase{"Spin", edSpinEdit, "7", false},
                                           ScrollCase{"ComboList", edComboList, "02", false},
                                           ScrollCase{"Text", edNormal, "01x", true}),
                         [](const ::testing::TestParamInfo<ScrollCase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
