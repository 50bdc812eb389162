// Text that reaches an edit control other than by a typed character — the paste keys, the
// context menu's Paste, a drop, an input method — meets the same rule as the control's paste.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <type_traits>
#include <vector>

#include "gridbase/EsgEdit.h"
#include "gridbase/EsgSpin.h"
#include "gridbase/EsgUni.h"
#include "gridbase/FloatSpinEdit.h"
#include "gridbase/IPAddrEdit.h"
#include "platform/codepage.h"
#include "tests/gridbase/edit_host.h"
#include "tests/support/bounded.h"

namespace {

// A wide edit, memo or combo with its own paste key, as the grid's wide editors have.
template <class Base>
class OwnPaste : public Base {
 public:
  using Base::Base;

 protected:
  // Only the paste shortcut is taken over. It inserts the clipboard text upper-cased, and every
  // other key goes to the base class. The upper-casing lets a test tell this paste apart from the
  // built-in one.
  void keyPressEvent(QKeyEvent* e) override {
    if (!e->matches(QKeySequence::Paste)) {
      Base::keyPressEvent(e);
      return;
    }
    const QString up = QApplication::clipboard()->text().toUpper();
    // if constexpr keeps only the insert call that the base type has, for example insertPlainText
    // for a plain-text edit. The other branches are never compiled for it.
    if constexpr (std::is_base_of_v<QPlainTextEdit, Base>)
      this->insertPlainText(up);
    else if constexpr (std::is_base_of_v<QComboBox, Base>)
      this->lineEdit()->insert(up);
    else
      this->insert(up);
    // The event is accepted, so parent widgets do not handle the key again.
    e->accept();
  }
};

// Every edit control that leads outside text to its own rule; the edit is its last argument's
// child (the address's octet: of the panel).
struct Control {
  const char* name;
  std::function<QLineEdit*(QWidget* parent)> make;
};
// Built once, on the first call. Each maker returns the line edit that gets focus and events; for
// the address control that is one octet field, not the whole control.
const std::vector<Control>& Controls() {
  static const std::vector<Control> all = {
      {"address octet", [](QWidget* p) { return (new TIPAddrEdit(p))->IpEdit(2); }},
      {"currency rate", [](QWidget* p) { return new TFloatSpinEdit(p); }},
      {"edit with a button", [](QWidget* p) { return new TEsgEditBtn(p); }},
      {"wide edit", [](QWidget* p) { return new TEsgUniEdit(p); }},
      {"wide edit with a button", [](QWidget* p) { return new TEsgUniEditBtn(p); }},
      {"spin edit", [](QWidget* p) { return new TEsgSpinEdit(p); }},
  };
  return all;
}

// Every way text can reach an edit other than a typed key. kWays lists all five so each test loops
// over them.
enum class Way { CtrlV, ShiftInsert, Menu, Drop, InputMethod };

const char* WayName(Way w) {
  switch (w) {
    case Way::CtrlV:
      return "Ctrl+V";
    case Way::ShiftInsert:
      return "Shift+Insert";
    case Way::Menu:
      return "context menu";
    case Way::Drop:
      return "drop";
    case Way::InputMethod:
      return "input method";
  }
  // Reached only for a value outside the enum.
  return "";
}

class EditInsertTest : public EditHostTest {
 protected:
  // Opens the menu Qt builds for the edit by a context-menu event and clicks its Paste entry;
  // false when the menu has no enabled Paste.
  bool PasteByMenu(QWidget* e) {
    bool clicked = false;
    bool shown = false;
    // The menu is searched from a zero-delay timer, because a menu shown in its own loop returns
    // control only after it closes. The timer runs inside that loop. An entry is clicked only if
    // its label starts with the Paste text and it is enabled; otherwise clicked stays false.
    QTimer::singleShot(0, e, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      shown = true;
      for (QAction* a : menu->actions()) {
        if (!a->text().startsWith(toQ("&Wklej")) || !a->isEnabled()) continue;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        clicked = true;
      }
      // A menu still open after the search is closed, so a waiting menu loop returns.
      if (menu->isVisible()) menu->close();
    });
    const QPoint at(3, 3);
    // A context-menu event with the mouse reason at (3, 3) is sent straight to the edit, so the
    // edit's own handler builds the menu.
    QContextMenuEvent ev(QContextMenuEvent::Mouse, at, e->mapToGlobal(at));
    QApplication::sendEvent(e, &ev);
    QCoreApplication::processEvents();  // a menu that does not wait for its choice gets it here
    EXPECT_TRUE(shown);
    return clicked;
  }
  // Drags text in from elsewhere and drops it at the edit's left edge.
  void Drop(QLineEdit* e, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPointF at(2, 2);
    // The enter event goes first, as in a real drag, so a control that checks or refuses the drag
    // at enter sees it.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e, &drop);
  }
  void Bring(QLineEdit* e, Way w, const QString& text) {
    // The clipboard is set for every way. Drop and input method also carry the text in their own
    // events.
    QApplication::clipboard()->setText(text);
    switch (w) {
      case Way::CtrlV:
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        break;
      case Way::ShiftInsert:
        QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier);
        break;
      case Way::Menu:
        PasteByMenu(e);
        break;
      case Way::Drop:
        Drop(e, text);
        break;
      case Way::InputMethod: {
        // An event that only commits: no preedit text, just the string to put in.
        QInputMethodEvent ev;
        ev.setCommitString(text);
        QApplication::sendEvent(e, &ev);
        break;
      }
    }
  }
  static constexpr Way kWays[] = {Way::CtrlV, Way::ShiftInsert, Way::Menu, Way::Drop,
                                  Way::InputMethod};
};

