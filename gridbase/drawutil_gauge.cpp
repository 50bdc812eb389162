// The level gauge: flat, tube-like or block bars in up to four level colours.
#include <algorithm>
#include <cmath>
#include <string>

#include "gridbase/drawutil.h"

namespace {
int Round(double v) {
  return static_cast<int>(std::nearbyint(v));
}

// Built fresh in each DrawGauge call. s is a reference, so a Gauge must not outlive the settings
// it was built from.
struct Gauge {
  TCanvas* canvas;
  const TGaugeSettings& s;
  // When true, lengths run up from the bottom edge and the tube halves split left and right. When
  // false, lengths run right from the left edge and the halves split top and bottom.
  bool vertical;

  // A bar in one colour pair: a tube of two mirrored gradients across the bar's thickness, or
  // a flat fill.
  void fill(const TRect& r, TColor color, TColor colorTo) const {
    // Zero-length segments come here. For example, seg1 has width 0 when position equals
    // Level1Perc, and nothing is drawn for it.
    if (IsRectEmpty(r)) return;
    // The gradient runs across the bar's thickness, not along it. The first half goes from colorTo
    // to color and the second from color back to colorTo, so color meets itself in the middle. For
    // a height of 20, the halves are Top..Top+10 and Top+10..Bottom.
    if (s.ShowGradient) {
      TRect first = r;
      TRect second = r;
      if (vertical) {
        first.Right = r.Left + r.Width() / 2;
        second.Left = first.Right;
      } else {
        first.Bottom = r.Top + r.Height() / 2;
        second.Top = first.Bottom;
      }
      DrawGradient(canvas, colorTo, color, s.Steps, first, vertical);
      DrawGradient(canvas, color, colorTo, s.Steps, second, vertical);
    } else {
      canvas->Brush()->setStyle(bsSolid);
      canvas->Brush()->setColor(color);
      canvas->FillRect(r);
    }
  }

  // Draws up to three touching segments in Level0, Level1 and Level3 colours; Level2Color is not
  // used here. With w=200, Level1Perc 70, Level2Perc 90 and position 95, the lengths are w0=140,
  // w1=40 and w2=10, each taken as a percentage of w.
  void stacked(const TRect& r, int position, int w) const {
    const int l1 = s.Level1Perc;
    const int l2 = s.Level2Perc;
    const int w0 = Round(std::min(position, l1) / 100.0 * w);
    int w1 = 0;
    TRect seg0 = vertical ? TRect{r.Left + 1, r.Bottom - w0, r.Right - 1, r.Bottom - 1}
                          : TRect{r.Left + 1, r.Top + 1, r.Left + 1 + w0, r.Bottom - 1};
    fill(seg0, s.Level0Color, s.Level0ColorTo);
    if (position < l1) return;
    w1 = Round(w * (std::min(position, l2) - l1) / 100.0);
    TRect seg1 = vertical ? TRect{r.Left + 1, seg0.Top - w1, r.Right - 1, seg0.Top}
                          : TRect{seg0.Right, r.Top + 1, seg0.Right + w1, r.Bottom - 1};
    fill(seg1, s.Level1Color, s.Level1ColorTo);
    if (position < l2) return;
    // At exactly 100 the last segment takes whatever w0 and w1 left over, so rounding cannot leave
    // a gap before the far border.
    const int w2 = position == 100 ? w - w0 - w1 : Round(w * (position - l2) / 100.0);
    TRect seg2 = vertical ? TRect{r.Left + 1, seg1.Top - 1 - w2, r.Right - 1, seg1.Top - 1}
                          : TRect{seg1.Right, r.Top + 1, seg1.Right + w2, r.Bottom - 1};
    fill(seg2, s.Level3Color, s.Level3ColorTo);
  }

  // One block of the given length starting at offset along the bar.
  void block(const TRect& r, int offset, int length, TColor color, TColor colorTo) const {
    if (vertical)
      fill({r.Left + 2, r.Bottom - 2 - offset - length, r.Right - 2, r.Bottom - 2 - offset}, color,
           colorTo);
    else
      fill({r.Left + 2 + offset, r.Top + 2, r.Left + 2 + offset + length, r.Bottom - 2}, color,
           colorTo);
  }

