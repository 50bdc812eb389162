/*
 * TMemo puts a string-list face on a QPlainTextEdit: MemoLines reads and edits the document's
 * blocks as numbered lines and throws on an index out of range. The control fires OnChange on
 * every text change. When the field is sent as one line, Enter types a blank, and pasted or
 * dropped text is first composed and then flattened to one line.
 */
#include "platform/memo.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/datatext.h"
#include "platform/editmenu.h"
#include "platform/inputcommit.h"
#include "platform/inputlimit.h"
#include "platform/sysutils.h"

namespace {
// The memo's paragraphs as a string list; an empty memo has no lines.
class MemoLines : public TStrings {
 public:
  explicit MemoLines(QPlainTextEdit* m) : m_(m) {}
  int Count() const override {
    const QTextDocument* d = m_->document();
    // A Qt document always holds at least one block, so a lone empty block counts as no lines.
    if (d->blockCount() == 1 && d->firstBlock().text().isEmpty()) return 0;
    return d->blockCount();
  }
  std::string Get(int i) const override {
    check(i);
    return TextShown(m_, m_->document()->findBlockByNumber(i).text());
  }
  void Put(int i, const std::string& s) override {
    check(i);
    // Only the block's text is selected and replaced; its line break stays.
    QTextCursor c(m_->document()->findBlockByNumber(i));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(ShownText(m_, s));
  }
  void Insert(int i, const std::string& s) override {
    const int n = Count();
    if (i < 0 || i > n) throw Exception("List index out of bounds (" + IntToStr(i) + ")");
    // An empty memo's single block takes the text itself, so no extra empty line is left behind.
    if (n == 0) {
      m_->setPlainText(ShownText(m_, s));
      return;
    }
    // Appending puts a break before the text at the end; otherwise the text and a break go in at
    // the start of block i. For example, Insert(1, "x") on "a","b" gives "a","x","b".
    if (i == n) {
      QTextCursor c(m_->document());
      c.movePosition(QTextCursor::End);
      c.insertText(QStringLiteral("\n") + ShownText(m_, s));
    } else {
      QTextCursor c(m_->document()->findBlockByNumber(i));
      c.insertText(ShownText(m_, s) + QStringLiteral("\n"));
    }
  }
  void Delete(int i) override {
    check(i);
    const int n = Count();
    if (n == 1) {
      m_->clear();
      return;
    }
    QTextBlock b = m_->document()->findBlockByNumber(i);
    QTextCursor c(b);
    // For the last line, the break before it goes with it; for any other line, the selection runs
    // to the start of the next block, taking its own break.
    if (i == n - 1) {
      c.movePosition(QTextCursor::PreviousBlock);
      c.movePosition(QTextCursor::EndOfBlock);
      c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    } else {
      c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    }
    c.removeSelectedText();
  }
  void Clear() override { m_->clear(); }

 private:
  void check(int i) const {
    if (i < 0 || i >= Count()) throw Exception("List index out of bounds (" + IntToStr(i) + ")");
  }
  QPlainTextEdit* m_;
};
}  // namespace

TMemo::TMemo(QWidget* parent)
    : TControlT<QPlainTextEdit>(parent), lines_(std::make_unique<MemoLines>(this)) {
  QObject::connect(this, &QPlainTextEdit::textChanged, [this] { Fire(OnChange, this); });
  setWantTabs(false);
  UseEditMenus();
}

TMemo::~TMemo() = default;

bool TMemo::SentAsOneLine() const {
  return IsSentAsOneLine(this);
}

void TMemo::setSentAsOneLine(bool v) {
  SendAsOneLine(this, v);
}

void TMemo::keyPressEvent(QKeyEvent* e) {
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  // Ctrl+Enter or Alt+Enter still breaks the line.
  if (enter && SentAsOneLine() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    QKeyEvent blank(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QPlainTextEdit::keyPressEvent(&blank);
    e->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(e);
}

void TMemo::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  QString text = ComposedText(source->text());
  if (SentAsOneLine()) text = OneLineText(text);
  // Only the composed text is handed on, so no other format in the source can be inserted.
  QMimeData plain;
  plain.setText(text);
  QPlainTextEdit::insertFromMimeData(&plain);
}
