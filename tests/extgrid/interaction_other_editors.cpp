// The Unicode, rich-text, header and custom editors of the grid, driven by keys.
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <ostream>
#include <string>
#include <vector>

#include "extgrid/interaction/other_editors.h"
#include "tests/extgrid/interaction_support.h"

namespace {

const std::u16string kGreek = u"\u03a9mega";  // no letter of the program's code page

class OtherEditorsTest : public ExtGridInputTest {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    // Only column 2 gets the chosen editor kind. The handler reads kind when the grid asks, so
    // kind must be set before F2 opens the editor.
    grid->OnGetEditorType = [this](TObject*, int c, int, TEditorType& e) {
      if (c == 2) e = kind;
    };
  }
  void openWide(TEditorType k, const std::u16string& text) {
    kind = k;
    grid->SetWideCells(2, 2, text);
    setCur(2, 2);
    key(Qt::Key_F2);
  }
  void open(TEditorType k, const char* text) {
    kind = k;
    grid->setCells(2, 2, text);
    setCur(2, 2);
    key(Qt::Key_F2);
  }
  TEditorType kind = edNormal;
};

TEST_F(OtherEditorsTest, UnicodeEditKeepsCharactersOutsideTheCodePage) {
  openWide(edUniEdit, kGreek);
  ASSERT_TRUE(grid->EditUni()->isVisible());
  EXPECT_EQ(grid->EditUni()->GetText(), kGreek);
  type("x");
  key(Qt::Key_Return);
  EXPECT_FALSE(grid->EditUni()->isVisible());
  // Return writes the edited text back, wide characters included.
  EXPECT_EQ(grid->GetWideCells(2, 2), kGreek + u"x");
}

TEST_F(OtherEditorsTest, UnicodeEditEscapeAndRefusalKeepTheCell) {
  grid->setCells(2, 2, "plain");
  openWide(edUniEdit, kGreek);
  const std::string before = grid->Cells(2, 2);
  type("x");
  key(Qt::Key_Escape);
  // Escape throws the typed x away.
  EXPECT_EQ(grid->Cells(2, 2), before);
  grid->OnCellValidateWide = [](TObject*, int, int, std::u16string&, bool& ok) { ok = false; };
  key(Qt::Key_F2);
  type("y");
  key(Qt::Key_Return);
  // A refusing wide validator keeps the editor open. The editor goes back to the cell's text
  // without the typed y, and the cell stays unchanged.
  EXPECT_TRUE(grid->EditUni()->isVisible());
  EXPECT_EQ(grid->EditUni()->GetText(), kGreek);
  EXPECT_EQ(grid->Cells(2, 2), before);
}

TEST_F(OtherEditorsTest, WideValidationSeesTheWideTextAndMayCorrectIt) {
  int plainCalls = 0;
  std::vector<std::u16string> seen;
  grid->OnCellValidate = [&](TObject*, int, int, std::string&, bool&) { ++plainCalls; };
  grid->OnCellValidateWide = [&](TObject*, int c, int r, std::u16string& v, bool&) {
    // Each index becomes one digit through u'0' + n, so cell (2, 2) logs "22:". This only holds
    // for indexes below 10.
    seen.push_back(std::u16string(1, static_cast<char16_t>(u'0' + c)) +
                   static_cast<char16_t>(u'0' + r) + u":" + v);
    v += u"\u03a3";
  };
  openWide(edUniEdit, kGreek);
  type("x");
  key(Qt::Key_Return);
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"22:" + kGreek + u"x"}));
  // Only the wide validator runs. The plain one is never called for a Unicode editor.
  EXPECT_EQ(plainCalls, 0);
  EXPECT_EQ(grid->GetWideCells(2, 2), kGreek + u"x\u03a3");
  // What the handler appends is stored, and the grid counts as modified.
  EXPECT_TRUE(grid->Modified);
}

TEST_F(OtherEditorsTest, WideTextRefusedAndCorrectedIsShownInTheCellAndTheEditor) {
  grid->OnCellValidateWide = [](TObject*, int, int, std::u16string& v, bool& ok) {
    v = u"\u03a3?";
    ok = false;
  };
  openWide(edUniEdit, kGreek);
  type("x");
  key(Qt::Key_Return);
  EXPECT_TRUE(grid->EditUni()->isVisible());
  EXPECT_EQ(grid->EditUni()->GetText(), u"\u03a3?");
  EXPECT_EQ(grid->GetWideCells(2, 2), u"\u03a3?");
  // A refused value that the handler corrected is shown in both the cell and the editor, but
  // Modified stays false.
  EXPECT_FALSE(grid->Modified);
}

