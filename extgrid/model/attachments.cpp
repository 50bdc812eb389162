// Cell attachments: check boxes, radio groups, progress pies, buttons, pictures, comments.
#include <cmath>

#include "extgrid/ExtGrid.h"
#include "gridbase/ExtObj.h"

// ---- TCellGraphic ----

void TCellGraphic::Assign(const TCellGraphic& Source) {
  // Copies the scalar and text fields only: CellBitmap, CellIcon, CellBitmapColor, CellVar and the
  // owned bitmap and icon are left as they are in the target, while CellCreated is copied from the
  // source.
  CellType = Source.CellType;
  CellVAlign = Source.CellVAlign;
  CellHAlign = Source.CellHAlign;
  CellIndex = Source.CellIndex;
  CellTransparent = Source.CellTransparent;
  CellValue = Source.CellValue;
  CellAngle = Source.CellAngle;
  CellBoolean = Source.CellBoolean;
  CellErrFrom = Source.CellErrFrom;
  CellErrLen = Source.CellErrLen;
  CellText = Source.CellText;
  CellCreated = Source.CellCreated;
}

void TCellGraphic::SetCheckBox(bool Value, bool Data, bool Flat, TCellHAlign hal, TCellVAlign val) {
  // Data picks ctDataCheckBox, whose state is read from the cell text by GetCheckBoxState; a plain
  // ctCheckBox keeps its state in CellBoolean, set just below.
  CellType = Data ? ctDataCheckBox : ctCheckBox;
  CellBoolean = Value;
  CellHAlign = hal;
  CellVAlign = val;
  // The flat look is stored in CellTransparent.
  CellTransparent = Flat;
}

void TCellGraphic::SetBitmapObject(TObject* o, bool owned) {
  // Resetting frees any bitmap this graphic owned before. When owned is false the holder is
  // emptied and CellBitmap only points at the caller's object; CellCreated records which case
  // applies.
  ownedBitmap_.reset(owned ? o : nullptr);
  CellBitmap = o;
  CellCreated = owned;
}

void TCellGraphic::SetIconObject(TObject* o, bool owned) {
  // Same ownership rule as SetBitmapObject, applied to the icon slot.
  ownedIcon_.reset(owned ? o : nullptr);
  CellIcon = o;
  CellCreated = owned;
}

TRadioItems* TCellGraphic::RadioItems() {
  // Reuses the bitmap slot when it already holds a TRadioItems. Otherwise a new list owned by this
  // graphic replaces whatever the slot held, and the old object is freed if it was owned.
  if (auto* items = dynamic_cast<TRadioItems*>(CellBitmap)) return items;
  auto items = std::make_unique<TRadioItems>();
  TRadioItems* raw = items.get();
  // The raw pointer is taken before release, because ownership passes into SetBitmapObject's
  // holder.
  SetBitmapObject(items.release(), true);
  return raw;
}

TImageIndexes* TCellGraphic::ImageIndexes() {
  // Same lazy creation as RadioItems, for the image index list.
  if (auto* list = dynamic_cast<TImageIndexes*>(CellBitmap)) return list;
  auto list = std::make_unique<TImageIndexes>();
  TImageIndexes* raw = list.get();
  SetBitmapObject(list.release(), true);
  return raw;
}

namespace {
// Rounds halves to even, as the picture sizing does.
int roundEven(double v) {
  // nearbyint follows the current rounding mode; under the default round-to-nearest mode 2.5 gives
  // 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(v));
}

// Measures the four picture kinds known here. For a null or any other object it returns false and
// leaves pw and ph untouched.
bool pictureSize(const TObject* o, int& pw, int& ph) {
  if (auto* p = dynamic_cast<const TCellPicture*>(o)) {
    pw = p->Width();
    ph = p->Height();
    return true;
  }
  if (auto* b = dynamic_cast<const TBitmap*>(o)) {
    pw = b->Width();
    ph = b->Height();
    return true;
  }
  if (auto* h = dynamic_cast<const THTMLPicture*>(o)) {
    pw = h->GetWidth();
    ph = h->GetHeight();
    return true;
  }
  if (auto* f = dynamic_cast<const TFilePicture*>(o)) {
    pw = f->Width();
    ph = f->Height();
    return true;
  }
  return false;
}
}  // namespace

