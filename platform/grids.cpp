#include "platform/grids.h"

#include <QApplication>
#include <QKeySequence>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "platform/application.h"
#include "platform/codepage.h"

namespace {

const char* const kIndexOutOfRange = "Grid index out of range";
const char* const kFixedColTooBig = "Fixed column count must be less than column count";
const char* const kFixedRowTooBig = "Fixed row count must be less than row count";

[[noreturn]] void invalidOp(const char* msg) {
  throw EInvalidGridOperation(msg);
}

int mkFlags(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
  int k = 0;
  if (b.testFlag(Qt::LeftButton)) k |= MK_LBUTTON;
  if (b.testFlag(Qt::RightButton)) k |= MK_RBUTTON;
  if (b.testFlag(Qt::MiddleButton)) k |= MK_MBUTTON;
  if (m.testFlag(Qt::ShiftModifier)) k |= MK_SHIFT;
  if (m.testFlag(Qt::ControlModifier)) k |= MK_CONTROL;
  return k;
}

TGridRect normalized(const TGridCoord& a, const TGridCoord& b) {
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

bool inGridRect(int c, int r, const TGridRect& g) {
  return c >= g.Left && c <= g.Right && r >= g.Top && r <= g.Bottom;
}

// Rotates one element of v from index `from` to index `to`, the others closing up.
template <class T>
void moveItem(std::vector<T>& v, int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= static_cast<int>(v.size()) ||
      to >= static_cast<int>(v.size()))
    return;
  auto b = v.begin();
  if (from < to)
    std::rotate(b + from, b + from + 1, b + to + 1);
  else
    std::rotate(b + to, b + from, b + from + 1);
}

void moveAdjust(int& pos, int from, int to) {
  if (pos == from) {
    pos = to;
    return;
  }
  int mn = std::min(from, to);
  int mx = std::max(from, to);
  if (pos >= mn && pos <= mx) pos += from > to ? 1 : -1;
}

}  // namespace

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
// TCustomGrid: construction and properties
// ====================================================================================

TCustomGrid::TCustomGrid(QWidget* parent) : TControlT<QAbstractScrollArea>(parent) {
  options_ = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  colWidths_.assign(static_cast<size_t>(colCount_), defaultColWidth_);
  rowHeights_.assign(static_cast<size_t>(rowCount_), defaultRowHeight_);
  tabStops_.assign(static_cast<size_t>(colCount_), true);
  initializeCurrent();
  setFocusPolicy(Qt::StrongFocus);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAttribute(Qt::WA_NoSystemBackground);
  viewport()->setFocusProxy(this);
  canvas_.SetDevice(&backing_);
  canvas_.OnChange = [this](TObject*) { canvasChanged(); };
  font_.OnChange = [this](TObject*) { InvalidateGrid(); };
  connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
          [this](int a) { scrollAction(true, a); });
  connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
          [this](int a) { scrollAction(false, a); });
  connect(verticalScrollBar(), &QAbstractSlider::sliderReleased, this,
          [this] { scrollAction(true, -1); });
  connect(horizontalScrollBar(), &QAbstractSlider::sliderReleased, this,
          [this] { scrollAction(false, -1); });
  scrollTimer_.setInterval(60);
  connect(&scrollTimer_, &QTimer::timeout, this, [this] { timerTick(); });
  if (Application) {
    Application->AddMessageTarget(Handle(), [this](TMsg& m) {
      TMessage msg{m.message, m.wParam, m.lParam, 0};
      safeWndProc(msg);
    });
    registeredTarget_ = true;
  }
}

TCustomGrid::~TCustomGrid() {
  canvas_.OnChange = nullptr;
  canvas_.Release();
  if (registeredTarget_ && Application) Application->RemoveMessageTarget(Handle());
}

void TCustomGrid::initializeCurrent() {
  topLeft_ = {fixedCols_, fixedRows_};
  FCurrent = topLeft_;
  FAnchor = FCurrent;
  if (options_.Contains(goRowSelect)) FAnchor.X = colCount_ - 1;
  geometryChanged();
}

void TCustomGrid::geometryChanged() {
  drawCacheValid_ = false;
  rowSums_.clear();
  colSums_.clear();
}

int TCustomGrid::ClientWidth() const {
  return viewport()->width();
}
int TCustomGrid::ClientHeight() const {
  return viewport()->height();
}

void TCustomGrid::setColCount(int v) {
  if (v == colCount_) return;
  if (v < 1) v = 1;
  if (v <= fixedCols_) setFixedCols(v - 1);
  changeSize(v, rowCount_);
  if (options_.Contains(goRowSelect)) {
    FAnchor.X = colCount_ - 1;
    InvalidateGrid();
  }
}

void TCustomGrid::setRowCount(int v) {
  if (v == rowCount_) return;
  if (v < 1) v = 1;
  if (v <= fixedRows_) setFixedRows(v - 1);
  changeSize(colCount_, v);
}

void TCustomGrid::setFixedCols(int v) {
  if (v == fixedCols_) return;
  if (v < 0) invalidOp(kIndexOutOfRange);
  if (v >= colCount_) invalidOp(kFixedColTooBig);
  fixedCols_ = v;
  initializeCurrent();
  UpdateScrollRange();
  InvalidateGrid();
}

void TCustomGrid::setFixedRows(int v) {
  if (v == fixedRows_) return;
  if (v < 0) invalidOp(kIndexOutOfRange);
  if (v >= rowCount_) invalidOp(kFixedRowTooBig);
  fixedRows_ = v;
  initializeCurrent();
  UpdateScrollRange();
  InvalidateGrid();
}

void TCustomGrid::changeSize(int newColCount, int newRowCount) {
  const int oldCols = colCount_;
  const int oldRows = rowCount_;
  colCount_ = newColCount;
  rowCount_ = newRowCount;
  if (fixedCols_ >= colCount_) fixedCols_ = colCount_ - 1;
  if (fixedRows_ >= rowCount_) fixedRows_ = rowCount_ - 1;
  auto resize = [](std::vector<int>& v, int n, int def, int& custom) {
    const auto size = static_cast<size_t>(n);
    if (size > v.capacity()) v.reserve(size + size / 8 + 16);
    v.resize(size, def);
    custom = static_cast<int>(std::count_if(v.begin(), v.end(), [def](int x) { return x != def; }));
  };
  if (oldCols != colCount_) {
    resize(colWidths_, colCount_, defaultColWidth_, customColWidths_);
    tabStops_.resize(static_cast<size_t>(colCount_), true);
  }
  if (oldRows != rowCount_) resize(rowHeights_, rowCount_, defaultRowHeight_, customRowHeights_);
  geometryChanged();
  // The current cell, the anchor and the scroll position stay inside the grid.
  auto clampCoord = [this](TGridCoord& c) {
    c.X = std::min(c.X, colCount_ - 1);
    c.Y = std::min(c.Y, rowCount_ - 1);
  };
  clampCoord(FCurrent);
  clampCoord(FAnchor);
  topLeft_.X = std::clamp(topLeft_.X, fixedCols_, colCount_ - 1);
  topLeft_.Y = std::clamp(topLeft_.Y, fixedRows_, rowCount_ - 1);
  SizeChanged(oldCols, oldRows);
  UpdateScrollRange();
  InvalidateGrid();
  if (FInplaceCol >= colCount_ || FInplaceRow >= rowCount_) InvalidateEditor();
}

int TCustomGrid::ColWidths(int i) const {
  if (i < 0 || i >= colCount_) return defaultColWidth_;
  return colWidths_[static_cast<size_t>(i)];
}

void TCustomGrid::setColWidths(int i, int w) {
  if (i < 0 || i >= colCount_) invalidOp(kIndexOutOfRange);
  int& cur = colWidths_[static_cast<size_t>(i)];
  if (cur == w) return;
  if (cur == defaultColWidth_) ++customColWidths_;
  if (w == defaultColWidth_) --customColWidths_;
  cur = w;
  geometryChanged();
  InvalidateGrid();
  ColWidthsChanged();
}

int TCustomGrid::RowHeights(int i) const {
  if (i < 0 || i >= rowCount_) return defaultRowHeight_;
  return rowHeights_[static_cast<size_t>(i)];
}

void TCustomGrid::setRowHeights(int i, int h) {
  if (i < 0 || i >= rowCount_) invalidOp(kIndexOutOfRange);
  int& cur = rowHeights_[static_cast<size_t>(i)];
  if (cur == h) return;
  if (cur == defaultRowHeight_) ++customRowHeights_;
  if (h == defaultRowHeight_) --customRowHeights_;
  cur = h;
  geometryChanged();
  InvalidateGrid();
  RowHeightsChanged();
}

void TCustomGrid::setDefaultColWidth(int w) {
  defaultColWidth_ = w;
  colWidths_.assign(static_cast<size_t>(colCount_), w);
  customColWidths_ = 0;
  geometryChanged();
  ColWidthsChanged();
  InvalidateGrid();
}

void TCustomGrid::setDefaultRowHeight(int h) {
  defaultRowHeight_ = h;
  rowHeights_.assign(static_cast<size_t>(rowCount_), h);
  customRowHeights_ = 0;
  geometryChanged();
  RowHeightsChanged();
  InvalidateGrid();
}

void TCustomGrid::setGridLineWidth(int w) {
  if (w == gridLineWidth_) return;
  gridLineWidth_ = std::max(0, w);
  geometryChanged();
  ColWidthsChanged();
  RowHeightsChanged();
  InvalidateGrid();
}

bool TCustomGrid::TabStops(int i) const {
  if (i < 0 || i >= colCount_) return true;
  return tabStops_[static_cast<size_t>(i)];
}

void TCustomGrid::setTabStops(int i, bool v) {
  if (i < 0 || i >= colCount_) invalidOp(kIndexOutOfRange);
  tabStops_[static_cast<size_t>(i)] = v;
}

int TCustomGrid::GridWidth() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  return info.Horz.GridBoundary;
}

int TCustomGrid::GridHeight() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  return info.Vert.GridBoundary;
}

void TCustomGrid::setOptions(TGridOptions o) {
  if (o == options_) return;
  if (o.Contains(goRowSelect)) o.Exclude(goAlwaysShowEditor);
  options_ = o;
  if (!editorMode_) {
    if (o.Contains(goAlwaysShowEditor))
      ShowEditor();
    else
      HideEditor();
  }
  if (o.Contains(goRowSelect) && Col() >= 0 && Row() >= 0 && Col() < colCount_ && Row() < rowCount_)
    MoveCurrent(Col(), Row(), true, false);
  geometryChanged();
  UpdateScrollRange();
  InvalidateGrid();
}

void TCustomGrid::setDefaultDrawing(bool v) {
  if (v == defaultDrawing_) return;
  defaultDrawing_ = v;
  InvalidateGrid();
}

void TCustomGrid::setColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  InvalidateGrid();
}

void TCustomGrid::setFixedColor(TColor c) {
  if (c == fixedColor_) return;
  fixedColor_ = c;
  InvalidateGrid();
}

