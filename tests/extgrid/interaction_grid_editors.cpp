// The spin, combo and check-box editors of the grid's cells, driven by keys, clicks and the wheel.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QWheelEvent>
#include <ostream>
#include <string>
#include <vector>

#include "extgrid/interaction/grid_editors.h"
#include "platform/datetimefmt.h"
#include "tests/extgrid/interaction_support.h"

namespace {

// Column 2 opens the spin editor of type kind. Its range of 1 to 10 and step of 3 are set again
// each time the grid asks for the editor type.
class SpinEditorTest : public ExtGridInputTest {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    grid->OnGetEditorType = [this](TObject*, int c, int, TEditorType& e) {
      if (c != 2) return;
      e = kind;
      grid->SpinEdit()->setMinValue(1);
      grid->SpinEdit()->setMaxValue(10);
      grid->SpinEdit()->setIncrement(3);
    };
  }
  void open(const char* text) {
    grid->setCells(2, 2, text);
    setCur(2, 2);
    key(Qt::Key_F2);
    ASSERT_TRUE(spin()->isVisible());
  }
  TGridSpin* spin() { return grid->SpinEdit(); }
  int value() { return spin()->Value(); }
  // Clicks the middle of the spin's up or down button.
  void clickSpinButton(bool up) {
    TEsgSpinButton* b = spin()->Button();
    QWidget* w = up ? static_cast<QWidget*>(b->UpButton()) : b->DownButton();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
  }
  // A test may change this before open(), since the type lambda reads it only when the grid asks.
  TEditorType kind = edSpinEdit;
};

// Traced: from 9, a step of 3 would pass 10, so the value stays at 9. From 7 it reaches 10. From
// 3, PageDown would fall below 1, so it stays at 3. Home goes to the maximum of 10, and End to the
// minimum of 1. The event fires on every step, with the resulting value, even when the value did
// not change.
TEST_F(SpinEditorTest, PageKeysStepOnlyWithinTheRangeAndHomeEndGoToItsEnds) {
  std::vector<std::string> clicks;
  grid->OnSpinClick = [&](TObject*, int, int, int v, bool up) {
    clicks.push_back(std::to_string(v) + (up ? "+" : "-"));
  };
  open("9");
  EXPECT_EQ(value(), 9);
  key(Qt::Key_PageUp);
  EXPECT_EQ(value(), 9);
  spin()->setValue(7);
  key(Qt::Key_PageUp);
  EXPECT_EQ(value(), 10);
  spin()->setValue(3);
  key(Qt::Key_PageDown);
  EXPECT_EQ(value(), 3);
  key(Qt::Key_Home);
  EXPECT_EQ(value(), 10);
  key(Qt::Key_End);
  EXPECT_EQ(value(), 1);
  EXPECT_EQ(clicks, (std::vector<std::string>{"9+", "10+", "3-", "10+", "1-"}));
}

TEST_F(SpinEditorTest, EnterWritesTheValueBackAndAnnouncesTheEnd) {
  int done = 0;
  grid->OnEditingDone = [&](TObject*) { ++done; };
  open("4");
  key(Qt::Key_Home);
  key(Qt::Key_Return);
  EXPECT_FALSE(spin()->isVisible());
  EXPECT_EQ(grid->Cells(2, 2), "10");
  EXPECT_GE(done, 1);
  EXPECT_FALSE(grid->EditMode());
}

// Traced: 4 up gives 7, then down twice gives 4 and then 1. The typed "8" replaces the selected
// text.
TEST_F(SpinEditorTest, ClickedButtonStepsAndTypedDigitsReplaceTheValue) {
  open("4");
  clickSpinButton(true);
  EXPECT_EQ(value(), 7);
  clickSpinButton(false);
  clickSpinButton(false);
  EXPECT_EQ(value(), 1);
  spin()->selectAll();
  type("8");
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "8");
}

