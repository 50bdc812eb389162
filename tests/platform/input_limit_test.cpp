// Each kind of field with a limit of characters holds at most its limit whichever way a text comes
// in: a paste by the key or the menu that would pass it is refused whole with the notice, one that
// fits goes in, and typing at the limit stops as before, without a word.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/grids.h"
#include "platform/maskedit.h"
#include "platform/stdctrls.h"
#include "tests/platform/grid_cell_editor.h"
#include "tests/support/fixture.h"
#include "tests/support/input_notice.h"

namespace {
constexpr int kLimit = 6;

// A grid whose cells take at most kLimit characters.
class LimitedGrid : public TStringGrid {
 public:
  using TStringGrid::TStringGrid;

 protected:
  int GetEditLimit() override { return kLimit; }
};

// A field in a window of its own: the widget that takes the keys and the right click, and the
// text the field holds.
struct Field {
  QWidget* keys = nullptr;
  std::function<QString()> text;
};

Field GridEditor(QWidget* window, bool lines) {
  TInplaceEdit* e = OpenCellEditor<LimitedGrid>(window, lines);
  return {lines ? e->MultiLineWidget() : e, [e] { return toQ(e->Text()); }};
}

struct Kind {
  const char* name;
  std::function<Field(QWidget* window)> make;
};

const Kind kKinds[] = {
    {"edit",
     [](QWidget* w) {
       auto* e = new TEdit(w);
       e->setMaxLength(kLimit);
       e->setTextProp("ab");
       return Field{e, [e] { return e->text(); }};
     }},
    {"edit with a filter",
     [](QWidget* w) {
       auto* e = new TEdit(w);
       e->setMaxLength(kLimit);
       e->OnKeyPress = [](TObject*, char&) {};
       e->setTextProp("ab");
       return Field{e, [e] { return e->text(); }};
     }},
    {"mask edit",
     [](QWidget* w) {
       auto* e = new TMaskEdit(w);
       e->setMaxLength(kLimit);
       e->setTextProp("ab");
       return Field{e, [e] { return e->text(); }};
     }},
    {"grid editor", [](QWidget* w) { return GridEditor(w, false); }},
    {"grid editor in lines", [](QWidget* w) { return GridEditor(w, true); }},
};

struct Way {
  const char* name;
  std::function<void(QWidget* keys)> paste;
};

const Way kWays[] = {
    {"Ctrl+V", [](QWidget* k) { QTest::keyClick(k, Qt::Key_V, Qt::ControlModifier); }},
    {"the menu's Wklej",
     [](QWidget* k) {
       const QPoint at = k->mapTo(k->window(), QPoint(4, 4));
       QTest::mouseClick(k->window()->windowHandle(), Qt::RightButton, {}, at);
       auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
       ASSERT_NE(menu, nullptr);
       for (QAction* a : menu->actions())
         if (a->text().startsWith(QStringLiteral("&Wklej"))) a->trigger();
       menu->close();
     }},
};

class InputLimit : public MarbolTest {
 protected:
  void TearDown() override {
    CloseInputNotices();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MarbolTest::TearDown();
  }
};

TEST_F(InputLimit, APastePastTheLimitIsRefusedWholeWithTheNotice) {
  for (const Kind& k : kKinds) {
    for (const Way& w : kWays) {
      SCOPED_TRACE(std::string(k.name) + " by " + w.name);
      auto window = std::make_unique<QWidget>();
      window->resize(320, 200);
      const Field f = k.make(window.get());
      window->show();
      window->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
      f.keys->setFocus(Qt::OtherFocusReason);
      // The caret after the text, nothing selected (a grid's editor comes with its text selected).
      if (auto* l = qobject_cast<QLineEdit*>(f.keys))
        l->end(false);
      else if (auto* p = qobject_cast<QPlainTextEdit*>(f.keys))
        p->moveCursor(QTextCursor::End);
      CloseInputNotices();

      QApplication::clipboard()->setText(QStringLiteral("12345"));
      w.paste(f.keys);
      EXPECT_EQ(f.text().toStdString(), "ab");
      EXPECT_TRUE(
          ShownInputNotice().contains(QStringLiteral("najwyżej 6 zn., zostało miejsca na 4")))
          << ShownInputNotice().toStdString();
      CloseInputNotices();

      QApplication::clipboard()->setText(QStringLiteral("1234"));
      w.paste(f.keys);
      EXPECT_EQ(f.text().toStdString(), "ab1234");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
      EXPECT_EQ(f.text().toStdString(), "ab1234");
      EXPECT_TRUE(ShownInputNotice().isEmpty()) << ShownInputNotice().toStdString();
    }
  }
}
}  // namespace