void TCustomGrid::setCtl3D(bool v) {
  if (v == ctl3D_) return;
  ctl3D_ = v;
  InvalidateGrid();
}

void TCustomGrid::setBorderStyle(TGridBorderStyle b) {
  if (b == borderStyle_) return;
  borderStyle_ = b;
  if (b == gbsNone)
    setFrameStyle(QFrame::NoFrame);
  else
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(b == gbsNone ? 0 : 2);
}

void TCustomGrid::setScrollBars(TScrollStyle s) {
  if (s == scrollBars_) return;
  scrollBars_ = s;
  UpdateScrollRange();
}

// ====================================================================================
// Current cell, selection and scroll position
// ====================================================================================

void TCustomGrid::setCol(int c) {
  if (c != Col()) FocusCell(c, Row(), true);
}

void TCustomGrid::setRow(int r) {
  if (r != Row()) FocusCell(Col(), r, true);
}

TGridRect TCustomGrid::Selection() const {
  return normalized(FCurrent, FAnchor);
}

void TCustomGrid::setSelection(const TGridRect& r) {
  TGridRect old = Selection();
  FAnchor = {r.Left, r.Top};
  FCurrent = {r.Right, r.Bottom};
  SelectionMoved(old);
}

void TCustomGrid::setTopRow(int r) {
  r = std::clamp(r, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
  if (r != topLeft_.Y) MoveTopLeft(topLeft_.X, r);
}

void TCustomGrid::setLeftCol(int c) {
  c = std::clamp(c, fixedCols_, std::max(fixedCols_, colCount_ - 1));
  if (c != topLeft_.X) MoveTopLeft(c, topLeft_.Y);
}

int TCustomGrid::VisibleColCount() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  return info.Horz.LastFullVisibleCell - LeftCol() + 1;
}

int TCustomGrid::VisibleRowCount() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  return info.Vert.LastFullVisibleCell - TopRow() + 1;
}

void TCustomGrid::setEditorMode(bool v) {
  if (!v) {
    HideEditor();
  } else {
    ShowEditor();
    if (inplaceEdit_) inplaceEdit_->Deselect();
  }
}

void TCustomGrid::MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show) {
  MoveCurrent(ACol, ARow, MoveAnchor, Show);
}

void TCustomGrid::FocusCell(int ACol, int ARow, bool MoveAnchor) {
  MoveCurrent(ACol, ARow, MoveAnchor, true);
  UpdateEdit();
  Click();
}

void TCustomGrid::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show) {
  if (ACol < 0 || ARow < 0 || ACol >= colCount_ || ARow >= rowCount_) invalidOp(kIndexOutOfRange);
  if (!SelectCell(ACol, ARow)) return;
  TGridRect old = Selection();
  FCurrent = {ACol, ARow};
  if (!options_.Contains(goAlwaysShowEditor)) HideEditor();
  if (MoveAnchor || !options_.Contains(goRangeSelect)) {
    FAnchor = FCurrent;
    if (options_.Contains(goRowSelect)) FAnchor.X = colCount_ - 1;
  }
  if (options_.Contains(goRowSelect)) FCurrent.X = fixedCols_;
  if (Show) ClampInView(FCurrent);
  SelectionMoved(old);
}

void TCustomGrid::MoveAnchor(const TGridCoord& NewAnchor) {
  if (options_.Contains(goRangeSelect)) {
    TGridRect old = Selection();
    FAnchor = NewAnchor;
    if (options_.Contains(goRowSelect)) FAnchor.X = colCount_ - 1;
    ClampInView(NewAnchor);
    SelectionMoved(old);
  } else {
    MoveCurrent(NewAnchor.X, NewAnchor.Y, true, true);
  }
}

void TCustomGrid::SelectionMoved(const TGridRect& OldSel) {
  InvalidateRect(BoxRect(OldSel.Left, OldSel.Top, OldSel.Right, OldSel.Bottom));
  TGridRect s = Selection();
  InvalidateRect(BoxRect(s.Left, s.Top, s.Right, s.Bottom));
}

void TCustomGrid::MoveTopLeft(int ALeft, int ATop) {
  if (ALeft == topLeft_.X && ATop == topLeft_.Y) return;
  topLeft_ = {ALeft, ATop};
  geometryChanged();
  UpdateScrollPos();
  InvalidateGrid();
  TopLeftChanged();
}

void TCustomGrid::ScrollData(int DX, int DY) {
  (void)DX;
  (void)DY;
  InvalidateGrid();
}

TGridCoord TCustomGrid::CalcMaxTopLeft(const TGridCoord& Coord, const TGridDrawInfo& DrawInfo) {
  auto calcMaxCell = [](const TGridAxisDrawInfo& a, int start) {
    int result = start;
    int line = a.GridExtent + a.EffectiveLineWidth;
    for (int i = start; i >= a.FixedCellCount; --i) {
      int extent = a.Extent(i);
      if (extent > 0) {
        line -= extent + a.EffectiveLineWidth;
        if (line < a.FixedBoundary) {
          if (result == start && a.Extent(start) <= 0) result = i;
          break;
        }
        result = i;
      }
    }
    return result;
  };
  return {calcMaxCell(DrawInfo.Horz, Coord.X), calcMaxCell(DrawInfo.Vert, Coord.Y)};
}

void TCustomGrid::ClampInView(const TGridCoord& Coord) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  if (Coord.X > info.Horz.LastFullVisibleCell || Coord.Y > info.Vert.LastFullVisibleCell ||
      Coord.X < LeftCol() || Coord.Y < TopRow()) {
    TGridCoord maxTL = CalcMaxTopLeft(Coord, info);
    TGridCoord tl = topLeft_;
    if (Coord.X < LeftCol())
      tl.X = std::max(Coord.X, fixedCols_);
    else if (Coord.X > info.Horz.LastFullVisibleCell)
      tl.X = maxTL.X;
    if (Coord.Y < TopRow())
      tl.Y = std::max(Coord.Y, fixedRows_);
    else if (Coord.Y > info.Vert.LastFullVisibleCell)
      tl.Y = maxTL.Y;
    MoveTopLeft(tl.X, tl.Y);
  }
}

// ====================================================================================
// Geometry
// ====================================================================================

void TCustomGrid::CalcFixedInfo(TGridDrawInfo& info) {
  auto fixedAxis = [](TGridAxisDrawInfo& a, int lw, int fixedCount, int count, int extent,
                      const std::vector<int>* ext) {
    a.EffectiveLineWidth = lw;
    a.FixedCellCount = fixedCount;
    a.GridCellCount = count;
    a.GridExtent = extent;
    a.Extents = ext;
    a.FixedBoundary = 0;
    for (int i = 0; i < fixedCount; ++i) a.FixedBoundary += (*ext)[static_cast<size_t>(i)] + lw;
  };
  const int hlw =
      (options_.Contains(goFixedVertLine) || options_.Contains(goVertLine)) ? gridLineWidth_ : 0;
  const int vlw =
      (options_.Contains(goFixedHorzLine) || options_.Contains(goHorzLine)) ? gridLineWidth_ : 0;
  fixedAxis(info.Horz, hlw, fixedCols_, colCount_, ClientWidth(), &colWidths_);
  fixedAxis(info.Vert, vlw, fixedRows_, rowCount_, ClientHeight(), &rowHeights_);
}

void TCustomGrid::calcAxis(TGridAxisDrawInfo& a) {
  a.GridBoundary = a.FixedBoundary;
  a.FullVisBoundary = a.FixedBoundary;
  a.LastFullVisibleCell = a.FirstGridCell;
  for (int i = a.FirstGridCell; i < a.GridCellCount; ++i) {
    a.GridBoundary += a.Extent(i) + a.EffectiveLineWidth;
    if (a.GridBoundary > a.GridExtent + a.EffectiveLineWidth) {
      a.GridBoundary = a.GridExtent;
      break;
    }
    a.LastFullVisibleCell = i;
    a.FullVisBoundary = a.GridBoundary;
  }
}

void TCustomGrid::CalcDrawInfo(TGridDrawInfo& info) {
  if (!drawCacheValid_ || drawCache_.Horz.GridExtent != ClientWidth() ||
      drawCache_.Vert.GridExtent != ClientHeight()) {
    CalcFixedInfo(drawCache_);
    drawCache_.Horz.FirstGridCell = topLeft_.X;
    drawCache_.Vert.FirstGridCell = topLeft_.Y;
    calcAxis(drawCache_.Horz);
    calcAxis(drawCache_.Vert);
    drawCacheValid_ = true;
  }
  info = drawCache_;
}

// Start pixel of a line (cell) along an axis; visible is false when it is scrolled away or lies
// beyond the client area.
int TCustomGrid::axisLinePos(const TGridAxisDrawInfo& a, int line, bool& visible) {
  visible = true;
  int result = 0;
  int start = 0;
  if (line >= a.FixedCellCount) {
    if (line < a.FirstGridCell) {
      visible = false;
      return 0;
    }
    result = a.FixedBoundary;
    start = a.FirstGridCell;
  }
  for (int i = start; i < line; ++i) {
    result += a.Extent(i) + a.EffectiveLineWidth;
    if (result > a.GridExtent) {
      visible = false;
      return 0;
    }
  }
  if (result >= a.GridExtent && a.GridExtent > 0) visible = false;
  return result;
}

bool TCustomGrid::boxAxis(const TGridAxisDrawInfo& a, int mn, int mx, int& smin, int& smax) {
  if (mn < 0) mn = 0;
  if (mx >= a.GridCellCount) mx = a.GridCellCount - 1;
  if (mx < mn) return false;
  if (mn >= a.FixedCellCount && mn < a.FirstGridCell) {
    if (mx < a.FirstGridCell) return false;
    mn = a.FirstGridCell;
  }
  bool vis = false;
  smin = axisLinePos(a, mn, vis);
  if (!vis) return false;
  bool visMax = false;
  int pmax = axisLinePos(a, mx, visMax);
  if (visMax)
    smax = pmax + a.Extent(mx);
  else
    smax = a.GridExtent;
  smax = std::min(smax, a.GridExtent);
  return smax > smin || (smax == smin && a.Extent(mn) == 0);
}

TRect TCustomGrid::BoxRect(int ALeft, int ATop, int ARight, int ABottom) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TRect r;
  if (!boxAxis(info.Horz, std::min(ALeft, ARight), std::max(ALeft, ARight), r.Left, r.Right) ||
      !boxAxis(info.Vert, std::min(ATop, ABottom), std::max(ATop, ABottom), r.Top, r.Bottom)) {
    return TRect{};
  }
  return r;
}

TRect TCustomGrid::CellRect(int ACol, int ARow) {
  return BoxRect(ACol, ARow, ACol, ARow);
}

