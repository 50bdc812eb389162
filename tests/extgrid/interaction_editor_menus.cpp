// The context menu of every cell editor of the grid: its Paste is the editor's paste (Shift+Insert,
// the key that always pastes), with the kind's filter, the length limit, the one-line rule and the
// clipboard events.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <ostream>
#include <string>
#include <vector>

#include "tests/extgrid/interaction_support.h"
#include "tests/support/input_notice.h"

namespace {

// One paste case for one editor kind; when shown is nullptr, only the agreement between the menu
// paste and the key paste is checked.
struct MenuPasteCase {
  const char* name;
  TEditorType kind;
  const char* cell;
  const char* clipboard;
  int limit;          // the grid's MaxEditLength
  const char* shown;  // the editor's text after the paste, where the case pins it
  friend void PrintTo(const MenuPasteCase& c, std::ostream* os) { *os << c.name; }
};

// Parameterised fixture that gives column 2 the case's editor kind and stores in asked each value
// the before-paste event is asked about.
class EditorMenuPasteTest : public ExtGridInputTest,
                            public ::testing::WithParamInterface<MenuPasteCase> {
 protected:
  void SetUp() override {
    ExtGridInputTest::SetUp();
    grid->OnGetEditorType = [this](TObject*, int c, int, TEditorType& e) {
      if (c == 2) e = GetParam().kind;
    };
    // The handler leaves allow as it is and only records the value.
    grid->OnClipboardBeforePasteCell = [this](TObject*, int, int, std::string& v, bool&) {
      asked.push_back(v);
    };
  }
  void TearDown() override {
    QApplication::clipboard()->clear();
    // Deletes the widgets scheduled with deleteLater, such as the closed context menu, before the
    // base teardown runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ExtGridInputTest::TearDown();
  }
  // The text the cell's editor shows after a paste into it as it opens.
  std::string PasteInto(bool byMenu) {
    const MenuPasteCase& c = GetParam();
    grid->SetMaxEditLength(c.limit);
    grid->setCells(2, 2, c.cell);
    setCur(2, 2);
    key(Qt::Key_F2);
    // The widget that has the focus after F2 is taken as the editor; if the grid keeps the focus,
    // no editor opened and a marker string is returned.
    QWidget* editor = focus();
    EXPECT_NE(editor, grid);
    if (editor == nullptr || editor == grid) return "<no editor>";
    QApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
    if (byMenu) {
      QWidget* clicked = editor;
      // For a plain-text editor the right click goes to its viewport, the widget that raises the
      // menu.
      if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) clicked = memo->viewport();
      // The click is sent through the host window, at the editor's point mapped into the host, so
      // it arrives as a window-level mouse event.
      const QPoint at = clicked->mapTo(host.get(), QPoint(4, 4));
      QTest::mouseClick(host->windowHandle(), Qt::RightButton, {}, at);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      EXPECT_NE(menu, nullptr);
      if (menu == nullptr) return "<no menu>";
      QAction* paste = nullptr;
      // The paste action is found by the prefix of its label; if several match, the last one is
      // used.
      for (QAction* a : menu->actions())
        if (a->text().startsWith(toQ("&Wklej"))) paste = a;
      EXPECT_NE(paste, nullptr);
      if (paste == nullptr) return "<no paste>";
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
    } else {
      // Shift+Insert is the key paste that the menu paste is compared against.
      key(Qt::Key_Insert, Qt::ShiftModifier);
    }
    QApplication::processEvents();
    std::string shown;
    // Reads the text from whichever widget type the editor is; any other type gives an empty
    // string.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
      shown = fromQ(line->text());
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor))
      shown = fromQ(memo->toPlainText());
    else if (auto* combo = qobject_cast<QComboBox*>(editor))
      shown = fromQ(combo->currentText());
    // Escape closes the editor, so the second run starts again from the cell's text.
    key(Qt::Key_Escape);
    return shown;
  }
  std::vector<std::string> asked;
};

TEST_P(EditorMenuPasteTest, TheMenusPasteMeetsTheRuleOfThePasteKey) {
  const std::string byKey = PasteInto(false);
  const std::vector<std::string> askedByKey = asked;
  asked.clear();
  const std::string byMenu = PasteInto(true);
  // Both paths must produce the same text and must ask the before-paste event about the same
  // values.
  EXPECT_EQ(byMenu, byKey);
  if (GetParam().shown != nullptr) {
    EXPECT_EQ(byMenu, GetParam().shown);
  }
  EXPECT_EQ(asked, askedByKey);
  EXPECT_FALSE(asked.empty()) << "the clipboard event is asked";
  // A paste past the limit is refused with a word at the cell.
  if (GetParam().limit > 0) {
    // In the limit-3 case, pasting "cd" onto "ab" would make four characters, so the paste is
    // refused and a notice naming the limit is expected.
    EXPECT_TRUE(ShownInputNotice().contains(QStringLiteral("najwyżej 3 zn.")))
        << ShownInputNotice().toStdString();
    CloseInputNotices();
  }
}

// Numeric refuses "3a" as a whole and keeps "12", while "34" is taken and gives "1234". UpperCase
// turns "A" plus "bc" into "ABC". The one-line case turns the tab and the CR-LF each into one
// blank, which gives "ab c d".
INSTANTIATE_TEST_SUITE_P(
    Kinds, EditorMenuPasteTest,
    ::testing::Values(MenuPasteCase{"Numeric_LettersRefused", edNumeric, "12", "3a", 0, "12"},
                      MenuPasteCase{"Numeric_DigitsTaken", edNumeric, "12", "34", 0, "1234"},
                      MenuPasteCase{"PositiveNumeric", edPositiveNumeric, "1", "-2", 0, "1"},
                      MenuPasteCase{"UpperCase", edUpperCase, "A", "bc", 0, "ABC"},
                      MenuPasteCase{"LengthLimit", edNormal, "ab", "cd", 3, "ab"},
                      MenuPasteCase{"OneLine_TabAndLineBreak", edNormal, "a", "b\tc\r\nd", 0,
                                    "ab c d"},
                      MenuPasteCase{"SpinEdit", edSpinEdit, "1", "2x", 0, nullptr},
                      MenuPasteCase{"ComboEdit", edComboEdit, "a", "b\tc", 0, nullptr},
                      MenuPasteCase{"EditButton", edEditBtn, "a", "b\tc", 0, nullptr},
                      MenuPasteCase{"UniEdit", edUniEdit, "a", "b\tc", 0, nullptr},
                      MenuPasteCase{"UniMemo", edUniMemo, "a", "b\r\nc\td", 0, nullptr},
                      MenuPasteCase{"UniComboEdit", edUniComboEdit, "a", "b\tc", 0, nullptr}),
    [](const ::testing::TestParamInfo<MenuPasteCase>& i) { return std::string(i.param.name); });

}  // namespace