// A refused value writes nothing, and the editor stays open, back on the cell's "4", with the
// current cell unchanged.
TEST_F(SpinEditorTest, RefusedValueKeepsTheEditorOnTheCellsText) {
  grid->OnCellValidate = [](TObject*, int, int, std::string&, bool& ok) { ok = false; };
  open("4");
  key(Qt::Key_Home);
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "4");
  EXPECT_TRUE(spin()->isVisible());
  EXPECT_EQ(spin()->Text(), "4");
  EXPECT_EQ(cur(), (TGridCoord{2, 2}));
  // The editor left open is still the grid's open edit: Escape closes it.
  key(Qt::Key_Escape);
  EXPECT_FALSE(spin()->isVisible());
  EXPECT_EQ(grid->Cells(2, 2), "4");
}

// What the cell holds after the edit when the user changed nothing, or changed and cancelled.
struct UntouchedCase {
  const char* name;
  const char* cell;
  // When set, Home steps the value to the maximum before endKey closes the edit.
  bool stepFirst;
  Qt::Key endKey;
  friend void PrintTo(const UntouchedCase& c, std::ostream* os) { *os << c.name; }
};

class SpinUntouchedTest : public SpinEditorTest,
                          public ::testing::WithParamInterface<UntouchedCase> {};

TEST_P(SpinUntouchedTest, CellKeepsItsText) {
  open(GetParam().cell);
  if (GetParam().stepFirst) key(Qt::Key_Home);
  key(GetParam().endKey);
  EXPECT_FALSE(spin()->isVisible());
  EXPECT_EQ(grid->Cells(2, 2), GetParam().cell);
}

// An unchanged "50" lies outside the range 1 to 10, yet Enter and Tab must both leave it as it is,
// and Escape must undo a step.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpinUntouchedTest,
    ::testing::Values(UntouchedCase{"EmptyEnter", "", false, Qt::Key_Return},
                      UntouchedCase{"AboveMaxEnter", "50", false, Qt::Key_Return},
                      UntouchedCase{"AboveMaxTab", "50", false, Qt::Key_Tab},
                      UntouchedCase{"EmptySteppedThenEscape", "", true, Qt::Key_Escape},
                      UntouchedCase{"InRangeSteppedThenEscape", "4", true, Qt::Key_Escape}),
    [](const ::testing::TestParamInfo<UntouchedCase>& i) { return std::string(i.param.name); });

// The decimal separator is a comma here: 1,5 plus 0,25 gives 1,75, and the event gets the value as
// 1.75.
TEST_F(SpinEditorTest, FloatSpinStepsByItsIncrementOnAButtonClick) {
  kind = edFloatSpinEdit;
  std::vector<double> clicks;
  grid->OnFloatSpinClick = [&](TObject*, int, int, double v, bool) { clicks.push_back(v); };
  open("1,5");
  spin()->setIncrementFloat(0.25);
  clickSpinButton(true);
  EXPECT_EQ(spin()->Text(), "1,75");
  EXPECT_EQ(clicks, (std::vector<double>{1.75}));
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "1,75");
}

// The "x" is dropped as it is typed. On writing back, the value is stored with two decimals,
// "1,50".
TEST_F(SpinEditorTest, FloatSpinTypesOnlyNumberCharacters) {
  kind = edFloatSpinEdit;
  open("0");
  spin()->selectAll();
  type("1x,5");
  EXPECT_EQ(spin()->Text(), "1,5");
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "1,50");
}

