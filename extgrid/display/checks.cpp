// Check boxes and radio groups in every control style of the grid.
#include <algorithm>

#include "extgrid/ExtGrid.h"
#include "gridbase/drawutil.h"
#include "gridbase/themes.h"

namespace {
// The two bitmap looks of check boxes and radio buttons, painted at their fixed sizes: the
// newer look is 16 pixels with a blue frame, the older one 20 pixels with a dark frame.
struct BitmapLook {
  int size;
  TColor frame;
  TColor fill;
  TColor mark;
};
BitmapLook lookOf(TControlStyle style, bool enabled) {
  BitmapLook l = style == csKWZ ? BitmapLook{20, 0x404040, 0xFFFFFF, 0x000000}
                                : BitmapLook{16, 0x7F531C, 0xFFFFFF, 0x21A121};
  if (!enabled) {
    l.frame = 0xB0B0B0;
    l.fill = 0xF0F0F0;
    l.mark = 0xA0A0A0;
  }
  return l;
}

void paintCheckBitmap(TCanvas* c, int x, int y, bool checked, const BitmapLook& l) {
  const int s = l.size - 3;
  const int ox = x + (l.size - s) / 2;
  const int oy = y + (l.size - s) / 2;
  c->Pen()->setStyle(psSolid);
  c->Pen()->setWidth(1);
  c->Pen()->setColor(l.frame);
  c->Brush()->setStyle(bsSolid);
  c->Brush()->setColor(l.fill);
  c->Rectangle(ox, oy, ox + s, oy + s);
  if (!checked) return;
  c->Pen()->setColor(l.mark);
  for (int i = 0; i < 3; ++i) {
    c->MoveTo(ox + 3, oy + 5 + i);
    c->LineTo(ox + 5, oy + 7 + i);
    c->LineTo(ox + 10, oy + 2 + i);
  }
}

void paintRadioBitmap(TCanvas* c, int x, int y, bool on, const BitmapLook& l) {
  c->Pen()->setStyle(psSolid);
  c->Pen()->setWidth(1);
  c->Pen()->setColor(l.frame);
  c->Brush()->setStyle(bsSolid);
  c->Brush()->setColor(l.fill);
  c->Ellipse(x + 2, y + 2, x + 14, y + 14);
  if (!on) return;
  c->Pen()->setColor(l.mark);
  c->Brush()->setColor(l.mark);
  c->Ellipse(x + 5, y + 5, x + 11, y + 11);
}

void drawGlyph(TCanvas* c, const TBitmap& glyph, int x, int y) {
  if (glyph.Empty()) return;
  DrawBitmapTransp(c, &glyph, glyph.TransparentColor(),
                   Rect(x, y, x + glyph.Width(), y + glyph.Height()));
}
}  // namespace

void TExtStringGrid::DrawCheck(TCanvas* Canvas, TRect R, bool State, bool Enabled,
                               TControlStyle Style) {
  if (ControlLook.NoDisabledCheckRadioLook || ControlLook.CheckAlwaysActive) Enabled = true;
  TCanvasStateSaver keep(Canvas);
  const int cs = ControlLook.CheckSize;
  switch (Style) {
    case csWinXP:
    case csKWZ:
      paintCheckBitmap(Canvas, R.Left, R.Top, State, lookOf(Style, Enabled));
      break;
    case csVarnex: {
      Canvas->Brush()->setColor(Enabled ? clBtnFace : clBtnShadow);
      Canvas->Pen()->setColor(clBtnFace);
      Canvas->Rectangle(R.Left, R.Top, R.Left + cs, R.Top + cs);
      const TRect b = Rect(R.Left, R.Top, R.Left + cs, R.Top + cs);
      Canvas->Pen()->setColor(clBtnHighlight);
      Canvas->MoveTo(b.Left, b.Bottom - 1);
      Canvas->LineTo(b.Left, b.Top);
      Canvas->LineTo(b.Right - 1, b.Top);
      Canvas->Pen()->setColor(clBtnShadow);
      Canvas->LineTo(b.Right - 1, b.Bottom - 1);
      Canvas->LineTo(b.Left, b.Bottom - 1);
      if (State) {
        Canvas->Pen()->setColor(Enabled ? ControlLook.Color : clGray);
        const int top = b.Top - 1;
        const int bottom = b.Bottom - 1;
        const int l = b.Left;
        const int r = b.Right;
        Canvas->MoveTo(l + 2, top + cs / 2 + 1);
        Canvas->LineTo(l + 2, bottom - 1);
        Canvas->MoveTo(l + 3, top + cs / 2);
        Canvas->LineTo(l + 3, bottom - 2);
        Canvas->MoveTo(l + 2, bottom - 1);
        Canvas->LineTo(r - 2, top + 3);
        Canvas->MoveTo(l + 3, bottom - 1);
        Canvas->LineTo(r - 1, top + 3);
      }
      break;
    }
    case csGlyph:
      drawGlyph(Canvas, State ? ControlLook.CheckedGlyph : ControlLook.UnCheckedGlyph, R.Left,
                R.Top);
      break;
    case csTheme: {
      const int st = State ? (Enabled ? CBS_CHECKEDNORMAL : CBS_CHECKEDDISABLED)
                           : (Enabled ? CBS_UNCHECKEDNORMAL : CBS_UNCHECKEDDISABLED);
      if (FIsWinXP)
        DrawThemedPart(this, u"button", Canvas, BP_CHECKBOX, st,
                       Rect(R.Left, R.Top, R.Left + cs, R.Top + cs));
      break;
    }
    case csClassic:
    case csFlat: {
      const int l = R.Left + (R.Right - R.Left - cs) / 2;
      const int t = R.Top + (R.Bottom - R.Top - cs) / 2;
      TRect b = Rect(l, t, l + cs, t + cs);
      unsigned st = DFCS_BUTTONCHECK;
      if (State) st |= DFCS_CHECKED;
      if (Style == csFlat) st |= DFCS_FLAT;
      if (!Enabled) st |= DFCS_INACTIVE;
      Canvas->DrawFrameControl(b, DFC_BUTTON, st);
      break;
    }
  }
}