void TCellGraphic::GetPictureSize(int cw, int rh, bool, TPoint& Result) const {
  // Result stays unchanged for non-picture kinds and for objects pictureSize cannot measure; the
  // third parameter is not used.
  if (CellType != ctPicture && CellType != ctFilePicture) return;
  int pw = 0, ph = 0;
  if (!pictureSize(CellBitmap, pw, ph)) return;
  // CellIndex is taken off both cell dimensions as a margin before fitting.
  const int w = cw - CellIndex;
  const int h = rh - CellIndex;
  // Scales by the smaller of the two ratios: the side that limits the fit gets the full w or h,
  // and the other side is rounded. Example: pw=200, ph=100, w=h=100 gives hs=0.5, vs=1, so Result
  // is {100, 50}. A zero picture side uses a ratio of 1.
  auto aspect = [&](bool limit) {
    double hs = pw > 0 ? static_cast<double>(w) / pw : 1;
    double vs = ph > 0 ? static_cast<double>(h) / ph : 1;
    // Capping both ratios at 1 means the picture is only ever shrunk, never enlarged.
    if (limit) {
      hs = std::min(hs, 1.0);
      vs = std::min(vs, 1.0);
    }
    // On equal ratios the else branch runs: the width comes from pw*vs and the height is h.
    if (hs < vs)
      Result = {w, roundEven(ph * hs)};
    else
      Result = {roundEven(pw * vs), h};
  };
  // Only the low byte of CellAngle holds the stretch mode for pictures.
  switch (static_cast<TStretchMode>(CellAngle & 0xFF)) {
    case Stretch:
      Result = {w, h};
      break;
    case Shrink:
      // If either side is too large, the whole box w×h is used without keeping the aspect ratio;
      // otherwise the natural size is kept.
      Result = (pw > w || ph > h) ? TPoint{w, h} : TPoint{pw, ph};
      break;
    case StretchWithAspectRatio:
      aspect(false);
      break;
    case ShrinkWithAspectRatio:
      if (pw > w || ph > h)
        aspect(true);
      else
        Result = {pw, ph};
      break;
    default:
      Result = {pw, ph};
  }
}

// ---- the grid's attachment operations ----

namespace {
bool isCheckKind(TCellType t) {
  return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox;
}
}  // namespace

TCellGraphic* TExtStringGrid::rawGraphic(int ACol, int ARow) const {
  if (ACol < 0 || ARow < 0 || ACol >= TotalColCount() || ARow >= RowCount()) return nullptr;
  return dynamic_cast<TCellGraphic*>(GraphicObjects(ACol, ARow));
}

void TExtStringGrid::repaintDisplCell(int ACol, int ARow) {
  if (ARow < 0 || ARow >= RowCount()) return;
  const int d = RemapColInv(ACol);
  // Repaints only when the display index falls within the shown columns.
  if (d >= 0 && d < ColCount()) RepaintCell(d, ARow);
}

TCellType TExtStringGrid::GetCellType(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0 || ACol >= TotalColCount() || ARow >= RowCount()) return ctEmpty;
  TObject* o = GraphicObjects(ACol, ARow);
  // A slot holding any other object type counts as empty.
  if (o && !dynamic_cast<TCellGraphic*>(o)) return ctEmpty;
  // With HotmailRowSelect, column 0 reports ctRowCheckBox even when nothing is stored there. This
  // is checked after the type test, so a foreign object still yields ctEmpty.
  if (ACol == 0 && MouseActions.HotmailRowSelect) return ctRowCheckBox;
  auto* g = static_cast<TCellGraphic*>(o);
  return g ? g->CellType : ctEmpty;
}

