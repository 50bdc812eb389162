// The editors that are controls of their own put their text to the cell's validation when the
// user leaves them for another control or another cell, as the text editor does.
#include <QDateTimeEdit>
#include <QLineEdit>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "extgrid/interaction/date_button_editors.h"
#include "extgrid/interaction/grid_editors.h"
#include "tests/extgrid/interaction_support.h"

namespace {

// One editor: the cell's text, what the user does in the editor and the text that results.
struct LeaveCase {
  // Used both as the gtest name suffix for the instance and by PrintTo, so a failing case prints
  // as e.g. "Spin" and not as raw bytes.
  const char* name;
  TEditorType kind;
  const char* cell;
  // Runs while the editor is open and focused, and must turn the text in cell into the text in
  // changed, e.g. PageUp turns the spin's "4" into "5".
  void (*change)(TExtStringGrid*);
  const char* changed;
  friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

// Each instance opens one kind of editor on cell (2, 2) and then takes the focus away from it,
// either to the line edit other or to another cell.
class FocusValidationTest : public ExtGridInputTest,
                            public ::testing::WithParamInterface<LeaveCase> {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    // A second control in the same window as the grid, a child of host, so a click on it can take
    // the focus away from the open editor.
    other = new QLineEdit(host.get());
    other->setGeometry(10, 320, 120, 24);
    other->show();
    // Only column 2 gets the case's editor, and the combo editors always get the same three items,
    // so the Down of ComboList moves from Banana at index 1 to Cherry.
    grid->OnGetEditorType = [this](TObject*, int c, int, TEditorType& e) {
      if (c != 2) return;
      e = GetParam().kind;
      grid->ClearComboString();
      grid->AddComboString("Apple");
      grid->AddComboString("Banana");
      grid->AddComboString("Cherry");
    };
  }
  // Fills the cell before F2, so the editor opens on the case's text. The ASSERT leaves only this
  // helper, not the test that calls it.
  void openAndChange() {
    grid->setCells(2, 2, GetParam().cell);
    setCur(2, 2);
    key(Qt::Key_F2);
    ASSERT_TRUE(grid->EditMode());
    GetParam().change(grid);
  }
  void leaveForOtherControl() {
    // The ASSERT makes sure the editor really lost the focus, since every check that follows
    // depends on that.
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(focus(), other);
  }
  void refuse() {
    // Keeps each call as "column,row:text" and refuses it, so a test can count the calls and see
    // the text handed in.
    grid->OnCellValidate = [this](TObject*, int c, int r, std::string& v, bool& ok) {
      seen.push_back(std::to_string(c) + "," + std::to_string(r) + ":" + v);
      ok = false;
    };
  }
  std::vector<std::string> seen;
  QLineEdit* other = nullptr;
};

TEST_P(FocusValidationTest, RefusedTextLeftForAnotherControlKeepsTheOldText) {
  refuse();
  openAndChange();
  leaveForOtherControl();
  // Exactly one validation call, holding the edited text, e.g. "2,2:5" for Spin.
  EXPECT_EQ(seen, (std::vector<std::string>{std::string("2,2:") + GetParam().changed}));
  EXPECT_EQ(grid->Cells(2, 2), GetParam().cell);
  EXPECT_FALSE(grid->EditMode());
  EXPECT_FALSE(grid->Editing());
}

TEST_P(FocusValidationTest, RaisingValidatorRefusesTheTextLeftForAnotherControl) {
  grid->OnCellValidate = [](TObject*, int, int, std::string&, bool&) {
    throw std::runtime_error("no value today");
  };
  openAndChange();
  leaveForOtherControl();
  // The grid is expected to show the exception's message with a full stop added, and to drop the
  // edit without marking the grid modified.
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"no value today."}));
  EXPECT_EQ(grid->Cells(2, 2), GetParam().cell);
  EXPECT_FALSE(grid->EditMode());
  EXPECT_FALSE(grid->Modified);
}

