// The grid's in-place editor and the grid's side of the edit cycle.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QValidator>
#include <QWheelEvent>
#include <algorithm>

#include "platform/application.h"
#include "platform/codepage.h"
#include "platform/datatext.h"
#include "platform/editmenu.h"
#include "platform/gridleave.h"
#include "platform/grids.h"
#include "platform/grids_impl.h"
#include "platform/inputcommit.h"
#include "platform/inputlimit.h"
#include "platform/maskedit.h"

using namespace grids_impl;

// ====================================================================================
// TInplaceMemo: the multi-line face of the in-place editor. It lies over the one-line edit,
// which stays the grid's editor: keys, focus and double clicks go through the editor's own
// handling, so descendants see one editor whichever face is shown.
// ====================================================================================

class TInplaceMemo : public QPlainTextEdit {
 public:
  // The memo is a child of the editor and starts hidden with no scroll bars; setMultiLine creates
  // it, sizes it to the editor and shows it. Its text changes reach the editor's Change, except
  // while load is filling it.
  explicit TInplaceMemo(TInplaceEdit* owner) : QPlainTextEdit(owner), owner_(owner) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Paste and drops go through the editor's filter only.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    document()->setDocumentMargin(1);
    setVisible(false);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
      if (!loading_) owner_->Change();
    });
  }
  // keyPressEvent below hands every key to the editor, so the editor's defaultKey needs this way
  // back to the plain text edit's own handling. Calling keyPressEvent instead would loop.
  void baseKeyPress(QKeyEvent* e) { QPlainTextEdit::keyPressEvent(e); }
  // Equal text returns at once and fires no Change. Otherwise loading_ stops the textChanged
  // handler from calling Change during setPlainText, and exactly one Change follows.
  void load(const QString& t) {
    if (t == toPlainText()) return;
    loading_ = true;
    setPlainText(t);
    loading_ = false;
    owner_->Change();
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override { owner_->keyPressEvent(e); }
  void keyReleaseEvent(QKeyEvent* e) override { owner_->keyReleaseEvent(e); }
  // The memo's own focus state is updated first, then the editor's handler passes the event to the
  // grid, so the grid sees one focus change whichever face holds the focus.
  void focusInEvent(QFocusEvent* e) override {
    QPlainTextEdit::focusInEvent(e);
    owner_->focusInEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    QPlainTextEdit::focusOutEvent(e);
    owner_->focusOutEvent(e);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QPlainTextEdit::mouseDoubleClickEvent(e);
    owner_->DblClick();
  }
  // Whether Tab leaves the editor is the editor's decision, which depends on the grid's goTabs
  // option.
  bool focusNextPrevChild(bool next) override { return owner_->focusNextPrevChild(next); }

 private:
  TInplaceEdit* owner_;
  bool loading_ = false;
};

namespace {
// The memo holds "\n" per line break, the cell "\r\n": offsets into Text() count two per break.
int textOffset(const QString& plain, int pos) {
  // pos is clamped to the memo text. Example: plain "ab\ncd" with pos 4 (before 'd'): left(4)
  // holds one '\n', so the result is 5, the index of 'd' in "ab\r\ncd".
  pos = std::clamp(pos, 0, static_cast<int>(plain.size()));
  return pos + static_cast<int>(plain.left(pos).count(QLatin1Char('\n')));
}
// This is the inverse of textOffset. An offset that falls between "\r" and "\n" lands after the
// break. Example: offset 3 in "ab\r\ncd" gives 3, just after the '\n' of "ab\ncd". Offsets past
// the end give plain.size().
int plainPos(const QString& plain, int offset) {
  int o = 0;
  int p = 0;
  for (; p < plain.size() && o < offset; ++p) o += plain[p] == QLatin1Char('\n') ? 2 : 1;
  return p;
}
QString toPlain(const QWidget* w, const std::string& t) {
  QString q = ShownText(w, t);
  // "\r\n" is replaced before a lone "\r", so that one cell break becomes one line break rather
  // than two.
  q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return q;
}
// The shown line of the caret within its block, and the number of shown lines of the block.
std::pair<int, int> caretLine(const QPlainTextEdit* m) {
  const QTextCursor c = m->textCursor();
  const QTextLayout* l = c.block().layout();
  // A block that has no layout or no lines yet counts as a single shown line with the caret on it.
  if (!l || l->lineCount() == 0) return {0, 1};
  const QTextLine line = l->lineForTextPosition(c.positionInBlock());
  return {line.isValid() ? line.lineNumber() : 0, l->lineCount()};
}
}  // namespace

