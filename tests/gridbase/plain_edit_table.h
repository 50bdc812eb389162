#pragma once
// The table that holds every kind of edit against a plain QLineEdit: the same text, caret and
// selection, then a paste, an input method's commit or keys (after keys typed first); the kind
// shows the plain edit's text as its rule has it, or refuses, or (a paste its rule would cut)
// takes the pasted text whole; never anything else. Ctrl+Z then takes back what the plain
// edit's does, or what the rule changed whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plain_edit_table {

// What a kind shows for the text a plain edit would show in place of the text before; nothing when
// its rule refuses it.
using Rule = std::function<std::optional<QString>(const QString& plain, const QString& before)>;

struct Made {
  QLineEdit* line;  // the line that holds the text, caret and selection
  Rule rule;
  // Gives the edit the focus (a grid opens its editor); unset: the line takes it.
  std::function<void()> focus;
  // The texts the kind holds; a case starting from another has nothing to compare (its rule
  // judges only what starts from a text it made). Unset: any text.
  std::function<bool(const QString&)> holds = {};
  // False: an input method's text is typed as keys are (into a mask, as far as it takes it).
  bool wholeCommits = true;
  // The pasted or committed texts the kind takes at all (the octet: one whose first up to three
  // characters read as a number 0 to 255); others are refused whatever they would make. Unset: any.
  std::function<bool(const QString&)> takes = {};
  // What a paste it takes makes of the text before with its selection (the octet: the pasted
  // number put in as a plain edit puts it, a lone 0 as no text), nothing when it is refused.
  // Unset: the plain edit's text as the rule has it.
  std::function<std::optional<QString>(const QString& brought, const QString& before, int selStart,
                                       int selLength)>
      pasted = {};
};

struct Kind {
  const char* name;
  std::function<Made(QWidget* host)> make;
};

inline std::optional<QString> Any(const QString& t, const QString&) {
  return t;
}

inline bool AllOf(const QString& t, const char* allowed) {
  for (QChar c : t)
    if (!QString::fromLatin1(allowed).contains(c)) return false;
  return true;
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
  const char* typed = "";  // keys typed before, at the selection
};

inline std::string Describe(const Case& c) {
  static const char* const ways[] = {"paste ", "commit ", "keys "};
  std::string s =
      std::string(c.text) + " [" + std::to_string(c.anchor) + "," + std::to_string(c.caret) + ") ";
  if (*c.typed) s += "typed " + std::string(c.typed) + ", ";
  s += ways[static_cast<int>(c.way)] + std::string(c.brought);
  if (c.way == Way::Commit) s += " over " + std::to_string(c.from) + "," + std::to_string(c.length);
  return s;
}

inline const std::vector<Case>& Cases() {
  static const std::vector<Case> all = {
      {"12", 2, 2, Way::Paste, "3"},
      {"0", 1, 1, Way::Paste, "168"},
      {"0", 0, 0, Way::Paste, "168"},
      {"12", 0, 2, Way::Paste, "7"},
      {"12", 1, 1, Way::Paste, "9"},
      {"25", 2, 2, Way::Paste, "6"},
      {"123", 3, 3, Way::Paste, "45"},
      {"12", 2, 2, Way::Paste, "a1"},
      {"1,5", 3, 3, Way::Paste, "25"},
      {"200", 1, 1, Way::Paste, "5"},
      {"10", 1, 1, Way::Paste, "00"},
      {"", 0, 0, Way::Paste, "192.168.1.1"},
      {"12", 0, 2, Way::Paste, "192.168.1.1"},
      {"abcdef", 6, 6, Way::Commit, "X", -2, 2},
      {"1234", 4, 4, Way::Commit, "5", -2, 2},
      {"123", 1, 2, Way::Commit, "9", 0, 1},
      {"12", 2, 2, Way::Commit, "5", -1, 1},
      {"123", 0, 3, Way::Commit, "4"},
      {"12", 2, 2, Way::Commit, "345"},
      {"123", 1, 2, Way::Commit, "5", -1, 1},
      {"12", 2, 2, Way::Keys, "3"},
      {"1", 0, 1, Way::Keys, "7"},
      // A paste after typing is an undo step of its own, a number's leading zeros dropped or not.
      {"", 0, 0, Way::Paste, "5", 0, 0, "25"},
      {"", 0, 0, Way::Paste, "007", 0, 0, "1"},
      {"", 0, 0, Way::Paste, "7", 0, 0, "0"},
      {"", 0, 0, Way::Paste, ",5", 0, 0, "1"},
      {"9", 0, 1, Way::Paste, "12", 0, 0, "3"},
  };
  return all;
}

