#pragma once
// Multi-line text control whose lines are a string list.
#include <QPlainTextEdit>
#include <memory>
#include <string>

#include "platform/controls.h"
#include "platform/events.h"
#include "platform/strings.h"

class TMemo : public TControlT<QPlainTextEdit> {
 public:
  explicit TMemo(QWidget* parent);
  ~TMemo() override;
  TStrings& Lines() { return *lines_; }
  const TStrings& Lines() const { return *lines_; }
  void Clear() { clear(); }
  bool ReadOnly() const { return isReadOnly(); }
  void setReadOnly(bool r) { QPlainTextEdit::setReadOnly(r); }
  std::string Text() const { return lines_->Text(); }
  // Off as made: Tab moves on to the next control, as from an edit; on, Tab types a tab.
  bool WantTabs() const { return !tabChangesFocus(); }
  void setWantTabs(bool v) { setTabChangesFocus(!v); }
  // On for a field whose text is sent as one line (a register's message): a TAB or line break
  // that comes in (Enter, a paste, a drop, the middle button) is the blank the register gets, so
  // the field shows and counts what is sent.
  bool SentAsOneLine() const;
  void setSentAsOneLine(bool v);
  TNotifyEvent OnChange;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  // Every pasted, dropped or middle-button text, composed to whole letters.
  void insertFromMimeData(const QMimeData* source) override;

 private:
  std::unique_ptr<TStrings> lines_;
};
