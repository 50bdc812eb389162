// Every kind of edit the program shows takes a paste and an input method's text as a plain
// QLineEdit does with the same text, caret and selection, then keeps to its own rule: it shows the
// plain edit's text as its rule has it, or refuses, or (a paste its rule would cut) takes the
// pasted text whole; never anything else. What changed is undone by Ctrl+Z.
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "extgrid/ExtGrid.h"
#include "gridbase/FloatSpinEdit.h"
#include "gridbase/IPAddrEdit.h"
#include "platform/codepage.h"
#include "platform/grids.h"
#include "platform/maskedit.h"
#include "platform/stdctrls.h"
#include "platform/sysutils.h"
#include "tests/gridbase/edit_host.h"

namespace plain_edit_table {

// What a kind shows for the text a plain edit would show in place of the text before; nothing when
// its rule refuses it.
using Rule = std::function<std::optional<QString>(const QString& plain, const QString& before)>;

struct Made {
  QLineEdit* line;  // the line that holds the text, caret and selection
  Rule rule;
  // Gives the edit the focus (a grid opens its editor); unset: the line takes it.
  std::function<void()> focus;
};

struct Kind {
  const char* name;
  std::function<Made(QWidget* host)> make;
};

std::optional<QString> Any(const QString& t, const QString&) {
  return t;
}

bool AllOf(const QString& t, const char* allowed) {
  for (QChar c : t)
    if (!QString::fromLatin1(allowed).contains(c)) return false;
  return true;
}

std::optional<QString> Octet(const QString& t, const QString&) {
  if (t.isEmpty() || !AllOf(t, "0123456789")) return std::nullopt;
  qsizetype zeros = 0;
  while (zeros + 1 < t.size() && t.at(zeros) == QLatin1Char('0')) ++zeros;
  const QString n = t.mid(zeros);
  if (n.size() > 3 || n.toInt() > 255) return std::nullopt;
  return n;
}

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> all = {
      {"edit of 4 characters",
       [](QWidget* h) {
         auto* e = new TEdit(h);
         e->show();
         e->setMaxLength(4);
         // The length refuses growth only.
         return Made{e,
                     [](const QString& t, const QString& before) {
                       return t.size() <= std::max<qsizetype>(4, before.size())
                                  ? std::optional<QString>(t)
                                  : std::nullopt;
                     },
                     {}};
       }},
      {"mask edit without a mask",
       [](QWidget* h) {
         auto* e = new TMaskEdit(h);
         e->show();
         return Made{e, Any, {}};
       }},
      {"address octet",
       [](QWidget* h) {
         auto* e = new TIPAddrEdit(h);
         e->show();
         return Made{e->IpEdit(2), Octet, {}};
       }},
      {"currency rate",
       [](QWidget* h) {
         auto* e = new TFloatSpinEdit(h);
         e->show();
         e->setMaxLength(9);
         return Made{e,
                     [](const QString& t, const QString&) {
                       return t.size() <= 9 && AllOf(t, "+-0123456789,") ? std::optional<QString>(t)
                                                                         : std::nullopt;
                     },
                     {}};
       }},
      {"combo box",
       [](QWidget* h) {
         auto* e = new TComboBox(h);
         e->show();
         return Made{e->lineEdit(), Any, {}};
       }},
      {"grid's cell editor",
       [](QWidget* h) {
         auto* g = new TStringGrid(h);
         g->SetBounds(0, 0, 300, 120);
         g->show();
         g->setOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                                    goEditing, goAlwaysShowEditor});
         g->SetFocus();
         return Made{g->InplaceEditor(), Any, [g] { g->InplaceEditor()->setFocus(); }};
       }},
      {"advanced grid's cell editor",
       [](QWidget* h) {
         auto* g = new TExtStringGrid(h);
         g->SetBounds(0, 0, 300, 120);
         g->show();
         TGridOptions o = g->Options();
         o.Include(goEditing);
         g->setOptions(o);
         g->MoveColRow(1, 1, true, true);
         auto open = [g] {
           g->SetFocus();
           if (!g->InplaceEditor() || !g->InplaceEditor()->isVisible())
             QTest::keyClick(g, Qt::Key_F2);
         };
         open();
         return Made{g->InplaceEditor(), Any, open};
       }},
  };
  return all;
}

// Ctrl+V with the text on the clipboard, an input method's commit, or the text's keys.
enum class Way { Paste, Commit, Keys };

struct Case {
  const char* text;
  int anchor;  // the selection runs from anchor to caret; none when they are equal
  int caret;
  Way way;
  const char* brought;
  int from = 0;  // the commit replaces length characters from the caret + from
  int length = 0;
};