// Text that reaches the editor other than by its keys: an input method's commit is typed
// character by character, as such text reaches a window, over the stretch the commit replaces as a
// plain edit would; a drop and the mouse's selection (middle button) are not taken, as the
// window-class library's edit takes neither. So none of them puts in what the editor's key rules
// refuse.
class TInplaceInput : public QObject {
 public:
  // The filter object belongs to the editor and goes with it. The memo and its viewport are added
  // by setMultiLine when the memo is created.
  explicit TInplaceInput(TInplaceEdit* edit) : QObject(edit), edit_(edit) { watch(edit); }
  void watch(QWidget* w) { w->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        // Drag and drop events are ignored and consumed, so nothing can be dropped into either
        // face.
        e->ignore();
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
        // Only middle-button presses and releases are consumed; the other buttons keep their
        // normal selection and caret behaviour.
        return static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton;
      case QEvent::InputMethod: {
        auto* im = static_cast<QInputMethodEvent*>(e);
        // An event without committed text (a pure preedit update) is left entirely to Qt.
        if (im->commitString().isEmpty()) return false;
        const QString committed = im->commitString();
        const int from = im->replacementStart();
        const int length = im->replacementLength();
        // The composition itself stays Qt's.
        im->setCommitString(QString());
        auto type = [this](const QString& text) {
          // Each committed character passes through TypeChar, and so through KeyPress, the mask
          // and the limit. Characters stop going in once the editor is hidden, for example when a
          // key rule closed it part-way through.
          for (char c : TextShown(edit_, text))
            if (edit_->isVisible()) edit_->TypeChar(c);
        };
        auto commit = [&] {
          if (!edit_->MultiLine()) {
            CommitInputText(edit_, committed, from, length, type);
            return;
          }
          // In lines: the stretch named from the caret, when it lies within the text, is selected
          // and typed over.
          auto* memo = static_cast<QPlainTextEdit*>(edit_->MultiLineWidget());
          QTextCursor c = memo->textCursor();
          // replacementStart is relative to the caret. The stretch is selected only when nothing
          // is selected already and it lies inside the text. characterCount() counts the
          // document's final paragraph separator, hence the -1.
          const int at = c.selectionStart() + from;
          if (!c.hasSelection() && length > 0 && at >= 0 &&
              at + length <= memo->document()->characterCount() - 1) {
            c.setPosition(at);
            c.setPosition(at + length, QTextCursor::KeepAnchor);
            memo->setTextCursor(c);
          }
          type(committed);
        };
        // The commit takes the same route as keys in keyPressEvent: through the application's
        // Invoke with the grid when an application object exists, otherwise directly.
        if (Application)
          Application->Invoke(edit_->Grid(), commit);
        else
          commit();
        // Returning false lets Qt still process the event, now with an empty commit string, so the
        // composition display stays Qt's.
        return false;
      }
      default:
        return false;
    }
  }

 private:
  TInplaceEdit* edit_;
};

// ====================================================================================
// TInplaceEdit
// ====================================================================================