TEST_F(OtherEditorsTest, UntouchedUnicodeEditLeavesAPlainCellAsItWas) {
  open(edUniEdit, "plain");
  key(Qt::Key_Return);
  // Opening the Unicode editor on narrow text and leaving it untouched stores the text unchanged.
  EXPECT_EQ(grid->Cells(2, 2), "plain");
}

TEST_F(OtherEditorsTest, UnicodeMemoTakesEnterAsALineBreakAndLeavesOnTab) {
  openWide(edUniMemo, u"one");
  TGridUniMemo* memo = grid->MemoUni();
  ASSERT_TRUE(memo->isVisible());
  memo->moveCursor(QTextCursor::End);
  key(Qt::Key_Return);
  type("two");
  EXPECT_TRUE(memo->isVisible());
  key(Qt::Key_Tab);
  EXPECT_FALSE(memo->isVisible());
  EXPECT_EQ(grid->GetWideCells(2, 2), u"one\ntwo");
  // Enter adds a line break inside the memo. Tab stores "one\ntwo" and moves on to column 3.
  EXPECT_EQ(cur(), (TGridCoord{3, 2}));
}

struct UniKindCase {
  const char* name;
  TEditorType kind;
  // The memo leaves on Tab because Return breaks the line there.
  Qt::Key leave;  // the key that ends the edit and writes the text back
  friend void PrintTo(const UniKindCase& c, std::ostream* os) { *os << c.name; }
};

class UniKindTest : public OtherEditorsTest, public ::testing::WithParamInterface<UniKindCase> {
 protected:
  // Each kind is a different widget, so the editor is found as whichever widget has focus.
  QWidget* editor() const { return QApplication::focusWidget(); }
  void toEnd() {
    // Only line edits and plain-text memos are moved to the end. Any other widget is left as it
    // is.
    if (auto* line = qobject_cast<QLineEdit*>(editor())) line->end(false);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(editor())) memo->moveCursor(QTextCursor::End);
  }
};

TEST_P(UniKindTest, TypedTextIsWrittenBackAndEscapeKeepsTheCell) {
  const UniKindCase& c = GetParam();
  openWide(c.kind, kGreek);
  ASSERT_NE(editor(), grid);
  toEnd();
  type("1");
  key(c.leave);
  EXPECT_EQ(grid->GetWideCells(2, 2), kGreek + u"1");
  setCur(2, 2);
  key(Qt::Key_F2);
  toEnd();
  type("2");
  key(Qt::Key_Escape);
  EXPECT_EQ(grid->GetWideCells(2, 2), kGreek + u"1");
  // After Escape the second round's "2" is gone, and focus is back on the grid.
  EXPECT_EQ(focus(), grid);
}

INSTANTIATE_TEST_SUITE_P(Editors, UniKindTest,
                         ::testing::Values(UniKindCase{"Edit", edUniEdit, Qt::Key_Return},
                                           UniKindCase{"EditBtn", edUniEditBtn, Qt::Key_Return},
                                           UniKindCase{"ComboEdit", edUniComboEdit, Qt::Key_Return},
                                           UniKindCase{"Memo", edUniMemo, Qt::Key_Tab}),
                         [](const ::testing::TestParamInfo<UniKindCase>& i) {
                           return std::string(i.param.name);
                         });

struct UniPasteCase {
  const char* name;
  TEditorType kind;
  std::u16string stored;
  friend void PrintTo(const UniPasteCase& c, std::ostream* os) { *os << c.name; }
};

class UniPasteTest : public OtherEditorsTest, public ::testing::WithParamInterface<UniPasteCase> {
 protected:
  void TearDown() override {
    // Clearing the clipboard keeps the pasted text out of later tests.
    QApplication::clipboard()->clear();
    OtherEditorsTest::TearDown();
  }
};

