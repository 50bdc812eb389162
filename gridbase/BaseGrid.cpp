/*
 * Takes over all cell drawing from TStringGrid. It keeps its own default-drawing flag and grid
 * line width while holding the inherited ones off, and DrawCell paints background, lines and text
 * itself. Per-cell TCellProperties objects are owned by owned_ and hung in the cells' object
 * slots; they carry alignment, font, colours and the merge data. A merge marks its base cell with
 * the range's spans and each covered cell with its offset from the base. CellRect, DrawCell, text
 * access and the keyboard and wheel handlers all resolve a cell to its base. FPaintID, raised
 * after each paint, lets a merged range be drawn once per pass.
 */
#include "gridbase/BaseGrid.h"

#include <algorithm>

#include "gridbase/ExtUtil.h"
#include "gridbase/drawutil.h"

TBaseGrid::TBaseGrid(QWidget* parent) : TStringGrid(parent) {
  // Inherited default drawing stays off so every cell reaches DrawCell here.
  TStringGrid::setDefaultDrawing(false);
  setGridLineWidth(1);
  setOptions(Options() + goDrawFocusSelected);
}

TBaseGrid::~TBaseGrid() {
  // The undo/redo object is detached only if it still points at this grid, so it keeps no pointer
  // to the destroyed grid.
  if (FUndoRedo && FUndoRedo->FGrid == this) FUndoRedo->FGrid = nullptr;
  ClearProps();
}

// ---- settings ----

void TBaseGrid::setDefaultDrawing(bool v) {
  FDefaultDrawing = v;
  // The flag is kept here; the inherited one is forced off again so the base class never draws
  // cells itself.
  TStringGrid::setDefaultDrawing(false);
}

void TBaseGrid::setGridLineWidth(int w) {
  FGridLineWidth = w;
  // The base class draws no lines; DrawCell draws them using FGridLineWidth.
  TStringGrid::setGridLineWidth(0);
  Invalidate();
}

void TBaseGrid::SetGridLineColor(TColor c) {
  FGridLineColor = c;
  Invalidate();
}

void TBaseGrid::SetGridFixedLineColor(TColor c) {
  FGridFixedLineColor = c;
  Invalidate();
}

void TBaseGrid::setActiveRowShow(bool v) {
  FActiveRowShow = v;
  Invalidate();
}

void TBaseGrid::setActiveRowColor(TColor c) {
  FActiveRowColor = c;
  Invalidate();
}

void TBaseGrid::setUndoRedo(TExtGridUndoRedo* u) {
  if (u == FUndoRedo) return;
  // The old object is released only if it still belongs to this grid; another grid may have taken
  // it since.
  if (FUndoRedo && FUndoRedo->FGrid == this) FUndoRedo->FGrid = nullptr;
  FUndoRedo = u;
  if (u) u->setGrid(this);
}

// ---- property objects ----

TCellProperties* TBaseGrid::props(int ACol, int ARow) const {
  // The cast gives null for any other kind of object in the slot. So HasCellProperties can be true
  // while props is null.
  return dynamic_cast<TCellProperties*>(GridObjects(ACol, ARow));
}

bool TBaseGrid::HasCellProperties(int ACol, int ARow) const {
  return GridObjects(ACol, ARow) != nullptr;
}

TCellProperties* TBaseGrid::createProps(int ACol, int ARow) {
  auto cp = std::make_unique<TCellProperties>(this, ACol, ARow);
  TCellProperties* raw = cp.get();
  // owned_ holds the only owning pointer, keyed by the raw pointer the cell slot stores.
  owned_.emplace(raw, std::move(cp));
  setGridObjects(ACol, ARow, raw);
  // Started from the grid's font, which the default look copies first anyway: a fresh font asks
  // the application for its font, once for every cell made. The grid's change handler stays
  // behind.
  TFont font(*Font());
  font.OnChange = nullptr;
  TBrush brush;
  TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
  TAlignment ha = taLeftJustify;
  TVAlignment va = vtaTop;
  bool ww = FWordWrap;
  TCellGradientDirection gd = GradientVertical;
  // GetDefaultProps is virtual, so a derived grid's defaults seed each new object.
  GetDefaultProps(ACol, ARow, &font, &brush, colorTo, mirror, mirrorTo, ha, va, ww, gd);
  // Set as fields: a new object must not repaint (it may be made while the grid paints).
  raw->FCalcType = acNONE;
  raw->FAlignment = ha;
  raw->FVAlignment = va;
  raw->FWordWrap = ww;
  raw->FFontName = font.Name();
  raw->FFontSize = font.Size();
  raw->FFontStyle = font.Style();
  raw->FFontColor = font.Color();
  raw->FBrushColor = brush.Color();
  raw->FBrushColorTo = colorTo;
  raw->FGradientDirection = gd;
  return raw;
}

