// The wide-text editors put their text to the cell's wide validation when the user leaves them for
// another control, as their Enter does; an untouched editor, wide or with a unit, asks nothing.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "extgrid/interaction/date_button_editors.h"
#include "extgrid/interaction/other_editors.h"
#include "gridbase/ExtUtil.h"
#include "tests/extgrid/interaction_support.h"

namespace {

// One wide editor and how the user puts the caret at the end of its text.
struct WideCase {
  // Used as the instance's gtest name and by PrintTo.
  const char* name;
  TEditorType kind;
  // Puts the caret at the end of the editor's text, so the "x" that follows appends: "abc" becomes
  // "abcx".
  void (*toEnd)(TExtStringGrid*);
  friend void PrintTo(const WideCase& c, std::ostream* os) { *os << c.name; }
};

// Each instance opens one wide editor on cell (2, 2), which SetUp has filled with "abc" and made
// current, and then takes the focus away to the line edit other.
class WideFocusValidationTest : public ExtGridInputTest,
                                public ::testing::WithParamInterface<WideCase> {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    other = new QLineEdit(host.get());
    other->setGeometry(10, 320, 120, 24);
    other->show();
    grid->OnGetEditorType = [this](TObject*, int c, int, TEditorType& e) {
      if (c == 2) e = GetParam().kind;
    };
    // Set before every test. The untouched test overwrites it with a one-byte text before it opens
    // the editor.
    grid->SetWideCells(2, 2, u"abc");
    setCur(2, 2);
  }
  void open() {
    key(Qt::Key_F2);
    ASSERT_TRUE(grid->EditMode());
  }
  void typeX() {
    // Every toEnd helper reaches the editor through the grid's accessor, so it works only after
    // open().
    GetParam().toEnd(grid);
    QTest::keyClicks(QApplication::focusWidget(), "x");
  }
  void leaveForOtherControl() {
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(focus(), other);
  }
  // Both validation events refuse, and each call is kept.
  void refuse() {
    // The wide event keeps "2,2:text", turned into UTF-8 through QString. The narrow one keeps
    // "narrow:text". The expected list then shows which of the two the grid asked.
    grid->OnCellValidateWide = [this](TObject*, int c, int r, std::u16string& v, bool& ok) {
      seen.push_back(std::to_string(c) + "," + std::to_string(r) + ":" +
                     QString::fromStdU16String(v).toStdString());
      ok = false;
    };
    grid->OnCellValidate = [this](TObject*, int, int, std::string& v, bool& ok) {
      seen.push_back("narrow:" + v);
      ok = false;
    };
  }
  std::vector<std::string> seen;
  QLineEdit* other = nullptr;
};

TEST_P(WideFocusValidationTest, RefusedTextLeftForAnotherControlKeepsTheOldText) {
  refuse();
  open();
  typeX();
  leaveForOtherControl();
  // One wide call holding the typed text, and no "narrow:" entry.
  EXPECT_EQ(seen, (std::vector<std::string>{"2,2:abcx"}));
  EXPECT_EQ(grid->GetWideCells(2, 2), u"abc");
  // A refused text leaves the grid unmodified as well as the cell unchanged.
  EXPECT_FALSE(grid->Modified);
  EXPECT_FALSE(grid->EditMode());
  EXPECT_FALSE(grid->Editing());
}

TEST_P(WideFocusValidationTest, CorrectedTextLeftForAnotherControlIsWhatTheCellKeeps) {
  std::vector<std::u16string> written;
  grid->OnCellValidateWide = [](TObject*, int, int, std::u16string& v, bool&) {
    // Appends a character outside ASCII, so a wide text that passed through a one-byte string on
    // its way to the cell would fail the check.
    v = u"[" + v + u"\u0105]";
  };
  grid->OnSetEditWideText = [&](TObject*, int, int, const std::u16string& v) {
    written.push_back(v);
  };
  open();
  typeX();
  leaveForOtherControl();
  EXPECT_EQ(grid->GetWideCells(2, 2), u"[abcx\u0105]");
  EXPECT_TRUE(grid->Modified);
  // Exactly one write, and it holds the corrected text.
  EXPECT_EQ(written, (std::vector<std::u16string>{u"[abcx\u0105]"}));
  EXPECT_FALSE(grid->EditMode());
}

TEST_P(WideFocusValidationTest, UntouchedEditorLeftForAnotherControlAsksAndWritesNothing) {
  refuse();
  grid->setCells(2, 2, "abc");  // one-byte text, which the wide editor shows widened
  open();
  leaveForOtherControl();
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(grid->Cells(2, 2), "abc");
  EXPECT_FALSE(grid->Modified);
  EXPECT_FALSE(grid->EditMode());
}

// The selection is cleared first, so the typed "x" is appended rather than replacing a selected
// part of the text.
void lineToEnd(QLineEdit* e) {
  e->deselect();
  e->setCursorPosition(static_cast<int>(e->text().size()));
}
void editToEnd(TExtStringGrid* g) {
  lineToEnd(g->EditUni());
}
void editBtnToEnd(TExtStringGrid* g) {
  lineToEnd(g->EditBtnUni());
}
void comboToEnd(TExtStringGrid* g) {
  lineToEnd(g->ComboUni()->lineEdit());
}
void memoToEnd(TExtStringGrid* g) {
  // The memo is a QPlainTextEdit, so it moves its text cursor instead of setting a caret position.
  g->MemoUni()->moveCursor(QTextCursor::End);
}

INSTANTIATE_TEST_SUITE_P(Editors, WideFocusValidationTest,
                         ::testing::Values(WideCase{"UniEdit", edUniEdit, editToEnd},
                                           WideCase{"UniCombo", edUniComboEdit, comboToEnd},
                                           WideCase{"UniEditButton", edUniEditBtn, editBtnToEnd},
                                           WideCase{"UniMemo", edUniMemo, memoToEnd}),
                         [](const ::testing::TestParamInfo<WideCase>& i) {
                           return std::string(i.param.name);
                         });

// A unit cell opened and left untouched: no validation of its bare number, no change marked, and
// the cell keeps its text as it was, also one whose number and unit were mixed.
class UnitFocusValidationTest : public ExtGridInputTest,
                                public ::testing::WithParamInterface<const char*> {};

// The validator here never refuses. It only records, so any call at all fails seen.empty().
TEST_P(UnitFocusValidationTest, UntouchedUnitEditorLeftAsksNothing) {
  auto* other = new QLineEdit(host.get());
  other->setGeometry(10, 320, 120, 24);
  other->show();
  grid->OnGetEditorType = [](TObject*, int c, int, TEditorType& e) {
    if (c == 2) e = edUnitEditBtn;
  };
  std::vector<std::string> seen;
  grid->OnCellValidate = [&](TObject*, int, int, std::string& v, bool&) { seen.push_back(v); };
  grid->setCells(2, 2, GetParam());
  setCur(2, 2);
  key(Qt::Key_F2);
  ASSERT_TRUE(grid->EditMode());
  QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(focus(), other);
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(grid->Modified);
  EXPECT_EQ(grid->Cells(2, 2), GetParam());
  EXPECT_FALSE(grid->EditMode());
}

// "1a2" mixes digits and letters, and "szt" holds no number at all.
INSTANTIATE_TEST_SUITE_P(Cells, UnitFocusValidationTest, ::testing::Values("12.5 kg", "1a2", "szt"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           std::string n;
                           for (const char* p = i.param; *p; ++p)
                             n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return n;
                         });

}  // namespace