int TCustomGrid::coordFromPoint(const TGridAxisDrawInfo& a, int pos) {
  if (pos < 0) return -1;
  int line = 0;
  if (pos < a.FixedBoundary) {
    for (int i = 0; i < a.FixedCellCount; ++i) {
      line += a.Extent(i) + a.EffectiveLineWidth;
      if (pos < line) return i;
    }
    return -1;
  }
  if (pos >= a.GridBoundary) return -1;
  line = a.FixedBoundary;
  for (int i = a.FirstGridCell; i < a.GridCellCount; ++i) {
    line += a.Extent(i) + a.EffectiveLineWidth;
    if (pos < line) return i;
  }
  return -1;
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridCoord c{coordFromPoint(info.Horz, X), coordFromPoint(info.Vert, Y)};
  if (c.X < 0 || c.Y < 0) return {-1, -1};
  return c;
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) {
  TGridCoord c = MouseCoord(X, Y);
  ACol = c.X;
  ARow = c.Y;
}

// ====================================================================================
// Repainting
// ====================================================================================

void TCustomGrid::InvalidateRect(const TRect& r) {
  if (IsRectEmpty(r)) return;
  if (!isVisible()) {
    allInvalid_ = true;
    return;
  }
  QRect q(r.Left, r.Top, r.Width(), r.Height());
  pendingInvalid_ += q;
  viewport()->update(q);
}

void TCustomGrid::InvalidateGrid() {
  if (!isVisible()) {
    allInvalid_ = true;
    return;
  }
  pendingInvalid_ = QRegion(viewport()->rect());
  viewport()->update();
}

void TCustomGrid::InvalidateCell(int ACol, int ARow) {
  if (!isVisible()) {
    allInvalid_ = true;
    return;
  }
  // Cells far from the view need no work.
  if (!drawCacheValid_) {
    TGridDrawInfo info;
    CalcDrawInfo(info);
  }
  const TGridDrawInfo& d = drawCache_;
  if (ACol >= fixedCols_ && (ACol < d.Horz.FirstGridCell || ACol > d.Horz.LastFullVisibleCell + 1))
    return;
  if (ARow >= fixedRows_ && (ARow < d.Vert.FirstGridCell || ARow > d.Vert.LastFullVisibleCell + 1))
    return;
  InvalidateRect(BoxRect(ACol, ARow, ACol, ARow));
}

void TCustomGrid::InvalidateCol(int ACol) {
  InvalidateRect(BoxRect(ACol, 0, ACol, rowCount_ - 1));
}

void TCustomGrid::InvalidateRow(int ARow) {
  InvalidateRect(BoxRect(0, ARow, colCount_ - 1, ARow));
}

void TCustomGrid::InvalidateGridRect(const TGridRect& r) {
  InvalidateRect(BoxRect(r.Left, r.Top, r.Right, r.Bottom));
}

void TCustomGrid::InvalidateEditor() {
  FInplaceCol = -1;
  FInplaceRow = -1;
  UpdateEdit();
}

void TCustomGrid::Repaint() {
  InvalidateGrid();
  viewport()->repaint();
}

void TCustomGrid::Update() {
  if (isVisible() && !pendingInvalid_.isEmpty()) viewport()->repaint(pendingInvalid_);
}

void TCustomGrid::canvasChanged() {
  if (inPaint_) return;
  outsideDrawing_ = true;
  viewport()->update();
}

void TCustomGrid::paintViewport(const QRegion& region) {
  const QSize sz = viewport()->size();
  if (sz.isEmpty()) return;
  QRegion render = region;
  if (backing_.size() != sz) {
    canvas_.Release();
    backing_ = QImage(sz, QImage::Format_RGB32);
    backing_.fill(toQColor(color_));
    canvas_.SetDevice(&backing_);
    render = QRegion(0, 0, sz.width(), sz.height());
  } else if (allInvalid_) {
    render = QRegion(0, 0, sz.width(), sz.height());
  } else if (outsideDrawing_) {
    // What was drawn outside a paint is shown as it is; only invalidated parts are painted.
    render = region.intersected(pendingInvalid_);
  }
  allInvalid_ = false;
  outsideDrawing_ = false;
  pendingInvalid_ -= region;
  canvas_.Release();
  if (!render.isEmpty()) {
    inPaint_ = true;
    canvas_.SetSystemClip(render);
    auto paint = [this] { Paint(); };
    if (Application)
      Application->Invoke(this, paint);
    else
      paint();
    canvas_.RemoveClip();
    canvas_.SetMirrorX(0);
    canvas_.SetSystemClip(std::nullopt);
    canvas_.Release();
    inPaint_ = false;
  }
  QPainter vp(viewport());
  for (const QRect& r : region) vp.drawImage(r, backing_, r);
}

void TCustomGrid::drawLines(const TGridDrawInfo& info, bool doHorz, bool doVert, int col, int row,
                            const TRect& area, TColor onColor) {
  if (area.Left == area.Right || area.Top == area.Bottom) return;
  TCanvas* c = &canvas_;
  TColor oldBrush = c->Brush()->Color();
  TBrushStyle oldStyle = c->Brush()->Style();
  auto axisLines = [&](const TGridAxisDrawInfo& a, int cell, bool vertical, bool useOn,
                       TColor offColor) {
    if (a.EffectiveLineWidth == 0) return;
    const int lw = a.EffectiveLineWidth;
    TColor color = useOn ? onColor : offColor;
    c->Pen()->setColor(color);
    c->Pen()->setWidth(gridLineWidth_);
    c->Brush()->setColor(color);
    int line = (vertical ? area.Left : area.Top) + a.Extent(cell);
    const int stopMajor = (vertical ? area.Right : area.Bottom) + lw;
    while (line < stopMajor && cell < a.GridCellCount) {
      if (vertical)
        c->FillRect({line, area.Top, line + lw, area.Bottom});
      else
        c->FillRect({area.Left, line, area.Right, line + lw});
      ++cell;
      if (cell < a.GridCellCount) line += a.Extent(cell) + lw;
    }
  };
  (void)info;
  const bool fixed = onColor == clBlack;
  TColor off = fixed ? fixedColor_ : color_;
  axisLines(info.Horz, col, true, doVert, off);
  axisLines(info.Vert, row, false, doHorz, off);
  c->Brush()->setColor(oldBrush);
  c->Brush()->setStyle(oldStyle);
}

void TCustomGrid::drawCells(const TGridDrawInfo& info, int aCol, int aRow, int startX, int startY,
                            int stopX, int stopY, TColor color, TGridDrawState include,
                            const TGridRect& sel) {
  const QRect bounds = canvas_.ClipRegion().boundingRect();
  const bool focused = IsActiveControl();
  const bool fixedArea = include.Contains(gdFixed);
  unsigned frame1 = 0, frame2 = 0;
  if (options_.Contains(goFixedVertLine)) {
    frame1 = BF_RIGHT;
    frame2 = BF_LEFT;
  }
  if (options_.Contains(goFixedHorzLine)) {
    frame1 |= BF_BOTTOM;
    frame2 |= BF_TOP;
  }
  int curRow = aRow;
  TRect where;
  where.Top = startY;
  while (where.Top < stopY && curRow < rowCount_) {
    int curCol = aCol;
    where.Left = startX;
    where.Bottom = where.Top + RowHeights(curRow);
    while (where.Left < stopX && curCol < colCount_) {
      where.Right = where.Left + ColWidths(curCol);
      if (where.Right > where.Left &&
          bounds.intersects(QRect(where.Left, where.Top, where.Width(), where.Height()))) {
        TGridDrawState state = include;
        if (focused && curRow == Row() && curCol == Col()) state.Include(gdFocused);
        if (!fixedArea && inGridRect(curCol, curRow, sel)) state.Include(gdSelected);
        if (!state.Contains(gdFocused) || !options_.Contains(goEditing) || !editorMode_ ||
            !inplaceEdit_ || !inplaceEdit_->isVisible()) {
          if (defaultDrawing_) {
            canvas_.Font()->Assign(font_);
            if (state.Contains(gdSelected) &&
                (!state.Contains(gdFocused) || options_.Contains(goDrawFocusSelected) ||
                 options_.Contains(goRowSelect))) {
              canvas_.Brush()->setColor(clHighlight);
              canvas_.Font()->setColor(clHighlightText);
            } else {
              canvas_.Brush()->setColor(color);
            }
            canvas_.FillRect(where);
          }
          DrawCell(curCol, curRow, where, state);
          if (defaultDrawing_ && state.Contains(gdFixed) && ctl3D_ && (frame1 | frame2) != 0) {
            TRect t = where;
            if ((frame1 & BF_RIGHT) == 0)
              t.Right += info.Horz.EffectiveLineWidth;
            else if ((frame1 & BF_BOTTOM) == 0)
              t.Bottom += info.Vert.EffectiveLineWidth;
            canvas_.DrawEdge(t, BDR_RAISEDINNER, frame1);
            canvas_.DrawEdge(t, BDR_RAISEDINNER, frame2);
          }
          if (defaultDrawing_ && state.Contains(gdFocused) &&
              !(options_.Contains(goEditing) && options_.Contains(goAlwaysShowEditor)) &&
              !options_.Contains(goRowSelect)) {
            canvas_.DrawFocusRect(where);
          }
        }
      }
      where.Left = where.Right + info.Horz.EffectiveLineWidth;
      ++curCol;
    }
    where.Top = where.Bottom + info.Vert.EffectiveLineWidth;
    ++curRow;
  }
}

void TCustomGrid::Paint() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  const auto& H = info.Horz;
  const auto& V = info.Vert;
  if (options_.Contains(goFixedHorzLine) || options_.Contains(goFixedVertLine) ||
      options_.Contains(goHorzLine) || options_.Contains(goVertLine)) {
    const bool fh = options_.Contains(goFixedHorzLine);
    const bool fv = options_.Contains(goFixedVertLine);
    drawLines(info, fh, fv, 0, 0, {0, 0, H.FixedBoundary, V.FixedBoundary}, clBlack);
    drawLines(info, fh, fv, LeftCol(), 0, {H.FixedBoundary, 0, H.GridBoundary, V.FixedBoundary},
              clBlack);
    drawLines(info, fh, fv, 0, TopRow(), {0, V.FixedBoundary, H.FixedBoundary, V.GridBoundary},
              clBlack);
    drawLines(info, options_.Contains(goHorzLine), options_.Contains(goVertLine), LeftCol(),
              TopRow(), {H.FixedBoundary, V.FixedBoundary, H.GridBoundary, V.GridBoundary},
              clSilver);
  }
  const TGridRect sel = Selection();
  drawCells(info, 0, 0, 0, 0, H.FixedBoundary, V.FixedBoundary, fixedColor_, {gdFixed}, sel);
  drawCells(info, LeftCol(), 0, H.FixedBoundary, 0, H.GridBoundary, V.FixedBoundary, fixedColor_,
            {gdFixed}, sel);
  drawCells(info, 0, TopRow(), 0, V.FixedBoundary, H.FixedBoundary, V.GridBoundary, fixedColor_,
            {gdFixed}, sel);
  drawCells(info, LeftCol(), TopRow(), H.FixedBoundary, V.FixedBoundary, H.GridBoundary,
            V.GridBoundary, color_, {}, sel);
  // What lies beyond the last row and column takes the grid's colour.
  canvas_.Brush()->setColor(color_);
  if (H.GridBoundary < H.GridExtent) {
    canvas_.FillRect({H.GridBoundary, 0, H.GridExtent, V.GridBoundary});
  }
  if (V.GridBoundary < V.GridExtent) {
    canvas_.FillRect({0, V.GridBoundary, H.GridExtent, V.GridExtent});
  }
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

