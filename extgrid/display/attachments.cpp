// Size, placement and drawing of a cell's attachment.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "extgrid/ExtGrid.h"
#include "gridbase/ExtObj.h"
#include "gridbase/drawutil.h"
#include "gridbase/themes.h"
#include "platform/imglist.h"

namespace {
// True for the four check box kinds. They share one placement rule below, and their vertical
// alignment may follow the VertAlign passed in rather than the attachment's own.
bool isCheck(TCellType t) {
  return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox;
}
// Gives the size of a bitmap or cell picture held in an attachment slot. Any other object, or
// null, gives 0 x 0, so the attachment takes no room.
TPoint bitmapSize(const TObject* o) {
  if (auto* b = dynamic_cast<const TBitmap*>(o)) return {b->Width(), b->Height()};
  if (auto* p = dynamic_cast<const TCellPicture*>(o)) return {p->Width(), p->Height()};
  return {0, 0};
}

// A picture attachment: stretched into t, or at t's corner in its own size.
void drawPicture(TCanvas* Canvas, const TObject* o, const TRect& t, bool stretch) {
  // An HTML picture is tested before a bitmap. An empty one draws nothing; otherwise it is either
  // scaled into t or left to draw itself.
  if (auto* p = dynamic_cast<const THTMLPicture*>(o)) {
    if (p->Empty()) return;
    if (stretch) {
      Canvas->DrawImage(t, p->Image());
    } else {
      p->Draw(Canvas, t);
    }
  } else if (auto* b = dynamic_cast<const TBitmap*>(o); b && !b->Empty()) {
    if (stretch)
      Canvas->StretchDraw(t, b);
    else
      Canvas->Draw(t.Left, t.Top, b);
  }
}
}  // namespace

// Caches the list's image size for GetGraphicDetails and the image kinds. A null list sets both to
// 0.
void TExtStringGrid::SetGridImages(TCustomImageList* Value) {
  watch(FGridImages, Value);
  FImageWidth = Value ? Value->Width() : 0;
  FImageHeight = Value ? Value->Height() : 0;
  Invalidate();
}

// Reports the size of the cell's attachment, whether the cell text is still drawn beside it, and
// its alignment. A cell with no attachment returns null with 0 x 0, text shown, and left/top
// alignment. Kinds not listed keep 0 x 0 but still take the attachment's alignment.
TCellGraphic* TExtStringGrid::GetGraphicDetails(int ACol, int ARow, int& W, int& H, bool& DisplText,
                                                TCellHAlign& HA, TCellVAlign& VA) {
  W = 0;
  H = 0;
  DisplText = true;
  HA = haLeft;
  VA = vaTop;
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return nullptr;
  // Every check box kind is a square of the look's check size.
  const int cs = ControlLook.CheckSize;
  switch (g->CellType) {
    case ctBitmap: {
      const TPoint s = bitmapSize(g->CellBitmap);
      W = s.X;
      H = s.Y;
      break;
    }
    case ctIcon: {
      const TPoint s = bitmapSize(g->CellIcon);
      W = s.X;
      H = s.Y;
      break;
    }
    // Without grid images an image list attachment measures 0 x 0 and the text stays.
    case ctImageList:
      if (HasGridImages()) {
        W = FImageWidth;
        H = FImageHeight;
      }
      break;
    // The text is hidden only when there are images to show in its place.
    case ctDataImage:
      if (HasGridImages()) {
        W = FImageWidth;
        H = FImageHeight;
        DisplText = false;
      }
      break;
    case ctCheckBox:
      W = cs;
      H = cs;
      break;
    // These kinds read their state from the cell text or row selection, so the text itself is not
    // shown.
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
      W = cs;
      H = cs;
      DisplText = false;
      break;
    // These kinds draw across the whole cell themselves, so they report no size and hide the text.
    case ctRotated:
    case ctRadio:
    case ctProgress:
    case ctRangeIndicator:
    case ctXPProgress:
      DisplText = false;
      break;
    // CellBoolean lays the images side by side, otherwise stacks them. For example, 3 indexes of
    // 16 x 16 images give 48 x 16 when true and 16 x 48 when false.
    case ctImages:
      if (HasGridImages()) {
        const int n = g->ImageIndexes()->Count();
        W = g->CellBoolean ? n * FImageWidth : FImageWidth;
        H = g->CellBoolean ? FImageHeight : n * FImageHeight;
      }
      break;
    // The picture is sized against the cell's full size, as if text were present.
    case ctPicture:
    case ctFilePicture: {
      const TPoint c = CellSize(ACol, ARow);
      TPoint s{0, 0};
      g->GetPictureSize(c.X, c.Y, true, s);
      W = s.X;
      H = s.Y;
      break;
    }
    // A button's size is packed into CellIndex, width in the low 16 bits and height in the high
    // 16. For example, 0x00140050 gives W 80 and H 20.
    case ctButton:
    case ctBitButton: {
      const auto v = static_cast<std::uint32_t>(g->CellIndex);
      W = static_cast<int>(v & 0xFFFF);
      H = static_cast<int>(v >> 16);
      break;
    }
    // A fixed size, matching the 20 x 20 rect the pie is drawn in.
    case ctProgressPie:
      W = 20;
      H = 20;
      break;
    default:
      break;
  }
  HA = g->CellHAlign;
  VA = g->CellVAlign;
  return g;
}