std::string Describe(const Case& c) {
  static const char* const ways[] = {"paste ", "commit ", "keys "};
  std::string s = std::string(c.text) + " [" + std::to_string(c.anchor) + "," +
                  std::to_string(c.caret) + ") " + ways[static_cast<int>(c.way)] + c.brought;
  if (c.way == Way::Commit) s += " over " + std::to_string(c.from) + "," + std::to_string(c.length);
  return s;
}

const Case kCases[] = {
    {"12", 2, 2, Way::Paste, "3"},
    {"0", 1, 1, Way::Paste, "168"},
    {"0", 0, 0, Way::Paste, "168"},
    {"12", 0, 2, Way::Paste, "7"},
    {"12", 1, 1, Way::Paste, "9"},
    {"25", 2, 2, Way::Paste, "6"},
    {"123", 3, 3, Way::Paste, "45"},
    {"12", 2, 2, Way::Paste, "a1"},
    {"1,5", 3, 3, Way::Paste, "25"},
    {"abcdef", 6, 6, Way::Commit, "X", -2, 2},
    {"1234", 4, 4, Way::Commit, "5", -2, 2},
    {"123", 1, 2, Way::Commit, "9", 0, 1},
    {"12", 2, 2, Way::Commit, "5", -1, 1},
    {"123", 0, 3, Way::Commit, "4"},
    {"12", 2, 2, Way::Commit, "345"},
    {"123", 1, 2, Way::Commit, "5", -1, 1},
    {"12", 2, 2, Way::Keys, "3"},
    {"1", 0, 1, Way::Keys, "7"},
};

class PlainEditTable : public EditHostTest {};

TEST_F(PlainEditTable, EveryEditTakesWhatAPlainEditTakesThenItsOwnRule) {
  showAndFocus(other);
  QLineEdit plain(host.get());
  plain.setGeometry(0, 170, 100, 24);
  plain.show();
  for (const Kind& k : Kinds()) {
    auto* owner = new QWidget(host.get());
    owner->setGeometry(0, 0, 400, 140);
    owner->show();
    const Made m = k.make(owner);
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(k.name) + ": " + Describe(c));
      QString shown[2];
      QString undone[2];
      int caret[2] = {0, 0};
      QString before;
      int index = 0;
      for (QLineEdit* e : {&plain, m.line}) {
        auto focus = [&] {
          if (e == m.line && m.focus)
            m.focus();
          else if (auto* combo = qobject_cast<QComboBox*>(e->parentWidget()))
            combo->setFocus(Qt::OtherFocusReason);
          else
            e->setFocus(Qt::OtherFocusReason);
        };
        focus();
        e->setText(QString::fromLatin1(c.text));
        e->setSelection(c.anchor, c.caret - c.anchor);
        before = e->text();
        switch (c.way) {
          case Way::Paste:
            QApplication::clipboard()->setText(QString::fromLatin1(c.brought));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            break;
          case Way::Commit: {
            QInputMethodEvent ev;
            ev.setCommitString(QString::fromLatin1(c.brought), c.from, c.length);
            QApplication::sendEvent(QApplication::focusWidget(), &ev);
            break;
          }
          case Way::Keys:
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.brought));
            break;
        }
        shown[index] = e->text();
        caret[index] = e->cursorPosition();
        // Ctrl+Z in the edit (the user back in it, when a full octet moved on).
        if (!e->hasFocus()) focus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        undone[index] = e->text();
        ++index;
      }
      // A kind whose own text differs from the case's (a rule that holds no such text) has
      // nothing to compare.
      if (before != QString::fromLatin1(c.text)) continue;
      const std::optional<QString> ruled = m.rule(shown[0], before);
      if (ruled) {
        EXPECT_EQ(shown[1].toStdString(), ruled->toStdString());
      } else {
        const std::optional<QString> whole = m.rule(QString::fromLatin1(c.brought), before);
        const bool refused = shown[1] == before;
        const bool takenWhole = c.way == Way::Paste && whole && shown[1] == *whole;
        EXPECT_TRUE(refused || takenWhole) << "shows " << shown[1].toStdString();
      }
      // What the plain edit took, caret and undo alike; what the rule changed goes back whole.
      if (shown[1] == shown[0]) {
        EXPECT_EQ(caret[1], caret[0]);
        EXPECT_EQ(undone[1].toStdString(), undone[0].toStdString()) << "after Ctrl+Z";
      } else {
        EXPECT_EQ(undone[1].toStdString(), before.toStdString()) << "after Ctrl+Z";
      }
    }
    delete owner;
  }
}

}  // namespace plain_edit_table