TEST_P(UniPasteTest, PasteFiresTheClipboardEventsAndKeepsWideCharacters) {
  const UniPasteCase& c = GetParam();
  std::vector<std::string> seen;
  bool allow = false;
  grid->OnClipboardPaste = [&](TObject*, bool& a) { a = allow; };
  grid->OnClipboardBeforePasteCell = [&](TObject*, int, int, std::string& v, bool&) {
    seen.push_back(v);
  };
  QApplication::clipboard()->setText(QString::fromStdU16String(u"\u03a9\tb\r\nc"));
  openWide(c.kind, u"old");
  key(Qt::Key_V, Qt::ControlModifier);
  // With allow false, OnClipboardPaste stops the paste before any cell is offered.
  EXPECT_TRUE(seen.empty());
  allow = true;
  key(Qt::Key_A, Qt::ControlModifier);
  key(Qt::Key_V, Qt::ControlModifier);
  // Ctrl+A selects the old text so the paste replaces it. The single pasted cell is offered once.
  EXPECT_EQ(seen.size(), 1u);
  key(Qt::Key_Tab);
  EXPECT_EQ(grid->GetWideCells(2, 2), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Editors, UniPasteTest,
                         ::testing::Values(UniPasteCase{"Edit", edUniEdit, u"\u03a9 b  c"},
                                           UniPasteCase{"Memo", edUniMemo, u"\u03a9 b\nc"},
                                           UniPasteCase{"Combo", edUniComboEdit, u"\u03a9 b  c"}),
                         [](const ::testing::TestParamInfo<UniPasteCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(OtherEditorsTest, UnicodeListComboChoosesAWideItem) {
  grid->ComboUni()->WideItems().Clear();
  grid->ComboUni()->WideItems().Add(u"alpha");
  grid->ComboUni()->WideItems().Add(kGreek);
  openWide(edUniComboList, u"alpha");
  ASSERT_TRUE(grid->ComboUni()->isVisible());
  key(Qt::Key_Down);
  // Down moves from "alpha" to the next wide item, and Return stores it.
  key(Qt::Key_Return);
  EXPECT_EQ(grid->GetWideCells(2, 2), kGreek);
}

TEST_F(OtherEditorsTest, RichEditShowsTheTextOfTheRtfAndWritesRtfBack) {
  open(edRichEdit, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}Hello\\par World}");
  TExtRichEdit* rich = grid->InplaceRichEdit();
  ASSERT_TRUE(rich->isVisible());
  // The editor shows the RTF's text: \par becomes a line break, and the font table is not shown.
  EXPECT_EQ(rich->toPlainText(), QStringLiteral("Hello\nWorld"));
  rich->moveCursor(QTextCursor::End);
  type("!");
  // Giving focus back to the grid ends the edit and stores the text.
  grid->SetFocus();
  EXPECT_FALSE(rich->isVisible());
  // The text is written back as RTF again, but without the original font table.
  EXPECT_EQ(grid->Cells(2, 2), "{\\rtf1\\ansi Hello\\par World!}");
}

TEST_F(OtherEditorsTest, RichEditEscapeLeavesTheCell) {
  open(edRichEdit, "{\\rtf1 Hello}");
  type("zz");
  key(Qt::Key_Escape);
  EXPECT_FALSE(grid->InplaceRichEdit()->isVisible());
  // Escape leaves the stored RTF exactly as it was.
  EXPECT_EQ(grid->Cells(2, 2), "{\\rtf1 Hello}");
}

TEST_F(OtherEditorsTest, RichEditGrowsItsRowWhileTypingAsLongAsTheCellStaysInTheGrid) {
  grid->SizeWhileTyping.Height = true;
  std::vector<int> sized;
  grid->OnEndRowSize = [&](TObject*, int r) { sized.push_back(r); };
  open(edRichEdit, "{\\rtf1 one}");
  TExtRichEdit* rich = grid->InplaceRichEdit();
  ASSERT_TRUE(rich->isVisible());
  rich->moveCursor(QTextCursor::End);
  key(Qt::Key_Return);
  type("two");
  const int wanted = static_cast<int>(rich->document()->size().height());
  // The row becomes the document's height plus 5, the editor's height plus 4. OnEndRowSize names
  // row 2.
  EXPECT_EQ(grid->RowHeights(2), wanted + 5);
  EXPECT_EQ(rich->height(), wanted + 4);
  ASSERT_FALSE(sized.empty());
  EXPECT_EQ(sized.back(), 2);
  // The row grows no further once the cell would reach past the grid's bottom.
  const int kept = grid->RowHeights(2);
  for (int i = 0; i < 20; ++i) {
    key(Qt::Key_Return);
    type("more");
  }
  EXPECT_GT(grid->RowHeights(2), kept);
  // Example: with a 300-pixel viewport and the cell's top at 40, the row stops at 300 - 40 + 5 =
  // 265 at most.
  EXPECT_LE(grid->RowHeights(2), grid->viewport()->height() - grid->CellRect(2, 2).Top + 5);
  // The document has grown taller than the row allows, so the row stopped short of it.
  EXPECT_GT(static_cast<int>(rich->document()->size().height()) + 5, grid->RowHeights(2));
}

TEST_F(OtherEditorsTest, HeaderEditorStoresAValidatedHeader) {
  grid->setCells(2, 0, "Old");
  // Opens the header editor on fixed cell (2, 0), filled with the header text.
  grid->StartFixedEdit(2, 0);
  TGridTransEdit* edit = grid->EditTrans();
  ASSERT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->Text(), "Old");
  // Selecting all lets the typed text replace the old header.
  edit->selectAll();
  type("New");
  key(Qt::Key_Return);
  EXPECT_FALSE(edit->isVisible());
  EXPECT_EQ(grid->Cells(2, 0), "New");
}

TEST_F(OtherEditorsTest, RefusedHeaderKeepsTheEditorFocusedOnItsCell) {
  grid->setCells(2, 0, "Old");
  std::vector<std::string> seen;
  grid->OnCellValidate = [&](TObject*, int c, int r, std::string& v, bool& ok) {
    seen.push_back(std::to_string(c) + "," + std::to_string(r) + ":" + v);
    ok = false;
  };
  grid->StartFixedEdit(2, 0);
  type("x");
  key(Qt::Key_Return);
  EXPECT_TRUE(grid->EditTrans()->isVisible());
  // A refused header keeps the editor visible and focused on its cell.
  EXPECT_EQ(focus(), grid->EditTrans());
  EXPECT_EQ(grid->Cells(2, 0), "Old");
  // The validator sees column 2, row 0 and the typed x after the old text.
  EXPECT_EQ(seen, (std::vector<std::string>{"2,0:Oldx"}));
  key(Qt::Key_Escape);
  EXPECT_FALSE(grid->EditTrans()->isVisible());
}

// A custom editor: a plain line edit placed over the cell.
class LineEditLink : public TEditLink {
 public:
  // Null until CreateEditor has run.
  QWidget* GetEditControl() override { return edit; }
  void CreateEditor(QWidget* parent) override {
    // The editor is made once and reused whenever the cell editor opens again. Its parent, the
    // widget the grid passes in, owns it as Qt parents do.
    if (!edit) edit = new QLineEdit(parent);
  }
  void SetRect(TRect r) override {
    // Converts the cell's edges to the position, width and height Qt expects.
    edit->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  }
  void SetVisible(bool v) override { edit->setVisible(v); }
  void SetFocus(bool v) override {
    if (v) edit->setFocus();
  }
  std::string GetEditorValue() override { return edit->text().toStdString(); }
  void SetEditorValue(const std::string& s) override { edit->setText(QString::fromStdString(s)); }
  QLineEdit* edit = nullptr;
};

TEST_F(OtherEditorsTest, CustomEditorIsFilledAndWritesItsValueBack) {
  LineEditLink link;
  grid->setEditLink(&link);
  open(edCustom, "abc");
  ASSERT_NE(link.edit, nullptr);
  EXPECT_TRUE(link.edit->isVisible());
  EXPECT_EQ(link.edit->text(), QStringLiteral("abc"));
  link.edit->end(false);
  type("d");
  key(Qt::Key_Return);
  EXPECT_FALSE(link.edit->isVisible());
  // Return writes the link's value back, with the typed d.
  EXPECT_EQ(grid->Cells(2, 2), "abcd");
  key(Qt::Key_F2);
  type("zz");
  key(Qt::Key_Escape);
  // Escape keeps the value that was stored before.
  EXPECT_EQ(grid->Cells(2, 2), "abcd");
  // The grid holds this link's address, so it is cleared before the link goes out of scope.
  grid->setEditLink(nullptr);
}

TEST_F(OtherEditorsTest, CustomKindWithoutALinkOpensNothing) {
  open(edCustom, "abc");
  key(Qt::Key_Return);
  // With no link set, the custom kind opens no editor, and Return leaves the cell unchanged.
  EXPECT_EQ(grid->Cells(2, 2), "abc");
}

}  // namespace