TInplaceEdit::TInplaceEdit(TCustomGrid* grid)
    : TControlT<QLineEdit>(grid->viewport()), grid_(grid) {
  // The editor is a frameless line edit on the grid's viewport. It stays hidden until internalMove
  // places it over a cell.
  setFrame(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setVisible(false);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  font_.Assign(*grid->Font());
  // The font is a copy of the grid's. Its change handler re-applies font and colours to both
  // faces.
  font_.OnChange = [this](TObject*) { applyLook(); };
  applyLook();
  connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
  // The menu acts as the editor's own clipboard keys do, on whichever face is shown.
  TEditMenuRule menu;
  menu.Paste = [this] { WMPaste(); };
  menu.Cut = [this] { WMCut(); };
  menu.Copy = [this] { WMCopy(); };
  menu.CanChange = [this] { return grid_->CanEditModify(); };
  // The edit menu acts on the memo while it is shown, and on the line edit otherwise.
  menu.Face = [this]() -> QWidget* {
    if (multiLine_) return memo_;
    return this;
  };
  SetEditMenuRule(this, std::move(menu));
  // setMultiLine finds this filter among the editor's children, so it must be created here, before
  // any multi-line switch.
  new TInplaceInput(this);
}

std::string TInplaceEdit::Text() const {
  // Text uses the cell's "\r\n" breaks in both faces, so lengths and SelStart/SelLength offsets
  // agree between the two.
  if (!multiLine_) return TextShown(this, text());
  QString q = memo_->toPlainText();
  q.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return TextShown(this, q);
}
void TInplaceEdit::SetText(const std::string& t) {
  if (multiLine_)
    memo_->load(toPlain(this, t));
  else
    setText(ShownText(this, t));
}

void TInplaceEdit::setMultiLine(bool on, bool wrap) {
  // The memo is created once, on the first switch to lines, and then kept. Its viewport is watched
  // as well because mouse and drop events arrive there.
  if (on && !memo_) {
    memo_ = new TInplaceMemo(this);
    memo_->setGeometry(rect());
    for (QObject* c : children())
      if (auto* input = dynamic_cast<TInplaceInput*>(c)) {
        input->watch(memo_);
        input->watch(memo_->viewport());
      }
  }
  // Nothing is done when the mode already matches and, with lines on, the wrap mode matches too.
  if (on == multiLine_ && (!on || (memo_->lineWrapMode() != QPlainTextEdit::NoWrap) == wrap))
    return;
  // The text is read before multiLine_ flips, because Text() reads whichever face is current. It
  // is then carried over to the other face.
  const std::string t = Text();
  multiLine_ = on;
  if (on) {
    memo_->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    applyLook();
    memo_->load(toPlain(this, t));
    memo_->show();
    // The focus proxy makes setFocus on the editor, as in internalMove, land on the memo.
    setFocusProxy(memo_);
  } else if (memo_) {
    setFocusProxy(nullptr);
    memo_->hide();
    setText(ShownText(this, t));
  }
}

QWidget* TInplaceEdit::MultiLineWidget() const {
  return multiLine_ ? memo_ : nullptr;
}

bool TInplaceEdit::CaretOnFirstLine() const {
  if (!multiLine_) return true;
  // The first line means the first block and also its first shown line, so inside a soft-wrapped
  // first paragraph Up still moves the caret.
  return memo_->textCursor().block().blockNumber() == 0 && caretLine(memo_).first == 0;
}

bool TInplaceEdit::CaretOnLastLine() const {
  if (!multiLine_) return true;
  const auto [line, lines] = caretLine(memo_);
  // The last line means no following block and the last shown line of the caret's block.
  return !memo_->textCursor().block().next().isValid() && line == lines - 1;
}

void TInplaceEdit::InsertText(const std::string& s) {
  if (multiLine_)
    memo_->insertPlainText(toPlain(this, s));
  else
    insert(ShownText(this, s));
}

std::string TInplaceEdit::SelText() const {
  if (!multiLine_) return TextShown(this, selectedText());
  QString q = memo_->textCursor().selectedText();
  // QTextCursor::selectedText marks breaks with U+2029, which is turned into "\r\n" to match
  // Text().
  q.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
  return TextShown(this, q);
}

// start and length are offsets into Text(), where a break counts two. plainPos turns them into
// memo positions.
void TInplaceEdit::SetSel(int start, int length) {
  if (!multiLine_) {
    setSelection(start, length);
    return;
  }
  const QString plain = memo_->toPlainText();
  QTextCursor c = memo_->textCursor();
  c.setPosition(plainPos(plain, start));
  c.setPosition(plainPos(plain, start + length), QTextCursor::KeepAnchor);
  memo_->setTextCursor(c);
}

void TInplaceEdit::SetTextAlignment(Qt::Alignment a) {
  setAlignment(a);
  if (!memo_) return;
  QTextOption o = memo_->document()->defaultTextOption();
  // Only the horizontal part of the alignment is applied to the memo's text.
  o.setAlignment(a & Qt::AlignHorizontal_Mask);
  memo_->document()->setDefaultTextOption(o);
}

void TInplaceEdit::CaretToPoint(QPoint p) {
  if (!multiLine_) {
    setCursorPosition(cursorPositionAt(p));
    deselect();
    return;
  }
  // p is in the editor's coordinates and is mapped into the memo before the caret is placed.
  memo_->setTextCursor(memo_->cursorForPosition(memo_->mapFrom(this, p)));
}

void TInplaceEdit::SelectAll() {
  if (multiLine_)
    memo_->selectAll();
  else
    selectAll();
}

void TInplaceEdit::WMCopy() {
  if (multiLine_)
    memo_->copy();
  else
    copy();
}
void TInplaceEdit::WMCut() {
  if (multiLine_)
    memo_->cut();
  else
    cut();
}
void TInplaceEdit::WMPaste() {
  const QString text = QGuiApplication::clipboard()->text();
  // The limit is asked here, at the paste that grids built on this one replace by their own.
  if (RefusePasteOverLimit(multiLine_ ? static_cast<QWidget*>(memo_) : this, maxLength_, text))
    return;
  if (multiLine_)
    memo_->paste();
  else
    PasteLine(this, text);
}

void TInplaceEdit::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  // The memo always covers the editor's whole rectangle.
  if (memo_) memo_->setGeometry(rect());
}
void TInplaceEdit::setMaxLength(int n) {
  // Negative limits become 0, which typed() treats as no limit.
  maxLength_ = std::max(0, n);
}