TCellGraphic* TExtStringGrid::GetCellGraphic(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0 || ACol >= TotalColCount() || ARow >= RowCount()) return nullptr;
  TObject* o = GraphicObjects(ACol, ARow);
  auto* g = dynamic_cast<TCellGraphic*>(o);
  if (o && !g) return nullptr;
  // Returns the shared member FCellGraphic, refreshed for this row on every call. Callers get the
  // same pointer for every row, so they must read it before the next call.
  if (ACol == 0 && MouseActions.HotmailRowSelect) {
    FCellGraphic.CellType = ctRowCheckBox;
    FCellGraphic.CellTransparent = ControlLook.ControlStyle == csFlat;
    FCellGraphic.CellBoolean = RowSelect(ARow);
    return &FCellGraphic;
  }
  return g;
}

TCellGraphic* TExtStringGrid::CreateCellGraphic(int ACol, int ARow) {
  // Any earlier graphic is freed first, so a cell holds at most one.
  FreeCellGraphic(ACol, ARow);
  auto g = std::make_unique<TCellGraphic>();
  TCellGraphic* raw = g.get();
  // FGraphics owns the graphic, keyed by its raw pointer; erasing the entry deletes it.
  FGraphics.emplace(raw, std::move(g));
  // The base grid keeps an empty cell's text empty while it stores the object.
  SetGraphicObjectEx(ACol, ARow, raw);
  // The extra repaint is done only when hidden columns make the display index differ from ACol.
  if (FNumHidden > 0 && RemapColInv(ACol) != ACol) repaintDisplCell(ACol, ARow);
  return raw;
}

bool TExtStringGrid::FreeCellGraphic(int ACol, int ARow) {
  TCellGraphic* g = rawGraphic(ACol, ARow);
  if (!g) return false;
  // Virtual and row check boxes are not erased from FGraphics; the cell's graphic slot is cleared
  // in every case.
  if (g->CellType != ctVirtCheckBox && g->CellType != ctRowCheckBox) FGraphics.erase(g);
  GetCellProperties(ACol, ARow)->setGraphicObject(nullptr);
  return true;
}

bool TExtStringGrid::RemoveCellGraphic(int ACol, int ARow, TCellType CellType) {
  // This goes through GetCellType, so with HotmailRowSelect column 0 counts as ctRowCheckBox
  // whatever is stored there.
  if (GetCellType(ACol, ARow) != CellType) return false;
  return FreeCellGraphic(ACol, ARow);
}

void TExtStringGrid::AddCheckBox(int ACol, int ARow, bool State, bool Data) {
  // Maps the grid's vertical text alignment to the graphic's: vtaCenter to vaCenter, vtaBottom to
  // vaBottom, and anything else to vaTop.
  TCellVAlign va = vaTop;
  if (FVAlignment == vtaCenter) va = vaCenter;
  if (FVAlignment == vtaBottom) va = vaBottom;
  CreateCellGraphic(ACol, ARow)->SetCheckBox(State, Data, true, haBeforeText, va);
  // A data check box gets the CheckTrue or CheckFalse text because its state is read back from the
  // text.
  if (Data) setCells(ACol, ARow, State ? CheckTrue : CheckFalse);
}

void TExtStringGrid::AddCheckBoxColumn(int ACol, bool DefaultState, bool DataCheckBox) {
  // Starts below the rows counted by walkFixedRows and runs through footer rows too, replacing any
  // graphic already there.
  for (int r = walkFixedRows(); r < RowCount(); ++r)
    AddCheckBox(ACol, r, DefaultState, DataCheckBox);
}

namespace {
TCellType baseKind(TExtStringGrid& g, int ACol, int ARow) {
  // Looks at the cell that BaseCell returns for the given cell, not at the cell itself.
  const TPoint b = g.BaseCell(ACol, ARow);
  return g.GetCellType(b.X, b.Y);
}
}  // namespace

bool TExtStringGrid::HasCheckBox(int ACol, int ARow) {
  return isCheckKind(baseKind(*this, ACol, ARow));
}

bool TExtStringGrid::HasStaticEdit(int ACol, int ARow) {
  const TCellType t = baseKind(*this, ACol, ARow);
  // Counts check kinds, radios and plain buttons, but not bit buttons.
  return isCheckKind(t) || t == ctRadio || t == ctButton;
}

bool TExtStringGrid::HasButton(int ACol, int ARow) {
  const TCellType t = baseKind(*this, ACol, ARow);
  return t == ctButton || t == ctBitButton;
}

