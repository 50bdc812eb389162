// The grid: construction, sizes and options, rows and columns moved, deleted and inserted, string
// storage.
#include "platform/grids.h"

#include <QApplication>
#include <QKeySequence>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

#include "platform/application.h"
#include "platform/codepage.h"
#include "platform/datatext.h"
#include "platform/grids_impl.h"

using namespace grids_impl;

// ====================================================================================
// TCustomGrid: construction and properties
// ====================================================================================

TCustomGrid::TCustomGrid(QWidget* parent) : TControlT<QAbstractScrollArea>(parent) {
  // Fixed-line, grid-line and range-select options are on by default; goRowSelect is off, so
  // initializeCurrent below leaves the anchor on the current cell instead of stretching it across
  // the row.
  options_ = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  // Every column starts at the default width and every row at the default height; every column
  // starts as a tab stop.
  colWidths_.assign(static_cast<size_t>(colCount_), defaultColWidth_);
  rowHeights_.assign(static_cast<size_t>(rowCount_), defaultRowHeight_);
  tabStops_.assign(static_cast<size_t>(colCount_), true);
  // Needs the count and size vectors already filled, because it calls geometryChanged, which drops
  // the cached sums built from them.
  initializeCurrent();
  setFocusPolicy(Qt::StrongFocus);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setMouseTracking(true);
  // Together with WA_NoSystemBackground below, Qt does not clear the viewport before a paint, so
  // each paint has to cover the whole visible area itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // A grid's cells go to a data file or a register: what comes into them is checked.
  CheckDataInput();
  viewport()->setAttribute(Qt::WA_NoSystemBackground);
  // Focus given to the viewport passes to the grid, so keys reach the grid's own handlers.
  viewport()->setFocusProxy(this);
  // All drawing through canvas_ lands in backing_; each change the canvas reports runs
  // canvasChanged.
  canvas_.SetDevice(&backing_);
  canvas_.OnChange = [this](TObject*) { canvasChanged(); };
  font_.OnChange = [this](TObject*) { InvalidateGrid(); };
  // A scroll-bar action passes its slider action code, and releasing the thumb passes -1, so
  // scrollAction can tell a finished drag from a step or page move.
  connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
          [this](int a) { scrollAction(true, a); });
  connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
          [this](int a) { scrollAction(false, a); });
  connect(verticalScrollBar(), &QAbstractSlider::sliderReleased, this,
          [this] { scrollAction(true, -1); });
  connect(horizontalScrollBar(), &QAbstractSlider::sliderReleased, this,
          [this] { scrollAction(false, -1); });
  // While the timer runs, timerTick is called every 60 ms.
  scrollTimer_.setInterval(60);
  connect(&scrollTimer_, &QTimer::timeout, this, [this] { timerTick(); });
  // Messages that Application routes to this grid's handle become a TMessage with a zero result
  // and go through safeWndProc; registeredTarget_ records this so the destructor removes only a
  // target that was added.
  if (Application) {
    Application->AddMessageTarget(Handle(), [this](TMsg& m) {
      TMessage msg{m.message, m.wParam, m.lParam, 0};
      safeWndProc(msg);
    });
    registeredTarget_ = true;
  }
}

TCustomGrid::~TCustomGrid() {
  // OnChange is cleared before the canvas is released, so the release cannot call canvasChanged on
  // a grid that is being destroyed.
  canvas_.OnChange = nullptr;
  canvas_.Release();
  if (registeredTarget_ && Application) Application->RemoveMessageTarget(Handle());
}

// Puts the scroll origin, the current cell and the anchor on the first non-fixed cell; with 1
// fixed column and 1 fixed row that cell is (1,1). With goRowSelect the anchor moves to the last
// column, so the selection covers the whole row.
void TCustomGrid::initializeCurrent() {
  topLeft_ = {fixedCols_, fixedRows_};
  FCurrent = topLeft_;
  FAnchor = FCurrent;
  if (options_.Contains(goRowSelect)) FAnchor.X = colCount_ - 1;
  geometryChanged();
}

// Marks the draw info as stale and drops the prefix sums; extentSum rebuilds the sums on its next
// call. Any change to widths, heights or counts has to come through here, or extents are read from
// old sums.
void TCustomGrid::geometryChanged() {
  drawCacheValid_ = false;
  rowSums_.clear();
  colSums_.clear();
}

// The client area is the viewport, so the frame and scroll bars are not counted.
int TCustomGrid::ClientWidth() const {
  return viewport()->width();
}
int TCustomGrid::ClientHeight() const {
  return viewport()->height();
}