TEST_P(FocusValidationTest, CorrectedTextLeftForAnotherControlIsWhatTheCellKeeps) {
  std::vector<std::string> written;
  // Wraps the text in brackets, so a cell that holds e.g. "[5]" proves the corrected text, not the
  // typed one, was stored.
  grid->OnCellValidate = [](TObject*, int, int, std::string& v, bool&) { v = "[" + v + "]"; };
  grid->OnSetEditText = [&](TObject*, int, int, const std::string& v) { written.push_back(v); };
  openAndChange();
  leaveForOtherControl();
  const std::string corrected = std::string("[") + GetParam().changed + "]";
  EXPECT_EQ(grid->Cells(2, 2), corrected);
  EXPECT_TRUE(grid->Modified);
  // What the edit hands to the application at its end is the accepted text, not the typed one.
  EXPECT_TRUE(written.empty() || written.back() == corrected);
}

// Here the editor is left through the grid itself, by a click on cell (1, 3), rather than through
// another control.
TEST_P(FocusValidationTest, RefusedTextLeftByAClickOnAnotherCellKeepsTheOldText) {
  refuse();
  openAndChange();
  click(1, 3);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(grid->Cells(2, 2), GetParam().cell);
  EXPECT_FALSE(grid->EditMode());
}

// The editor is opened but never changed, so the refusing validator must not be called at all.
TEST_P(FocusValidationTest, UntouchedEditorLeftForAnotherControlAsksNothing) {
  refuse();
  grid->setCells(2, 2, GetParam().cell);
  setCur(2, 2);
  key(Qt::Key_F2);
  ASSERT_TRUE(grid->EditMode());
  leaveForOtherControl();
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(grid->Cells(2, 2), GetParam().cell);
}

// Sends the key to whichever widget has the focus, so the editor's own inner widget gets it and
// not the grid.
void press(Qt::Key k) {
  QTest::keyPress(QApplication::focusWidget(), k);
  QTest::keyRelease(QApplication::focusWidget(), k);
}
void stepSpin(TExtStringGrid*) {
  press(Qt::Key_PageUp);
}
void nextItem(TExtStringGrid*) {
  press(Qt::Key_Down);
}
void typeInCombo(TExtStringGrid* g) {
  // Position 5 is the end of "Apple", so the typed "x" gives "Applex".
  g->Combobox()->lineEdit()->setCursorPosition(5);
  QTest::keyClicks(QApplication::focusWidget(), "x");
}
void nextDay(TExtStringGrid* g) {
  // Selecting the day section makes Up step the day, turning 30.01.2024 into 31.01.2024.
  g->EditDate()->setSelectedSection(QDateTimeEdit::DaySection);
  press(Qt::Key_Up);
}
void typeAtEnd(TExtStringGrid* g) {
  // The caret goes to the end of "ab", so the typed "x" gives "abx".
  g->EditBtn()->setCursorPosition(static_cast<int>(g->EditBtn()->text().size()));
  QTest::keyClicks(QApplication::focusWidget(), "x");
}

// The last argument names each instance by its name field, e.g.
// Editors/FocusValidationTest.X/Spin.
INSTANTIATE_TEST_SUITE_P(
    Editors, FocusValidationTest,
    ::testing::Values(LeaveCase{"Spin", edSpinEdit, "4", stepSpin, "5"},
                      LeaveCase{"ComboList", edComboList, "Banana", nextItem, "Cherry"},
                      LeaveCase{"ComboEdit", edComboEdit, "Apple", typeInCombo, "Applex"},
                      LeaveCase{"Date", edDateEditUpDown, "30.01.2024", nextDay, "31.01.2024"},
                      LeaveCase{"EditButton", edEditBtn, "ab", typeAtEnd, "abx"}),
    [](const ::testing::TestParamInfo<LeaveCase>& i) { return std::string(i.param.name); });

}  // namespace