TCellProperties* TBaseGrid::GetCellProperties(int ACol, int ARow) {
  if (TCellProperties* cp = props(ACol, ARow)) return cp;
  return createProps(ACol, ARow);
}

void TBaseGrid::SetCellProperties(int ACol, int ARow, std::unique_ptr<TCellProperties> Value) {
  ClearPropCell(ACol, ARow);
  if (!Value) return;
  TCellProperties* raw = Value.get();
  owned_.emplace(raw, std::move(Value));
  setGridObjects(ACol, ARow, raw);
}

TObject* TBaseGrid::GraphicObjects(int ACol, int ARow) const {
  TCellProperties* cp = props(ACol, ARow);
  return cp ? cp->GraphicObject() : nullptr;
}

void TBaseGrid::setGraphicObjects(int ACol, int ARow, TObject* Value) {
  const bool wasEmpty = GridCells(ACol, ARow).empty();
  // An empty cell gets a space while the object is set and is emptied again afterwards, so its
  // text stays empty.
  if (wasEmpty) setGridCells(ACol, ARow, " ");
  GetCellProperties(ACol, ARow)->setGraphicObject(Value);
  if (wasEmpty) setGridCells(ACol, ARow, "");
}

void TBaseGrid::ClearPropCell(int ACol, int ARow) {
  TObject* o = GridObjects(ACol, ARow);
  if (!o) return;
  setGridObjects(ACol, ARow, nullptr);
  // Erasing the key deletes the object if owned_ holds it. A slot object that is not a
  // TCellProperties casts to null and nothing is erased.
  owned_.erase(static_cast<const TCellProperties*>(dynamic_cast<TCellProperties*>(o)));
}

void TBaseGrid::ClearPropRect(int ACol1, int ARow1, int ACol2, int ARow2) {
  // Only the object slots a row stores can hold properties: a large, mostly empty grid clears in
  // a pass over its rows.
  for (int r = ARow1; r <= ARow2; ++r) {
    const TGridRowData* row = RowData(r);
    if (!row) continue;
    // Columns past the row's stored object slots are skipped, and rows without data are skipped
    // entirely.
    const int last = std::min(ACol2, static_cast<int>(row->Objects.size()) - 1);
    for (int c = ACol1; c <= last; ++c) ClearPropCell(c, r);
  }
}

void TBaseGrid::ClearProps() {
  ClearPropRect(0, 0, ColCount() - 1, RowCount() - 1);
  owned_.clear();
}

void TBaseGrid::NilCell(int ACol, int ARow) {
  // The slot is cleared without erasing from owned_, so a properties object there lives on until
  // ClearProps.
  setGridObjects(ACol, ARow, nullptr);
  setGridCells(ACol, ARow, "");
}

void TBaseGrid::NilRow(int ARow) {
  for (int c = 0; c < ColCount(); ++c) NilCell(c, ARow);
}

void TBaseGrid::NilCol(int ACol) {
  for (int r = 0; r < RowCount(); ++r) NilCell(ACol, r);
}

void TBaseGrid::GetDefaultProps(int, int, TFont* AFont, TBrush* ABrush, TColor& AColorTo,
                                TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA,
                                TVAlignment& VA, bool& WW, TCellGradientDirection& GD) {
  AFont->Assign(*Font());
  ABrush->setColor(Color());
  AColorTo = clNone;
  AMirrorColor = clNone;
  AMirrorColorTo = clNone;
  HA = taLeftJustify;
  VA = vtaTop;
  WW = FWordWrap;
  GD = GradientVertical;
}