bool TExtStringGrid::IsRadio(int ACol, int ARow) {
  return baseKind(*this, ACol, ARow) == ctRadio;
}

TStrings* TExtStringGrid::GetRadioStrings(int ACol, int ARow) {
  const TPoint b = BaseCell(ACol, ARow);
  TCellGraphic* g = GetCellGraphic(b.X, b.Y);
  if (!g || g->CellType != ctRadio) return nullptr;
  // The cast yields null when the slot is empty or holds another type; unlike RadioItems(),
  // nothing is created here.
  return dynamic_cast<TRadioItems*>(g->CellBitmap);
}

bool TExtStringGrid::GetRadioIdx(int ACol, int ARow, int& IdxRadio) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return false;
  // IdxRadio is written whenever a graphic exists, even when the result is false.
  IdxRadio = g->CellIndex;
  return g->CellType == ctRadio;
}

bool TExtStringGrid::IsComment(int ACol, int ARow, std::string& comment) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g || g->CellType != ctComment) return false;
  comment = g->CellText;
  return true;
}

void TExtStringGrid::GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  // Both values are zero when the cell has no graphic.
  ErrPos = g ? g->CellErrFrom : 0;
  ErrLen = g ? g->CellErrLen : 0;
}

bool TExtStringGrid::IsRotated(int ACol, int ARow, int& aAngle) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g || g->CellType != ctRotated) return false;
  aAngle = g->CellAngle;
  return true;
}

TImageIndexes* TExtStringGrid::GetCellImages(int ACol, int ARow) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g || g->CellType != ctImages) return nullptr;
  // ImageIndexes() creates the list when it is missing, so a ctImages cell never returns null
  // here.
  return g->ImageIndexes();
}

int TExtStringGrid::GetCellImageIdx(int ACol, int ARow) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return -1;
  switch (g->CellType) {
    case ctImageList:
      return g->CellIndex;
    case ctBitmap:
      // Returns the low 31 bits of the stored pointer value, so the result is never negative.
      return static_cast<int>(reinterpret_cast<std::uintptr_t>(g->CellBitmap) & 0x7FFFFFFF);
    case ctIcon:
      return static_cast<int>(reinterpret_cast<std::uintptr_t>(g->CellIcon) & 0x7FFFFFFF);
    default:
      return -1;
  }
}

void TExtStringGrid::PushButton(int ACol, int ARow, bool push) {
  // ACol is a display column: it is remapped to the real column for the lookup, but the repaint
  // uses display coordinates.
  TCellGraphic* g = GetCellGraphic(RemapCol(ACol), ARow);
  if (!g) return;
  g->CellBoolean = push;
  RepaintCell(ACol, ARow);
}

void TExtStringGrid::ButtonRect(int ACol, int ARow, TRect& Result) {
  TCellGraphic* g = GetCellGraphic(RemapCol(ACol), ARow);
  if (!g) return;
  const TRect r = CellRect(ACol, ARow);
  // Positions are packed: CellValue holds the offset and CellIndex the size, with X or width in
  // the low 16 bits and Y or height in the high 16. Example: a CellValue of 196613 (3·65536+5)
  // puts the button 5 pixels right of and 3 pixels below the cell's corner.
  const auto o = static_cast<std::uint32_t>(std::llround(g->CellValue));
  const auto size = static_cast<std::uint32_t>(g->CellIndex);
  Result.Left = r.Left + static_cast<int>(o & 0xFFFF);
  Result.Top = r.Top + static_cast<int>(o >> 16);
  Result.Right = Result.Left + static_cast<int>(size & 0xFFFF);
  Result.Bottom = Result.Top + static_cast<int>(size >> 16);
  // A full alignment replaces the packed values with the cell's own extent on that axis. When
  // there is no graphic, Result is left untouched.
  if (g->CellVAlign == vaFull) {
    Result.Top = r.Top;
    Result.Bottom = r.Bottom;
  }
  if (g->CellHAlign == haFull) {
    Result.Left = r.Left;
    Result.Right = r.Right;
  }
}