void TExtStringGrid::DrawRadio(TCanvas* Canvas, TRect R, int Num, int Idx, bool dir, bool dis,
                               TStrings* sl, bool Selected, int ACol, int ARow) {
  if (ControlLook.NoDisabledCheckRadioLook || ControlLook.RadioAlwaysActive) dis = false;
  TCanvasStateSaver keep(Canvas);
  const TControlStyle style = ControlLook.ControlStyle;
  const bool frame = style == csClassic || style == csFlat;
  const bool bitmapStyle = style == csWinXP || style == csKWZ || style == csGlyph;
  const int s = frame ? ControlLook.RadioSize : 16;
  const std::string cellText = Cells(ACol, ARow);
  Canvas->Brush()->setStyle(bsClear);
  int offset = 0;
  const int th = Canvas->TextHeight("gh");
  const int h = frame ? th : std::max(16, th);
  for (int i = 1; i <= Num; ++i) {
    const bool hasCaption = sl && i - 1 < sl->Count();
    const std::string caption = hasCaption ? sl->Get(i - 1) : std::string();
    if (Selected && ShowSelection() && SelectionTextColor != clNone)
      Canvas->Font()->setColor(SelectionTextColor);
    const bool on = i == Idx + 1 || (Idx == -1 && caption == cellText);
    int x = 0, y = 0, tx = 0, ty = 0;
    if (dir) {
      x = R.Left + offset + (i - 1) * s + 2;
      y = R.Top + (R.Bottom - R.Top - s) / 2;
      tx = frame ? x + s : x + 16;
      ty = bitmapStyle ? y + 1 : y - 2;
    } else if (hasCaption) {
      x = R.Left + 2;
      y = R.Top + (i - 1) * h + 2;
      tx = frame ? R.Left + s + 6 : bitmapStyle ? R.Left + 18 : R.Left + 20;
      ty = bitmapStyle ? y + 1 : R.Top + (i - 1) * h;
    } else {
      x = R.Left + (R.Right - R.Left - s) / 2;
      y = R.Top + (i - 1) * h + 2;
    }
    switch (style) {
      case csClassic:
      case csFlat: {
        const int size = style == csFlat ? s + 2 : s;
        TRect b = Rect(x, y, x + size, y + size);
        unsigned st = DFCS_BUTTONRADIO;
        if (on) st |= DFCS_CHECKED;
        if (style == csFlat) st |= DFCS_FLAT;
        if (dis) st |= DFCS_INACTIVE;
        Canvas->DrawFrameControl(b, DFC_BUTTON, st);
        break;
      }
      case csVarnex: {
        Canvas->Brush()->setStyle(bsSolid);
        Canvas->Brush()->setColor(clBtnFace);
        Canvas->Pen()->setColor(clBtnFace);
        Canvas->Polygon({{x + 2, y + 8}, {x + 8, y + 2}, {x + 14, y + 8}, {x + 8, y + 14}});
        Canvas->Pen()->setColor(on ? clGray : clWhite);
        Canvas->MoveTo(x + 2, y + 8);
        Canvas->LineTo(x + 8, y + 2);
        Canvas->LineTo(x + 14, y + 8);
        Canvas->Pen()->setColor(on ? clWhite : clGray);
        Canvas->LineTo(x + 8, y + 14);
        Canvas->LineTo(x + 2, y + 8);
        if (on) {
          Canvas->Brush()->setColor(ControlLook.Color);
          Canvas->Pen()->setColor(ControlLook.Color);
          Canvas->Polygon({{x + 6, y + 8}, {x + 8, y + 6}, {x + 10, y + 8}, {x + 8, y + 10}});
        }
        Canvas->Brush()->setStyle(bsClear);
        break;
      }
      case csTheme:
        if (FIsWinXP) {
          const int st = on ? (dis ? RBS_CHECKEDDISABLED : RBS_CHECKEDNORMAL)
                            : (dis ? RBS_UNCHECKEDDISABLED : RBS_UNCHECKEDNORMAL);
          DrawThemedPart(this, u"button", Canvas, BP_RADIOBUTTON, st, Rect(x, y, x + 16, y + 16));
        }
        break;
      case csWinXP:
      case csKWZ: {
        BitmapLook l = lookOf(style, !dis);
        paintRadioBitmap(Canvas, x, y, on, l);
        Canvas->Brush()->setStyle(bsClear);
        break;
      }
      case csGlyph:
        drawGlyph(Canvas, on ? ControlLook.RadioOnGlyph : ControlLook.RadioOffGlyph, x, y);
        break;
    }
    if (hasCaption) {
      Canvas->Brush()->setStyle(bsClear);
      Canvas->TextOut(tx, ty, caption);
      if (dir) offset += Canvas->TextWidth(caption);
    }
  }
}
