#pragma once
// The ways text reaches a one-line edit besides its typed characters and paste keys: the context
// menu's Paste (the edit menu of platform/editmenu.h with this rule), a drop, the mouse's
// selection (middle button), an input method's commit. Each is led to the edit's own rule, so
// that none of them puts in what the edit refuses when typed or pasted by key.
#include <QObject>
#include <functional>

class QDropEvent;
class QLineEdit;
class QString;

class TEditInsert : public QObject {
 public:
  // Insert puts the text in at the caret, in place of the selection, by the edit's rule (or
  // refuses it). CanChange tells whether the text may be changed from outside at all: when it
  // may not, drops are refused and the context menu offers nothing that changes the text.
  // Paste is what the edit's paste key does (an edit built on it may have its own); without it
  // the menu's Paste inserts the clipboard's text. CommitRule, when given, takes an input
  // method's text in place of Insert (an edit whose paste differs from typing).
  TEditInsert(QLineEdit* edit, std::function<void(const QString&)> Insert,
              std::function<bool()> CanChange, std::function<void()> Paste = {},
              std::function<void(const QString&)> CommitRule = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Whether the dragged text would go in whole where it is over the edit.
  bool Takes(const QDropEvent& drop) const;
  // An input method's commit, which may replace length characters from the caret + from.
  void Commit(const QString& text, int from, int length);
  QLineEdit* FEdit;
  std::function<void(const QString&)> FInsert;
  std::function<bool()> FCanChange;
  std::function<void()> FPaste;
  std::function<void(const QString&)> FCommitRule;
};