int TInplaceEdit::SelStart() const {
  if (multiLine_) return textOffset(memo_->toPlainText(), memo_->textCursor().selectionStart());
  // With no selection, the start is the caret position.
  return hasSelectedText() ? selectionStart() : cursorPosition();
}
int TInplaceEdit::SelLength() const {
  if (multiLine_) {
    const QTextCursor c = memo_->textCursor();
    const QString plain = memo_->toPlainText();
    return textOffset(plain, c.selectionEnd()) - textOffset(plain, c.selectionStart());
  }
  return hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
}
void TInplaceEdit::setSelStart(int p) {
  if (multiLine_)
    SetSel(p, 0);
  else
    setCursorPosition(p);
}
void TInplaceEdit::setSelLength(int n) {
  // The current start is kept and only the length changes.
  SetSel(SelStart(), n);
}
void TInplaceEdit::Deselect() {
  if (multiLine_) {
    // Both faces end up with no selection and the caret at the end of the text.
    memo_->moveCursor(QTextCursor::End);
    return;
  }
  deselect();
  end(false);
}

void TInplaceEdit::setColor(TColor c) {
  color_ = c;
  applyLook();
}

void TInplaceEdit::applyLook() {
  setFont(font_.qfont());
  // Both faces share one palette: the base is the editor colour and the text takes the font's
  // colour.
  QPalette p = palette();
  p.setColor(QPalette::Base, toQColor(color_));
  p.setColor(QPalette::Text, toQColor(font_.Color()));
  setPalette(p);
  if (memo_) {
    memo_->setFont(font_.qfont());
    memo_->setPalette(p);
  }
}

void TInplaceEdit::internalMove(const TRect& loc, bool redraw) {
  // An empty rectangle, such as a cell scrolled out of view, hides the editor instead of moving
  // it. redraw is unused, so Move and UpdateLoc act the same.
  if (IsRectEmpty(loc)) {
    Hide();
    return;
  }
  (void)redraw;
  setGeometry(loc.Left, loc.Top, loc.Width(), loc.Height());
  if (!isVisible()) show();
  raise();
  BoundsChanged();
  // The focus follows only while the grid is the active control, so moving the editor never pulls
  // the focus from elsewhere.
  if (grid_->IsActiveControl()) setFocus(Qt::OtherFocusReason);
}

void TInplaceEdit::Move(const TRect& loc) {
  internalMove(loc, true);
}
void TInplaceEdit::UpdateLoc(const TRect& loc) {
  internalMove(loc, false);
}

bool TInplaceEdit::PosEqual(const TRect& r) const {
  QRect g = geometry();
  return g.x() == r.Left && g.y() == r.Top && g.width() == r.Width() && g.height() == r.Height();
}