bool TExtStringGrid::IsInCheckBox(int ACol, int ARow, int XPos, int YPos) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g || !isCheckKind(g->CellType)) return false;
  // Without PreciseCheckBoxCheck, any point in the cell counts as a hit.
  if (!MouseActions.PreciseCheckBoxCheck) return true;
  const TRect r = CellRect(RemapColInv(ACol), ARow);
  const int s = ControlLook.CheckSize;
  int top = r.Top + 2;
  if (g->CellVAlign == vaBottom) top = r.Bottom - s - 2;
  // The box is placed 2 pixels from the top, 2 pixels from the bottom, or centered. Example: for a
  // 20-pixel-high cell and a CheckSize of 16, vaCenter gives top = Top + 2.
  if (g->CellVAlign == vaCenter) top = r.Top + (r.Bottom - r.Top - s) / 2;
  TAlignment ha = taLeftJustify;
  TVAlignment va = FVAlignment;
  // The horizontal alignment comes from the cell's properties first, and GetCellAlign may then
  // override it through its reference arguments.
  if (TCellProperties* cp = props(ACol, ARow)) ha = cp->Alignment();
  GetCellAlign(ACol, ARow, ha, va);
  int left = r.Left + 2;
  if (ha == taRightJustify) left = r.Right - s - 2;
  if (ha == taCenter) left = r.Left + (r.Right - r.Left - s) / 2;
  // The box is half-open: the pixel at left + s is outside it.
  return XPos >= left && XPos < left + s && YPos >= top && YPos < top + s;
}

bool TExtStringGrid::GetCheckBoxState(int ACol, int ARow, bool& state) {
  TCellGraphic* g = nullptr;
  std::string text;
  // Without hidden rows, ARow is a display row. With hidden rows, it is used as a real row through
  // the all-rows accessors, and RemapRow converts it for the row check box case.
  if (NumHiddenRows() == 0) {
    g = GetCellGraphic(ACol, ARow);
    // Text is read only for the kinds that keep their state in text.
    if (g && g->CellType != ctCheckBox && g->CellType != ctRowCheckBox) text = Cells(ACol, ARow);
  } else {
    g = dynamic_cast<TCellGraphic*>(
        GetCPGraphicObject(dynamic_cast<TCellProperties*>(GetAllGraphicsObject(ACol, ARow))));
    if (ACol == 0 && MouseActions.HotmailRowSelect) g = GetCellGraphic(ACol, RemapRow(ARow));
    if (g && g->CellType != ctCheckBox && g->CellType != ctRowCheckBox) text = AllCells(ACol, ARow);
  }
  if (!g) return false;
  switch (g->CellType) {
    case ctCheckBox:
      state = g->CellBoolean;
      return true;
    case ctDataCheckBox:
    case ctVirtCheckBox:
      // Only an exact match with the column's true text reads as checked; empty or any other text
      // reads as unchecked.
      state = text == CheckTrueOf(ACol, ARow);
      return true;
    case ctRowCheckBox:
      // Row check boxes exist only in column 0; elsewhere this returns false.
      if (ACol != 0) return false;
      state = RowSelect(NumHiddenRows() == 0 ? ARow : RemapRow(ARow));
      return true;
    default:
      return false;
  }
}

bool TExtStringGrid::SetCheckBoxState(int ACol, int ARow, bool state) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return false;
  switch (g->CellType) {
    case ctCheckBox:
      g->CellBoolean = state;
      // ACol is a real column, so it is mapped back for the repaint.
      RepaintCell(RemapColInv(ACol), ARow);
      return true;
    case ctDataCheckBox:
    case ctVirtCheckBox:
      setCells(ACol, ARow, state ? CheckTrueOf(ACol, ARow) : CheckFalseOf(ACol, ARow));
      return true;
    case ctRowCheckBox:
      if (ACol != 0) return false;
      setRowSelect(ARow, state);
      return true;
    default:
      return false;
  }
}

void TExtStringGrid::CheckAll(int ACol) {
  // Rows without a check box are skipped, because SetCheckBoxState returns false for them.
  for (int r = walkFixedRows(); r < RowCount(); ++r) SetCheckBoxState(ACol, r, true);
}