// A count below 1 becomes 1. When the new count would leave no non-fixed column, the fixed columns
// drop to v-1 first: 5 columns with 2 fixed, set to 2, gives 1 fixed column, then 2 columns.
void TCustomGrid::setColCount(int v) {
  if (v == colCount_) return;
  if (v < 1) v = 1;
  if (v <= fixedCols_) setFixedCols(v - 1);
  changeSize(v, rowCount_);
  // With row selection the anchor follows the new last column, so the selected row still reaches
  // the right edge.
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

// Raises for a negative count or for one that leaves no non-fixed column; any accepted change
// moves the current cell and the scroll origin back to the first data cell.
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
  // Growth reserves about an eighth more plus 16 entries, so counts raised one by one do not
  // reallocate each time: 101 entries with capacity 100 reserves 101+12+16=129. New entries take
  // the default, and the custom count is rebuilt by scanning every entry.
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
  // An editor whose cell no longer exists is invalidated.
  if (FInplaceCol >= colCount_ || FInplaceRow >= rowCount_) InvalidateEditor();
}

// An index outside the columns reads as the default width and does not raise.
int TCustomGrid::ColWidths(int i) const {
  if (i < 0 || i >= colCount_) return defaultColWidth_;
  return colWidths_[static_cast<size_t>(i)];
}

// The custom counter stays equal to the number of widths that differ from the default: with
// default 64, changing 64 to 80 adds one, and changing 80 back to 64 removes one. extentSum
// multiplies instead of summing only when the counter is zero, so a wrong counter gives wrong
// extents.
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

// Every column is reset to w, so custom widths are lost, and this happens even when w equals the
// current default.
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

// A negative width is stored as 0; widths and heights change together, so both hooks run.
void TCustomGrid::setGridLineWidth(int w) {
  if (w == gridLineWidth_) return;
  gridLineWidth_ = std::max(0, w);
  geometryChanged();
  ColWidthsChanged();
  RowHeightsChanged();
  InvalidateGrid();
}

// An index outside the columns counts as a tab stop.
bool TCustomGrid::TabStops(int i) const {
  if (i < 0 || i >= colCount_) return true;
  return tabStops_[static_cast<size_t>(i)];
}

void TCustomGrid::setTabStops(int i, bool v) {
  if (i < 0 || i >= colCount_) invalidOp(kIndexOutOfRange);
  tabStops_[static_cast<size_t>(i)] = v;
}

// Computes the full draw info only to read the boundary, so each call does a full layout pass.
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

// Row selection and an always-shown editor exclude each other; the editor is shown or hidden to
// match the option only when editing is not already active.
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
  // Moving to the current cell again lets the anchor stretch across the row under the new option.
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
  // A sunken panel frame is 2 pixels wide; with no border the frame width is 0.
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

// Current cell and anchor can be in any order; normalized returns them as one rectangle with the
// smaller indexes at top-left.
TGridRect TCustomGrid::Selection() const {
  return normalized(FCurrent, FAnchor);
}

// The anchor takes the top-left corner and the current cell the bottom-right; SelectionMoved
// receives the previous rectangle.
void TCustomGrid::setSelection(const TGridRect& r) {
  TGridRect old = Selection();
  FAnchor = {r.Left, r.Top};
  FCurrent = {r.Right, r.Bottom};
  SelectionMoved(old);
}

// The max keeps the range valid when there are no scrollable rows: with 1 fixed row and 10 rows,
// 50 becomes 9 and 0 becomes 1.
void TCustomGrid::setTopRow(int r) {
  r = std::clamp(r, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
  if (r != topLeft_.Y) MoveTopLeft(topLeft_.X, r);
}

void TCustomGrid::setLeftCol(int c) {
  c = std::clamp(c, fixedCols_, std::max(fixedCols_, colCount_ - 1));
  if (c != topLeft_.X) MoveTopLeft(c, topLeft_.Y);
}

// Counts columns from LeftCol up to the last fully visible one: LeftCol 3 and last full column 7
// give 5.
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
    // After the editor is shown its text is left unselected.
    if (inplaceEdit_) inplaceEdit_->Deselect();
  }
}

// ====================================================================================
// Structure
// ====================================================================================