// Each kind made in its own owner under host, against a plain edit of the kind's length made there.
inline void CompareWithPlain(QWidget* host, const std::vector<Kind>& kinds) {
  QLineEdit plain(host);
  plain.setGeometry(0, 170, 100, 24);
  plain.show();
  for (const Kind& k : kinds) {
    auto* owner = new QWidget(host);
    owner->setGeometry(0, 0, 400, 140);
    owner->show();
    const Made m = k.make(owner);
    // A plain edit of the same length: the octet's three characters take an input method's text
    // as they do.
    plain.setMaxLength(m.line->maxLength());
    for (const Case& c : Cases()) {
      SCOPED_TRACE(std::string(k.name) + ": " + Describe(c));
      QString shown[2];
      QString undone[2];
      QString typed[2];
      int caret[2] = {0, 0};
      int selStart = 0;
      int selLength = 0;
      QString start;
      int index = 0;
      for (QLineEdit* e : {&plain, m.line}) {
        auto focus = [&] {
          // The kind may live in a window of its own.
          if (!e->window()->isActiveWindow()) {
            e->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(e->window()));
          }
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
        start = e->text();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        typed[index] = e->text();
        if (e == m.line) {
          selStart =
              e->hasSelectedText() ? static_cast<int>(e->selectionStart()) : e->cursorPosition();
          selLength = static_cast<int>(e->selectedText().size());
        }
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
      // A kind whose own text differs from the case's (a rule that holds no such text, or keys
      // its filter takes otherwise) has nothing to compare.
      if (start != QString::fromLatin1(c.text) || typed[1] != typed[0]) continue;
      if ((m.holds && !m.holds(start)) || (c.way == Way::Commit && !m.wholeCommits)) continue;
      const QString before = typed[0];
      const bool takes = c.way == Way::Keys || !m.takes || m.takes(QString::fromLatin1(c.brought));
      const bool whole = c.way == Way::Paste && m.pasted;
      const std::optional<QString> ruled =
          !takes  ? std::optional<QString>()
          : whole ? m.pasted(QString::fromLatin1(c.brought), before, selStart, selLength)
                  : m.rule(shown[0], before);
      if (whole && !ruled) {
        EXPECT_EQ(shown[1].toStdString(), before.toStdString()) << "a paste the rule refuses";
      } else if (ruled) {
        EXPECT_EQ(shown[1].toStdString(), ruled->toStdString());
      } else {
        const std::optional<QString> brought = m.rule(QString::fromLatin1(c.brought), before);
        const bool refused = shown[1] == before;
        const bool takenWhole = c.way == Way::Paste && brought && shown[1] == *brought;
        EXPECT_TRUE(refused || takenWhole) << "shows " << shown[1].toStdString();
      }
      // What the plain edit took, caret and undo alike; what the rule changed goes back whole.
      // A refusal leaves the keys typed before as the last step.
      if (shown[1] == shown[0] && !whole) {
        EXPECT_EQ(caret[1], caret[0]);
        EXPECT_EQ(undone[1].toStdString(), undone[0].toStdString()) << "after Ctrl+Z";
      } else if (shown[1] == before) {
        EXPECT_EQ(undone[1].toStdString(), start.toStdString()) << "after Ctrl+Z";
      } else {
        EXPECT_EQ(undone[1].toStdString(), before.toStdString()) << "after Ctrl+Z";
      }
    }
    delete owner;
  }
}

}  // namespace plain_edit_table