// Each control is set up so the brought text must be refused: an octet with letters, a value over
// 255 or a decimal point; a rate with letters; and button edits and a spin edit with their editor
// off. Both the read-back value and the line edit's text must stay unchanged.
TEST_F(EditInsertTest, TextEveryControlRefusesChangesNothingWhicheverWayItComes) {
  auto* ip = new TIPAddrEdit(host.get());
  ip->move(10, 10);
  auto* rate = new TFloatSpinEdit(host.get());
  rate->setGeometry(10, 40, 120, 24);
  rate->setMaxLength(9);
  rate->setMaxValue(99999999);
  auto* button = new TEsgEditBtn(host.get());
  button->setGeometry(10, 70, 120, 24);
  button->setEditorEnabled(false);
  auto* wide = new TEsgUniEditBtn(host.get());
  wide->setGeometry(10, 100, 120, 24);
  wide->setEditorEnabled(false);
  auto* spin = new TEsgSpinEdit(host.get());
  spin->setGeometry(200, 10, 120, 24);
  spin->setEditorEnabled(false);

  struct Case {
    const char* name;
    QLineEdit* edit;
    const char* text;
    const char* brought;
    std::function<std::string()> read;
  } cases[] = {
      {"address octet", ip->IpEdit(2), "12", "12abc", [ip] { return ip->IPString(); }},
      {"address octet, over 255", ip->IpEdit(2), "", "300", [ip] { return ip->IPString(); }},
      {"address octet, a decimal number", ip->IpEdit(2), "", "2.55",
       [ip] { return ip->IPString(); }},
      {"currency rate", rate, "4,25", "1a2", [rate] { return rate->Text(); }},
      {"edit with a button, editor off", button, "0", "DROPPED",
       [button] { return button->Text(); }},
      {"wide edit with a button, editor off", wide, "0", "DROPPED",
       [wide] { return wide->text().toStdString(); }},
      {"spin edit, editor off", spin, "5", "7", [spin] { return spin->Text(); }},
  };
  // Focus starts on other. Each pass then focuses the edit and selects everything, so any text
  // that got in would replace it all.
  showAndFocus(other);
  for (const auto& c : cases) {
    for (Way w : kWays) {
      SCOPED_TRACE(std::string(c.name) + " by " + WayName(w));
      c.edit->setText(QString::fromLatin1(c.text));
      c.edit->setFocus(Qt::OtherFocusReason);
      c.edit->selectAll();
      const std::string before = c.read();
      Bring(c.edit, w, QString::fromLatin1(c.brought));
      EXPECT_EQ(c.read(), before);
      EXPECT_EQ(c.edit->text().toStdString(), c.text);
    }
  }
}