// Places the attachment's rect t inside r, using the size and text metrics held in the draw state
// FDraw rather than the attachment's own. It then draws according to the kind, restoring the
// canvas state on return.
void TExtStringGrid::DrawCellGraphic(TCanvas* Canvas, TRect r, TCellGraphic* CellGraphic,
                                     TVAlignment VertAlign) {
  TCellGraphic* g = CellGraphic;
  TCellDrawState& d = FDraw;
  const TCellType kind = g->CellType;
  const bool barKind =
      kind == ctNode || kind == ctProgress || kind == ctRangeIndicator || kind == ctXPProgress;
  // Nodes and bar kinds use the whole cell; every other kind is inset by XYOffset less one pixel
  // on each side.
  if (!barKind) InflateRect(r, -(XYOffset.X - 1), -(XYOffset.Y - 1));
  int mtw = d.MaxTextWidth;
  // Leaves a 2-pixel gap next to the text, but only when there is text.
  if (mtw > 0) mtw += 2;
  const int W = d.GraphicWidth;
  const int H = d.GraphicHeight;
  TRect t;
  // Horizontal placement. For example, haCenter with W 16 in r from 0 to 100 gives Left 42 and
  // Right 58; a graphic as wide as r or wider starts 1 pixel in.
  switch (g->CellHAlign) {
    case haRight:
      t.Right = r.Right - 1;
      t.Left = t.Right - W;
      break;
    case haCenter:
      t.Left = W < r.Right - r.Left ? r.Left + (r.Right - r.Left - W) / 2 : r.Left + 1;
      t.Right = t.Left + W;
      break;
    // Placed before the text according to the text alignment d.tal, but never left of r.
    case haBeforeText:
      if (d.tal == taRightJustify)
        t.Left = r.Right - mtw - W;
      else if (d.tal == taCenter)
        t.Left = r.Left + (r.Right - r.Left - mtw - W) / 2;
      else
        t.Left = r.Left + 1;
      if (t.Left < r.Left) t.Left = r.Left + 1;
      t.Right = t.Left + W;
      break;
    // Placed after the text. Right-justified text puts the graphic at r's right edge.
    case haAfterText:
      if (d.tal == taRightJustify) {
        t.Right = r.Right - 1;
        t.Left = t.Right - W;
      } else {
        t.Left = d.tal == taCenter
                     ? std::max(r.Left + mtw + (r.Right - r.Left - mtw - W) / 2, r.Left + 1)
                     : r.Left + mtw;
        t.Right = t.Left + W;
      }
      break;
    case haFull:
      t.Left = r.Left;
      t.Right = r.Right;
      break;
    case haLeft:
      t.Left = r.Left + 1;
      t.Right = t.Left + W;
      break;
  }
  TCellVAlign va = g->CellVAlign;
  // Check boxes follow the VertAlign passed in whenever it differs from the grid's FVAlignment.
  if (isCheck(kind) && VertAlign != FVAlignment)
    va = VertAlign == vtaTop ? vaTop : VertAlign == vtaCenter ? vaCenter : vaBottom;
  // vaUnderText sits flush on r's bottom with no 1-pixel margin; vaAboveText is placed the same as
  // vaTop.
  switch (va) {
    case vaBottom:
      t.Bottom = r.Bottom - 1;
      t.Top = t.Bottom - H;
      break;
    case vaCenter:
      t.Top = H < r.Bottom - r.Top ? r.Top + (r.Bottom - r.Top - H) / 2 : r.Top + 1;
      t.Bottom = t.Top + H;
      break;
    case vaUnderText:
      t.Top = r.Bottom - H;
      t.Bottom = r.Bottom;
      break;
    case vaFull:
      t.Top = r.Top;
      t.Bottom = r.Bottom;
      break;
    case vaTop:
    case vaAboveText:
      t.Top = r.Top + 1;
      t.Bottom = t.Top + H;
      break;
  }

  // editable starts true and is passed to GetCellReadOnly, which may change it. It then enables or
  // greys check boxes, radio groups and buttons.
  bool editable = true;
  GetCellReadOnly(d.ACol, d.ARow, editable);
  TCanvasStateSaver keep(Canvas);
  switch (kind) {
    case ctBitmap:
      if (auto* b = dynamic_cast<TBitmap*>(g->CellBitmap); b && !b->Empty()) {
        // A transparent bitmap treats its top-left pixel colour as see-through and is drawn over
        // the selection colour when the cell shows as selected. That is either the normal selected
        // state, or, under disjunct row selection, a selected row in row-select mode outside the
        // fixed columns.
        if (g->CellTransparent) {
          const bool sel = ShowSelection() &&
                           ((d.AState.Contains(gdSelected) && !MouseActions.DisjunctRowSelect) ||
                            (MouseActions.DisjunctRowSelect && RowSelect(d.RRow) &&
                             Options().Contains(goRowSelect) && d.OCol >= FixedCols()));
          if (sel) Canvas->Brush()->setColor(SelectionColor);
          const TColor corner = fromQColor(b->image().pixelColor(0, 0));
          Canvas->BrushCopy(Rect(t.Left, t.Top, t.Left + b->Width(), t.Top + b->Height()), b,
                            Rect(0, 0, b->Width(), b->Height()), corner);
        } else {
          Canvas->Draw(t.Left, t.Top, b);
        }
      }
      break;
    case ctIcon:
      if (auto* b = dynamic_cast<TBitmap*>(g->CellIcon)) Canvas->Draw(t.Left, t.Top, b);
      break;
    case ctImageList:
      if (FGridImages) FGridImages->Draw(Canvas, t.Left, t.Top, g->CellIndex, true);
      break;
    case ctDataImage:
      if (FGridImages) {
        int value = 0;
        // The cell's integer is added to CellIndex; text that does not parse counts as 0. The sum
        // is formed in long long so it cannot overflow, and an index outside the list draws
        // nothing. For example, CellIndex 2 with cell value 3 draws image 5.
        try {
          value = GetInts(d.ACol, d.ARow);
        } catch (const Exception&) {
        }
        const long long index = static_cast<long long>(g->CellIndex) + value;
        if (index >= 0 && index < FGridImages->Count())
          FGridImages->Draw(Canvas, t.Left, t.Top, static_cast<int>(index), true);
      }
      break;
    case ctImages:
      if (FGridImages) {
        TImageIndexes* list = g->ImageIndexes();
        int x = t.Left;
        int y = t.Top;
        // Each image advances by the list's image size, across or down as GetGraphicDetails
        // measured.
        for (int i = 0; i < list->Count(); ++i) {
          FGridImages->Draw(Canvas, x, y, list->Items(i), true);
          if (g->CellBoolean)
            x += FGridImages->Width();
          else
            y += FGridImages->Height();
        }
      }
      break;
    case ctPicture:
      // A nonzero CellAngle stretches the picture into t.
      drawPicture(Canvas, g->CellBitmap, t, g->CellAngle != 0);
      break;
    case ctFilePicture:
      if (auto* f = dynamic_cast<TFilePicture*>(g->CellBitmap)) f->DrawPicture(Canvas, t);
      break;
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox: {
      // The horizontal position is recomputed from the text alignment. Only a plain check box
      // leaves room for text; for centred text its right edge lands at the middle of the space
      // left of the text.
      const bool own = kind == ctCheckBox;
      if (d.HAlignment == taRightJustify) {
        t.Left = own ? r.Right - mtw - W - 1 : r.Right - W - 1;
      } else if (d.HAlignment == taCenter) {
        if (own && mtw >= 1)
          t.Left = r.Left + std::max(0, r.Right - mtw - r.Left) / 2 - W;
        else
          t.Left = r.Left + std::max(0, r.Right - W - r.Left) / 2;
      } else {
        t.Left = r.Left + 1;
      }
      if (t.Left < r.Left) t.Left = r.Left + 1;
      t.Right = t.Left + W;
      // A plain check box keeps its own state in CellBoolean. Data and virtual ones compare the
      // cell text with CheckTrueOf, and a row check box follows the row's selection.
      bool state = g->CellBoolean;
      if (kind == ctDataCheckBox || kind == ctVirtCheckBox)
        state = Cells(d.ACol, d.ARow) == CheckTrueOf(d.ACol, d.ARow);
      if (kind == ctRowCheckBox) state = RowSelect(d.ARow);
      DrawCheck(Canvas, t, state, editable, ControlLook.ControlStyle);
      break;
    }
    case ctRotated:
      DrawRotatedText(Canvas, r, g->CellAngle);
      break;
    case ctNode:
      DrawNodeGlyph(Canvas, r, g);
      break;
    case ctRadio: {
      // The radio items live in the CellBitmap slot; when they are missing, the group is drawn
      // with 0 items.
      auto* items = dynamic_cast<TRadioItems*>(g->CellBitmap);
      DrawRadio(Canvas, r, items ? items->Count() : 0, g->CellIndex, g->CellBoolean, !editable,
                items, d.AState.Contains(gdSelected), d.ACol, d.ARow);
      break;
    }
    case ctProgress: {
      // Text that does not parse draws an empty bar. With CellBoolean the text colours come from
      // CellIndex and CellAngle; otherwise they are the RGB inverse of the bar and back colours,
      // so a 0xFFFFFF bar gets 0x000000 text.
      double value = 0;
      try {
        value = GetFloats(d.ACol, d.ARow);
      } catch (const Exception&) {
      }
      InflateRect(r, -2, -2);
      const TColor bar = g->CellBitmapColor;
      const TColor back = g->CellIconColor;
      const TColor t1 =
          g->CellBoolean ? static_cast<TColor>(g->CellIndex) : (ColorToRGB(bar) ^ 0xFFFFFF);
      const TColor t2 =
          g->CellBoolean ? static_cast<TColor>(g->CellAngle) : (ColorToRGB(back) ^ 0xFFFFFF);
      DrawProgressLin(Canvas, r, bar, t1, back, t2, value, ControlLook.ProgressMarginX,
                      ControlLook.ProgressMarginY, g->CellErrFrom, g->CellErrLen, g->CellText,
                      ControlLook.ProgressBorderColor, false);
      break;
    }
    case ctProgressPie:
      // CellAngle is the pie's value and CellBitmapColor its colour.
      DrawProgressPie(Canvas, Rect(t.Left, t.Top, t.Left + 20, t.Top + 20), g->CellBitmapColor,
                      g->CellAngle, false);
      break;
    case ctRangeIndicator: {
      InflateRect(r, -ControlLook.ProgressMarginX, -ControlLook.ProgressMarginY);
      int value = 0;
      try {
        // Text that does not parse draws the indicator at 0.
        value = GetInts(d.ACol, d.ARow);
      } catch (const Exception&) {
      }
      DrawRangeIndicator(Canvas, r, value, g->CellIndex, g->CellBoolean, g->CellBitmapColor,
                         g->CellIconColor);
      break;
    }
    case ctXPProgress: {
      InflateRect(r, -ControlLook.ProgressMarginX, -ControlLook.ProgressMarginY);
      r.Right -= 1;
      r.Bottom -= 1;
      int value = 0;
      try {
        value = GetInts(d.ACol, d.ARow);
      } catch (const Exception&) {
      }
      const TGridProgressAppearance& pa = ProgressAppearance;
      // The bar's minimum and maximum are kept in CellErrFrom and CellErrLen. For example, lo 0,
      // hi 200 and value 50 give share 0.25 and pos 25.
      const int lo = g->CellErrFrom;
      const int hi = g->CellErrLen;
      // The position counts from the bar's minimum and stays on the bar; a zero range has no
      // position and the bar stays empty rather than dividing by zero. Counted in doubles, so
      // neither a value far past the bounds nor bounds far apart overflow before the clamp.
      const double share =
          hi != lo ? (static_cast<double>(value) - lo) / (static_cast<double>(hi) - lo) : 0.0;
      const int pos = static_cast<int>(std::lround(std::clamp(100.0 * share, 0.0, 100.0)));
      // Without an uncomplete colour the bar's background is the current brush colour.
      const TColor back =
          pa.UnCompleteColor() != clNone ? pa.UnCompleteColor() : Canvas->Brush()->Color();
      // The classic style draws a plain bar on a 0 to 100 scale and ends here; the other styles
      // fill gauge settings instead.
      if (pa.Style() == psClassic) {
        DrawProgressLin(Canvas, r, pa.CompleteColor(), pa.CompleteFontColor(), back,
                        pa.UnCompleteFontColor(), pos, 0, 0, 0, 100, "",
                        pa.ShowBorder() ? pa.BorderColor() : clNone, false);
        break;
      }
      TGaugeSettings gs;
      gs.Level0Color = pa.Level0Color();
      gs.Level0ColorTo = pa.Level0ColorTo();
      gs.Level1Color = pa.Level1Color();
      gs.Level1ColorTo = pa.Level1ColorTo();
      gs.Level2Color = pa.Level2Color();
      gs.Level2ColorTo = pa.Level2ColorTo();
      gs.Level3Color = pa.Level3Color();
      gs.Level3ColorTo = pa.Level3ColorTo();
      gs.Level1Perc = pa.Level1Perc();
      gs.Level2Perc = pa.Level2Perc();
      gs.BorderColor = pa.BorderColor();
      gs.ShowBorder = pa.ShowBorder();
      gs.Stacked = pa.Stacked();
      gs.ShowPercentage = pa.ShowPercentage();
      gs.CompletionSmooth = pa.CompletionSmooth();
      gs.ShowGradient = pa.ShowGradient();
      gs.Steps = pa.Steps();
      // gs.Font points at this local copy, so it must outlive the DrawGauge call.
      TFont font;
      font.Assign(*Font());
      font.setColor(pa.CompleteFontColor());
      gs.Font = &font;
      gs.BackgroundColor = back;
      gs.Orientation = goHorizontal;
      DrawGauge(Canvas, r, pos, gs);
      break;
    }
    case ctComment:
      // Draws a small triangle in the top-right corner. CellAngle holds a colour that overrides
      // the look's comment colour unless it is clNone, and nothing is drawn while the look's
      // colour is clNone.
      if (ControlLook.CommentColor != clNone) {
        const auto mark = static_cast<TColor>(g->CellAngle);
        const TColor c = mark != clNone ? mark : ControlLook.CommentColor;
        Canvas->Brush()->setColor(c);
        Canvas->Pen()->setColor(c);
        Canvas->Polygon(
            {{r.Right - 7, r.Top + 1}, {r.Right - 2, r.Top + 1}, {r.Right - 2, r.Top + 6}});
      }
      break;
    case ctButton:
    case ctBitButton: {
      // Stores the button's offset within the cell in CellValue, y in the high 16 bits and x in
      // the low 16, like the size packing in CellIndex. For example, x 4 and y 2 give 131076.
      const int ox = t.Left - r.Left;
      const int oy = t.Top - r.Top;
      g->CellValue = static_cast<double>((static_cast<std::uint32_t>(oy) << 16) |
                                         (static_cast<std::uint32_t>(ox) & 0xFFFF));
      const bool enabled = ControlLook.NoDisabledButtonLook || editable;
      TRect b = t;
      const int state = !enabled ? PBS_DISABLED : g->CellBoolean ? PBS_PRESSED : PBS_NORMAL;
      // The themed button is used only when FIsWinXP is set and the themed draw succeeds;
      // otherwise a frame control is drawn.
      if (!(FIsWinXP && DrawThemedPart(this, u"button", Canvas, BP_PUSHBUTTON, state, b))) {
        unsigned st = DFCS_BUTTONPUSH;
        if (ControlLook.FlatButton) st |= DFCS_FLAT;
        if (g->CellBoolean) st |= DFCS_PUSHED;
        if (!enabled) st |= DFCS_INACTIVE;
        Canvas->DrawFrameControl(b, DFC_BUTTON, st);
      }
      b = t;
      // The content area shrinks by 3 pixels when pressed instead of 2, so the glyph and text
      // shift as the button goes down.
      InflateRect(b, g->CellBoolean ? -3 : -2, g->CellBoolean ? -3 : -2);
      if (kind == ctBitButton) {
        // The glyph treats clBtnFace as transparent and the text starts 2 pixels after it.
        if (auto* glyph = dynamic_cast<TBitmap*>(g->CellBitmap); glyph && !glyph->Empty()) {
          DrawBitmapTransp(Canvas, glyph, clBtnFace,
                           Rect(b.Left, b.Top, b.Left + glyph->Width(), b.Top + glyph->Height()));
          b.Left += glyph->Width() + 2;
        }
      }
      Canvas->Brush()->setStyle(bsClear);
      Canvas->DrawText(g->CellText, b, DT_END_ELLIPSIS | DT_VCENTER | DT_CENTER);
      break;
    }
    default:
      break;
  }
}
