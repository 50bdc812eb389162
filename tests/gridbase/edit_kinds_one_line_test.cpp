// A single-line field of every kind never holds a TAB or a line end: a paste's trailing line end
// is dropped, any other becomes a blank (or the field refuses the paste), and Ctrl+Z takes the
// paste back whole, by the paste key as by the context menu's Paste.
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <functional>
#include <string>
#include <vector>

#include "extgrid/ExtGrid.h"
#include "gridbase/EsgEdit.h"
#include "gridbase/EsgSpin.h"
#include "gridbase/EsgUni.h"
#include "gridbase/FloatSpinEdit.h"
#include "gridbase/IPAddrEdit.h"
#include "platform/comctrls.h"
#include "platform/editmenu.h"
#include "platform/grids.h"
#include "platform/maskedit.h"
#include "platform/stdctrls.h"
#include "platform/textrule.h"
#include "tests/gridbase/edit_host.h"

namespace {

struct OneLineKind {
  const char* name;
  bool numeric;  // takes digits only: a number copied with its line end
  // Makes the field under host; gives the line that holds its text and the widget to focus.
  std::function<std::pair<QLineEdit*, QWidget*>(QWidget* host)> make;
};

const std::vector<OneLineKind>& OneLineKinds() {
  static const std::vector<OneLineKind> all = {
      {"edit", false,
       [](QWidget* h) {
         auto* e = new TEdit(h);
         return std::pair<QLineEdit*, QWidget*>{e, e};
       }},
      {"edit with a filter of typed characters", false,
       [](QWidget* h) {
         auto* e = new TEdit(h);
         // As the program's filters do: the control keys go no further.
         e->OnKeyPress = [](TObject*, char& Key) {
           if (static_cast<unsigned char>(Key) < 32 && Key != 8) Key = 0;
         };
         return std::pair<QLineEdit*, QWidget*>{e, e};
       }},
      {"mask edit", false,
       [](QWidget* h) {
         auto* e = new TMaskEdit(h);
         return std::pair<QLineEdit*, QWidget*>{e, e};
       }},
      {"mask edit with a rule", false,
       [](QWidget* h) {
         auto* e = new TMaskEdit(h);
         SetTextRule(e, [](const std::string& t) { return t.size() <= 10; });
         return std::pair<QLineEdit*, QWidget*>{e, e};
       }},
      {"combo box", false,
       [](QWidget* h) {
         auto* e = new TComboBox(h);
         return std::pair<QLineEdit*, QWidget*>{e->lineEdit(), e};
       }},
      {"edit with a button", false,
       [](QWidget* h) {
         auto* e = new TEsgEditBtn(h);
         return std::pair<QLineEdit*, QWidget*>{e, e};
       }},
      {"wide edit", false,
       [](QWidget* h) {
         auto* e = new TEsgUniEdit(h);
         return std::pair<QLineEdit*, QWidget*>{e, e};
       }},
      {"grid's cell editor", false,
       [](QWidget* h) {
         auto* g = new TStringGrid(h);
         g->SetBounds(0, 0, 300, 120);
         g->setOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                                    goEditing, goAlwaysShowEditor});
         g->show();
         g->SetFocus();
         return std::pair<QLineEdit*, QWidget*>{g->InplaceEditor(), g->InplaceEditor()};
       }},
      {"spin edit", true,
       [](QWidget* h) {
         auto* e = new TSpinEdit(h);
         e->setMaxValue(999999999);
         e->setValueProp(5);
         return std::pair<QLineEdit*, QWidget*>{e->findChild<QLineEdit*>(), e};
       }},
      {"grid's spin edit", true,
       [](QWidget* h) {
         auto* e = new TEsgSpinEdit(h);
         return std::pair<QLineEdit*, QWidget*>{e, e};
       }},
      {"currency rate", true,
       [](QWidget* h) {
         auto* e = new TFloatSpinEdit(h);
         return std::pair<QLineEdit*, QWidget*>{e, e};
       }},
      {"address octet", true,
       [](QWidget* h) {
         auto* e = new TIPAddrEdit(h);
         return std::pair<QLineEdit*, QWidget*>{e->IpEdit(2), e->IpEdit(2)};
       }},
  };
  return all;
}

bool HoldsLineBreakOrTab(const QString& t) {
  return t.contains(QLatin1Char('\t')) || t.contains(QLatin1Char('\r')) ||
         t.contains(QLatin1Char('\n'));
}

class OneLineFields : public EditHostTest {
 protected:
  struct Pasted {
    QString before, pasted, undone;
  };
  // The field's text once it has the focus, after the clipboard's text is pasted over all of it
  // by the key or the context menu, and after Ctrl+Z.
  Pasted paste(QLineEdit* line, QWidget* focus, const QString& clip, bool byMenu) {
    QApplication::processEvents();
    focus->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), focus);
    if (QApplication::focusWidget() != focus) return {};
    // A text of the field's own first, which the paste replaces whole.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    const QString before = line->text();
    QApplication::clipboard()->setText(clip);
    if (byMenu) {
      QMenu* menu = PopupEditMenu(focus, focus->mapToGlobal(QPoint(5, 5)));
      EXPECT_NE(menu, nullptr);
      if (!menu) return {};
      for (QAction* a : menu->actions())
        if (a->text().startsWith(QStringLiteral("&Wklej"))) a->trigger();
      menu->close();
      // The offscreen platform gives the window its activation back only once the menu is freed.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      line->window()->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(line->window()));
      focus->setFocus(Qt::OtherFocusReason);
    } else {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    }
    const QString pasted = line->text();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    const QString undone = line->text();
    // Ctrl let go, as the user's next key has it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    return {before, pasted, undone};
  }
};
}  // namespace

TEST_F(OneLineFields, APasteNeverLeavesATabOrALineEnd) {
  struct Case {
    const char* clip;
    const char* text;    // what a text field shows
    const char* number;  // what a numeric field shows (nullptr: not asked)
  } cases[] = {
      {"AB\tCD", "AB CD", nullptr}, {"EF\nGH", "EF GH", nullptr}, {"IJ\r\nKL", "IJ KL", nullptr},
      {"MN\n", "MN", nullptr},      {"OP\r\n", "OP", nullptr},    {"7\n", "7", "7"},
      {"8\r\n", "8", "8"},          {"12\r", "12", "12"},
  };
  host->show();
  host->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
  for (const OneLineKind& k : OneLineKinds()) {
    auto* owner = new QWidget(host.get());
    owner->setGeometry(0, 0, 400, 140);
    owner->show();
    const auto [line, focus] = k.make(owner);
    for (QWidget* made : owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) made->show();
    for (const Case& c : cases) {
      for (bool byMenu : {false, true}) {
        SCOPED_TRACE(std::string(k.name) + ": " + c.clip + (byMenu ? " by the menu" : " by key"));
        const auto [before, pasted, undone] =
            paste(line, focus, QString::fromLatin1(c.clip), byMenu);
        EXPECT_FALSE(HoldsLineBreakOrTab(pasted)) << pasted.toStdString();
        if (!k.numeric) {
          EXPECT_EQ(pasted.toStdString(), c.text);
        } else if (c.number) {
          EXPECT_EQ(pasted.toStdString(), c.number);
        }
        if (pasted != before) {
          EXPECT_EQ(undone.toStdString(), before.toStdString());
        }
      }
    }
    delete owner;
  }
}
