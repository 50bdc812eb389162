// Check boxes and radio groups in every control style of the grid.
#include <algorithm>
#include <string>

#include "extgrid/ExtGrid.h"
#include "gridbase/drawutil.h"
#include "gridbase/themes.h"

namespace {
// The named bitmaps of the two bitmap looks, loaded once: "ESGCHK"/"ESGRAD" and a number, the
// newer look (csWinXP) counting from 5, the older (csKWZ) from 1; checked/on, unchecked/off,
// then the same two disabled.
const TBitmap& namedBitmap(bool radio, TControlStyle style, bool on, bool enabled) {
  // For example, csKWZ, checked and enabled gives n = 1, so "ESGCHK01". csWinXP, unchecked and
  // disabled gives 5 + 1 + 2 = 8, so "ESGCHK08".
  const int n = (style == csKWZ ? 1 : 5) + (on ? 0 : 1) + (enabled ? 0 : 2);
  return GridBitmap((radio ? "ESGRAD0" : "ESGCHK0") + std::to_string(n));
}

// The key colour of the glyph (its bottom-left pixel) lets the cell's background show through.
void drawGlyph(TCanvas* c, const TBitmap& glyph, int x, int y) {
  // An empty bitmap draws nothing.
  if (glyph.Empty()) return;
  if (glyph.Transparent()) {
    c->Draw(x, y, &glyph);
    return;
  }
  // A copy is made transparent, so the shared bitmap from GridBitmap stays untouched.
  TBitmap see;
  see.Assign(glyph);
  see.setTransparent(true);
  c->Draw(x, y, &see);
}
}  // namespace

void TExtStringGrid::DrawCheck(TCanvas* Canvas, TRect R, bool State, bool Enabled,
                               TControlStyle Style) {
  // Either option draws every check box in its enabled look.
  if (ControlLook.NoDisabledCheckRadioLook || ControlLook.CheckAlwaysActive) Enabled = true;
  // The saver puts the canvas's pen and brush back when the function returns, since each style
  // changes them.
  TCanvasStateSaver keep(Canvas);
  const int cs = ControlLook.CheckSize;
  switch (Style) {
    case csWinXP:
    case csKWZ:
      // The bitmap styles draw at R's top-left corner; only csClassic and csFlat centre the box in
      // R.
      drawGlyph(Canvas, namedBitmap(false, Style, State, Enabled), R.Left, R.Top);
      break;
    case csVarnex: {
      Canvas->Brush()->setColor(Enabled ? clBtnFace : clBtnShadow);
      Canvas->Pen()->setColor(clBtnFace);
      Canvas->Rectangle(R.Left, R.Top, R.Left + cs, R.Top + cs);
      const TRect b = Rect(R.Left, R.Top, R.Left + cs, R.Top + cs);
      // A raised edge: highlight along the left and top, shadow along the right and bottom.
      Canvas->Pen()->setColor(clBtnHighlight);
      Canvas->MoveTo(b.Left, b.Bottom - 1);
      Canvas->LineTo(b.Left, b.Top);
      Canvas->LineTo(b.Right - 1, b.Top);
      Canvas->Pen()->setColor(clBtnShadow);
      Canvas->LineTo(b.Right - 1, b.Bottom - 1);
      Canvas->LineTo(b.Left, b.Bottom - 1);
      // The mark is two 2-px-wide strokes: a short one down the left from mid height, and a long
      // one from the bottom up to the top right. It is grey when disabled.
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
      // Without FIsWinXP the themed style draws nothing.
      if (FIsWinXP)
        DrawThemedPart(this, u"button", Canvas, BP_CHECKBOX, st,
                       Rect(R.Left, R.Top, R.Left + cs, R.Top + cs));
      break;
    }
    case csClassic:
    case csFlat: {
      // The box is centred in R. For example, R 40 wide and cs 13 gives l = R.Left + 13.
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
  // Only the frame styles take their size from RadioSize; every other style uses a 16-px glyph.
  const bool frame = style == csClassic || style == csFlat;
  const bool bitmapStyle = style == csWinXP || style == csKWZ || style == csGlyph;
  const int s = frame ? ControlLook.RadioSize : 16;
  const std::string cellText = Cells(ACol, ARow);
  Canvas->Brush()->setStyle(bsClear);
  int offset = 0;
  const int th = Canvas->TextHeight("gh");
  // Each button's row in a vertical group is as tall as the text, or at least 16 px for glyph
  // styles.
  const int h = frame ? th : std::max(16, th);
  for (int i = 1; i <= Num; ++i) {
    const bool hasCaption = sl && i - 1 < sl->Count();
    const std::string caption = hasCaption ? sl->Get(i - 1) : std::string();
    if (Selected && ShowSelection() && SelectionTextColor != clNone)
      Canvas->Font()->setColor(SelectionTextColor);
    // Idx is the zero-based selected button. With Idx -1, every button whose caption equals the
    // cell text is on, so duplicate captions can all be on.
    const bool on = i == Idx + 1 || (Idx == -1 && caption == cellText);
    int x = 0, y = 0, tx = 0, ty = 0;
    if (dir) {
      // Across the cell, each button moves right by s plus the widths of the earlier captions. For
      // example, with s = 16 and a first caption 40 wide, the second button sits at R.Left + 40 +
      // 16 + 2.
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
      // Without captions, each button is centred horizontally in its row.
      x = R.Left + (R.Right - R.Left - s) / 2;
      y = R.Top + (i - 1) * h + 2;
    }
    switch (style) {
      case csClassic:
      case csFlat: {
        // The flat look is drawn 2 px larger than RadioSize.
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
        // A diamond inside the 16-px box. Its upper edges are grey and its lower edges white when
        // on, the reverse when off, so an on button looks pressed.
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
          // A small filled diamond in ControlLook.Color marks the button that is on.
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
      case csKWZ:
        // dis is inverted because namedBitmap takes an enabled flag.
        drawGlyph(Canvas, namedBitmap(true, style, on, !dis), x, y);
        break;
      case csGlyph:
        drawGlyph(Canvas, on ? ControlLook.RadioOnGlyph : ControlLook.RadioOffGlyph, x, y);
        break;
    }
    if (hasCaption) {
      Canvas->Brush()->setStyle(bsClear);
      Canvas->TextOut(tx, ty, caption);
      // Only the horizontal layout shifts later buttons by the caption's width.
      if (dir) offset += Canvas->TextWidth(caption);
    }
  }
}
