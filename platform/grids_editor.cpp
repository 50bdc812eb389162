// The grid's in-place editor and the grid's side of the edit cycle.
#include <QApplication>
#include <QKeySequence>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "platform/application.h"
#include "platform/codepage.h"
#include "platform/grids.h"
#include "platform/grids_impl.h"

using namespace grids_impl;

// ====================================================================================
// TInplaceEdit
// ====================================================================================

TInplaceEdit::TInplaceEdit(TCustomGrid* grid)
    : TControlT<QLineEdit>(grid->viewport()), grid_(grid) {
  setFrame(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setVisible(false);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  font_.Assign(*grid->Font());
  font_.OnChange = [this](TObject*) { applyLook(); };
  applyLook();
  connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

std::string TInplaceEdit::Text() const {
  return fromQ(text());
}
void TInplaceEdit::SetText(const std::string& t) {
  setText(toQ(t));
}
void TInplaceEdit::setMaxLength(int n) {
  maxLength_ = std::max(0, n);
}

int TInplaceEdit::SelStart() const {
  return hasSelectedText() ? selectionStart() : cursorPosition();
}
int TInplaceEdit::SelLength() const {
  return hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
}
void TInplaceEdit::setSelStart(int p) {
  setCursorPosition(p);
}
void TInplaceEdit::setSelLength(int n) {
  setSelection(SelStart(), n);
}
void TInplaceEdit::Deselect() {
  deselect();
  end(false);
}

void TInplaceEdit::setColor(TColor c) {
  color_ = c;
  applyLook();
}

void TInplaceEdit::applyLook() {
  setFont(font_.qfont());
  QPalette p = palette();
  p.setColor(QPalette::Base, toQColor(color_));
  p.setColor(QPalette::Text, toQColor(font_.Color()));
  setPalette(p);
}

void TInplaceEdit::internalMove(const TRect& loc, bool redraw) {
  if (IsRectEmpty(loc)) {
    Hide();
    return;
  }
  (void)redraw;
  setGeometry(loc.Left, loc.Top, loc.Width(), loc.Height());
  if (!isVisible()) show();
  raise();
  BoundsChanged();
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
  bool focused = hasFocus();
  if (focused) grid_->setFocus(Qt::OtherFocusReason);
  setVisible(false);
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
  SetText("");
  setEditMask(grid_->GetEditMask(grid_->Col(), grid_->Row()));
  SetText(grid_->GetEditText(grid_->Col(), grid_->Row()));
  setMaxLength(grid_->GetEditLimit());
}

void TInplaceEdit::DblClick() {
  grid_->DblClick();
}

void TInplaceEdit::KeyDown(Word& Key, TShiftState Shift) {
  auto sendToParent = [&] {
    grid_->KeyDown(Key, Shift);
    Key = 0;
  };
  auto parentEvent = [&] {
    if (grid_->OnKeyDown) grid_->OnKeyDown(grid_, Key, Shift);
  };
  const bool forward = grid_->Options().Contains(goAlwaysShowEditor);
  const bool ctrl = Shift.Contains(ssCtrl);
  const int len = static_cast<int>(text().size());
  const int selStart = SelStart();
  const int selEnd = selStart + SelLength();
  const bool rightSide = (selStart == 0 || selEnd == selStart) && selEnd == len;
  const bool leftSide = selStart == 0 && (selEnd == 0 || selEnd == len);
  switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_ESCAPE:
      sendToParent();
      break;
    case VK_INSERT:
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
      parentEvent();
      if (Key == VK_F2) {
        Deselect();
        Key = 0;
        return;
      }
      break;
    case VK_TAB:
      if (!Shift.Contains(ssAlt)) sendToParent();
      break;
    case VK_DELETE:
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
  grid_->KeyPress(Key);
  const auto k = static_cast<unsigned char>(Key);
  if (k >= 32 && !grid_->CanEditAcceptKey(Key)) Key = 0;
  switch (Key) {
    case 9:
    case 27:
      Key = 0;
      break;
    case 13:
      if (SelStart() == 0 && SelLength() == static_cast<int>(text().size()))
        Deselect();
      else
        SelectAll();
      Key = 0;
      break;
    case 8:
    case 22:
    case 24:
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
  if (e->matches(QKeySequence::Copy))
    WMCopy();
  else if (e->matches(QKeySequence::Cut))
    WMCut();
  else if (e->matches(QKeySequence::Paste))
    WMPaste();
  else
    QLineEdit::keyPressEvent(e);
}

void TInplaceEdit::typed(char ch) {
  switch (ch) {
    case 8:
      backspace();
      return;
    case 1:
      selectAll();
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
    default:
      break;
  }
  if (static_cast<unsigned char>(ch) < 32) return;
  // The limit holds for typing only; a longer text put in by the program stays whole.
  if (maxLength_ > 0 &&
      static_cast<int>(text().size()) - static_cast<int>(selectedText().size()) >= maxLength_)
    return;
  insert(toQ(std::string(1, ch)));
}

void TInplaceEdit::TypeChar(char ch) {
  char c = ch;
  KeyPress(c);
  if (c != 0 && isVisible()) typed(c);
}

void TInplaceEdit::keyPressEvent(QKeyEvent* e) {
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
    if (ch == 0) {
      if (key != 0 && isVisible()) defaultKey(e);
      return;
    }
    // The character goes where the focus is now: the editor may have closed on the key.
    if (!isVisible() || !hasFocus()) {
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
  if (key != 0) KeyUp(key, ShiftStateOf(e->modifiers()));
  e->accept();
}

void TInplaceEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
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
  QWidget* w = window();
  QWidget* f = w ? w->focusWidget() : nullptr;
  if (!f) f = QApplication::focusWidget();
  if (!f) return false;
  return f == this || f == viewport() || (inplaceEdit_ && f == inplaceEdit_);
}

void TCustomGrid::updateEditor() {
  FInplaceCol = Col();
  FInplaceRow = Row();
  inplaceEdit_->UpdateContents();
  editOriginal_ = inplaceEdit_->Text();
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
  if (CanEditShow()) inplaceEdit_->Move(CellRect(Col(), Row()));
}

void TCustomGrid::UpdateText() {
  if (inplaceEdit_ && FInplaceCol != -1 && FInplaceRow != -1) {
    SetEditText(FInplaceCol, FInplaceRow, inplaceEdit_->Text());
  }
}

void TCustomGrid::CommitEdit() {
  if (inplaceEdit_ && !inplaceEdit_->isHidden()) UpdateText();
}

void EndGridEdits(QWidget* window) {
  for (auto* area : window->findChildren<QAbstractScrollArea*>())
    if (auto* grid = dynamic_cast<TCustomGrid*>(area)) grid->CommitEdit();
}

void TCustomGrid::hideEdit() {
  if (!inplaceEdit_) return;
  struct Done {
    TCustomGrid* g;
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
  if (inplaceEdit_ && inplaceEdit_->isVisible()) inplaceEdit_->TypeChar(Ch);
}