void TBaseGrid::GetVisualProperties(int, int, TGridDrawState&, bool, bool, bool, TBrush*, TColor&,
                                    TColor&, TColor&, TFont*, TAlignment&, TVAlignment&, bool&,
                                    TCellGradientDirection&) {}

bool TBaseGrid::IsFixed(int, int) {
  return false;
}
int TBaseGrid::NodeIndent(int) {
  return 0;
}
bool TBaseGrid::HasNodes() {
  return false;
}

// ---- merged cells ----

bool TBaseGrid::IsBaseCell(int ACol, int ARow) const {
  TCellProperties* cp = props(ACol, ARow);
  // A cell without properties is its own base.
  return !cp || cp->IsBaseCell();
}

bool TBaseGrid::IsBaseCellEx(int ACol, int ARow, int& MCol, int& MRow) const {
  TCellProperties* cp = props(ACol, ARow);
  if (!cp || cp->IsBaseCell()) {
    MCol = ACol;
    MRow = ARow;
    return true;
  }
  TPoint b = cp->BaseCell(ACol, ARow);
  MCol = b.X;
  MRow = b.Y;
  return false;
}

TPoint TBaseGrid::BaseCell(int ACol, int ARow) const {
  TCellProperties* cp = props(ACol, ARow);
  return cp ? cp->BaseCell(ACol, ARow) : TPoint{ACol, ARow};
}

bool TBaseGrid::IsMergedCell(int ACol, int ARow) const {
  TCellProperties* cp = props(ACol, ARow);
  // A span of -1 means not merged, and 0 counts as merged. After merging 2 x 1 at (0,0), the base
  // (0,0) has spans 1,0 and the covered (1,0) has offsets 1,0, so both report merged.
  return cp && (cp->CellSpanX() >= 1 || cp->CellSpanY() >= 1);
}

bool TBaseGrid::IsMergedNonBaseCell(int ACol, int ARow) const {
  return IsMergedCell(ACol, ARow) && !IsBaseCell(ACol, ARow);
}

bool TBaseGrid::IsXMergedCell(int ACol, int ARow) const {
  if (!props(ACol, ARow)) return false;
  TPoint b = BaseCell(ACol, ARow);
  TCellProperties* bp = props(b.X, b.Y);
  // The test reads the base cell's span, since a covered cell stores its offset instead.
  return bp && bp->CellSpanX() > 0;
}

bool TBaseGrid::IsYMergedCell(int ACol, int ARow) const {
  if (!props(ACol, ARow)) return false;
  TPoint b = BaseCell(ACol, ARow);
  TCellProperties* bp = props(b.X, b.Y);
  return bp && bp->CellSpanY() > 0;
}

TPoint TBaseGrid::CellSpan(int ACol, int ARow) const {
  TCellProperties* cp = props(ACol, ARow);
  // -1 in either span marks an unmerged or split cell, which reports no span.
  if (!cp || cp->CellSpanX() == -1 || cp->CellSpanY() == -1) return {0, 0};
  TPoint b = cp->BaseCell(ACol, ARow);
  TCellProperties* bp = props(b.X, b.Y);
  if (!bp) return {0, 0};
  return {bp->CellSpanX(), bp->CellSpanY()};
}

bool TBaseGrid::RowSpanIdentical(int ARow1, int ARow2) const {
  bool any = false;
  for (int c = 0; c < ColCount(); ++c) {
    if (CellSpan(c, ARow1).Y > 0 && CellSpan(c, ARow2).Y > 0) {
      any = true;
      if (BaseCell(c, ARow1).Y != BaseCell(c, ARow2).Y) return false;
    }
  }
  // True only when at least one column has both rows inside vertical merges, and each such column
  // puts them under the same base row.
  return any;
}