TEST_F(SpinEditorTest, PasteKeepsWhatTypingWouldAndTheClipboardEventsSeeIt) {
  kind = edFloatSpinEdit;
  std::vector<std::string> seen;
  grid->OnClipboardBeforePasteCell = [&](TObject*, int, int, std::string& v, bool&) {
    seen.push_back(v);
  };
  open("0");
  spin()->selectAll();
  // The clipboard text is filtered as typing would be, giving "2,5", while the before-paste event
  // gets it unfiltered. Denying OnClipboardPaste blocks the second paste. The clipboard is then
  // cleared, so it does not leak into later tests.
  QApplication::clipboard()->setText(QStringLiteral("2x,\t5\r\n"));
  key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(spin()->Text(), "2,5");
  EXPECT_EQ(seen, (std::vector<std::string>{"2x,\t5\r\n"}));
  grid->OnClipboardPaste = [](TObject*, bool& allow) { allow = false; };
  spin()->selectAll();
  key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(spin()->Text(), "2,5");
  QApplication::clipboard()->clear();
  key(Qt::Key_Escape);
  EXPECT_EQ(grid->Cells(2, 2), "0");
}

TEST_F(SpinEditorTest, DateSpinStepsThePartUnderTheCaret) {
  kind = edDateSpinEdit;
  std::vector<std::string> clicks;
  grid->OnDateSpinClick = [&](TObject*, int, int, TDateTime v, bool up) {
    clicks.push_back(FormatDateTime("dd.mm.yyyy", v) + (up ? "+" : "-"));
  };
  open("31.01.2024");
  // Caret at 0 is in the day, so PageUp turns 31.01 into 01.02. Caret 4 is in the month and caret
  // 8 in the year. Only the two button clicks reach OnDateSpinClick, not the PageUp.
  spin()->setCursorPosition(0);
  key(Qt::Key_PageUp);  // the day
  EXPECT_EQ(spin()->Text(), "01.02.2024");
  spin()->setCursorPosition(4);
  clickSpinButton(true);  // the month
  EXPECT_EQ(spin()->Text(), "01.03.2024");
  spin()->setCursorPosition(8);
  clickSpinButton(false);  // the year
  EXPECT_EQ(spin()->Text(), "01.03.2023");
  EXPECT_EQ(clicks, (std::vector<std::string>{"01.03.2024+", "01.03.2023-"}));
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "01.03.2023");
}

TEST_F(SpinEditorTest, TimeSpinStepsMinutesAndWrapsAtMidnight) {
  kind = edTimeSpinEdit;
  open("00:00:30");
  // Caret 4 is in the minutes. Stepping down from 00:00 wraps to 23:59, and the seconds are kept.
  spin()->setCursorPosition(4);
  clickSpinButton(false);
  EXPECT_EQ(spin()->Text(), "23:59:30");
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "23:59:30");
}

// Column 2 opens a combo of type kind holding Apple, Banana and Cherry. Every OnComboChange is
// kept as "column,row:indexText".
class ComboEditorTest : public ExtGridInputTest {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    grid->OnGetEditorType = [this](TObject*, int c, int, TEditorType& e) {
      if (c != 2) return;
      e = kind;
      grid->ClearComboString();
      grid->AddComboString("Apple");
      grid->AddComboString("Banana");
      grid->AddComboString("Cherry");
    };
    grid->OnComboChange = [this](TObject*, int c, int r, int i, const std::string& s) {
      changes.push_back(std::to_string(c) + "," + std::to_string(r) + ":" + std::to_string(i) + s);
    };
  }
  void open(const char* text) {
    grid->setCells(2, 2, text);
    setCur(2, 2);
    key(Qt::Key_F2);
    ASSERT_TRUE(combo()->isVisible());
  }
  TGridCombo* combo() { return grid->Combobox(); }
  // Builds a wheel event with a vertical delta and sends it straight to the combo, so no real
  // mouse position is needed. A negative delta moves towards later items.
  void wheel(int delta) {
    QWheelEvent e(QPointF(5, 5), combo()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo(), &e);
  }
  TEditorType kind = edComboList;
  std::vector<std::string> changes;
};

