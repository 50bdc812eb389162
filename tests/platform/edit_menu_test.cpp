// The context menu of the edit controls as a user meets it: right-clicked through the window,
// Polish, gone with the edit's window, its Paste the edit's paste key, and no entry acting on an
// edit that no longer takes it.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/comctrls.h"
#include "platform/grids.h"
#include "platform/maskedit.h"
#include "platform/memo.h"
#include "platform/stdctrls.h"
#include "tests/platform/grid_cell_editor.h"
#include "tests/support/fixture.h"

namespace {

// A grid whose editor pastes by a rule of its own, as the grids built on this one do: upper case.
class RuledEditor : public TInplaceEdit {
 public:
  using TInplaceEdit::TInplaceEdit;
  // The paste rule here is to upper-case the clipboard text and insert it. The paste-key test
  // expects "cd" to show as "CD", so the menu's Paste has to reach this override too, not a
  // default paste.
  void WMPaste() override { InsertText(fromQ(QApplication::clipboard()->text().toUpper())); }
};
// The grid exists only so that the cell editor it opens is a RuledEditor;
// OpenCellEditor<RuledGrid> builds the grid and opens that editor.
class RuledGrid : public TStringGrid {
 public:
  using TStringGrid::TStringGrid;

 protected:
  TInplaceEdit* CreateEditor() override { return new RuledEditor(this); }
};

// An edit in a window of its own: the widget the user right-clicks and the text it shows.
struct Edit {
  // This is the widget the right click is aimed at. It is the one that gets mouse events: a memo's
  // viewport or a combo box's line edit, not the outer control.
  QWidget* clicked = nullptr;
  // It reads the edit's current text, so each test can compare it with the text from before an
  // action.
  std::function<QString()> text;
};

struct Kind {
  const char* name;
  std::function<Edit(QWidget* window)> make;
};

// In lines mode the clicked face is the editor's multi-line widget, but the text is still read
// from the editor through Text() and converted, so both modes compare as QString.
Edit GridEditor(QWidget* window, bool lines) {
  TInplaceEdit* e = OpenCellEditor<RuledGrid>(window, lines);
  QWidget* face = lines ? e->MultiLineWidget() : e;
  return {face, [e] { return toQ(e->Text()); }};
}

// The list is built once. Each maker creates its edit as a child of the given window and gives it
// a non-empty start ("ab", or 12 for the spin edit), so the undo and unchanged-text checks have a
// real text to return to.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> all = {
      {"edit",
       [](QWidget* w) {
         auto* e = new TEdit(w);
         e->setTextProp("ab");
         return Edit{e, [e] { return e->text(); }};
       }},
      {"mask edit",
       [](QWidget* w) {
         auto* e = new TMaskEdit(w);
         e->setEditMask("cccc;1;_");
         e->setTextProp("ab");
         return Edit{e, [e] { return e->text(); }};
       }},
      {"memo",
       [](QWidget* w) {
         auto* e = new TMemo(w);
         e->setPlainText(QStringLiteral("ab"));
         return Edit{e->viewport(), [e] { return e->toPlainText(); }};
       }},
      {"combo box",
       [](QWidget* w) {
         auto* e = new TComboBox(w);
         e->setTextProp("ab");
         return Edit{e->lineEdit(), [e] { return e->currentText(); }};
       }},
      {"spin edit",
       [](QWidget* w) {
         auto* e = new TSpinEdit(w);
         e->setValue(12);
         return Edit{e, [e] { return e->text(); }};
       }},
      {"grid editor", [](QWidget* w) { return GridEditor(w, false); }},
      {"grid editor in lines", [](QWidget* w) { return GridEditor(w, true); }},
  };
  return all;
}