void TBaseGrid::MergeCells(int c, int r, int spanx, int spany) {
  // A range that runs past the grid is cut at its edge.
  if (c < 0 || r < 0 || c >= ColCount() || r >= RowCount()) return;
  // Spans are cut at the grid's edge; with 10 columns, c = 8 and spanx 5 give spanx 2. The base
  // then stores spanx - 1, and each covered cell stores its offset: spanx 3 at c = 2 writes 2, 1
  // and 2 into columns 2, 3 and 4. A zero or negative span writes nothing.
  spanx = std::min(spanx, ColCount() - c);
  spany = std::min(spany, RowCount() - r);
  for (int i = c; i < c + spanx; ++i) {
    for (int j = r; j < r + spany; ++j) {
      TCellProperties* cp = GetCellProperties(i, j);
      const bool base = i == c && j == r;
      cp->setIsBaseCell(base);
      cp->setCellSpanX(base ? spanx - 1 : i - c);
      cp->setCellSpanY(base ? spany - 1 : j - r);
    }
  }
  for (int i = c; i < c + spanx; ++i)
    for (int j = r; j < r + spany; ++j) RepaintCell(i, j);
}

void TBaseGrid::SplitCells(int c, int r) {
  TPoint b = BaseCell(c, r);
  // If the recorded base lies outside the grid, splitting starts at the given cell.
  if (!inGrid(b.X, b.Y)) b = {c, r};
  if (!inGrid(b.X, b.Y)) return;
  TCellProperties* bp = GetCellProperties(b.X, b.Y);
  // A range that runs past the grid since it was merged is split up to the grid's edge only.
  const int lastX = std::min(b.X + bp->CellSpanX(), ColCount() - 1);
  const int lastY = std::min(b.Y + bp->CellSpanY(), RowCount() - 1);
  for (int i = b.X; i <= lastX; ++i) {
    for (int j = b.Y; j <= lastY; ++j) {
      TCellProperties* cp = GetCellProperties(i, j);
      cp->setIsBaseCell(true);
      cp->setCellSpanX(-1);
      cp->setCellSpanY(-1);
      RepaintCell(i, j);
    }
  }
}

void TBaseGrid::RepaintCell(int ACol, int ARow) {
  // A hidden grid skips invalidation.
  if (!isVisible()) return;
  InvalidateRect(CellRect(ACol, ARow));
}

// ---- geometry ----

int TBaseGrid::FixedColsWidth() const {
  int w = 0;
  for (int i = 0; i < FixedCols(); ++i) w += ColWidths(i);
  return w;
}

int TBaseGrid::FixedRowsHeight() const {
  int h = 0;
  for (int i = 0; i < FixedRows(); ++i) h += RowHeights(i);
  return h;
}

TRect TBaseGrid::GetCellRect(int ACol, int ARow) {
  const TRect origin = TStringGrid::CellRect(LeftCol(), TopRow());
  // Scrolling cells count from the top-left cell in view, fixed ones from the grid's corner.
  const int x = ACol >= FixedCols()
                    ? origin.Left + ColsExtent(LeftCol(), ACol) - ColsExtent(ACol, LeftCol())
                    : ColsExtent(0, ACol);
  const int y = ARow >= FixedRows()
                    ? origin.Top + RowsExtent(TopRow(), ARow) - RowsExtent(ARow, TopRow())
                    : RowsExtent(0, ARow);
  return {x, y, x + ColWidths(ACol), y + RowHeights(ARow)};
}

bool TBaseGrid::inGrid(int ACol, int ARow) const {
  return ACol >= 0 && ARow >= 0 && ACol < ColCount() && ARow < RowCount();
}

TRect TBaseGrid::CellRect(int ACol, int ARow) {
  TCellProperties* cp = props(ACol, ARow);
  if (cp && (cp->CellSpanX() != -1 || cp->CellSpanY() != -1) &&
      inGrid(cp->BaseCell(ACol, ARow).X, cp->BaseCell(ACol, ARow).Y)) {
    TPoint b = cp->BaseCell(ACol, ARow);
    TCellProperties* bp = props(b.X, b.Y);
    const int sx = bp ? std::max(0, bp->CellSpanX()) : 0;
    const int sy = bp ? std::max(0, bp->CellSpanY()) : 0;
    TRect r;
    UnionRect(r, GetCellRect(b.X, b.Y), GetCellRect(b.X + sx, b.Y + sy));
    return r;
  }
  // A cell hosting a control takes the rectangle computed from column and row extents.
  if (cp && cp->Control()) return GetCellRect(ACol, ARow);
  const TRect g = TStringGrid::CellRect(ACol, ARow);
  // The inherited origin is kept, but width and height come from ColWidths and RowHeights, since
  // the base class draws no lines between cells.
  return {g.Left, g.Top, g.Left + ColWidths(ACol), g.Top + RowHeights(ARow)};
}