// ====================================================================================
// Structure
// ====================================================================================

void TCustomGrid::MoveColumn(int FromIndex, int ToIndex) {
  if (FromIndex == ToIndex) return;
  if (FromIndex < 0 || ToIndex < 0 || FromIndex >= colCount_ || ToIndex >= colCount_)
    invalidOp(kIndexOutOfRange);
  moveItem(colWidths_, FromIndex, ToIndex);
  {
    std::vector<bool> t(tabStops_.begin(), tabStops_.end());
    moveItem(t, FromIndex, ToIndex);
    tabStops_ = t;
  }
  moveAdjust(FCurrent.X, FromIndex, ToIndex);
  moveAdjust(FAnchor.X, FromIndex, ToIndex);
  if (FInplaceCol >= 0) moveAdjust(FInplaceCol, FromIndex, ToIndex);
  geometryChanged();
  InvalidateGrid();
  ColumnMoved(FromIndex, ToIndex);
  ColWidthsChanged();
  UpdateEdit();
}

void TCustomGrid::MoveRow(int FromIndex, int ToIndex) {
  if (FromIndex == ToIndex) return;
  if (FromIndex < 0 || ToIndex < 0 || FromIndex >= rowCount_ || ToIndex >= rowCount_)
    invalidOp(kIndexOutOfRange);
  moveItem(rowHeights_, FromIndex, ToIndex);
  moveAdjust(FCurrent.Y, FromIndex, ToIndex);
  moveAdjust(FAnchor.Y, FromIndex, ToIndex);
  if (FInplaceRow >= 0) moveAdjust(FInplaceRow, FromIndex, ToIndex);
  geometryChanged();
  InvalidateGrid();
  RowMoved(FromIndex, ToIndex);
  RowHeightsChanged();
  UpdateEdit();
}

void TCustomGrid::DeleteColumn(int ACol) {
  MoveColumn(ACol, colCount_ - 1);
  setColCount(colCount_ - 1);
}

void TCustomGrid::DeleteRow(int ARow) {
  DeleteRows(ARow, 1);
}

void TCustomGrid::DeleteRows(int ARow, int ACount) {
  if (ARow < 0 || ARow >= rowCount_) invalidOp(kIndexOutOfRange);
  ACount = std::min(ACount, rowCount_ - ARow);
  if (ACount <= 0) return;
  std::vector<int> rows(static_cast<size_t>(ACount));
  for (int i = 0; i < ACount; ++i) rows[static_cast<size_t>(i)] = ARow + i;
  DeleteRows(rows);
}

void TCustomGrid::DeleteRows(const std::vector<int>& SortedRows, std::vector<int>* TakenHeights) {
  if (SortedRows.empty()) return;
  if (SortedRows.front() < 0 || SortedRows.back() >= rowCount_) invalidOp(kIndexOutOfRange);
  const int oldRows = rowCount_;
  size_t w = static_cast<size_t>(SortedRows.front());
  size_t k = 0;
  if (TakenHeights) TakenHeights->reserve(TakenHeights->size() + SortedRows.size());
  for (size_t r = w; r < rowHeights_.size(); ++r) {
    if (k < SortedRows.size() && static_cast<size_t>(SortedRows[k]) == r) {
      ++k;
      if (TakenHeights) TakenHeights->push_back(rowHeights_[r]);
      continue;
    }
    rowHeights_[w++] = rowHeights_[r];
  }
  rowHeights_.resize(w);
  rowCount_ = static_cast<int>(w);
  RowsDeleted(SortedRows);
  // A grid keeps one row.
  if (rowCount_ < 1) {
    rowHeights_.assign(1, defaultRowHeight_);
    rowCount_ = 1;
  }
  customRowHeights_ = static_cast<int>(std::count_if(
      rowHeights_.begin(), rowHeights_.end(), [this](int h) { return h != defaultRowHeight_; }));
  auto follow = [&](int& y) {
    const auto below = std::lower_bound(SortedRows.begin(), SortedRows.end(), y);
    y -= static_cast<int>(below - SortedRows.begin());
  };
  follow(FCurrent.Y);
  follow(FAnchor.Y);
  follow(topLeft_.Y);
  if (FInplaceRow >= 0) follow(FInplaceRow);
  if (fixedRows_ >= rowCount_) fixedRows_ = rowCount_ - 1;
  FCurrent.Y = std::clamp(FCurrent.Y, 0, rowCount_ - 1);
  FAnchor.Y = std::clamp(FAnchor.Y, 0, rowCount_ - 1);
  topLeft_.Y = std::clamp(topLeft_.Y, fixedRows_, rowCount_ - 1);
  geometryChanged();
  SizeChanged(colCount_, oldRows);
  UpdateScrollRange();
  InvalidateGrid();
  if (FInplaceRow >= rowCount_) InvalidateEditor();
}

namespace {
// Widens v so that the items of incoming stand at the listed final indexes, the others keeping
// their order: one pass from the end.
template <class T, class Take>
void mergeInto(std::vector<T>& v, const std::vector<int>& finalRows, Take take) {
  const size_t m = finalRows.size();
  size_t src = v.size();
  v.resize(v.size() + m);
  size_t w = v.size();
  size_t k = m;
  while (k > 0 && w > 0) {
    --w;
    if (static_cast<size_t>(finalRows[k - 1]) == w) {
      v[w] = take(--k);
    } else {
      v[w] = std::move(v[--src]);
    }
  }
}
}  // namespace

void TCustomGrid::InsertRowsAt(int ARow, int ACount) {
  if (ARow < 0 || ARow > rowCount_) invalidOp(kIndexOutOfRange);
  if (ACount <= 0) return;
  std::vector<int> rows(static_cast<size_t>(ACount));
  for (int i = 0; i < ACount; ++i) rows[static_cast<size_t>(i)] = ARow + i;
  InsertRowsAt(rows, {});
}

void TCustomGrid::InsertRowsAt(const std::vector<int>& SortedFinalRows,
                               const std::vector<int>& Heights) {
  if (SortedFinalRows.empty()) return;
  const int oldRows = rowCount_;
  const int newRows = rowCount_ + static_cast<int>(SortedFinalRows.size());
  if (SortedFinalRows.front() < 0 || SortedFinalRows.back() >= newRows) invalidOp(kIndexOutOfRange);
  const bool own = Heights.size() == SortedFinalRows.size();
  mergeInto(rowHeights_, SortedFinalRows,
            [&](size_t k) { return own ? Heights[k] : defaultRowHeight_; });
  if (own)
    customRowHeights_ += static_cast<int>(std::count_if(
        Heights.begin(), Heights.end(), [this](int h) { return h != defaultRowHeight_; }));
  rowCount_ = newRows;
  RowsInserted(SortedFinalRows);
  geometryChanged();
  SizeChanged(colCount_, oldRows);
  UpdateScrollRange();
  InvalidateGrid();
}

int TCustomGrid::extentSum(const std::vector<int>& sizes, std::vector<int>& sums, int def,
                           int custom, int From, int To) const {
  const int n = static_cast<int>(sizes.size());
  From = std::clamp(From, 0, n);
  To = std::clamp(To, 0, n);
  if (From >= To) return 0;
  if (custom == 0) return (To - From) * def;
  if (sums.size() != sizes.size() + 1) {
    sums.resize(sizes.size() + 1);
    sums[0] = 0;
    for (size_t i = 0; i < sizes.size(); ++i) sums[i + 1] = sums[i] + sizes[i];
  }
  return sums[static_cast<size_t>(To)] - sums[static_cast<size_t>(From)];
}

int TCustomGrid::RowsExtent(int From, int To) const {
  return extentSum(rowHeights_, rowSums_, defaultRowHeight_, customRowHeights_, From, To);
}

int TCustomGrid::ColsExtent(int From, int To) const {
  return extentSum(colWidths_, colSums_, defaultColWidth_, customColWidths_, From, To);
}

void TCustomGrid::SizeChanged(int, int) {}
void TCustomGrid::ColumnMoved(int, int) {}
void TCustomGrid::RowMoved(int, int) {}

void TCustomGrid::ColWidthsChanged() {
  UpdateScrollRange();
  UpdateEdit();
}

void TCustomGrid::RowHeightsChanged() {
  UpdateScrollRange();
  UpdateEdit();
}

bool TCustomGrid::SelectCell(int, int) {
  return true;
}

void TCustomGrid::TopLeftChanged() {
  if (editorMode_ && inplaceEdit_) inplaceEdit_->UpdateLoc(CellRect(Col(), Row()));
}

// ====================================================================================
// Scroll bars
// ====================================================================================

void TCustomGrid::UpdateScrollRange() {
  if (updatingScroll_) return;
  updatingScroll_ = true;
  // Showing one bar narrows the view, which may call for the other.
  for (int pass = 0; pass < 3; ++pass) {
    geometryChanged();
    TGridDrawInfo info;
    CalcDrawInfo(info);
    TGridCoord maxTL = CalcMaxTopLeft({colCount_ - 1, rowCount_ - 1}, info);
    const bool wantV = (scrollBars_ == ssVertical || scrollBars_ == ssBoth) &&
                       (maxTL.Y > fixedRows_ || topLeft_.Y > fixedRows_);
    const bool wantH = (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) &&
                       (maxTL.X > fixedCols_ || topLeft_.X > fixedCols_);
    const auto vPol = wantV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    const auto hPol = wantH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() == vPol && horizontalScrollBarPolicy() == hPol) break;
    setVerticalScrollBarPolicy(vPol);
    setHorizontalScrollBarPolicy(hPol);
  }
  geometryChanged();
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridCoord maxTL = CalcMaxTopLeft({colCount_ - 1, rowCount_ - 1}, info);
  // A scroll position beyond the last full screen comes back when the grid allows less.
  TGridCoord tl = topLeft_;
  if (tl.X > maxTL.X) tl.X = std::max(maxTL.X, fixedCols_);
  if (tl.Y > maxTL.Y) tl.Y = std::max(maxTL.Y, fixedRows_);
  updatingScroll_ = false;
  if (!(tl == topLeft_)) {
    MoveTopLeft(tl.X, tl.Y);
  } else {
    UpdateScrollPos();
  }
}