class EditMenuTest : public MarbolTest {
 protected:
  // Deferred deletes are flushed first, so menus scheduled for deletion during the test are freed
  // before the base fixture tears down.
  void TearDown() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MarbolTest::TearDown();
  }
  // The window is top-level and owned by the test. At 320 by 200, the click point (4,4) of any
  // edit lies inside it.
  std::unique_ptr<QWidget> Window() {
    auto w = std::make_unique<QWidget>();
    w->resize(320, 200);
    return w;
  }
  // The ASSERT here only returns from Show. A window that never became active fails the test, but
  // the caller goes on running.
  static void Show(QWidget* w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }
  // A right click as the window system gives it: the window finds the widget and its menu.
  static QMenu* RightClick(QWidget* w) {
    // The point is mapped into the window, and the click goes to the window's handle, so the
    // window finds the widget under it as it would for a real click.
    const QPoint at = w->mapTo(w->window(), QPoint(4, 4));
    QTest::mouseClick(w->window()->windowHandle(), Qt::RightButton, {}, at);
    // The result is null when no popup is open or the popup is not a QMenu; callers assert on it.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }
  // Only the part of an action's text before a tab is compared, so "&Wklej" matches even when a
  // shortcut follows after a tab.
  static QAction* Entry(QMenu* m, const QString& caption) {
    for (QAction* a : m->actions())
      if (a->text().section(QLatin1Char('\t'), 0, 0) == caption) return a;
    return nullptr;
  }
  // Separators are skipped and the captions joined with '|', giving the one string the first test
  // compares.
  static QString Captions(QMenu* m) {
    QStringList c;
    for (QAction* a : m->actions())
      if (!a->isSeparator()) c << a->text().section(QLatin1Char('\t'), 0, 0);
    return c.join(QLatin1Char('|'));
  }
};

TEST_F(EditMenuTest, EveryEditsMenuIsPolishAndGoesWithItsWindowLeavingTheEditAsItWas) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    auto window = Window();
    const Edit e = k.make(window.get());
    Show(window.get());
    QApplication::clipboard()->setText(QStringLiteral("WKLEJONE"));
    const QString before = e.text();
    // A QPointer is used because the menu may be deleted when its window closes; a plain pointer
    // would dangle.
    QPointer<QMenu> menu = RightClick(e.clicked);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Captions(menu), toQ("&Cofnij|&Ponów|Wy&tnij|&Kopiuj|&Wklej|&Usuń|&Zaznacz wszystko"));
    QPointer<QAction> paste = Entry(menu, toQ("&Wklej"));
    ASSERT_NE(paste, nullptr);
    EXPECT_TRUE(paste->isEnabled());

    // Closing the edit's window must also close its open menu.
    window->close();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(menu.isNull() || !menu->isVisible());
    // An entry chosen after all (its menu not yet freed) acts on no closed edit.
    if (paste) paste->trigger();
    // Once deferred deletes have run, the menu must be gone, so no entry can stay behind its
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu.isNull());
    // An unchanged text shows that the entry triggered after closing did nothing.
    EXPECT_EQ(e.text(), before);
  }
}

// Alt and the letter choose one entry only.
TEST_F(EditMenuTest, EachEntryHasALetterOfItsOwn) {
  auto window = Window();
  const Edit e = Kinds().front().make(window.get());
  Show(window.get());
  QApplication::clipboard()->setText(QStringLiteral("WKLEJONE"));
  QPointer<QMenu> menu = RightClick(e.clicked);
  ASSERT_NE(menu, nullptr);
  QString letters;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    const QString caption = a->text().section(QLatin1Char('\t'), 0, 0);
    // The access letter is the character after the first '&'. It is lower-cased, so "&K" and "&k"
    // would count as the same letter.
    const qsizetype amp = caption.indexOf(QLatin1Char('&'));
    ASSERT_GE(amp, 0) << caption.toStdString();
    const QChar letter = caption.at(amp + 1).toLower();
    EXPECT_FALSE(letters.contains(letter)) << caption.toStdString();
    letters += letter;
  }
  // The menu is closed so no popup is left open when the window is destroyed.
  menu->close();
}