// Accepted text shows exactly as given, except in the spin edit, which drops letters and keeps
// digits: 1a2 shows as 12.
TEST_F(EditInsertTest, TextAControlTakesComesInWhicheverWayItComes) {
  auto* ip = new TIPAddrEdit(host.get());
  ip->move(10, 10);
  auto* rate = new TFloatSpinEdit(host.get());
  rate->setGeometry(10, 40, 120, 24);
  auto* button = new TEsgEditBtn(host.get());
  button->setGeometry(10, 70, 120, 24);
  auto* spin = new TEsgSpinEdit(host.get());
  spin->setGeometry(200, 10, 120, 24);
  struct Case {
    const char* name;
    QLineEdit* edit;
    const char* brought;
    const char* shown;
  } cases[] = {
      {"address octet", ip->IpEdit(3), "12", "12"},
      {"currency rate", rate, "12,5", "12,5"},
      {"edit with a button", button, "abc", "abc"},
      {"spin edit, letters dropped", spin, "1a2", "12"},
  };
  showAndFocus(other);
  for (const auto& c : cases) {
    for (Way w : kWays) {
      SCOPED_TRACE(std::string(c.name) + " by " + WayName(w));
      // The edit is emptied on every pass, so one way's text does not add to the next way's
      // result.
      c.edit->setText(QString());
      c.edit->setFocus(Qt::OtherFocusReason);
      Bring(c.edit, w, QString::fromLatin1(c.brought));
      EXPECT_EQ(c.edit->text().toStdString(), c.shown);
    }
  }
}

// A zero-delay timer deletes the owner while the context menu is up, and QPointer turns null when
// the edit dies with it. A control is listed as failed if its edit survives or a popup stays open
// afterwards.
TEST_F(EditInsertTest, AnEditFreedWhileItsMenuIsOpenTakesTheMenuAlong) {
  showAndFocus(other);
  // A crash ends the child only.
  const std::string failed = RunWithMemoryBound(std::size_t{1} << 32, [this] {
    std::string failed;
    for (const Control& c : Controls()) {
      auto* owner = new QWidget(host.get());
      QPointer<QLineEdit> edit = c.make(owner);
      owner->show();
      edit->setFocus(Qt::OtherFocusReason);
      QTimer::singleShot(0, host.get(), [owner] { delete owner; });
      const QPoint at(3, 3);
      QContextMenuEvent ev(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
      QApplication::sendEvent(edit, &ev);
      QCoreApplication::processEvents();
      if (!edit.isNull() || QApplication::activePopupWidget() != nullptr)
        failed += std::string(c.name) + " ";
    }
    return failed;
  });
  EXPECT_EQ(failed, "");
}

TEST_F(EditInsertTest, InputMethodReplacesTheTextItNamesAsAPlainEditDoes) {
  // The selection runs from the anchor to the caret; none when they are equal.
  struct Case {
    const char* text;
    int anchor;
    int caret;
    const char* commit;
    int from;
    int length;
  } cases[] = {
      {"12", 2, 2, "5", -1, 1},  {"12", 2, 2, "5", -2, 1},  {"12", 2, 2, "5", -2, 2},
      {"12", 2, 2, "5", -1, 0},  {"123", 1, 2, "5", 1, 0},  {"123", 0, 1, "5", 1, 1},
      {"123", 2, 3, "5", -2, 1}, {"123", 3, 2, "5", -2, 1}, {"123", 1, 2, "5", 0, 1},
      {"123", 1, 3, "5", -1, 1}, {"123", 2, 1, "5", 1, 1},  {"123", 0, 1, "5", 2, 1},
  };
  showAndFocus(other);
  QLineEdit plain(host.get());
  // Each control is made fresh and stays a child of host until TearDown.
  for (const Control& c : Controls()) {
    QLineEdit* edit = c.make(host.get());
    edit->setFocus(Qt::OtherFocusReason);
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(c.name) + ": " + k.text + " [" + std::to_string(k.anchor) + "," +
                   std::to_string(k.caret) + ") " + std::to_string(k.from) + "," +
                   std::to_string(k.length));
      // The control's edit and a plain QLineEdit get the same text, selection and event, and must
      // end with the same text and caret. from counts from the caret: text 12 with the caret at 2,
      // from -1 and length 1, committing 5, gives 15.
      for (QLineEdit* e : {edit, &plain}) {
        e->setText(QString::fromLatin1(k.text));
        // setSelection takes a signed length: anchor 3 and caret 2 give -1, which leaves the caret
        // at 2 and the anchor at 3.
        e->setSelection(k.anchor, k.caret - k.anchor);
        QInputMethodEvent ev;
        ev.setCommitString(QString::fromLatin1(k.commit), k.from, k.length);
        QApplication::sendEvent(e, &ev);
      }
      EXPECT_EQ(edit->text(), plain.text());
      EXPECT_EQ(edit->cursorPosition(), plain.cursorPosition());
    }
  }
}