void TCustomGrid::UpdateScrollPos() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridCoord maxTL = CalcMaxTopLeft({colCount_ - 1, rowCount_ - 1}, info);
  QScrollBar* v = verticalScrollBar();
  QScrollBar* h = horizontalScrollBar();
  const bool old = updatingScroll_;
  updatingScroll_ = true;
  v->setRange(0, std::max(0, std::max(maxTL.Y, topLeft_.Y) - fixedRows_));
  v->setPageStep(std::max(1, info.Vert.LastFullVisibleCell - topLeft_.Y + 1));
  v->setSingleStep(1);
  v->setTracking(options_.Contains(goThumbTracking));
  if (!v->isSliderDown()) v->setValue(topLeft_.Y - fixedRows_);
  h->setRange(0, std::max(0, std::max(maxTL.X, topLeft_.X) - fixedCols_));
  h->setPageStep(std::max(1, info.Horz.LastFullVisibleCell - topLeft_.X + 1));
  h->setSingleStep(1);
  h->setTracking(options_.Contains(goThumbTracking));
  if (!h->isSliderDown()) h->setValue(topLeft_.X - fixedCols_);
  updatingScroll_ = old;
}

void TCustomGrid::scrollAction(bool vertical, int action) {
  if (updatingScroll_) return;
  QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
  int code = SB_ENDSCROLL;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      code = SB_LINEDOWN;
      break;
    case QAbstractSlider::SliderSingleStepSub:
      code = SB_LINEUP;
      break;
    case QAbstractSlider::SliderPageStepAdd:
      code = SB_PAGEDOWN;
      break;
    case QAbstractSlider::SliderPageStepSub:
      code = SB_PAGEUP;
      break;
    case QAbstractSlider::SliderToMinimum:
      code = SB_TOP;
      break;
    case QAbstractSlider::SliderToMaximum:
      code = SB_BOTTOM;
      break;
    case QAbstractSlider::SliderMove:
      code = SB_THUMBTRACK;
      break;
    case -1:
      code = SB_THUMBPOSITION;
      break;
    default:
      return;
  }
  TMessage m{vertical ? WM_VSCROLL : WM_HSCROLL,
             static_cast<WPARAM>(code | (bar->sliderPosition() << 16)), 0, 0};
  safeWndProc(m);
  if (code != SB_THUMBTRACK || options_.Contains(goThumbTracking)) {
    const bool old = updatingScroll_;
    updatingScroll_ = true;
    bar->setValue(vertical ? topLeft_.Y - fixedRows_ : topLeft_.X - fixedCols_);
    updatingScroll_ = old;
  }
}

void TCustomGrid::ModifyScrollBar(int ScrollBar, int ScrollCode, int Pos, bool) {
  if (isVisible() && focusPolicy() != Qt::NoFocus && !hasFocus() && !IsActiveControl()) {
    setFocus(Qt::OtherFocusReason);
  }
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridCoord maxTL = CalcMaxTopLeft({colCount_ - 1, rowCount_ - 1}, info);
  const bool horz = ScrollBar == SB_HORZ;
  const int fixed = horz ? fixedCols_ : fixedRows_;
  const int maxPos = std::max(fixed, horz ? maxTL.X : maxTL.Y);
  const int page = std::max(1, horz ? info.Horz.LastFullVisibleCell - topLeft_.X
                                    : info.Vert.LastFullVisibleCell - topLeft_.Y);
  int pos = horz ? topLeft_.X : topLeft_.Y;
  switch (ScrollCode) {
    case SB_LINEUP:
      --pos;
      break;
    case SB_LINEDOWN:
      ++pos;
      break;
    case SB_PAGEUP:
      pos -= page;
      break;
    case SB_PAGEDOWN:
      pos += page;
      break;
    case SB_THUMBPOSITION:
      pos = Pos + fixed;
      break;
    case SB_THUMBTRACK:
      if (options_.Contains(goThumbTracking)) pos = Pos + fixed;
      break;
    case SB_TOP:
      pos = fixed;
      break;
    case SB_BOTTOM:
      pos = maxPos;
      break;
    default:
      return;
  }
  pos = std::clamp(pos, fixed, maxPos);
  if (horz)
    MoveTopLeft(pos, topLeft_.Y);
  else
    MoveTopLeft(topLeft_.X, pos);
}

// ====================================================================================
// Messages
// ====================================================================================

LRESULT TCustomGrid::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage m{msg, wParam, lParam, 0};
  WndProc(m);
  return m.Result;
}

void TCustomGrid::safeWndProc(TMessage& m) {
  if (Application)
    Application->Invoke(this, [&] { WndProc(m); });
  else
    WndProc(m);
}

void TCustomGrid::WndProc(TMessage& Message) {
  Dispatch(Message);
}

void TCustomGrid::Dispatch(TMessage& m) {
  auto key = [&](auto handler) {
    TWMKey k = ToKeyMessage(m);
    (this->*handler)(k);
    m.WParam = k.CharCode;
    m.Result = k.Result;
  };
  auto mouse = [&](auto handler) {
    TWMMouse k = ToMouseMessage(m);
    (this->*handler)(k);
    m.Result = k.Result;
  };
  switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      key(&TCustomGrid::WMKeyDown);
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      key(&TCustomGrid::WMKeyUp);
      break;
    case WM_CHAR:
      key(&TCustomGrid::WMChar);
      break;
    case WM_LBUTTONDOWN:
      mouse(&TCustomGrid::WMLButtonDown);
      break;
    case WM_LBUTTONUP:
      mouse(&TCustomGrid::WMLButtonUp);
      break;
    case WM_LBUTTONDBLCLK:
      mouse(&TCustomGrid::WMLButtonDblClk);
      break;
    case WM_RBUTTONDOWN:
      mouse(&TCustomGrid::WMRButtonDown);
      break;
    case WM_RBUTTONUP:
      mouse(&TCustomGrid::WMRButtonUp);
      break;
    case WM_MBUTTONDOWN:
      mouse(&TCustomGrid::WMMButtonDown);
      break;
    case WM_MBUTTONUP:
      mouse(&TCustomGrid::WMMButtonUp);
      break;
    case WM_MOUSEMOVE:
      mouse(&TCustomGrid::WMMouseMove);
      break;
    case WM_MOUSEWHEEL:
      WMMouseWheel(m);
      break;
    case WM_SETFOCUS:
      WMSetFocus(m);
      break;
    case WM_KILLFOCUS:
      WMKillFocus(m);
      break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      TWMScroll s{m.Msg, static_cast<int>(m.WParam & 0xFFFF), static_cast<int>(m.WParam >> 16),
                  m.Result};
      if (m.Msg == WM_HSCROLL)
        WMHScroll(s);
      else
        WMVScroll(s);
      m.Result = s.Result;
      break;
    }
    case WM_SIZE:
      WMSize(m);
      break;
    case WM_TIMER:
      WMTimer(m);
      break;
    case WM_CANCELMODE:
      WMCancelMode(m);
      break;
    default:
      DefaultHandler(m);
      break;
  }
}

void TCustomGrid::DefaultHandler(TMessage&) {}

void TCustomGrid::WMKeyDown(TWMKey& Msg) {
  KeyDown(Msg.CharCode, messageShift_);
}
void TCustomGrid::WMKeyUp(TWMKey& Msg) {
  KeyUp(Msg.CharCode, messageShift_);
}

void TCustomGrid::WMChar(TWMKey& Msg) {
  const auto ch = static_cast<unsigned char>(Msg.CharCode);
  if (options_.Contains(goEditing) && (ch == 8 || ch >= 32)) {
    ShowEditorChar(static_cast<char>(ch));
  } else {
    char c = static_cast<char>(ch);
    KeyPress(c);
    Msg.CharCode = static_cast<unsigned char>(c);
  }
}

void TCustomGrid::WMLButtonDown(TWMMouse& Msg) {
  MouseDown(mbLeft, messageShift_ + ssLeft, Msg.XPos, Msg.YPos);
}
void TCustomGrid::WMLButtonUp(TWMMouse& Msg) {
  MouseUp(mbLeft, messageShift_, Msg.XPos, Msg.YPos);
}
void TCustomGrid::WMLButtonDblClk(TWMMouse& Msg) {
  MouseDown(mbLeft, messageShift_ + ssLeft + ssDouble, Msg.XPos, Msg.YPos);
}
void TCustomGrid::WMRButtonDown(TWMMouse& Msg) {
  MouseDown(mbRight, messageShift_ + ssRight, Msg.XPos, Msg.YPos);
}
void TCustomGrid::WMRButtonUp(TWMMouse& Msg) {
  MouseUp(mbRight, messageShift_, Msg.XPos, Msg.YPos);
}
void TCustomGrid::WMMButtonDown(TWMMouse& Msg) {
  MouseDown(mbMiddle, messageShift_ + ssMiddle, Msg.XPos, Msg.YPos);
}
void TCustomGrid::WMMButtonUp(TWMMouse& Msg) {
  MouseUp(mbMiddle, messageShift_, Msg.XPos, Msg.YPos);
}
void TCustomGrid::WMMouseMove(TWMMouse& Msg) {
  MouseMove(messageShift_, Msg.XPos, Msg.YPos);
}

void TCustomGrid::WMMouseWheel(TMessage& Msg) {
  const auto delta = static_cast<std::int16_t>((Msg.WParam >> 16) & 0xFFFF);
  TPoint pos{static_cast<std::int16_t>(Msg.LParam & 0xFFFF),
             static_cast<std::int16_t>((Msg.LParam >> 16) & 0xFFFF)};
  Msg.Result = DoMouseWheel(messageShift_, delta, pos) ? 1 : 0;
}

void TCustomGrid::WMSetFocus(TMessage&) {
  InvalidateGridRect(Selection());
  UpdateEdit();
}

void TCustomGrid::WMKillFocus(TMessage&) {
  InvalidateGridRect(Selection());
}

void TCustomGrid::WMHScroll(TWMScroll& Msg) {
  ModifyScrollBar(SB_HORZ, Msg.ScrollCode, Msg.Pos, true);
}
void TCustomGrid::WMVScroll(TWMScroll& Msg) {
  ModifyScrollBar(SB_VERT, Msg.ScrollCode, Msg.Pos, true);
}

void TCustomGrid::WMSize(TMessage&) {
  geometryChanged();
  UpdateScrollRange();
}

void TCustomGrid::WMCancelMode(TMessage&) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  if (FGridState == gsColSizing || FGridState == gsRowSizing) DrawSizingLine(info);
  if ((FGridState == gsColMoving || FGridState == gsRowMoving) && moveDrawn_) DrawMove();
  scrollTimer_.stop();
  FGridState = gsNormal;
}

void TCustomGrid::WMTimer(TMessage& Msg) {
  if (Msg.WParam != 1) return;
  if (FGridState != gsSelecting && FGridState != gsRowMoving && FGridState != gsColMoving) return;
  QPoint p = viewport()->mapFromGlobal(QCursor::pos());
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridScrollDirection dir;
  if (FGridState == gsSelecting) {
    if (p.x() < info.Horz.FixedBoundary)
      dir.Include(sdLeft);
    else if (p.x() > info.Horz.FullVisBoundary)
      dir.Include(sdRight);
    if (p.y() < info.Vert.FixedBoundary)
      dir.Include(sdUp);
    else if (p.y() > info.Vert.FullVisBoundary)
      dir.Include(sdDown);
    if (!dir.Empty()) TimedScroll(dir);
  }
}