void TCustomGrid::MoveColumn(int FromIndex, int ToIndex) {
  // The column's width and tab stop move along with it, and the current, anchor and editor columns
  // are shifted so they stay on the same columns.
  if (FromIndex == ToIndex) return;
  if (FromIndex < 0 || ToIndex < 0 || FromIndex >= colCount_ || ToIndex >= colCount_)
    invalidOp(kIndexOutOfRange);
  moveItem(colWidths_, FromIndex, ToIndex);
  {
    // The tab stops are moved in a std::vector<bool> copy, which is then assigned back.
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

// The column is moved to the end and then dropped by the count change. In a TStringGrid its texts
// rotate to the end with it and stay stored past the count, because SizeChanged never shrinks the
// stored data.
void TCustomGrid::DeleteColumn(int ACol) {
  MoveColumn(ACol, colCount_ - 1);
  setColCount(colCount_ - 1);
}

void TCustomGrid::DeleteRow(int ARow) {
  DeleteRows(ARow, 1);
}

// The count is cut to the rows that exist: with 10 rows, ARow 8 and ACount 5, rows 8 and 9 are
// deleted.
void TCustomGrid::DeleteRows(int ARow, int ACount) {
  if (ARow < 0 || ARow >= rowCount_) invalidOp(kIndexOutOfRange);
  ACount = std::min(ACount, rowCount_ - ARow);
  if (ACount <= 0) return;
  std::vector<int> rows(static_cast<size_t>(ACount));
  for (int i = 0; i < ACount; ++i) rows[static_cast<size_t>(i)] = ARow + i;
  DeleteRows(rows);
}

// SortedRows has to be ascending; only its first and last entries are checked. TakenHeights, when
// given, gets the height of each deleted row in list order. Compaction: heights [a,b,c,d,e] with
// rows {1,3} deleted become [a,c,e].
void TCustomGrid::DeleteRows(const std::vector<int>& SortedRows, std::vector<int>* TakenHeights) {
  if (SortedRows.empty()) return;
  if (SortedRows.front() < 0 || SortedRows.back() >= rowCount_) invalidOp(kIndexOutOfRange);
  const int oldRows = rowCount_;
  size_t w = static_cast<size_t>(SortedRows.front());
  size_t k = 0;
  if (TakenHeights) TakenHeights->reserve(TakenHeights->size() + SortedRows.size());
  if (customRowHeights_ == 0) {
    // Every row has the default height: nothing to move.
    if (TakenHeights)
      TakenHeights->insert(TakenHeights->end(), SortedRows.size(), defaultRowHeight_);
    // When all heights are the default, the only change is the size, which shrinks by the number
    // of listed rows.
    w = rowHeights_.size() - SortedRows.size();
  } else {
    for (size_t r = w; r < rowHeights_.size(); ++r) {
      if (k < SortedRows.size() && static_cast<size_t>(SortedRows[k]) == r) {
        ++k;
        if (TakenHeights) TakenHeights->push_back(rowHeights_[r]);
        continue;
      }
      rowHeights_[w++] = rowHeights_[r];
    }
  }
  rowHeights_.resize(w);
  rowCount_ = static_cast<int>(w);
  // RowsDeleted runs before one row is put back, so a subclass can see RowCount() at 0.
  RowsDeleted(SortedRows);
  // A grid keeps one row.
  if (rowCount_ < 1) {
    rowHeights_.assign(1, defaultRowHeight_);
    rowCount_ = 1;
  }
  // Recounted only when custom heights existed before; with none, the deleted rows had none
  // either.
  if (customRowHeights_ != 0)
    customRowHeights_ = static_cast<int>(std::count_if(
        rowHeights_.begin(), rowHeights_.end(), [this](int h) { return h != defaultRowHeight_; }));
  // Each index moves up by the number of deleted rows below it. With rows {1,3} deleted, row 4
  // becomes 2, and row 3, which was itself deleted, also becomes 2, which is the row that followed
  // it.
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
  // Walks from the end: w is where the next item is written and src is the next old item to move.
  // Example: v=[A,B,C] with final rows {1,3} grows to 5 entries and becomes [A,x0,B,x1,C]. The
  // loop stops once all incoming items are placed, since the old items before that point are
  // already in position.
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
  // ARow may equal the row count, which appends the rows at the end.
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
  // Every listed row is checked before anything moves: a list out of order, with a row twice or
  // past the new rows would write past the rows (or leave one unfilled).
  if (SortedFinalRows.front() < 0 || SortedFinalRows.back() >= newRows ||
      std::adjacent_find(SortedFinalRows.begin(), SortedFinalRows.end(),
                         std::greater_equal<int>()) != SortedFinalRows.end())
    invalidOp(kIndexOutOfRange);
  // Heights is used only when it gives exactly one height per inserted row; otherwise every new
  // row gets the default height.
  const bool own = Heights.size() == SortedFinalRows.size();
  mergeInto(rowHeights_, SortedFinalRows,
            [&](size_t k) { return own ? Heights[k] : defaultRowHeight_; });
  // Only given heights can differ from the default, so the custom count is updated only in that
  // case.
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

// Sums sizes over [From,To) after clamping both ends to the list. With no custom sizes it
// multiplies. Otherwise it uses a prefix-sum table, which is rebuilt when its length is not
// sizes+1; geometryChanged empties the table, which forces the rebuild. For sizes [10,20,30] the
// table is [0,10,30,60], and From 1, To 3 gives 60-10=50.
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

// The base hooks do nothing; subclasses use them to keep their own data in step.
void TCustomGrid::SizeChanged(int, int) {}
void TCustomGrid::ColumnMoved(int, int) {}
void TCustomGrid::RowMoved(int, int) {}

// Scroll range and editor position both depend on the column extents.
void TCustomGrid::ColWidthsChanged() {
  UpdateScrollRange();
  UpdateEdit();
}

void TCustomGrid::RowHeightsChanged() {
  UpdateScrollRange();
  UpdateEdit();
}

// TCustomDrawGrid
// ====================================================================================

void TCustomDrawGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) {
  if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

bool TCustomDrawGrid::SelectCell(int ACol, int ARow) {
  // A cell can be selected unless the handler sets the flag to false.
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
// Returned by reference for cells that have no stored text. References into stored rows can be
// moved by a later write that widens the row.
const std::string kEmpty;
}

TStringGrid::TStringGrid(QWidget* parent) : TCustomDrawGrid(parent) {
  // dataCols_ is the width that row vectors are widened to; each row slot stays null until
  // something is written to it.
  dataCols_ = ColCount();
  rows_.resize(static_cast<size_t>(RowCount()));
}

void TStringGrid::check(int c, int r) const {
  // Only negative indexes raise; larger ones make rowFor grow the storage.
  if (c < 0 || r < 0) invalidOp(kIndexOutOfRange);
}

const std::string& TStringGrid::Cells(int ACol, int ARow) const {
  // Reading never allocates: a row past the storage, a null slot or a short cell vector all read
  // as empty.
  if (ACol < 0 || ARow < 0 || static_cast<size_t>(ARow) >= rows_.size()) return kEmpty;
  const TGridRowData* row = rows_[static_cast<size_t>(ARow)].get();
  if (!row) return kEmpty;
  const auto& cells = row->Cells;
  return static_cast<size_t>(ACol) < cells.size() ? cells[static_cast<size_t>(ACol)] : kEmpty;
}

TObject* TStringGrid::Objects(int ACol, int ARow) const {
  if (ACol < 0 || ARow < 0 || static_cast<size_t>(ARow) >= rows_.size()) return nullptr;
  const TGridRowData* row = rows_[static_cast<size_t>(ARow)].get();
  if (!row) return nullptr;
  const auto& objs = row->Objects;
  return static_cast<size_t>(ACol) < objs.size() ? objs[static_cast<size_t>(ACol)] : nullptr;
}

const TGridRowData* TStringGrid::RowData(int ARow) const {
  if (ARow < 0 || static_cast<size_t>(ARow) >= rows_.size()) return nullptr;
  return rows_[static_cast<size_t>(ARow)].get();
}

TGridRowData& TStringGrid::RowRecord(int ARow) {
  // Creates the row's storage when it does not exist yet.
  check(0, ARow);
  return rowFor(0, ARow);
}

void TStringGrid::SizeChanged(int, int) {
  // The texts of cells beyond the counts are kept, so that a grid that grows again shows them.
  grow(std::max(dataCols_, ColCount()), std::max(static_cast<int>(rows_.size()), RowCount()));
}

// The column width is always updated; existing rows are widened only when rowFor writes to them.
// Rows grow with the same spare room as changeSize: 100 rows become 100 with capacity
// 100+12+16=128.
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
  TGridRowPtr& slot = rows_[static_cast<size_t>(r)];
  if (!slot) slot = std::make_unique<TGridRowData>();
  TGridRowData& row = *slot;
  // After grow, dataCols_ is at least c+1, so widening to dataCols_ makes the index valid. Only
  // Cells is widened here; setObjects widens Objects itself.
  if (row.Cells.size() <= static_cast<size_t>(c)) row.Cells.resize(static_cast<size_t>(dataCols_));
  return row;
}

// The stored rows may be fewer than the count (rows never written) or more (rows kept after a
// shrink). RowCount() already holds the reduced count here. Trace: stored [A,B,C,D,E] with {1,3}
// deleted becomes [A,C,E], with B and D put into taken_ when it is set.
void TStringGrid::RowsDeleted(const std::vector<int>& SortedRows) {
  const size_t n = SortedRows.size();
  const size_t stored = rows_.size();
  if (taken_) taken_->reserve(n);
  size_t w = n ? std::min(static_cast<size_t>(SortedRows.front()), stored) : stored;
  size_t k = 0;
  // Each run of kept rows between two that go moves up in one piece; a row that goes and is not
  // taken is freed by a row moved over it or by the resize.
  for (; k < n && static_cast<size_t>(SortedRows[k]) < stored; ++k) {
    const size_t gone = static_cast<size_t>(SortedRows[k]);
    if (taken_) taken_->push_back(std::move(rows_[gone]));
    const size_t next =
        k + 1 < n ? std::min(static_cast<size_t>(SortedRows[k + 1]), stored) : stored;
    const auto end = std::move(rows_.begin() + static_cast<std::ptrdiff_t>(gone + 1),
                               rows_.begin() + static_cast<std::ptrdiff_t>(next),
                               rows_.begin() + static_cast<std::ptrdiff_t>(w));
    w = static_cast<size_t>(end - rows_.begin());
  }
  // Listed rows past the stored data had no cells.
  if (taken_)
    for (; k < n; ++k) taken_->emplace_back();
  // Any rows the count still covers past the stored ones come back empty.
  rows_.resize(w);
  // With every row gone the grid keeps one: a new, empty row, before the rows kept past the count
  // (which a higher count brings back after it, in their order).
  if (RowCount() == 0 && w > 0) rows_.insert(rows_.begin(), TGridRowPtr());
  rows_.resize(std::max(rows_.size(), static_cast<size_t>(RowCount())));
}

// RowCount() already includes the new rows, so before is the old count. Example: old count 5, 7
// stored and 2 inserted give before 5; the 2 extra stored rows go to beyond and are appended after
// the merge, which leaves 9 stored rows.
void TStringGrid::RowsInserted(const std::vector<int>& SortedFinalRows) {
  // Rows kept past the count (from a grid that shrank) stay below the inserted ones.
  const size_t before = static_cast<size_t>(RowCount()) - SortedFinalRows.size();
  std::vector<TGridRowPtr> beyond;
  if (rows_.size() < before) rows_.resize(before);
  if (rows_.size() > before) {
    beyond.assign(std::make_move_iterator(rows_.begin() + static_cast<std::ptrdiff_t>(before)),
                  std::make_move_iterator(rows_.end()));
    rows_.resize(before);
  }
  // Once an incoming row carries objects, holdsObjects_ is set.
  if (incoming_)
    for (const TGridRowPtr& r : *incoming_)
      holdsObjects_ = holdsObjects_ || (r && !r->Objects.empty());
  mergeInto(rows_, SortedFinalRows, [&](size_t k) {
    // Positions with no incoming row get an empty (null) slot.
    return incoming_ && k < incoming_->size() ? std::move((*incoming_)[k]) : TGridRowPtr();
  });
  for (TGridRowPtr& r : beyond) rows_.push_back(std::move(r));
}

void TStringGrid::ExtractRows(const std::vector<int>& SortedRows, std::vector<TGridRowPtr>& Taken,
                              std::vector<int>& Heights) {
  // While DeleteRows runs, taken_ makes RowsDeleted move the deleted rows into Taken instead of
  // freeing them, and Heights receives their heights. The Reset guard clears the pointer even when
  // DeleteRows throws, so later deletions free rows as usual.
  taken_ = &Taken;
  struct Reset {
    std::vector<TGridRowPtr>*& p;
    ~Reset() { p = nullptr; }
  } reset{taken_};
  DeleteRows(SortedRows, &Heights);
}

void TStringGrid::InsertRowData(const std::vector<int>& SortedFinalRows,
                                std::vector<TGridRowPtr>&& Rows, const std::vector<int>& Heights) {
  // Rows is read through incoming_ only during the insertion, and its entries are moved out; the
  // guard clears the pointer afterwards, even when InsertRowsAt throws.
  incoming_ = &Rows;
  struct Reset {
    std::vector<TGridRowPtr>*& p;
    ~Reset() { p = nullptr; }
  } reset{incoming_};
  InsertRowsAt(SortedFinalRows, Heights);
}

void TStringGrid::cellChanged(int c, int r) {
  // Inside an edit update nothing is repainted here; the caller repaints once at the end.
  if (editUpdate_ > 0) return;
  InvalidateCell(c, r);
  if (c == Col() && r == Row() && EditorMode()) InvalidateEditor();
}

void TStringGrid::setCells(int ACol, int ARow, const std::string& Value) {
  check(ACol, ARow);
  // Value may be another cell of this row, which rowFor can move when it widens the row.
  std::string v = Value;
  rowFor(ACol, ARow).Cells[static_cast<size_t>(ACol)] = std::move(v);
  cellChanged(ACol, ARow);
}

void TStringGrid::setObjects(int ACol, int ARow, TObject* Value) {
  check(ACol, ARow);
  // Clearing a cell that holds no object creates no storage.
  if (!Value && Objects(ACol, ARow) == nullptr) return;
  TGridRowData& row = rowFor(ACol, ARow);
  if (row.Objects.size() <= static_cast<size_t>(ACol))
    row.Objects.resize(static_cast<size_t>(dataCols_), nullptr);
  row.Objects[static_cast<size_t>(ACol)] = Value;
  if (Value) holdsObjects_ = true;
}

void TStringGrid::setRows(int Index, const TStrings& Value) {
  // A list shorter than the column count clears the remaining columns; the whole row is repainted
  // once at the end instead of cell by cell.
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

bool TCustomGrid::ShowsDataCell(int ACol, int ARow) const {
  // Only non-fixed cells, and only in grids for which ShowsDataText returns true.
  return ACol >= FixedCols() && ARow >= FixedRows() && ShowsDataText(this);
}

void TStringGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) {
  if (DefaultDrawing()) {
    // Data cells are converted by DataTextToQ and drawn as UTF-16; fixed cells are drawn as
    // stored. Both are inset 2 pixels from the cell's top-left.
    if (ShowsDataCell(ACol, ARow))
      Canvas()->TextRectW(ARect, ARect.Left + 2, ARect.Top + 2,
                          DataTextToQ(Cells(ACol, ARow)).toStdU16String());
    else
      Canvas()->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, Cells(ACol, ARow));
  }
  // The handler runs after the default drawing, so it can draw over it.
  TCustomDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

std::string TStringGrid::GetEditText(int ACol, int ARow) {
  std::string r = Cells(ACol, ARow);
  // The handler receives the cell's text and can replace it.
  if (OnGetEditText) OnGetEditText(this, ACol, ARow, r);
  return r;
}

void TStringGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
  // The Restore guard lowers the counter even when setCells throws; only the changed cell is
  // repainted.
  if (Value != Cells(ACol, ARow)) {
    ++editUpdate_;
    struct Restore {
      int& n;
      ~Restore() { --n; }
    } restore{editUpdate_};
    setCells(ACol, ARow, Value);
    InvalidateCell(ACol, ARow);
  }
  // Outside the edit update: the cells the handler fills (a new row's other columns) repaint.
  TCustomDrawGrid::SetEditText(ACol, ARow, Value);
}

void TStringGrid::ColumnMoved(int FromIndex, int ToIndex) {
  // The columns from lo to n-1 rotate in each row. Moving 1 to 3 turns [a,b,c,d] into [a,c,d,b],
  // and moving 3 to 1 turns it into [a,d,b,c]. A vector ending at or before lo is skipped; a
  // shorter one is first widened with empty entries.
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
    for (TGridRowPtr& row : rows_) {
      if (!row) continue;
      rot(row->Cells, std::string());
      rot(row->Objects, static_cast<TObject*>(nullptr));
    }
  }
  TCustomDrawGrid::ColumnMoved(FromIndex, ToIndex);
}

void TStringGrid::RowMoved(int FromIndex, int ToIndex) {
  // Row slots rotate in the same way, but only when both indexes are within the stored rows.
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
  // The view is one row (isRow_) or one column of the grid, and its length follows the grid's
  // column or row count.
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

// Insert and Delete always raise, because the view's length is fixed by the grid.
void TStringGridStrings::Insert(int, const std::string&) {
  invalidOp(kIndexOutOfRange);
}
void TStringGridStrings::Delete(int) {
  invalidOp(kIndexOutOfRange);
}

void TStringGridStrings::Clear() {
  // Empties each text and object but keeps the count.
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