// Each wide control is an OwnPaste, so Paste from the menu must reach the same upper-casing
// handler as the key: abc on the clipboard has to come in as ABC.
TEST_F(EditInsertTest, TheWideEditsMenuPasteIsTheirPasteKey) {
  auto* edit = new OwnPaste<TEsgUniEdit>(host.get());
  auto* button = new OwnPaste<TEsgUniEditBtn>(host.get());
  button->move(0, 40);
  auto* memo = new OwnPaste<TEsgUniMemo>(host.get());
  memo->setGeometry(150, 0, 120, 60);
  auto* combo = new OwnPaste<TESGUniComboBox>(host.get());
  combo->setGeometry(150, 80, 120, 24);
  showAndFocus(other);
  struct Case {
    const char* name;
    QWidget* focused;
    QWidget* clicked;
    std::function<QString()> text;
  } cases[] = {
      {"edit", edit, edit, [edit] { return edit->text(); }},
      {"edit with a button", button, button, [button] { return button->text(); }},
      {"memo", memo, memo, [memo] { return memo->toPlainText(); }},
      {"combo", combo, combo->lineEdit(), [combo] { return combo->currentText(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    // For the combo, the focus goes to the combo itself, while the menu is opened on its line
    // edit.
    c.focused->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(PasteByMenu(c.clicked));
    EXPECT_EQ(c.text().toStdString(), "ABC");
  }
}

TEST_F(EditInsertTest, TheEditsOwnMenuHandlerTakesThePlaceOfTheMenu) {
  auto* button = new TEsgEditBtn(host.get());
  button->setGeometry(10, 10, 120, 24);
  auto* rate = new TFloatSpinEdit(host.get());
  rate->setGeometry(10, 40, 120, 24);
  showAndFocus(other);
  // With OnContextPopup set, a right click must report its point in global coordinates, and no
  // popup may open.
  for (TEdit* e : {static_cast<TEdit*>(button), static_cast<TEdit*>(rate)}) {
    std::vector<QPoint> popups;
    e->OnContextPopup = [&](TObject*, int x, int y) { popups.emplace_back(x, y); };
    bool menu = false;
    // Catches any popup, as PasteByMenu does, and closes it so the test can go on.
    QTimer::singleShot(0, e, [&] {
      if (QWidget* shown = QApplication::activePopupWidget()) {
        menu = true;
        shown->close();
      }
    });
    // Through the window, which makes the right press a context-menu event.
    QTest::mouseClick(host->windowHandle(), Qt::RightButton, {},
                      e->mapTo(host.get(), QPoint(5, 5)));
    // Lets queued events run, so the timer fires whether or not a menu loop ran.
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu);
    EXPECT_EQ(popups, std::vector<QPoint>{e->mapToGlobal(QPoint(5, 5))});
  }
}

}  // namespace