void TCustomGrid::timerTick() {
  TMessage m{WM_TIMER, 1, 0, 0};
  safeWndProc(m);
}

void TCustomGrid::TimedScroll(TGridScrollDirection Direction) {
  TGridCoord na = FAnchor;
  TGridCoord tl = topLeft_;
  if (Direction.Contains(sdLeft) && FAnchor.X > fixedCols_) {
    --na.X;
    --tl.X;
  }
  if (Direction.Contains(sdRight) && FAnchor.X < colCount_ - 1) {
    ++na.X;
    ++tl.X;
  }
  if (Direction.Contains(sdUp) && FAnchor.Y > fixedRows_) {
    --na.Y;
    --tl.Y;
  }
  if (Direction.Contains(sdDown) && FAnchor.Y < rowCount_ - 1) {
    ++na.Y;
    ++tl.Y;
  }
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TGridCoord maxTL = CalcMaxTopLeft({colCount_ - 1, rowCount_ - 1}, info);
  tl.X = std::clamp(tl.X, fixedCols_, std::max(fixedCols_, maxTL.X));
  tl.Y = std::clamp(tl.Y, fixedRows_, std::max(fixedRows_, maxTL.Y));
  if (tl.X != LeftCol() || tl.Y != TopRow()) MoveTopLeft(tl.X, tl.Y);
  if (na.X != FAnchor.X || na.Y != FAnchor.Y) MoveAnchor(na);
}

// ====================================================================================
// Keyboard
// ====================================================================================

void TCustomGrid::fireKeyDown(Word& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TCustomGrid::KeyDown(Word& Key, TShiftState Shift) {
  fireKeyDown(Key, Shift);
  if (!CanGridAcceptKey(Key, Shift)) Key = 0;
  TGridCoord nc = FCurrent;
  TGridCoord ntl = topLeft_;
  TGridDrawInfo info;
  CalcDrawInfo(info);
  const int pageWidth = std::max(1, info.Horz.LastFullVisibleCell - LeftCol());
  const int pageHeight = std::max(1, info.Vert.LastFullVisibleCell - TopRow());
  const bool rowSelect = options_.Contains(goRowSelect);
  if (Shift.Contains(ssCtrl)) {
    switch (Key) {
      case VK_UP:
        --ntl.Y;
        break;
      case VK_DOWN:
        ++ntl.Y;
        break;
      case VK_LEFT:
        if (!rowSelect) {
          nc.X -= pageWidth;
          ntl.X -= pageWidth;
        }
        break;
      case VK_RIGHT:
        if (!rowSelect) {
          nc.X += pageWidth;
          ntl.X += pageWidth;
        }
        break;
      case VK_PRIOR:
        nc.Y = TopRow();
        break;
      case VK_NEXT:
        nc.Y = info.Vert.LastFullVisibleCell;
        break;
      case VK_HOME:
        nc.X = fixedCols_;
        nc.Y = fixedRows_;
        break;
      case VK_END:
        nc.X = colCount_ - 1;
        nc.Y = rowCount_ - 1;
        break;
      default:
        break;
    }
  } else {
    switch (Key) {
      case VK_UP:
        --nc.Y;
        break;
      case VK_DOWN:
        ++nc.Y;
        break;
      case VK_LEFT:
        if (rowSelect)
          --ntl.X;
        else
          --nc.X;
        break;
      case VK_RIGHT:
        if (rowSelect)
          ++ntl.X;
        else
          ++nc.X;
        break;
      case VK_NEXT:
        nc.Y += pageHeight;
        ntl.Y += pageHeight;
        break;
      case VK_PRIOR:
        nc.Y -= pageHeight;
        ntl.Y -= pageHeight;
        break;
      case VK_HOME:
        if (rowSelect)
          nc.Y = fixedRows_;
        else
          nc.X = fixedCols_;
        break;
      case VK_END:
        if (rowSelect)
          nc.Y = rowCount_ - 1;
        else
          nc.X = colCount_ - 1;
        break;
      case VK_TAB:
        if (!Shift.Contains(ssAlt)) {
          const bool back = Shift.Contains(ssShift);
          Shift = {};
          // One pass over the columns at most: a grid without tab stops keeps its cell.
          for (int guard = 0; guard <= colCount_; ++guard) {
            if (back) {
              --nc.X;
              if (nc.X < fixedCols_) {
                nc.X = colCount_ - 1;
                --nc.Y;
                if (nc.Y < fixedRows_) nc.Y = rowCount_ - 1;
              }
            } else {
              ++nc.X;
              if (nc.X >= colCount_) {
                nc.X = fixedCols_;
                ++nc.Y;
                if (nc.Y >= rowCount_) nc.Y = fixedRows_;
              }
            }
            if (TabStops(nc.X) || nc.X == FCurrent.X) break;
          }
        }
        break;
      case VK_F2:
        setEditorMode(true);
        break;
      case VK_ESCAPE:
        // Esc takes back what was typed into the editor.
        if (editorMode_ && inplaceEdit_ && inplaceEdit_->isVisible()) {
          inplaceEdit_->SetText(editOriginal_);
          inplaceEdit_->SelectAll();
          if (!options_.Contains(goAlwaysShowEditor)) HideEditor();
        }
        break;
      default:
        break;
    }
  }
  TGridCoord maxTL = CalcMaxTopLeft({colCount_ - 1, rowCount_ - 1}, info);
  ntl.X = std::clamp(ntl.X, fixedCols_, std::max(fixedCols_, maxTL.X));
  ntl.Y = std::clamp(ntl.Y, fixedRows_, std::max(fixedRows_, maxTL.Y));
  if (ntl.X != LeftCol() || ntl.Y != TopRow()) MoveTopLeft(ntl.X, ntl.Y);
  nc.X = std::clamp(nc.X, fixedCols_, colCount_ - 1);
  nc.Y = std::clamp(nc.Y, fixedRows_, rowCount_ - 1);
  if (nc.X != Col() || nc.Y != Row()) FocusCell(nc.X, nc.Y, !Shift.Contains(ssShift));
}

void TCustomGrid::KeyUp(Word& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TCustomGrid::KeyPress(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
  if (!options_.Contains(goAlwaysShowEditor) && Key == '\r') {
    if (editorMode_)
      HideEditor();
    else
      ShowEditor();
    Key = 0;
  }
}

// ====================================================================================
// Mouse
// ====================================================================================

void TCustomGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                  int& SizingOfs, TGridDrawInfo& FixedInfo) {
  State = gsNormal;
  Index = -1;
  if (!options_.Contains(goColSizing) && !options_.Contains(goRowSizing)) return;
  auto axisState = [&](const TGridAxisDrawInfo& a, int pos, TGridState newState) {
    int line = a.FixedBoundary;
    int range = a.EffectiveLineWidth;
    int back = 0;
    if (range < 7) {
      range = 7;
      back = (range - a.EffectiveLineWidth) >> 1;
    }
    for (int i = a.FirstGridCell; i < a.GridCellCount; ++i) {
      line += a.Extent(i);
      if (line > a.GridBoundary) break;
      if (pos >= line - back && pos <= line - back + range) {
        State = newState;
        SizingPos = line;
        SizingOfs = line - pos;
        Index = i;
        return;
      }
      line += a.EffectiveLineWidth;
    }
    if (a.GridBoundary == a.GridExtent && pos >= a.GridExtent - back && pos <= a.GridExtent) {
      State = newState;
      SizingPos = a.GridExtent;
      SizingOfs = a.GridExtent - pos;
      Index = a.LastFullVisibleCell + 1;
    }
  };
  if (X > FixedInfo.Horz.FixedBoundary && options_.Contains(goColSizing)) {
    if (Y >= FixedInfo.Vert.FixedBoundary) return;
    axisState(FixedInfo.Horz, X, gsColSizing);
  } else if (Y > FixedInfo.Vert.FixedBoundary && options_.Contains(goRowSizing)) {
    if (X >= FixedInfo.Horz.FixedBoundary) return;
    axisState(FixedInfo.Vert, Y, gsRowSizing);
  }
}

void TCustomGrid::DrawSizingLine(const TGridDrawInfo& DrawInfo) {
  TCanvasStateSaver keep(&canvas_);
  canvas_.Pen()->setStyle(psDot);
  canvas_.Pen()->setMode(pmXor);
  canvas_.Pen()->setWidth(1);
  canvas_.Pen()->setColor(clWhite);
  if (FGridState == gsRowSizing) {
    canvas_.MoveTo(0, FSizingPos);
    canvas_.LineTo(DrawInfo.Horz.GridBoundary, FSizingPos);
  } else {
    canvas_.MoveTo(FSizingPos, 0);
    canvas_.LineTo(FSizingPos, DrawInfo.Vert.GridBoundary);
  }
  TPenMode m = pmCopy;
  canvas_.Pen()->setMode(m);
}

void TCustomGrid::DrawMove() {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  TRect r = FGridState == gsRowMoving ? BoxRect(0, FMovePos, colCount_ - 1, FMovePos)
                                      : BoxRect(FMovePos, 0, FMovePos, rowCount_ - 1);
  if (IsRectEmpty(r)) return;
  TRect line = FGridState == gsRowMoving
                   ? TRect{r.Left, (FMovePos > FMoveIndex ? r.Bottom : r.Top) - 1, r.Right,
                           (FMovePos > FMoveIndex ? r.Bottom : r.Top) + 1}
                   : TRect{(FMovePos > FMoveIndex ? r.Right : r.Left) - 1, r.Top,
                           (FMovePos > FMoveIndex ? r.Right : r.Left) + 1, r.Bottom};
  canvas_.InvertRect(line);
}

bool TCustomGrid::BeginColumnDrag(int&, int&, TPoint) {
  return true;
}
bool TCustomGrid::CheckColumnDrag(int&, int&, TPoint) {
  return true;
}
bool TCustomGrid::EndColumnDrag(int&, int&, TPoint) {
  return true;
}
bool TCustomGrid::BeginRowDrag(int&, int&, TPoint) {
  return true;
}
bool TCustomGrid::CheckRowDrag(int&, int&, TPoint) {
  return true;
}
bool TCustomGrid::EndRowDrag(int&, int&, TPoint) {
  return true;
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (focusPolicy() != Qt::NoFocus && isEnabled()) {
    if (!IsActiveControl()) setFocus(Qt::MouseFocusReason);
  }
  if (Button == mbLeft && Shift.Contains(ssDouble)) {
    DblClick();
  } else if (Button == mbLeft) {
    TGridDrawInfo info;
    CalcDrawInfo(info);
    CalcSizingState(X, Y, FGridState, FSizingIndex, FSizingPos, FSizingOfs, info);
    if (FGridState != gsNormal) {
      DrawSizingLine(info);
    } else {
      TGridCoord hit = MouseCoord(X, Y);
      if (hit.X >= fixedCols_ && hit.Y >= fixedRows_) {
        if (options_.Contains(goEditing)) {
          if (hit.X == FCurrent.X && hit.Y == FCurrent.Y) {
            ShowEditor();
          } else {
            MoveCurrent(hit.X, hit.Y, true, true);
            UpdateEdit();
          }
          Click();
        } else {
          FGridState = gsSelecting;
          scrollTimer_.start();
          if (Shift.Contains(ssShift))
            MoveAnchor(hit);
          else
            MoveCurrent(hit.X, hit.Y, true, true);
        }
      } else if (options_.Contains(goRowMoving) && hit.X >= 0 && hit.X < fixedCols_ &&
                 hit.Y >= fixedRows_) {
        FMoveIndex = hit.Y;
        FMovePos = FMoveIndex;
        if (BeginRowDrag(FMoveIndex, FMovePos, {X, Y})) {
          FGridState = gsRowMoving;
          moveDrawn_ = false;
        }
      } else if (options_.Contains(goColMoving) && hit.Y >= 0 && hit.Y < fixedRows_ &&
                 hit.X >= fixedCols_) {
        FMoveIndex = hit.X;
        FMovePos = FMoveIndex;
        if (BeginColumnDrag(FMoveIndex, FMovePos, {X, Y})) {
          FGridState = gsColMoving;
          moveDrawn_ = false;
        }
      }
    }
  }
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  switch (FGridState) {
    case gsSelecting: {
      TGridCoord hit = MouseCoord(X, Y);
      if (hit.X >= fixedCols_ && hit.Y >= fixedRows_ &&
          hit.X <= info.Horz.LastFullVisibleCell + 1 &&
          hit.Y <= info.Vert.LastFullVisibleCell + 1 &&
          (hit.X != FAnchor.X || hit.Y != FAnchor.Y)) {
        MoveAnchor(hit);
      }
      break;
    }
    case gsColSizing:
    case gsRowSizing:
      DrawSizingLine(info);
      FSizingPos = (FGridState == gsRowSizing ? Y : X) + FSizingOfs;
      DrawSizingLine(info);
      break;
    case gsColMoving:
    case gsRowMoving: {
      TGridCoord hit = MouseCoord(X, Y);
      int pos = FGridState == gsRowMoving ? hit.Y : hit.X;
      const int lo = FGridState == gsRowMoving ? fixedRows_ : fixedCols_;
      if (pos >= lo && pos != FMovePos) {
        int origin = FMoveIndex;
        bool ok = FGridState == gsRowMoving ? CheckRowDrag(origin, pos, {X, Y})
                                            : CheckColumnDrag(origin, pos, {X, Y});
        if (ok) {
          if (moveDrawn_) DrawMove();
          FMovePos = pos;
          DrawMove();
          moveDrawn_ = true;
        }
      }
      break;
    }
    default: {
      TGridState state;
      int index, pos, ofs;
      CalcSizingState(X, Y, state, index, pos, ofs, info);
      if (state == gsColSizing)
        viewport()->setCursor(Qt::SplitHCursor);
      else if (state == gsRowSizing)
        viewport()->setCursor(Qt::SplitVCursor);
      else
        viewport()->unsetCursor();
      break;
    }
  }
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGridDrawInfo info;
  CalcDrawInfo(info);
  switch (FGridState) {
    case gsSelecting:
      MouseMove(Shift, X, Y);
      scrollTimer_.stop();
      UpdateEdit();
      Click();
      break;
    case gsColSizing:
    case gsRowSizing: {
      DrawSizingLine(info);
      const bool cols = FGridState == gsColSizing;
      const TGridAxisDrawInfo& a = cols ? info.Horz : info.Vert;
      int start = a.FixedBoundary;
      for (int i = a.FirstGridCell; i < FSizingIndex; ++i)
        start += a.Extent(i) + a.EffectiveLineWidth;
      const int newSize = FSizingPos - start;
      if (newSize > 1 && FSizingIndex < (cols ? colCount_ : rowCount_)) {
        if (cols)
          setColWidths(FSizingIndex, newSize);
        else
          setRowHeights(FSizingIndex, newSize);
      }
      break;
    }
    case gsColMoving:
    case gsRowMoving: {
      if (moveDrawn_) DrawMove();
      moveDrawn_ = false;
      const bool rows = FGridState == gsRowMoving;
      FGridState = gsNormal;
      bool ok = rows ? EndRowDrag(FMoveIndex, FMovePos, {X, Y})
                     : EndColumnDrag(FMoveIndex, FMovePos, {X, Y});
      if (ok && FMoveIndex != FMovePos) {
        if (rows)
          MoveRow(FMoveIndex, FMovePos);
        else
          MoveColumn(FMoveIndex, FMovePos);
      }
      break;
    }
    default:
      UpdateEdit();
      break;
  }
  FGridState = gsNormal;
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TCustomGrid::Click() {
  Fire(OnClick, this);
}

void TCustomGrid::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

bool TCustomGrid::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  wheelAccumulator_ += WheelDelta;
  bool handled = false;
  while (wheelAccumulator_ >= 120 || wheelAccumulator_ <= -120) {
    if (wheelAccumulator_ < 0) {
      wheelAccumulator_ += 120;
      handled = DoMouseWheelDown(Shift, MousePos) || handled;
    } else {
      wheelAccumulator_ -= 120;
      handled = DoMouseWheelUp(Shift, MousePos) || handled;
    }
  }
  return handled;
}

bool TCustomGrid::DoMouseWheelDown(TShiftState, TPoint) {
  if (Row() < rowCount_ - 1) setRow(Row() + 1);
  return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState, TPoint) {
  if (Row() > fixedRows_) setRow(Row() - 1);
  return true;
}

void TCustomGrid::DoEnter() {
  Fire(OnEnter, this);
}

void TCustomGrid::DoExit() {
  if (OnExit) OnExit(this);
  if (!options_.Contains(goAlwaysShowEditor)) HideEditor();
}

// ====================================================================================
// Qt events
// ====================================================================================

void TCustomGrid::mouseMessage(UINT msg, QMouseEvent* e) {
  messageShift_ = ShiftStateOf(e->modifiers(), e->buttons());
  const QPoint p = e->position().toPoint();
  TMessage m{msg, static_cast<WPARAM>(mkFlags(e->modifiers(), e->buttons())),
             MakeMousePos(p.x(), p.y()), 0};
  safeWndProc(m);
}

bool TCustomGrid::viewportEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::Paint:
      paintViewport(static_cast<QPaintEvent*>(e)->region());
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* me = static_cast<QMouseEvent*>(e);
      const bool dbl = e->type() == QEvent::MouseButtonDblClick;
      UINT msg = 0;
      switch (me->button()) {
        case Qt::LeftButton:
          msg = dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
          break;
        case Qt::RightButton:
          msg = dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
          break;
        case Qt::MiddleButton:
          msg = dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
          break;
        default:
          return true;
      }
      mouseMessage(msg, me);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(e);
      UINT msg = me->button() == Qt::LeftButton    ? WM_LBUTTONUP
                 : me->button() == Qt::RightButton ? WM_RBUTTONUP
                                                   : WM_MBUTTONUP;
      mouseMessage(msg, me);
      return true;
    }
    case QEvent::MouseMove:
      mouseMessage(WM_MOUSEMOVE, static_cast<QMouseEvent*>(e));
      return true;
    case QEvent::Wheel: {
      auto* we = static_cast<QWheelEvent*>(e);
      messageShift_ = ShiftStateOf(we->modifiers(), we->buttons());
      const int delta = we->angleDelta().y();
      const QPoint gp = we->globalPosition().toPoint();
      TMessage m{WM_MOUSEWHEEL,
                 static_cast<WPARAM>(
                     (static_cast<std::uint32_t>(static_cast<std::uint16_t>(delta)) << 16) |
                     static_cast<std::uint32_t>(mkFlags(we->modifiers(), we->buttons()))),
                 MakeMousePos(gp.x(), gp.y()), 0};
      safeWndProc(m);
      e->accept();
      return true;
    }
    default:
      return QAbstractScrollArea::viewportEvent(e);
  }
}

