// The room an attachment claims in its cell, on the screen and on a printed page.
#include <algorithm>
#include <cmath>

#include "extgrid/ExtGrid.h"

namespace {
// Only TCellPicture and TBitmap are measured; a null or any other object measures 0×0.
TPoint objectSize(const TObject* o) {
  if (auto* p = dynamic_cast<const TCellPicture*>(o)) return {p->Width(), p->Height()};
  if (auto* b = dynamic_cast<const TBitmap*>(o)) return {b->Width(), b->Height()};
  return {0, 0};
}

bool besideText(const TCellGraphic& g) {
  return g.CellHAlign == haBeforeText || g.CellHAlign == haAfterText;
}
bool aboveOrUnderText(const TCellGraphic& g) {
  return g.CellVAlign == vaUnderText || g.CellVAlign == vaAboveText;
}
}  // namespace

// Result is in screen pixels. A bitmap claims its width only when it stands beside the text, and
// its height only when it stands above or under the text; an empty cell claims both.
TPoint TExtStringGrid::GetCellGraphicSize(int ACol, int ARow) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return {0, 0};
  const bool noText = Cells(ACol, ARow).empty();
  TCanvas* cv = Canvas();
  TPoint res{0, 0};
  auto bitmapRule = [&](TPoint sz) {
    res.X = (besideText(*g) || noText) ? sz.X : 0;
    res.Y = (aboveOrUnderText(*g) || noText) ? sz.Y : 0;
  };
  bool captionSetWidth = false;
  switch (g->CellType) {
    case ctBitmap:
      bitmapRule(objectSize(g->CellBitmap));
      break;
    case ctIcon: {
      const TPoint sz = objectSize(g->CellIcon);
      bitmapRule(sz);
      // An icon always claims its height, whatever its alignment.
      res.Y = sz.Y;
      break;
    }
    case ctImageList:
    case ctDataImage:
      if (HasGridImages()) bitmapRule({FImageWidth, FImageHeight});
      break;
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
      // Every check kind claims a square of CheckSize.
      res = {ControlLook.CheckSize, ControlLook.CheckSize};
      break;
    case ctRadio: {
      auto* items = dynamic_cast<TRadioItems*>(g->CellBitmap);
      const int n = items ? items->Count() : 0;
      const int th = cv->TextHeight("gh");
      // CellBoolean lays the items out side by side, each taking its text width plus 12; otherwise
      // they are stacked at the widest width plus 12. Example: widths 30 and 50 with a text height
      // of 14 give 104×14 side by side, or 62×28 stacked.
      if (g->CellBoolean) {
        for (int i = 0; i < n; ++i) res.X += cv->TextWidth(items->Get(i)) + 12;
        res.Y = th;
      } else {
        int widest = 0;
        for (int i = 0; i < n; ++i) widest = std::max(widest, cv->TextWidth(items->Get(i)));
        res = {12 + widest, n * th};
      }
      break;
    }
    case ctImages:
      if (HasGridImages()) {
        const int n = g->ImageIndexes()->Count();
        // Images are side by side when CellBoolean is set and stacked otherwise.
        res = g->CellBoolean ? TPoint{FImageWidth * n, FImageHeight}
                             : TPoint{FImageWidth, FImageHeight * n};
      }
      break;
    case ctPicture:
    case ctFilePicture: {
      const TPoint cs = CellSize(ACol, ARow);
      // The cell's own size is the box the picture is fitted into.
      g->GetPictureSize(cs.X, cs.Y, !noText, res);
      break;
    }
    case ctButton:
    case ctBitButton: {
      // The size is packed as in ButtonRect: width in the low 16 bits, height in the high 16.
      const auto size = static_cast<std::uint32_t>(g->CellIndex);
      res = {static_cast<int>(size & 0xFFFF), static_cast<int>(size >> 16)};
      // With text present, a centered button claims no width, a full-width one claims its caption
      // width plus 4, and height is claimed only above or under the text.
      if (!noText) {
        if (g->CellHAlign == haCenter) res.X = 0;
        if (g->CellHAlign == haFull) res.X = cv->TextWidth(g->CellText) + 4;
        if (!aboveOrUnderText(*g)) res.Y = 0;
      } else if (g->CellHAlign == haFull && !g->CellText.empty()) {
        // An empty cell measures the caption in the grid's font and then restores the canvas font.
        // captionSetWidth stops the full-cell step below from overwriting that width.
        TFont keep;
        keep.Assign(*cv->Font());
        cv->Font()->Assign(*Font());
        res.X = cv->TextWidth(g->CellText) + 4;
        cv->Font()->Assign(keep);
        captionSetWidth = true;
      }
      break;
    }
    case ctProgressPie:
      // A progress pie always claims a fixed 20×20.
      res = {20, 20};
      break;
    default:
      break;
  }
  // A full alignment claims the cell's whole extent on that axis.
  if (g->CellVAlign == vaFull || g->CellHAlign == haFull) {
    const TRect r = CellRect(ACol, ARow);
    if (g->CellVAlign == vaFull) res.Y = r.Bottom - r.Top;
    if (g->CellHAlign == haFull && !captionSetWidth) res.X = r.Right - r.Left;
  }
  return res;
}

// CW and RH give the printed cell's box. A non-zero ResFactor divides the picture size, and zero
// skips the scaling.
TPoint TExtStringGrid::GetPrintGraphicSize(int ACol, int ARow, int CW, int RH, double ResFactor) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return {0, 0};
  switch (g->CellType) {
    case ctBitmap:
      return objectSize(g->CellBitmap);
    case ctIcon:
      return objectSize(g->CellIcon);
    case ctImageList: {
      if (!HasGridImages()) return {0, 0};
      const bool noText = Cells(ACol, ARow).empty();
      return {(besideText(*g) || noText) ? FImageWidth : 0, FImageHeight};
    }
    case ctDataImage:
      return HasGridImages() ? TPoint{FImageWidth, FImageHeight} : TPoint{0, 0};
    case ctPicture:
    case ctFilePicture: {
      TPoint res{0, 0};
      g->GetPictureSize(CW, RH, !Cells(ACol, ARow).empty(), res);
      if (ResFactor != 0)
        res = {static_cast<int>(std::nearbyint(res.X / ResFactor)),
               static_cast<int>(std::nearbyint(res.Y / ResFactor))};
      return res;
    }
    case ctProgress:
    case ctXPProgress:
      // Progress bars claim the whole column width and row height.
      return {ColWidths(ACol), RowHeights(ARow)};
    default: {
      // The other kinds claim what they claim on the screen, without the full-cell step.
      const TCellHAlign ha = g->CellHAlign;
      const TCellVAlign va = g->CellVAlign;
      // The stored alignments are changed in place around the call and put back after it, so the
      // graphic ends with its own alignments again.
      if (ha == haFull) g->CellHAlign = haLeft;
      if (va == vaFull) g->CellVAlign = vaTop;
      const TPoint res = GetCellGraphicSize(ACol, ARow);
      g->CellHAlign = ha;
      g->CellVAlign = va;
      return res;
    }
  }
}