// Typing, then the menu's "Cofnij" or Ctrl+Z: the edit shows its text from before the typing.
TEST_F(EditMenuTest, WhatWasTypedIsUndoneByTheMenuAndByTheKey) {
  for (const Kind& k : Kinds()) {
    for (bool byMenu : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (byMenu ? " by the menu" : " by the key"));
      auto window = Window();
      const Edit e = k.make(window.get());
      Show(window.get());
      // Keys must go where focus really lands: the clicked widget's focus proxy if it has one, and
      // for a viewport its scroll area, since the area takes the focus.
      QWidget* focus = e.clicked->focusProxy() ? e.clicked->focusProxy() : e.clicked;
      if (auto* page = qobject_cast<QAbstractScrollArea*>(focus->parentWidget())) focus = page;
      focus->setFocus(Qt::OtherFocusReason);
      const QString before = e.text();
      // Ctrl+A then "5" replaces the whole text. The text then differs from before, and one undo
      // must bring it back.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
      ASSERT_NE(e.text(), before);
      if (byMenu) {
        QMenu* menu = RightClick(e.clicked);
        ASSERT_NE(menu, nullptr);
        QAction* undo = Entry(menu, toQ("&Cofnij"));
        ASSERT_NE(undo, nullptr);
        EXPECT_TRUE(undo->isEnabled());
        // The entry is clicked at the centre of its geometry, as a user would, instead of calling
        // trigger().
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(undo).center());
      } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
      }
      EXPECT_EQ(e.text(), before);
    }
  }
}

TEST_F(EditMenuTest, AnEntryChosenWhenItsEditNoLongerTakesItDoesNothing) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    auto window = Window();
    const Edit e = k.make(window.get());
    Show(window.get());
    QApplication::clipboard()->setText(QStringLiteral("WKLEJONE"));
    const QString before = e.text();
    QPointer<QMenu> menu = RightClick(e.clicked);
    ASSERT_NE(menu, nullptr);
    QPointer<QAction> paste = Entry(menu, toQ("&Wklej"));
    ASSERT_NE(paste, nullptr);
    // Disabling the window must close the menu. Triggering the kept entry afterwards must leave
    // the text as it was.
    e.clicked->window()->setEnabled(false);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    if (paste) paste->trigger();
    EXPECT_EQ(e.text(), before);
  }
}

// The menu's Paste does what the paste key does, rule and all.
TEST_F(EditMenuTest, TheMenusPasteIsTheEditsPasteKey) {
  struct Case {
    const char* name;
    std::function<Edit(QWidget*)> make;
    const char* clipboard;
    const char* shown;
  };
  // Each case gives the clipboard text and what the paste key leaves shown. "abcd" into a
  // three-character edit leaves it empty, and "4x" into a three-digit mask shows "4  ". "x7" over
  // a selected 0 keeps "0", and the grid editors show "CD" and "CDab".
  const std::vector<Case> cases = {
      {"edit at its length limit",
       [](QWidget* w) {
         auto* e = new TEdit(w);
         e->setMaxLength(3);
         return Edit{e, [e] { return e->text(); }};
       },
       "abcd", ""},
      {"mask edit of digits",
       [](QWidget* w) {
         auto* e = new TMaskEdit(w);
         e->setEditMask("000;1;_");
         return Edit{e, [e] { return toQ(e->Text()); }};
       },
       "4x", "4  "},
      {"spin edit",
       [](QWidget* w) {
         auto* e = new TSpinEdit(w);
         e->setRange(0, 100);
         e->setValue(0);
         e->selectAll();
         return Edit{e, [e] { return e->text(); }};
       },
       "x7", "0"},
      {"grid editor's own paste", [](QWidget* w) { return GridEditor(w, false); }, "cd", "CD"},
      {"grid editor in lines", [](QWidget* w) { return GridEditor(w, true); }, "cd", "CDab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<QString> shown;
    // Each case runs twice in fresh windows, the key first and then the menu. Only the key result
    // is checked against the expected text; the menu result must equal it.
    for (bool byMenu : {false, true}) {
      auto window = Window();
      const Edit e = c.make(window.get());
      Show(window.get());
      QWidget* focus = e.clicked->focusProxy() ? e.clicked->focusProxy() : e.clicked;
      if (auto* page = qobject_cast<QAbstractScrollArea*>(focus->parentWidget())) focus = page;
      focus->setFocus(Qt::OtherFocusReason);
      // The clipboard is set after focusing, just before the paste, so the paste reads this case's
      // text.
      QApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
      if (byMenu) {
        QMenu* menu = RightClick(e.clicked);
        ASSERT_NE(menu, nullptr);
        QAction* paste = Entry(menu, toQ("&Wklej"));
        ASSERT_NE(paste, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
      } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
      }
      shown.push_back(e.text());
    }
    EXPECT_EQ(shown[0], QString::fromLatin1(c.shown));
    EXPECT_EQ(shown[1], shown[0]);
  }
}

}  // namespace