// The drop width is expected to be the longest item's text width plus 8, and the list view's
// minimum width to be at least that much.
TEST_F(ComboEditorTest, DropDownListWidensToItsLongestItem) {
  grid->Navigation.AutoComboDropSize = true;
  const std::string longItem = "A very long item name that is wider than the combo itself";
  grid->OnGetEditorType = [&](TObject*, int c, int, TEditorType& e) {
    if (c != 2) return;
    e = edComboList;
    grid->ClearComboString();
    grid->AddComboString("Apple");
    grid->AddComboString(longItem);
  };
  open("Apple");
  const int text = QFontMetrics(grid->font()).horizontalAdvance(toQ(longItem));
  ASSERT_GT(text, combo()->width());
  EXPECT_EQ(combo()->DropWidth(), text + 8);
  EXPECT_GE(combo()->view()->minimumWidth(), text + 8);
}

TEST_F(ComboEditorTest, CellTextThatIsAnItemOpensOnItWithoutAnEvent) {
  open("Banana");
  EXPECT_EQ(combo()->ItemIndex(), 1);
  EXPECT_TRUE(changes.empty());
}

// "3" is no item, so the index is -1 and the text is kept through Escape and through Enter. The
// Down that follows picks index 0, Apple, and only then fires OnComboChange.
TEST_F(ComboEditorTest, CellTextThatIsNoItemIsKeptUntilAnItemIsChosen) {
  open("3");
  EXPECT_EQ(combo()->ItemIndex(), -1);
  EXPECT_EQ(combo()->EditorText(), "3");
  EXPECT_TRUE(changes.empty());
  key(Qt::Key_Escape);
  EXPECT_EQ(grid->Cells(2, 2), "3");
  key(Qt::Key_F2);
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "3");
  key(Qt::Key_F2);
  key(Qt::Key_Down);
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "Apple");
  EXPECT_EQ(changes, (std::vector<std::string>{"2,2:0Apple"}));
}

TEST_F(ComboEditorTest, ClickingElsewhereWithoutAChoiceKeepsTheCellsText) {
  open("3");
  click(1, 1);
  EXPECT_FALSE(combo()->isVisible());
  EXPECT_EQ(grid->Cells(2, 2), "3");
}

TEST_F(ComboEditorTest, DownChoosesTheNextItemAndEnterStoresIt) {
  open("Banana");
  key(Qt::Key_Down);
  EXPECT_EQ(changes, (std::vector<std::string>{"2,2:2Cherry"}));
  key(Qt::Key_Return);
  EXPECT_FALSE(combo()->isVisible());
  EXPECT_EQ(grid->Cells(2, 2), "Cherry");
}

TEST_F(ComboEditorTest, RefusedChoiceKeepsTheEditorOnTheCellsItem) {
  grid->OnCellValidate = [](TObject*, int, int, std::string&, bool& ok) { ok = false; };
  open("Banana");
  key(Qt::Key_Down);
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "Banana");
  EXPECT_TRUE(combo()->isVisible());
  EXPECT_EQ(combo()->EditorText(), "Banana");
  key(Qt::Key_Escape);
  EXPECT_FALSE(combo()->isVisible());
  EXPECT_EQ(grid->Cells(2, 2), "Banana");
}

// Left closes the combo without a new write and moves to (1, 2).
TEST_F(ComboEditorTest, LeftClosesTheEditAndMovesTheCurrentCell) {
  open("Apple");
  key(Qt::Key_Left);
  EXPECT_FALSE(combo()->isVisible());
  EXPECT_EQ(cur(), (TGridCoord{1, 2}));
  EXPECT_EQ(grid->Cells(2, 2), "Apple");
}

// Two downward steps from Banana reach Cherry and then stay there, but the event fires both times.
// The upward step goes back to Banana.
TEST_F(ComboEditorTest, WheelStepsThroughTheItemsAndStopsAtTheEnds) {
  open("Banana");
  wheel(-120);
  wheel(-120);
  EXPECT_EQ(combo()->ItemIndex(), 2) << "towards the user on the last item keeps it";
  wheel(120);
  EXPECT_EQ(combo()->ItemIndex(), 1);
  EXPECT_EQ(changes, (std::vector<std::string>{"2,2:2Cherry", "2,2:2Cherry", "2,2:1Banana"}));
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "Banana");
}