void TInplaceEdit::Hide() {
  if (!isVisible()) return;
  QRect g = geometry();
  // The focus goes to the grid before hiding, so that hiding does not send it to the next widget
  // in the window.
  if (hasFocus()) {
    grid_->setFocus(Qt::OtherFocusReason);
    // The grid, taking the focus, may have placed and focused the editor anew (an editor always
    // shown): hidden now, it would hand the focus on past the grid.
    if (hasFocus() || !isVisible()) return;
  }
  setVisible(false);
  // The old geometry is given as left, top, right, bottom so the grid repaints the cell the editor
  // covered.
  grid_->InvalidateRect({g.x(), g.y(), g.x() + g.width(), g.y() + g.height()});
}

void TInplaceEdit::Invalidate() {
  update();
}

void TInplaceEdit::BoundsChanged() {
  setTextMargins(1, 0, 1, 0);
}

void TInplaceEdit::UpdateContents() {
  font_.Assign(*grid_->Font());
  setColor(grid_->Color());
  // The text is cleared before the new mask is set, so the mask is never applied to the previous
  // cell's text.
  SetText("");
  setEditMask(grid_->GetEditMask(grid_->Col(), grid_->Row()));
  // Typing and pasting keep within the mask's positions; the cell's text loads as it is.
  const QValidator* old = validator();
  setValidator(NewMaskPositionsValidator(this, EditMask()));
  // The old validator is deleted only after the new one is installed, so the editor never holds a
  // deleted validator.
  delete old;
  SetText(grid_->GetEditText(grid_->Col(), grid_->Row()));
  // The limit is set after the text loads. typed() checks it only when typing, so a longer cell
  // text stays whole.
  setMaxLength(grid_->GetEditLimit());
}

void TInplaceEdit::DblClick() {
  grid_->DblClick();
}

void TInplaceEdit::KeyDown(Word& Key, TShiftState Shift) {
  // A key handed to the grid is zeroed. Neither the grid's OnKeyDown at the end nor the editor's
  // default handling then sees it.
  auto sendToParent = [&] {
    grid_->KeyDown(Key, Shift);
    Key = 0;
  };
  auto parentEvent = [&] {
    if (grid_->OnKeyDown) grid_->OnKeyDown(grid_, Key, Shift);
  };
  // Left, Right, Home and End reach the grid only with goAlwaysShowEditor, and then only when Ctrl
  // is held or the caret is at that edge of the text.
  const bool forward = grid_->Options().Contains(goAlwaysShowEditor);
  const bool ctrl = Shift.Contains(ssCtrl);
  // The length is taken from Text(), so breaks count two, just as in SelStart and SelLength.
  const int len = static_cast<int>(Text().size());
  const int selStart = SelStart();
  const int selEnd = selStart + SelLength();
  // Example with "abc": a caret at 3 gives selStart 3 and selEnd 3, so rightSide is true.
  // Selecting all gives 0 and 3, which is true for both sides. A caret at 0 makes only leftSide
  // true.
  const bool rightSide = (selStart == 0 || selEnd == selStart) && selEnd == len;
  const bool leftSide = selStart == 0 && (selEnd == 0 || selEnd == len);
  switch (Key) {
    case VK_UP:
      // Between the lines of a multi-line text the caret moves; past them the grid does.
      if (CaretOnFirstLine()) sendToParent();
      break;
    case VK_DOWN:
      if (CaretOnLastLine()) sendToParent();
      break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_ESCAPE:
      sendToParent();
      break;
    case VK_INSERT:
      // Plain Insert goes to the grid. Shift+Insert (paste) is dropped when the cell may not be
      // changed.
      if (Shift.Empty())
        sendToParent();
      else if (Shift == TShiftState{ssShift} && !grid_->CanEditModify())
        Key = 0;
      break;
    case VK_LEFT:
    case VK_HOME:
      if (forward && (ctrl || leftSide)) sendToParent();
      break;
    case VK_RIGHT:
    case VK_END:
      if (forward && (ctrl || rightSide)) sendToParent();
      break;
    case VK_F2:
      // The grid's OnKeyDown sees F2 first. If it leaves the key as F2, the selection is cleared,
      // the caret moves to the end and the key ends here.
      parentEvent();
      if (Key == VK_F2) {
        Deselect();
        Key = 0;
        return;
      }
      break;
    case VK_TAB:
      // Alt+Tab is left alone; every other Tab goes to the grid.
      if (!Shift.Contains(ssAlt)) sendToParent();
      break;
    case VK_DELETE:
      // Ctrl+Delete goes to the grid. Plain Delete is dropped when the cell may not be changed.
      if (ctrl)
        sendToParent();
      else if (!grid_->CanEditModify())
        Key = 0;
      break;
    default:
      break;
  }
  if (Key != 0) parentEvent();
}