TPoint TBaseGrid::CellSize(int ACol, int ARow) {
  TCellProperties* cp = props(ACol, ARow);
  // A merged cell measures its whole range.
  TRect r = (cp && (cp->CellSpanX() != -1 || cp->CellSpanY() != -1)) ? CellRect(ACol, ARow)
                                                                     : GetCellRect(ACol, ARow);
  return {r.Right - r.Left, r.Bottom - r.Top};
}

// ---- cell text ----

std::string TBaseGrid::GetCellEx(int ACol, int ARow) {
  std::string v;
  CellTextInto(ACol, ARow, v);
  return v;
}

void TBaseGrid::CellTextInto(int ACol, int ARow, std::string& v) {
  // A covered cell shows its base's text. The display hooks run only for rows below
  // FNormalRowCount; the wide hook works on a decoded copy that is encoded back.
  TPoint b = props(ACol, ARow) ? BaseCell(ACol, ARow) : TPoint{ACol, ARow};
  v.assign(GridCells(b.X, b.Y));
  if (b.Y < FNormalRowCount) {
    GetDisplText(b.X, b.Y, v);
    if (OnGetDisplWideText) {
      std::u16string w = DecodeWideStr(v);
      GetDisplWideText(b.X, b.Y, w);
      v = EncodeWideStr(w);
    }
  }
}

void TBaseGrid::SetCellEx(int ACol, int ARow, const std::string& Value) {
  if (props(ACol, ARow)) {
    TPoint b = BaseCell(ACol, ARow);
    setGridCells(b.X, b.Y, Value);
    // Only a parented grid repaints.
    if (parentWidget()) RepaintCell(ACol, ARow);
  } else {
    setGridCells(ACol, ARow, Value);
  }
  // With the last row hidden, writing into it refreshes the floating footer.
  if (FHideLastRow && ARow == RowCount() - 1) FloatFooterUpdate();
}

void TBaseGrid::GetDisplText(int ACol, int ARow, std::string& Value) {
  if (OnGetDisplText) OnGetDisplText(this, ACol, ARow, Value);
}

void TBaseGrid::GetDisplWideText(int ACol, int ARow, std::u16string& Value) {
  if (OnGetDisplWideText) OnGetDisplWideText(this, ACol, ARow, Value);
}

// ---- painting ----

void TBaseGrid::Paint() {
  TStringGrid::Paint();
  // The next paint gets a fresh ID, so merged ranges marked in this pass will be drawn again.
  ++FPaintID;
}