// With Lookup on, "ba" is completed to the item in lower case. Backspace removes only the
// completed part, so the typed "x" follows "ba".
TEST_F(ComboEditorTest, EditableComboCompletesTypedTextFromItsItems) {
  kind = edComboEdit;
  grid->Lookup = true;
  open("");
  type("ba");
  EXPECT_EQ(combo()->Text(), "banana");
  key(Qt::Key_Backspace);  // removes the completed part and completes no more
  EXPECT_EQ(combo()->Text(), "ba");
  type("x");
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "bax");
}

TEST_F(ComboEditorTest, EditableComboEscapePutsTheCellsTextBack) {
  kind = edComboEdit;
  open("free");
  type("dom");
  key(Qt::Key_Escape);
  EXPECT_FALSE(combo()->isVisible());
  EXPECT_EQ(grid->Cells(2, 2), "free");
}

// Traced: the tab and the line break each end up as one blank, giving "abc d efghij", which is cut
// to the limit of 8 characters, "abc d ef".
TEST_F(ComboEditorTest, EditableComboPasteBlanksControlCharactersAndKeepsTheLengthLimit) {
  kind = edComboEdit;
  grid->MaxComboLength = 8;
  std::vector<std::string> seen;
  grid->OnClipboardBeforePasteCell = [&](TObject*, int, int, std::string& v, bool&) {
    seen.push_back(v);
  };
  open("ab");
  QApplication::clipboard()->setText(QStringLiteral("c\td\r\nefghij"));
  key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(combo()->Text(), "abc d ef");
  EXPECT_EQ(seen, (std::vector<std::string>{"c\td\r\nefghij"}));
  grid->OnClipboardPaste = [](TObject*, bool& allow) { allow = false; };
  // Ctrl+A selects the whole text, so an allowed paste would replace it. The unchanged text shows
  // the paste was blocked.
  key(Qt::Key_A, Qt::ControlModifier);
  key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(combo()->Text(), "abc d ef");
  QApplication::clipboard()->clear();
  key(Qt::Key_Return);
  EXPECT_EQ(grid->Cells(2, 2), "abc d ef");
}

class CheckEditorTest : public ExtGridInputTest {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    grid->OnGetEditorType = [](TObject*, int c, int, TEditorType& e) {
      if (c == 2) e = edCheckBox;
    };
  }
};

// The caption shows the cell's text and the box starts unchecked. Space and the click flip it, but
// the cell keeps "Yes" once Down closes the box and moves to (2, 3).
TEST_F(CheckEditorTest, SpaceAndClickToggleAndNothingIsWrittenBack) {
  grid->setCells(2, 2, "Yes");
  setCur(2, 2);
  key(Qt::Key_F2);
  TGridCheckBox* check = grid->EditCheck();
  ASSERT_TRUE(check->isVisible());
  EXPECT_EQ(check->Caption(), "Yes");
  EXPECT_FALSE(check->Checked());
  key(Qt::Key_Space);
  EXPECT_TRUE(check->Checked());
  QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
  EXPECT_FALSE(check->Checked());
  key(Qt::Key_Down);
  EXPECT_FALSE(check->isVisible());
  EXPECT_EQ(cur(), (TGridCoord{2, 3}));
  EXPECT_EQ(grid->Cells(2, 2), "Yes");
}

TEST_F(CheckEditorTest, EscapeClosesAndPutsTheCellsTextBackAsCaption) {
  grid->setCells(2, 2, "Yes");
  setCur(2, 2);
  key(Qt::Key_F2);
  key(Qt::Key_Escape);
  EXPECT_FALSE(grid->EditCheck()->isVisible());
  EXPECT_EQ(grid->EditCheck()->Caption(), "Yes");
  EXPECT_EQ(grid->Cells(2, 2), "Yes");
}

}  // namespace