void TInplaceEdit::KeyPress(char& Key) {
  const char Asked = Key;
  // The grid's KeyPress may zero the key. The editing control characters are restored afterwards
  // while the editor is visible.
  grid_->KeyPress(Key);
  // A filter of typed characters keeps the editing keys working: Ctrl+A, Ctrl+C, Backspace,
  // Ctrl+V, Ctrl+X and Ctrl+Z do as in a plain edit, and the cell's mask rules what they leave.
  if (Key == 0 && isVisible()) {
    switch (Asked) {
      case 1:
      case 3:
      case 8:
      case 22:
      case 24:
      case 26:
        Key = Asked;
        break;
      default:
        break;
    }
  }
  const auto k = static_cast<unsigned char>(Key);
  // Printable characters must also pass CanEditAcceptKey.
  if (k >= 32 && !grid_->CanEditAcceptKey(Key)) Key = 0;
  switch (Key) {
    case 9:
    // Tab and Escape are never typed into the text.
    case 27:
      Key = 0;
      break;
    case 13:
      // Enter toggles the selection. With all of the text selected it deselects, leaving the caret
      // at the end; otherwise it selects all.
      if (SelStart() == 0 && SelLength() == static_cast<int>(Text().size()))
        Deselect();
      else
        SelectAll();
      Key = 0;
      break;
    case 8:
    case 22:
    case 24:
    case 26:
      // Backspace, paste, cut and undo are dropped when the cell may not be changed. Select-all
      // and copy change nothing, so they still pass.
      if (!grid_->CanEditModify()) Key = 0;
      break;
    default:
      if (static_cast<unsigned char>(Key) >= 32 && !grid_->CanEditModify()) Key = 0;
      break;
  }
}

void TInplaceEdit::KeyUp(Word& Key, TShiftState Shift) {
  if (grid_->OnKeyUp) grid_->OnKeyUp(grid_, Key, Shift);
}

void TInplaceEdit::defaultKey(QKeyEvent* e) {
  // Clipboard shortcuts go through WMCopy, WMCut and WMPaste, so pastes meet the length limit.
  // Other keys get the shown face's own handling.
  if (e->matches(QKeySequence::Copy))
    WMCopy();
  else if (e->matches(QKeySequence::Cut))
    WMCut();
  else if (e->matches(QKeySequence::Paste))
    WMPaste();
  else if (multiLine_)
    memo_->baseKeyPress(e);
  else
    QLineEdit::keyPressEvent(e);
}

void TInplaceEdit::typed(char ch) {
  // Control characters become editing actions. Any other character below 32 is ignored.
  switch (ch) {
    case 8:
      if (multiLine_)
        memo_->textCursor().deletePreviousChar();
      else
        backspace();
      return;
    case 1:
      SelectAll();
      return;
    case 3:
      WMCopy();
      return;
    case 22:
      WMPaste();
      return;
    case 24:
      WMCut();
      return;
    case 26:
      if (multiLine_)
        memo_->undo();
      else
        undo();
      return;
    default:
      break;
  }
  if (static_cast<unsigned char>(ch) < 32) return;
  // The limit holds for typing only; a longer text put in by the program stays whole.
  if (maxLength_ > 0 && static_cast<int>(Text().size()) - SelLength() >= maxLength_) return;
  const int caret = cursorPosition();
  // A masked field is typed over, position by position; a refused character changes nothing.
  const bool over = !multiLine_ && !EditMask().empty() && validator() && !hasSelectedText() &&
                    caret < text().size();
  if (over) setSelection(caret, 1);
  InsertText(std::string(1, ch));
  if (over && hasSelectedText()) setCursorPosition(caret);
}