void TExtStringGrid::UnCheckAll(int ACol) {
  for (int r = walkFixedRows(); r < RowCount(); ++r) SetCheckBoxState(ACol, r, false);
}

bool TExtStringGrid::ToggleCheck(int ACol, int ARow, bool FromEdit) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g || !isCheckKind(g->CellType)) return false;
  // The read-only test applies only to toggles that come from editing, and only when
  // CheckAlwaysActive is off.
  if (FromEdit && !ControlLook.CheckAlwaysActive) {
    bool canEdit = true;
    GetCellReadOnly(ACol, ARow, canEdit);
    if (!canEdit) return false;
  }
  const std::string trueText = CheckTrueOf(ACol, ARow);
  const std::string falseText = CheckFalseOf(ACol, ARow);
  bool nowSet;
  // Every kind except ctCheckBox is toggled through the cell text, row check boxes included.
  if (g->CellType == ctCheckBox) {
    g->CellBoolean = !g->CellBoolean;
    nowSet = g->CellBoolean;
  } else {
    // Any text other than the true text counts as unchecked, so empty text becomes the true text.
    nowSet = Cells(ACol, ARow) != trueText;
    setCells(ACol, ARow, nowSet ? trueText : falseText);
  }
  RepaintCell(RemapColInv(ACol), ARow);
  // The undo entry always records the false and true texts in the toggle's direction, even for
  // ctCheckBox, whose state is not text.
  if (UndoRedo()) {
    if (nowSet)
      UndoRedo()->RegisterChange(ACol, ARow, falseText, trueText);
    else
      UndoRedo()->RegisterChange(ACol, ARow, trueText, falseText);
  }
  return true;
}

void TExtStringGrid::ToggleRadio(int ACol, int ARow, bool FromEdit) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g || g->CellType != ctRadio) return;
  if (FromEdit && !ControlLook.RadioAlwaysActive) {
    bool canEdit = true;
    GetCellReadOnly(ACol, ARow, canEdit);
    if (!canEdit) return;
  }
  // A non-negative CellIndex tracks the selected item; a negative one means the selection is found
  // by matching the cell text to the items.
  TStrings* items = dynamic_cast<TRadioItems*>(g->CellBitmap);
  const int count = items ? items->Count() : 0;
  int n;
  if (g->CellIndex >= 0) {
    n = g->CellIndex + 1;
  } else {
    int pos = -1;
    const std::string text = Cells(ACol, ARow);
    for (int i = 0; i < count; ++i)
      if (items->Get(i) == text) {
        pos = i;
        break;
      }
    // Text that matches no item gives pos -1, so the first item is chosen.
    n = pos + 1;
  }
  // Wraps around: with 3 items, index 2 advances to 3 and wraps to 0. With no items, n is 0 and
  // nothing is written below.
  if (n >= count) n = 0;
  if (g->CellIndex >= 0) g->CellIndex = n;
  g->CellVar = n;
  // The cell text is written in both modes.
  if (n < count) setCells(ACol, ARow, items->Get(n));
}

void TExtStringGrid::AddProgressPie(int ACol, int ARow, TColor Color, int Value) {
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  g->CellType = ctProgressPie;
  g->CellHAlign = haBeforeText;
  g->CellVAlign = vaTop;
  g->CellBitmapColor = Color;
  // The pie's value is stored in CellAngle and its color in CellBitmapColor.
  g->CellAngle = Value;
}

void TExtStringGrid::SetProgressPie(int ACol, int ARow, int Value) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g || g->CellType != ctProgressPie) return;
  g->CellAngle = Value;
  RepaintCell(RemapColInv(ACol), ARow);
}

void TExtStringGrid::RemoveProgressPie(int ACol, int ARow) {
  // Removes the graphic only when the cell is actually a progress pie.
  RemoveCellGraphic(ACol, ARow, ctProgressPie);
}

QWidget* TExtStringGrid::GetCellControls(int ACol, int ARow) {
  TCellProperties* cp = props(ACol, ARow);
  return cp ? cp->Control() : nullptr;
}