  // The colour pair comes from the position. With 70/90 limits, 50 gives Level0, 80 gives Level1,
  // 95 gives Level2 and 100 or more gives Level3.
  void single(const TRect& r, int position, int w) const {
    TColor color = s.Level2Color;
    TColor colorTo = s.Level2ColorTo;
    if (position < s.Level1Perc) {
      color = s.Level0Color;
      colorTo = s.Level0ColorTo;
    } else if (position < s.Level2Perc) {
      color = s.Level1Color;
      colorTo = s.Level1ColorTo;
    } else if (position >= 100) {
      color = s.Level3Color;
      colorTo = s.Level3ColorTo;
    }
    if (s.CompletionSmooth) {
      const int len = Round(position / 100.0 * w);
      fill(vertical ? TRect{r.Left + 1, r.Bottom - 1 - len, r.Right - 1, r.Bottom - 1}
                    : TRect{r.Left + 1, r.Top + 1, r.Left + 1 + len, r.Bottom - 1},
           color, colorTo);
      return;
    }
    canvas->Brush()->setColor(s.BackgroundColor);
    // f is the filled length, drawn as 7-pixel blocks at a 9-pixel pitch. For f=30, blocks start
    // at 0, 9 and 18, then a remainder of 30%9=3 adds a 2-pixel block at 27. Below 10, a single
    // block of f-1 is drawn, or nothing when f is under 2.
    const int f = Round(static_cast<double>(position) * w / 100.0);
    if (f < 10) {
      if (f >= 2) block(r, 0, f - 1, color, colorTo);
    } else {
      block(r, 0, 7, color, colorTo);
      int offset = 9;
      for (int i = 1; i < f / 9; ++i, offset += 9) block(r, offset, 7, color, colorTo);
      if (f % 9 >= 3) block(r, offset, f % 9 - 1, color, colorTo);
    }
    canvas->Brush()->setStyle(bsClear);
  }

  // The settings font is copied onto the canvas only when it is set, so otherwise the canvas's
  // current font is used. The text is centred from its measured extent.
  void percentage(const TRect& r, int position) const {
    canvas->Brush()->setStyle(bsClear);
    if (s.Font != nullptr) {
      canvas->Font()->setName(s.Font->Name());
      canvas->Font()->setSize(s.Font->Size());
      canvas->Font()->setColor(s.Font->Color());
      canvas->Font()->setStyle(s.Font->Style());
    }
    const std::string text = std::to_string(position) + "%";
    const TSize ext = canvas->TextExtent(text);
    if (!vertical) {
      canvas->TextOut(r.Left + r.Width() / 2 - ext.cx / 2, r.Top + r.Height() / 2 - ext.cy / 2,
                      text);
      return;
    }
    // For vertical gauges the extent's roles swap. x is centred by the text height, and y starts
    // half the text width below the middle. The earlier orientation is put back afterwards.
    const int orientation = canvas->Font()->Orientation();
    canvas->Font()->setOrientation(900);
    canvas->TextOut(r.Left + r.Width() / 2 - ext.cy / 2, r.Top + r.Height() / 2 + ext.cx / 2, text);
    canvas->Font()->setOrientation(orientation);
  }
};
}  // namespace

// The outline is drawn twice. First it is drawn with a solid background fill, and again at the end
// with a clear brush, so the bars and text never cover it. Without ShowBorder, the edge takes the
// background colour.
void DrawGauge(TCanvas* canvas, const TRect& r, int position, const TGaugeSettings& settings) {
  const Gauge g{canvas, settings, settings.Orientation == goVertical};
  const TColor edge = settings.ShowBorder ? settings.BorderColor : settings.BackgroundColor;
  canvas->Brush()->setStyle(bsSolid);
  canvas->Brush()->setColor(settings.BackgroundColor);
  canvas->Pen()->setColor(edge);
  canvas->Rectangle(r);
  // w is the inner length, minus one border pixel on each side.
  const int w = (g.vertical ? r.Height() : r.Width()) - 2;

  // Positions below 1, including negative ones, draw only the empty gauge and the optional text.
  if (position >= 1) {
    if (settings.Stacked)
      g.stacked(r, position, w);
    else
      g.single(r, position, w);
  }
  if (settings.ShowPercentage) g.percentage(r, position);

  canvas->Pen()->setColor(edge);
  canvas->Brush()->setStyle(bsClear);
  canvas->Rectangle(r);
}