// This is the path for a character that arrives without a key event, from an input method commit
// or from ShowEditorChar. It applies the same rules as a typed key, but without KeyDown.
void TInplaceEdit::TypeChar(char ch) {
  char c = ch;
  KeyPress(c);
  if (c != 0 && isVisible()) typed(c);
}

void TInplaceEdit::keyPressEvent(QKeyEvent* e) {
  // The event is accepted so that Qt does not pass it on to the grid. The grid sees it only
  // through KeyDown, KeyPress and OnKeyDown.
  e->accept();
  TCustomGrid* grid = grid_;
  const TShiftState shift = ShiftStateOf(e->modifiers());
  Word key = VirtualKeyOf(e);
  const char ch = CharOf(e);
  auto run = [&](auto&& f) {
    if (Application)
      Application->Invoke(grid, f);
    else
      f();
  };
  run([&] {
    if (key != 0) KeyDown(key, shift);
    // Redo is handled here if KeyDown left the key, and it takes effect only while the cell may be
    // changed.
    if (key != 0 && e->matches(QKeySequence::Redo)) {
      if (isVisible() && grid->CanEditModify()) {
        if (multiLine_)
          memo_->redo();
        else
          redo();
      }
      return;
    }
    if (ch == 0) {
      // A key that carries no character (arrows, F-keys) gets default editing unless KeyDown
      // consumed it or the editor closed.
      if (key != 0 && isVisible()) defaultKey(e);
      return;
    }
    // The character goes where the focus is now: the editor may have closed on the key.
    if (!isVisible() || !hasFocus()) {
      // The character is posted as WM_CHAR to the grid only if the grid now has the focus.
      if (grid->hasFocus()) grid->Perform(WM_CHAR, static_cast<unsigned char>(ch), KeyDataOf(e));
      return;
    }
    char c = ch;
    KeyPress(c);
    if (c != 0 && isVisible()) typed(c);
  });
}

void TInplaceEdit::keyReleaseEvent(QKeyEvent* e) {
  Word key = VirtualKeyOf(e);
  // Only the grid's OnKeyUp sees releases, through KeyUp.
  if (key != 0) KeyUp(key, ShiftStateOf(e->modifiers()));
  e->accept();
}

void TInplaceEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // Focus events reach the grid through the editor, and the memo's events reach it the same way.
  grid_->focusInEvent(e);
}

void TInplaceEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  grid_->focusOutEvent(e);
}

void TInplaceEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  QLineEdit::mouseDoubleClickEvent(e);
  DblClick();
}

bool TInplaceEdit::focusNextPrevChild(bool next) {
  // With goTabs, focus does not move, so KeyDown hands Tab to the grid.
  if (grid_->Options().Contains(goTabs)) return false;
  return QLineEdit::focusNextPrevChild(next);
}

// ====================================================================================
// Editor
// ====================================================================================

TInplaceEdit* TCustomGrid::CreateEditor() {
  return new TInplaceEdit(this);
}

bool TCustomGrid::CanEditShow() {
  // The editor shows only with goEditing, without row selection, in editor mode, and either with
  // goAlwaysShowEditor or while the grid holds the focus.
  return options_.Contains(goEditing) && !options_.Contains(goRowSelect) && editorMode_ &&
         (options_.Contains(goAlwaysShowEditor) || IsActiveControl());
}

bool TCustomGrid::CanEditAcceptKey(char) {
  return true;
}
bool TCustomGrid::CanEditModify() {
  return FCanEditModify;
}
bool TCustomGrid::CanGridAcceptKey(Word, TShiftState) {
  return true;
}
std::string TCustomGrid::GetEditText(int, int) {
  return {};
}
void TCustomGrid::SetEditText(int, int, const std::string&) {}
std::string TCustomGrid::GetEditMask(int, int) {
  return {};
}
int TCustomGrid::GetEditLimit() {
  return 0;
}

bool TCustomGrid::IsActiveControl() {
  // The window's focus widget is used, falling back to the application's. The grid counts as
  // active when the focus is on it, its viewport, the editor or anything inside the editor, such
  // as the memo.
  QWidget* w = window();
  QWidget* f = w ? w->focusWidget() : nullptr;
  if (!f) f = QApplication::focusWidget();
  if (!f) return false;
  return f == this || f == viewport() ||
         (inplaceEdit_ && (f == inplaceEdit_ || inplaceEdit_->isAncestorOf(f)));
}