void TCustomGrid::keyPressEvent(QKeyEvent* e) {
  messageShift_ = ShiftStateOf(e->modifiers());
  const Word vk = VirtualKeyOf(e);
  if (vk != 0) {
    TMessage m{WM_KEYDOWN, vk, KeyDataOf(e), 0};
    safeWndProc(m);
  }
  const char ch = CharOf(e);
  if (ch != 0) {
    // The editor may have opened on the key; the character then belongs to it.
    if (inplaceEdit_ && inplaceEdit_->isVisible() && inplaceEdit_->hasFocus()) {
      auto f = [&] { inplaceEdit_->TypeChar(ch); };
      if (Application)
        Application->Invoke(this, f);
      else
        f();
    } else {
      TMessage m{WM_CHAR, static_cast<unsigned char>(ch), KeyDataOf(e), 0};
      safeWndProc(m);
    }
  }
  e->accept();
}

void TCustomGrid::keyReleaseEvent(QKeyEvent* e) {
  messageShift_ = ShiftStateOf(e->modifiers());
  const Word vk = VirtualKeyOf(e);
  if (vk != 0) {
    TMessage m{WM_KEYUP, vk, KeyDataOf(e), 0};
    safeWndProc(m);
  }
  e->accept();
}

void TCustomGrid::focusInEvent(QFocusEvent* e) {
  if (e->reason() == Qt::ActiveWindowFocusReason && hasFocusWithin_) return;
  if (!hasFocusWithin_) {
    hasFocusWithin_ = true;
    auto enter = [this] { DoEnter(); };
    if (Application)
      Application->Invoke(this, enter);
    else
      enter();
  }
  if (QApplication::focusWidget() == this) {
    TMessage m{WM_SETFOCUS, 0, 0, 0};
    safeWndProc(m);
  }
}

void TCustomGrid::focusOutEvent(QFocusEvent* e) {
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
  QWidget* now = QApplication::focusWidget();
  const bool inside = now && (now == this || isAncestorOf(now));
  if (QApplication::focusWidget() != this) {
    TMessage m{WM_KILLFOCUS, 0, 0, 0};
    safeWndProc(m);
  }
  if (!inside && hasFocusWithin_) {
    hasFocusWithin_ = false;
    auto exit = [this] { DoExit(); };
    if (Application)
      Application->Invoke(this, exit);
    else
      exit();
  }
}

bool TCustomGrid::focusNextPrevChild(bool next) {
  if (options_.Contains(goTabs)) return false;
  return QAbstractScrollArea::focusNextPrevChild(next);
}

void TCustomGrid::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  TMessage m{WM_SIZE, 0, 0, 0};
  safeWndProc(m);
}

bool TCustomGrid::event(QEvent* e) {
  if (e->type() == QEvent::Show) {
    allInvalid_ = true;
    geometryChanged();
    UpdateScrollRange();
  }
  return QAbstractScrollArea::event(e);
}

// ====================================================================================
// TCustomDrawGrid
// ====================================================================================

void TCustomDrawGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) {
  if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

bool TCustomDrawGrid::SelectCell(int ACol, int ARow) {
  bool can = true;
  if (OnSelectCell) OnSelectCell(this, ACol, ARow, can);
  return can;
}

void TCustomDrawGrid::TopLeftChanged() {
  TCustomGrid::TopLeftChanged();
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TCustomDrawGrid::ColumnMoved(int FromIndex, int ToIndex) {
  if (OnColumnMoved) OnColumnMoved(this, FromIndex, ToIndex);
}

void TCustomDrawGrid::RowMoved(int FromIndex, int ToIndex) {
  if (OnRowMoved) OnRowMoved(this, FromIndex, ToIndex);
}

std::string TCustomDrawGrid::GetEditMask(int ACol, int ARow) {
  std::string r;
  if (OnGetEditMask) OnGetEditMask(this, ACol, ARow, r);
  return r;
}

std::string TCustomDrawGrid::GetEditText(int ACol, int ARow) {
  std::string r;
  if (OnGetEditText) OnGetEditText(this, ACol, ARow, r);
  return r;
}

void TCustomDrawGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
  if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
}

// ====================================================================================
// TStringGrid
// ====================================================================================

namespace {
const std::string kEmpty;
}

TStringGrid::TStringGrid(QWidget* parent) : TCustomDrawGrid(parent) {
  dataCols_ = ColCount();
  rows_.resize(static_cast<size_t>(RowCount()));
}

void TStringGrid::check(int c, int r) const {
  if (c < 0 || r < 0) invalidOp(kIndexOutOfRange);
}

const std::string& TStringGrid::Cells(int ACol, int ARow) const {
  if (ACol < 0 || ARow < 0 || static_cast<size_t>(ARow) >= rows_.size()) return kEmpty;
  const auto& cells = rows_[static_cast<size_t>(ARow)].Cells;
  return static_cast<size_t>(ACol) < cells.size() ? cells[static_cast<size_t>(ACol)] : kEmpty;
}

TObject* TStringGrid::Objects(int ACol, int ARow) const {
  if (ACol < 0 || ARow < 0 || static_cast<size_t>(ARow) >= rows_.size()) return nullptr;
  const auto& objs = rows_[static_cast<size_t>(ARow)].Objects;
  return static_cast<size_t>(ACol) < objs.size() ? objs[static_cast<size_t>(ACol)] : nullptr;
}

const TGridRowData* TStringGrid::RowData(int ARow) const {
  if (ARow < 0 || static_cast<size_t>(ARow) >= rows_.size()) return nullptr;
  return &rows_[static_cast<size_t>(ARow)];
}

void TStringGrid::SizeChanged(int, int) {
  // The texts of cells beyond the counts are kept, so that a grid that grows again shows them.
  grow(std::max(dataCols_, ColCount()), std::max(static_cast<int>(rows_.size()), RowCount()));
}

void TStringGrid::grow(int cols, int rows) {
  dataCols_ = cols;
  const auto n = static_cast<size_t>(rows);
  if (n <= rows_.size()) return;
  // Room to spare, so that rows inserted later move the rows below in place.
  if (n > rows_.capacity()) rows_.reserve(n + n / 8 + 16);
  rows_.resize(n);
}

TGridRowData& TStringGrid::rowFor(int c, int r) {
  if (c >= dataCols_ || static_cast<size_t>(r) >= rows_.size())
    grow(std::max(dataCols_, c + 1), std::max(static_cast<int>(rows_.size()), r + 1));
  TGridRowData& row = rows_[static_cast<size_t>(r)];
  if (row.Cells.size() <= static_cast<size_t>(c)) row.Cells.resize(static_cast<size_t>(dataCols_));
  return row;
}

void TStringGrid::RowsDeleted(const std::vector<int>& SortedRows) {
  if (taken_) taken_->reserve(SortedRows.size());
  size_t w = static_cast<size_t>(SortedRows.empty() ? 0 : SortedRows.front());
  size_t k = 0;
  for (size_t r = w; r < rows_.size(); ++r) {
    if (k < SortedRows.size() && static_cast<size_t>(SortedRows[k]) == r) {
      ++k;
      if (taken_) taken_->push_back(std::move(rows_[r]));
      continue;
    }
    if (w != r) rows_[w] = std::move(rows_[r]);
    ++w;
  }
  // Listed rows past the stored data had no cells.
  if (taken_)
    for (; k < SortedRows.size(); ++k) taken_->emplace_back();
  rows_.resize(std::max(w, static_cast<size_t>(RowCount())));
}

void TStringGrid::RowsInserted(const std::vector<int>& SortedFinalRows) {
  // Rows kept past the count (from a grid that shrank) stay below the inserted ones.
  const size_t before = static_cast<size_t>(RowCount()) - SortedFinalRows.size();
  std::vector<TGridRowData> beyond;
  if (rows_.size() < before) rows_.resize(before);
  if (rows_.size() > before) {
    beyond.assign(std::make_move_iterator(rows_.begin() + static_cast<std::ptrdiff_t>(before)),
                  std::make_move_iterator(rows_.end()));
    rows_.resize(before);
  }
  mergeInto(rows_, SortedFinalRows, [&](size_t k) {
    return incoming_ && k < incoming_->size() ? std::move((*incoming_)[k]) : TGridRowData{};
  });
  for (TGridRowData& r : beyond) rows_.push_back(std::move(r));
}

void TStringGrid::ExtractRows(const std::vector<int>& SortedRows, std::vector<TGridRowData>& Taken,
                              std::vector<int>& Heights) {
  taken_ = &Taken;
  struct Reset {
    std::vector<TGridRowData>*& p;
    ~Reset() { p = nullptr; }
  } reset{taken_};
  DeleteRows(SortedRows, &Heights);
}

void TStringGrid::InsertRowData(const std::vector<int>& SortedFinalRows,
                                std::vector<TGridRowData>&& Rows, const std::vector<int>& Heights) {
  incoming_ = &Rows;
  struct Reset {
    std::vector<TGridRowData>*& p;
    ~Reset() { p = nullptr; }
  } reset{incoming_};
  InsertRowsAt(SortedFinalRows, Heights);
}

void TStringGrid::cellChanged(int c, int r) {
  if (editUpdate_ > 0) return;
  InvalidateCell(c, r);
  if (c == Col() && r == Row() && EditorMode()) InvalidateEditor();
}

void TStringGrid::setCells(int ACol, int ARow, const std::string& Value) {
  check(ACol, ARow);
  rowFor(ACol, ARow).Cells[static_cast<size_t>(ACol)] = Value;
  cellChanged(ACol, ARow);
}

void TStringGrid::setObjects(int ACol, int ARow, TObject* Value) {
  check(ACol, ARow);
  if (!Value && Objects(ACol, ARow) == nullptr) return;
  TGridRowData& row = rowFor(ACol, ARow);
  if (row.Objects.size() <= static_cast<size_t>(ACol))
    row.Objects.resize(static_cast<size_t>(dataCols_), nullptr);
  row.Objects[static_cast<size_t>(ACol)] = Value;
}

void TStringGrid::setRows(int Index, const TStrings& Value) {
  ++editUpdate_;
  for (int c = 0; c < ColCount(); ++c) {
    setCells(c, Index, c < Value.Count() ? Value.Get(c) : std::string());
    setObjects(c, Index, c < Value.Count() ? Value.GetObject(c) : nullptr);
  }
  --editUpdate_;
  InvalidateRow(Index);
}

void TStringGrid::setCols(int Index, const TStrings& Value) {
  ++editUpdate_;
  for (int r = 0; r < RowCount(); ++r) {
    setCells(Index, r, r < Value.Count() ? Value.Get(r) : std::string());
    setObjects(Index, r, r < Value.Count() ? Value.GetObject(r) : nullptr);
  }
  --editUpdate_;
  InvalidateCol(Index);
}

void TStringGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) {
  if (DefaultDrawing()) Canvas()->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, Cells(ACol, ARow));
  TCustomDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

std::string TStringGrid::GetEditText(int ACol, int ARow) {
  std::string r = Cells(ACol, ARow);
  if (OnGetEditText) OnGetEditText(this, ACol, ARow, r);
  return r;
}

void TStringGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
  ++editUpdate_;
  struct Restore {
    int& n;
    ~Restore() { --n; }
  } restore{editUpdate_};
  if (Value != Cells(ACol, ARow)) {
    setCells(ACol, ARow, Value);
    InvalidateCell(ACol, ARow);
  }
  TCustomDrawGrid::SetEditText(ACol, ARow, Value);
}

void TStringGrid::ColumnMoved(int FromIndex, int ToIndex) {
  const size_t lo = static_cast<size_t>(std::min(FromIndex, ToIndex));
  const size_t n = static_cast<size_t>(std::max(FromIndex, ToIndex)) + 1;
  auto rot = [&](auto& v, auto fill) {
    if (v.size() <= lo) return;
    if (v.size() < n) v.resize(std::max(n, static_cast<size_t>(dataCols_)), fill);
    auto b = v.begin();
    if (FromIndex < ToIndex)
      std::rotate(b + FromIndex, b + FromIndex + 1, b + ToIndex + 1);
    else
      std::rotate(b + ToIndex, b + FromIndex, b + FromIndex + 1);
  };
  if (n <= static_cast<size_t>(dataCols_)) {
    for (TGridRowData& row : rows_) {
      rot(row.Cells, std::string());
      rot(row.Objects, static_cast<TObject*>(nullptr));
    }
  }
  TCustomDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TStringGrid::RowMoved(int FromIndex, int ToIndex) {
  if (static_cast<size_t>(std::max(FromIndex, ToIndex)) < rows_.size()) {
    auto b = rows_.begin();
    if (FromIndex < ToIndex)
      std::rotate(b + FromIndex, b + FromIndex + 1, b + ToIndex + 1);
    else
      std::rotate(b + ToIndex, b + FromIndex, b + FromIndex + 1);
  }
  TCustomDrawGrid::RowMoved(FromIndex, ToIndex);
}

// ---- TStringGridStrings ----

int TStringGridStrings::Count() const {
  return isRow_ ? grid_->ColCount() : grid_->RowCount();
}

std::string TStringGridStrings::Get(int i) const {
  return isRow_ ? grid_->Cells(i, index_) : grid_->Cells(index_, i);
}

void TStringGridStrings::Put(int i, const std::string& s) {
  if (isRow_)
    grid_->setCells(i, index_, s);
  else
    grid_->setCells(index_, i, s);
}

void TStringGridStrings::Insert(int, const std::string&) {
  invalidOp(kIndexOutOfRange);
}
void TStringGridStrings::Delete(int) {
  invalidOp(kIndexOutOfRange);
}

void TStringGridStrings::Clear() {
  for (int i = 0; i < Count(); ++i) {
    Put(i, "");
    PutObject(i, nullptr);
  }
}

TObject* TStringGridStrings::GetObject(int i) const {
  return isRow_ ? grid_->Objects(i, index_) : grid_->Objects(index_, i);
}

void TStringGridStrings::PutObject(int i, TObject* o) {
  if (isRow_)
    grid_->setObjects(i, index_, o);
  else
    grid_->setObjects(index_, i, o);
}