void TBaseGrid::DrawGridCell(TCanvas* Canvas, int ACol, int ARow, TRect ARect, TGridDrawState) {
  Canvas->DrawText(Cells(ACol, ARow), ARect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

void TBaseGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) {
  TCanvas* cv = Canvas();
  // The hidden last row is filled with the grid's colour and gets neither lines nor text.
  if (FHideLastRow && ARow == RowCount() - 1) {
    cv->Brush()->setColor(Color());
    cv->Pen()->setColor(Color());
    cv->Rectangle(ARect);
    return;
  }
  int mc = ACol, mr = ARow;
  // A covered cell whose base went out of the grid (rows or columns removed) is drawn as itself.
  if (!IsBaseCellEx(ACol, ARow, mc, mr) && inGrid(mc, mr)) {
    TCellProperties* bp = props(mc, mr);
    if (!bp) bp = GetCellProperties(mc, mr);
    if (bp->PaintID() == FPaintID) return;
    bp->setPaintID(FPaintID);
    DrawCell(mc, mr, ARect, AState);
    return;
  }
  if (IsFixed(ACol, ARow)) {
    AState.Include(gdFixed);
    AState.Exclude(gdSelected);
  }
  ARect = CellRect(ACol, ARow);
  const int fx = ACol >= FixedCols() ? FixedColsWidth() : 0;
  const int fy = ARow >= FixedRows() ? FixedRowsHeight() : 0;
  bool clipped = false;
  if ((ACol >= FixedCols() && FixedCols() > 0 && ARect.Left < fx) ||
      (ARow >= FixedRows() && FixedRows() > 0 && ARect.Top < fy)) {
    // A range whose base scrolled under the fixed cells must not paint over them.
    cv->IntersectClipRect({fx, fy, ClientWidth(), ClientHeight()});
    clipped = true;
  }
  cv->Pen()->setWidth(1);
  cv->Font()->Assign(*Font());
  TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
  TAlignment ha = taLeftJustify;
  TVAlignment va = vtaTop;
  bool ww = FWordWrap;
  TCellGradientDirection gd = GradientVertical;
  GetVisualProperties(ACol, ARow, AState, false, true, true, cv->Brush(), colorTo, mirror, mirrorTo,
                      cv->Font(), ha, va, ww, gd);
  cv->Pen()->setColor(cv->Brush()->Color());
  // The active row colour replaces the brush, except on the focused cell while FShowSelection is
  // on.
  if (FActiveRowShow && ARow == Row() && !(FShowSelection && ACol == Col())) {
    cv->Brush()->setColor(FActiveRowColor);
  }
  cv->Pen()->setColor(cv->Brush()->Color());
  // No ColorTo gives a flat fill. A ColorTo without MirrorTo gives a 64-step two-colour gradient,
  // and with MirrorTo a four-colour Vista gradient.
  if (colorTo == clNone) {
    cv->Rectangle(ARect);
  } else if (mirrorTo == clNone) {
    DrawGradient(cv, cv->Brush()->Color(), colorTo, 64, ARect, gd == GradientHorizontal);
  } else {
    DrawVistaGradient(cv, ARect, cv->Brush()->Color(), colorTo, mirror, mirrorTo, true, clNone,
                      false, true);
  }
  const bool fixed = AState.Contains(gdFixed);
  int lw = 1;
  bool lines = true;
  if (fixed) {
    cv->Pen()->setColor(FGridFixedLineColor);
    cv->Pen()->setWidth(1);
  } else if (FGridLineWidth > 0) {
    cv->Pen()->setColor(FGridLineColor);
    cv->Pen()->setWidth(FGridLineWidth);
    // lw is half the line width rounded up (width 3 gives lw 2), so the lines straddle the cell's
    // right and bottom edges.
    lw = (FGridLineWidth + 1) / 2;
  } else {
    lines = false;
  }
  const TGridOptions o = Options();
  if (lines) {
    // Column 0 gets no horizontal line when the grid shows nodes.
    if (((o.Contains(goHorzLine) && !fixed) || (o.Contains(goFixedHorzLine) && fixed)) &&
        !(ACol == 0 && HasNodes())) {
      cv->MoveTo(ARect.Left - lw + 1, ARect.Bottom - lw);
      cv->LineTo(ARect.Right - lw + 1, ARect.Bottom - lw);
    }
    if ((o.Contains(goVertLine) && !fixed) || (o.Contains(goFixedVertLine) && fixed)) {
      // A mirrored canvas shifts the vertical line one pixel right.
      const int x = ARect.Right - lw + (cv->MirrorWidth() > 0 ? 1 : 0);
      cv->MoveTo(x, ARect.Bottom - lw);
      cv->LineTo(x, ARect.Top - lw);
    }
  }
  // Text is drawn inside the lines: fixed cells shrink by 1, others by the line width.
  const int shrink = fixed ? 1 : FGridLineWidth;
  InflateRect(ARect, -shrink, -shrink);
  DrawGridCell(cv, ACol, ARow, ARect, AState);
  if (clipped) cv->RemoveClip();
}

void TBaseGrid::SetGridOrientation(bool RightToLeft) {
  Canvas()->SetMirrorX(RightToLeft ? ClientWidth() : 0);
}

// ---- navigation ----

bool TBaseGrid::SelectCell(int ACol, int ARow) {
  // The old current cell and the new one are both repainted around the move, whether or not it is
  // allowed.
  RepaintCell(Col(), Row());
  const bool can = TStringGrid::SelectCell(ACol, ARow);
  RepaintCell(ACol, ARow);
  return can;
}

void TBaseGrid::SelectBaseCell() {
  if (Col() < 0 || Row() < 0 || !props(Col(), Row())) return;
  TPoint b = BaseCell(Col(), Row());
  if (b.X != Col() || b.Y != Row()) {
    FCurrent = {b.X, b.Y};
    FAnchor = FCurrent;
    // With row select, the anchor stretches to the last column, so the whole row stays selected.
    if (Options().Contains(goRowSelect)) FAnchor.X = ColCount() - 1;
    InvalidateGrid();
  }
}

void TBaseGrid::KeyDown(Word& Key, TShiftState Shift) {
  const int col = Col();
  const int row = Row();
  if (col >= 0 && row >= 0) {
    if (TCellProperties* cp = props(col, row)) {
      const TPoint b = cp->BaseCell(col, row);
      TCellProperties* bp = props(b.X, b.Y);
      // For Right and Down, the current cell jumps to the range's far edge so the inherited step
      // leaves the range. From column 2 of a range over columns 2..4, X becomes 4 and the step
      // lands on 5.
      const int edgeX = bp ? b.X + bp->CellSpanX() : col;
      const int edgeY = bp ? b.Y + bp->CellSpanY() : row;
      switch (Key) {
        case VK_RIGHT:
          if (edgeX >= col && col < ColCount() - 1 && b.X < ColCount() - 1 && edgeX < ColCount())
            FCurrent.X = edgeX;
          break;
        case VK_DOWN:
          if (edgeY >= row && row < RowCount() - 1 && b.Y < RowCount() - 1 && edgeY < RowCount())
            FCurrent.Y = edgeY;
          break;
        case VK_LEFT:
          // From a covered cell the step ends on the cell just left of the range.
          if (!cp->IsBaseCell()) FCurrent.X = b.X;
          break;
        case VK_UP:
          if (!cp->IsBaseCell()) FCurrent.Y = b.Y;
          break;
        default:
          break;
      }
    }
  }
  const bool pageDown = Key == VK_NEXT;
  // If the hidden last row is the next page's end, the row moves to the second-to-last before the
  // inherited page step.
  if (pageDown && FHideLastRow && RowCount() > 1 &&
      VisibleRowCount() + TopRow() - FixedRows() == RowCount() - 1) {
    setRow(RowCount() - 2);
  }
  TStringGrid::KeyDown(Key, Shift);
  // Page Down never ends on the hidden last row.
  if (pageDown && FHideLastRow && RowCount() > 1 && Row() == RowCount() - 1) {
    setRow(RowCount() - 2);
  }
  SelectBaseCell();
}

bool TBaseGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  const bool r = TStringGrid::DoMouseWheelDown(Shift, MousePos);
  // A wheel step that leaves the current row below the view scrolls one row, unless that row is
  // the last one.
  if (FHideLastRow && Row() - TopRow() > VisibleRowCount() && Row() != RowCount() - 1) {
    setTopRow(TopRow() + 1);
  }
  SelectBaseCell();
  return r;
}

bool TBaseGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  const bool r = TStringGrid::DoMouseWheelUp(Shift, MousePos);
  SelectBaseCell();
  return r;
}

void TBaseGrid::TopLeftChanged() {
  // Merged fixed cells in view are repainted on scroll, since their range rectangles depend on the
  // scroll position.
  const int lastRow = std::min(RowCount() - 1, TopRow() + VisibleRowCount());
  for (int r = TopRow(); r <= lastRow; ++r)
    for (int c = 0; c < FixedCols(); ++c)
      if (IsMergedCell(c, r)) RepaintCell(c, r);
  const int lastCol = std::min(ColCount() - 1, LeftCol() + VisibleColCount());
  for (int c = LeftCol(); c <= lastCol; ++c)
    for (int r = 0; r < FixedRows(); ++r)
      if (IsMergedCell(c, r)) RepaintCell(c, r);
  // The base class is told last, after the repaints are queued.
  TStringGrid::TopLeftChanged();
}