void TCustomGrid::updateEditor() {
  FInplaceCol = Col();
  FInplaceRow = Row();
  inplaceEdit_->UpdateContents();
  // editOriginal_ keeps the cell's text as it was first loaded.
  editOriginal_ = inplaceEdit_->Text();
  // Whether the cell may be changed is decided from the editor's MaxLength after the contents
  // load.
  FCanEditModify = inplaceEdit_->MaxLength() != -1;
  inplaceEdit_->SelectAll();
}

void TCustomGrid::UpdateEdit() {
  if (!CanEditShow()) return;
  if (!inplaceEdit_) {
    inplaceEdit_ = CreateEditor();
    updateEditor();
  } else if (Col() != FInplaceCol || Row() != FInplaceRow) {
    hideEdit();
    updateEditor();
  }
  // The editor is placed only if showing is still allowed after loading, since loading runs the
  // grid's overridable methods.
  if (CanEditShow()) inplaceEdit_->Move(CellRect(Col(), Row()));
}

void TCustomGrid::UpdateText() {
  // An editor with no assigned cell, marked by -1, writes nothing back.
  if (inplaceEdit_ && FInplaceCol != -1 && FInplaceRow != -1) {
    SetEditText(FInplaceCol, FInplaceRow, inplaceEdit_->Text());
  }
}

QEvent::Type LeaveCellEvent() {
  // The event type is registered once, on the first call, and the same value is returned
  // afterwards.
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

namespace {
bool cellRefused = false;
// QPointer becomes null if the noted widget is destroyed, so a stale note can never match.
QPointer<QWidget> cellRefusedFor;
}  // namespace

void NoteCellRefusedFor(QWidget* w) {
  cellRefusedFor = w;
}

bool TakeCellRefusedFor(QWidget* w) {
  // The note is cleared on every call, matched or not. It matches only the widget it was noted
  // for.
  const bool refused = w && cellRefusedFor == w;
  cellRefusedFor = nullptr;
  return refused;
}

void NoteCellRefused() {
  cellRefused = true;
}

bool TakeCellRefused() {
  // The flag is read and reset together, so each noted refusal is reported once.
  const bool refused = cellRefused;
  cellRefused = false;
  return refused;
}

void TCustomGrid::CommitEdit() {
  if (!inplaceEdit_ || inplaceEdit_->isHidden()) return;
  // An editor that validates on leaving the cell leaves it; any other hands its text over.
  QEvent leave(LeaveCellEvent());
  // The event starts out ignored. Only a handler that accepts it takes over leaving the cell;
  // otherwise the text is written to the cell.
  leave.ignore();
  QCoreApplication::sendEvent(inplaceEdit_, &leave);
  if (!leave.isAccepted()) UpdateText();
}

void EndGridEdits(QWidget* window) {
  // Every grid among the window's scroll areas commits its shown editor.
  for (auto* area : window->findChildren<QAbstractScrollArea*>())
    if (auto* grid = dynamic_cast<TCustomGrid*>(area)) grid->CommitEdit();
}

void TCustomGrid::hideEdit() {
  if (!inplaceEdit_) return;
  struct Done {
    TCustomGrid* g;
    // This runs as a destructor so the cell is forgotten and the editor hidden even if writing the
    // text back throws. It runs after UpdateText, which still needs the cell.
    ~Done() {
      g->FInplaceCol = -1;
      g->FInplaceRow = -1;
      g->inplaceEdit_->Hide();
    }
  } done{this};
  UpdateText();
}

void TCustomGrid::ShowEditor() {
  editorMode_ = true;
  UpdateEdit();
}

void TCustomGrid::HideEditor() {
  editorMode_ = false;
  hideEdit();
}

void TCustomGrid::ShowEditorChar(char Ch) {
  ShowEditor();
  // The character is typed only if the editor actually appeared.
  if (inplaceEdit_ && inplaceEdit_->isVisible()) inplaceEdit_->TypeChar(Ch);
}
