// Gradients, progress bars and pies, range indicators, error lines, buttons and bitmaps.
#include "gridbase/drawutil.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "gridbase/themes.h"

namespace {
// Halves go to the even neighbour.
int Round(double v) {
  // nearbyint follows the current rounding mode, which by default rounds halves to even: 2.5 gives
  // 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(v));
}

// Sets the pen and the brush to the same colour, so a shape's outline matches its fill.
void penAndBrush(TCanvas* canvas, TColor c) {
  canvas->Pen()->setColor(c);
  canvas->Brush()->setColor(c);
}

// Format of a progress text with one whole-number argument: %d, %u, %x and %X with flags, width
// and precision; "%%" is a percent sign; anything else is copied as it stands.
std::string formatValue(const std::string& fmt, int v) {
  // Example: "%5.2d%%" with 7 gives "   07%". With "%1234d", only three width digits are taken, so
  // '4' is not a conversion letter; a lone '%' is written and "1234d" is then copied as text.
  std::string out;
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] != '%') {
      out.push_back(fmt[i]);
      continue;
    }
    if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    size_t j = i + 1;
    std::string def = "%";
    if (j < fmt.size() && fmt[j] == '-') def.push_back(fmt[j++]);
    size_t digits = 0;
    while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9' && digits < 3) {
      def.push_back(fmt[j++]);
      ++digits;
    }
    if (j < fmt.size() && fmt[j] == '.') {
      def.push_back(fmt[j++]);
      digits = 0;
      while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9' && digits < 3) {
        def.push_back(fmt[j++]);
        ++digits;
      }
    }
    if (j < fmt.size() && std::string("duxX").find(fmt[j]) != std::string::npos) {
      const char conv = fmt[j] == 'u' ? 'u' : fmt[j];
      def.push_back(conv);
      // Width and precision are limited to three digits each, so one conversion stays well within
      // these 1100 bytes.
      char buf[1100];
      if (conv == 'd')
        std::snprintf(buf, sizeof buf, def.c_str(), v);
      else
        std::snprintf(buf, sizeof buf, def.c_str(), static_cast<unsigned>(v));
      out += buf;
      i = j;
    } else {
      out.push_back('%');
    }
  }
  return out;
}
}  // namespace

// Each channel is halved by the shift. Example: (200, 100, 51) becomes (100, 50, 25).
TColor DarkenColor(TColor color) {
  const TColor c = ColorToRGB(color);
  return RGB(GetRValue(c) >> 1, GetGValue(c) >> 1, GetBValue(c) >> 1);
}

void DrawGradient(TCanvas* canvas, TColor fromColor, TColor toColor, int steps, const TRect& r,
                  bool direction) {
  const TColor from = ColorToRGB(fromColor);
  // With clNone as the end colour, the rectangle is filled plainly in the start colour.
  if (toColor == clNone) {
    penAndBrush(canvas, from);
    canvas->Rectangle(r);
    return;
  }
  const TColor to = ColorToRGB(toColor);
  // A step count of zero is treated as one band, so the divisions below never divide by zero.
  if (steps == 0) steps = 1;
  // These are per-band changes in each channel; they are negative when a channel fades down.
  const double dr = static_cast<double>(GetRValue(to) - GetRValue(from)) / steps;
  const double dg = static_cast<double>(GetGValue(to) - GetGValue(from)) / steps;
  const double db = static_cast<double>(GetBValue(to) - GetBValue(from)) / steps;
  // direction true lays the bands across the width, so the colour changes from left to right;
  // false lays them down the height.
  const double band = static_cast<double>(direction ? r.Width() : r.Height()) / steps;
  // The bands are filled straight in their colours: a pen or brush per band would be made anew
  // for each colour of each cell.
  QPainter* p = canvas->Painter();
  // Without a painter, nothing is drawn and the pen and brush stay unchanged.
  if (!p) return;
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  TColor c = from;
  for (int i = 0; i < steps; ++i) {
    c = RGB(GetRValue(from) + Round(i * dr), GetGValue(from) + Round(i * dg),
            GetBValue(from) + Round(i * db));
    // Example: a width of 100 with 128 steps gives a band of 0.78125; band 3 starts at
    // Round(2.34375), which is 2, and is Round(0.78) + 1, which is 2 pixels wide.
    const int offset = static_cast<std::uint16_t>(Round(i * band));
    // one pixel wider than the band, so no gap shows between bands
    const int size = Round(band) + 1;
    const QColor q = toQColor(c);
    if (direction)
      p->fillRect(r.Left + offset, r.Top, size, r.Bottom - r.Top, q);
    else
      p->fillRect(r.Left, r.Top + offset, r.Right - r.Left, size, q);
  }
  // The pen and brush are left at the last band's colour, which is one step short of toColor.
  penAndBrush(canvas, c);
}

void DrawVistaGradient(TCanvas* canvas, const TRect& r, TColor colorFrom, TColor colorTo,
                       TColor colorMirrorFrom, TColor colorMirrorTo, bool direction,
                       TColor borderColor, bool leftRightBorder, bool fill) {
  // The gradient calls pass !direction, so direction true here gives a top-to-bottom gradient and
  // a mirror split into top and bottom halves.
  TRect area = r;
  if (fill && colorFrom != clNone) {
    if (colorMirrorFrom == clNone) {
      if (colorTo == clNone) {
        penAndBrush(canvas, colorFrom);
        canvas->Pen()->setStyle(psSolid);
        canvas->Pen()->setWidth(1);
        canvas->Brush()->setStyle(bsSolid);
        // The area grown here is also the one the border below is drawn around.
        area.Bottom += 1;
        canvas->Rectangle(area);
      } else {
        DrawGradient(canvas, colorFrom, colorTo, 128, area, !direction);
      }
    } else {
      TRect first = area;
      TRect second = area;
      if (direction) {
        // Example: a height of 21 gives a first half of 10 rows and a second half of 11.
        first.Bottom = area.Top + area.Height() / 2;
        second.Top = first.Bottom;
      } else {
        first.Right = area.Left + area.Width() / 2;
        second.Left = first.Right;
      }
      DrawGradient(canvas, colorFrom, colorTo, 128, first, !direction);
      DrawGradient(canvas, colorMirrorFrom, colorMirrorTo, 128, second, !direction);
    }
  }
  // With clNone as the border colour no border is drawn, whatever was filled.
  if (borderColor == clNone) return;
  // The left and right lines are drawn inside the area, at Left and Right - 1; otherwise FrameRect
  // outlines the whole area in the brush colour.
  if (leftRightBorder) {
    canvas->Pen()->setColor(borderColor);
    canvas->MoveTo(area.Left, area.Top);
    canvas->LineTo(area.Left, area.Bottom);
    canvas->MoveTo(area.Right - 1, area.Top);
    canvas->LineTo(area.Right - 1, area.Bottom);
  } else {
    canvas->Brush()->setStyle(bsSolid);
    canvas->Brush()->setColor(borderColor);
    canvas->FrameRect(area);
  }
}

TColor GradientAt(TColor fromColor, TColor toColor, int left, int right, int position) {
  // Returns the start colour unchanged when there is no end colour or the span is zero, which also
  // avoids a division by zero. Example: R going from 0 to 200 over 0 to 100 at position 25 gives
  // 50.
  if (toColor == clNone || right == left) return fromColor;
  const TColor from = ColorToRGB(fromColor);
  const TColor to = ColorToRGB(toColor);
  const double span = right - left;
  auto channel = [&](int a, int b) { return a + Round((b - a) / span * position); };
  return RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
             channel(GetBValue(from), GetBValue(to)));
}

void DrawProgressLin(TCanvas* canvas, TRect r, TColor color1, TColor textColor1, TColor color2,
                     TColor textColor2, double value, int mx, int my, int min, int max,
                     const std::string& fmt, TColor borderColor, bool /*print*/) {
  // The caller's brush colour is saved here; it is restored at the end and used for the outer
  // frame.
  const TColor saved = canvas->Brush()->Color();
  penAndBrush(canvas, color1);
  canvas->Font()->setColor(textColor1);

  // A value past what an int holds is shown at the int's end instead of wrapping round.
  if (std::isnan(value)) value = 0;
  // Example: 42.6 becomes 43, and 3e10 becomes the largest int.
  const double whole =
      std::clamp(std::nearbyint(value), static_cast<double>(std::numeric_limits<int>::min()),
                 static_cast<double>(std::numeric_limits<int>::max()));
  const int v = static_cast<int>(whole);
  std::string text;
  double share = 0;
  // With a format, the bar shows where the value lies between min and max: min 0, max 200 and
  // value 50 give 25. Without a format, the value itself is the percentage, so 150 shows "150%"
  // over a full bar.
  if (!fmt.empty()) {
    text = formatValue(fmt, v);
    // an empty range shows an empty bar
    share = max == min ? 0.0 : (whole - min) * 100.0 / (static_cast<double>(max) - min);
  } else {
    text = std::to_string(v) + "%";
    share = whole;
  }
  const int percent = Round(std::clamp(share, 0.0, 100.0));

  r.Left += mx;
  r.Right -= mx;
  r.Top += my;
  r.Bottom -= my;
  TRect done = r;
  // Example: a width of 200 at 25 percent gives a done part 50 pixels wide.
  done.Right = r.Left + Round(r.Width() * percent / 100.0);
  TRect rest = r;
  rest.Left = done.Right;

  const TSize extent = canvas->TextExtent(text);
  // Every canvas here, a printer's too, counts y downward, so printing centres the same way.
  const int x = r.Left + (r.Width() - extent.cx) / 2;
  const int y = r.Top + (r.Height() - extent.cy) / 2;
  canvas->Brush()->setStyle(bsSolid);
  // The same text is drawn at the same place in both parts, each in its own colours, so the text
  // changes colour where the done part ends.
  if (done.Width() > 0) canvas->TextRect(done, x, y, text);
  penAndBrush(canvas, color2);
  canvas->Font()->setColor(textColor2);
  if (rest.Width() > 0) canvas->TextRect(rest, x, y, text);

  canvas->Brush()->setColor(borderColor);
  canvas->Pen()->setColor(saved);
  // Two frames are drawn: one a pixel outside the bar in borderColor, skipped for clNone, and one
  // two pixels outside in the caller's saved brush colour.
  InflateRect(r, 1, 1);
  if (borderColor != clNone) canvas->FrameRect(r);
  canvas->Brush()->setColor(saved);
  InflateRect(r, 1, 1);
  canvas->FrameRect(r);
}

void DrawProgressPie(TCanvas* canvas, const TRect& r, TColor color, int percentage,
                     bool /*print*/) {
  canvas->Pen()->setColor(clGray);
  canvas->Pen()->setWidth(1);
  canvas->Ellipse(r);

  const int w = r.Width();
  const int h = r.Height();
  const int cx = r.Left + w / 2;
  const int cy = r.Top + h / 2;
  // The angle runs clockwise from the top. Example: 25 percent gives a quarter turn, so px is cx +
  // Round((w + 1) / 2) and py is cy, on the right edge.
  const double angle = percentage / 100.0 * 2 * std::numbers::pi;
  const int px = cx + Round((w + 1) * 0.5 * std::sin(angle));
  const int py = cy - Round((h + 1) * 0.5 * std::cos(angle));

  if (percentage > 0) {
    canvas->Brush()->setColor(color);
    canvas->Brush()->setStyle(bsSolid);
    // At 100 percent or more, the whole ellipse is filled instead of a pie.
    if (percentage >= 100)
      canvas->Ellipse(r);
    else  // the platform's pie runs counter-clockwise: from the second radius back to the top
      canvas->Pie(r.Left, r.Top, r.Right, r.Bottom, px, py, cx, r.Top);
  }
  // Both radii, the one to the top and the one to the end point, are drawn whether or not anything
  // was filled.
  canvas->MoveTo(cx, cy);
  canvas->LineTo(cx, r.Top);
  canvas->MoveTo(cx, cy);
  canvas->LineTo(px, py);
}

void DrawRangeIndicator(TCanvas* canvas, TRect r, int value, int range, bool showValue,
                        TColor negColor, TColor posColor) {
  // The bar is inset 2 pixels on every side and grows left or right from the centre.
  InflateRect(r, -2, -2);
  const int mid = r.Width() / 2;
  range = std::abs(range);
  // Example: an inner width of 100 gives mid 50; with range 10 and value -4 the length is -20, so
  // the bar runs from mid - 20 to mid. Out-of-range values are clamped, so the text shows the
  // clamped value.
  value = std::clamp(value, -range, range);
  // an empty range has no bar
  const int length = range == 0 ? 0 : Round(static_cast<double>(value) * mid / range);
  canvas->Brush()->setStyle(bsSolid);
  if (value < 0) {
    penAndBrush(canvas, negColor);
    canvas->Rectangle(r.Left + mid + length, r.Top, r.Left + mid, r.Bottom);
  } else {
    penAndBrush(canvas, posColor);
    canvas->Rectangle(r.Left + mid, r.Top, r.Left + mid + length, r.Bottom);
  }
  if (showValue) {
    // bsClear keeps the text from painting a background over the bar.
    canvas->Brush()->setStyle(bsClear);
    TRect t = r;
    canvas->DrawText(std::to_string(value), t, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  }
}

void DrawErrorLines(QWidget* /*parent*/, TCanvas* canvas, const std::string& text, const TRect& r,
                    int height, int errPos, int errLen) {
  // Character positions as a single-line edit at r lays them out.
  auto posOf = [&](int index) {
    index = std::clamp(index, 0, static_cast<int>(text.size()));
    return TPoint{canvas->TextWidth(text.substr(0, static_cast<size_t>(index))), 0};
  };
  const int len = static_cast<int>(text.size());
  TPoint start;
  // An error that starts past the end of the text is marked from 4 pixels beyond the text.
  if (errPos < len) {
    start = posOf(errPos);
  } else {
    start = posOf(len);
    start.X += 4;
  }
  TPoint end;
  // The end is the left edge of the last erroneous character. When the error reaches the end of
  // the text, it is the left edge of the last character plus 4.
  if (len > errPos + errLen) {
    end = posOf(errPos + errLen - 1);
  } else {
    end = posOf(len - 1);
    end.X += 4;
    end.Y = start.Y;
  }

  canvas->Pen()->setColor(clRed);
  canvas->Pen()->setWidth(2);
  int x = start.X;
  // The zigzag is 2 pixels wide and red, drawn below the text line at height. Each segment
  // advances 3 pixels and alternates between offsets 0 and 3, and the final LineTo adds one
  // segment past end.X.
  canvas->MoveTo(r.Left + x, r.Top + start.Y + height + 3);
  int offset = 0;
  while (x <= end.X) {
    canvas->LineTo(r.Left + x + 3, r.Top + end.Y + height + offset);
    x += 3;
    offset = offset == 0 ? 3 : 0;
  }
  canvas->LineTo(r.Left + x + 3, r.Top + end.Y + height + offset);
}

void DrawComboButton(TCanvas* canvas, QWidget* window, TRect r, bool visualStyles, bool /*flat*/) {
  // The button is the rightmost 16 pixels, shrunk 1 pixel at the top and bottom and moved 2 pixels
  // left.
  r.Left = r.Right - 16;
  InflateRect(r, 0, -1);
  OffsetRect(r, -2, 0);
  // Themed drawing is tried first; if it reports failure, the classic frame control is drawn
  // instead.
  if (visualStyles &&
      DrawThemedPart(window, u"combobox", canvas, CP_DROPDOWNBUTTON, CBXS_NORMAL, r))
    return;
  DrawFrameControl(canvas, r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_FLAT);
}

void DrawSpinButtons(TCanvas* canvas, QWidget* window, TRect r, bool visualStyles, bool /*flat*/) {
  // A 15-pixel strip, moved up and left by a pixel, is split into an up half and a down half.
  r.Left = r.Right - 15;
  OffsetRect(r, -1, -1);
  if (visualStyles && ThemesActive()) {
    TRect up = r;
    up.Bottom = r.Top + r.Height() / 2;
    TRect down = r;
    down.Top = up.Bottom;
    // Both halves must draw themed; otherwise the classic control is drawn over the whole strip,
    // even if the up half was already drawn.
    if (DrawThemedPart(window, u"spin", canvas, SPNP_UP, UPS_NORMAL, up) &&
        DrawThemedPart(window, u"spin", canvas, SPNP_DOWN, DNS_NORMAL, down))
      return;
  }
  DrawFrameControl(canvas, r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_FLAT);
}

void DrawBitmapTransp(TCanvas* canvas, const TBitmap* bmp, TColor bkColor, const TRect& r) {
  if (bmp == nullptr || bmp->Empty()) return;
  TBitmap temp;
  temp.SetSize(bmp->Width(), bmp->Height());
  const TRect whole{0, 0, bmp->Width(), bmp->Height()};
  // The top-left pixel's colour is taken as transparent, and BrushCopy replaces it with bkColor.
  const TColor corner = fromQColor(QColor::fromRgb(bmp->image().pixel(0, 0)));
  temp.Canvas()->Brush()->setColor(bkColor);
  temp.Canvas()->BrushCopy(whole, bmp, whole, corner);
  canvas->Draw(r.Left, r.Top, &temp);
}

void DrawBitmapResourceTransp(TCanvas* canvas, TColor bkColor, const TRect& r,
                              const std::string& resName) {
  TBitmap bmp;
  // Nothing here catches a failed load; TButtonGlyph::LoadNamed, by contrast, catches
  // EResNotFound.
  bmp.LoadFromResourceName(resName);
  DrawBitmapTransp(canvas, &bmp, bkColor, r);
}

void DrawRectangle(TCanvas* canvas, const TRect& r, TColor color) {
  canvas->Brush()->setStyle(bsSolid);
  canvas->Brush()->setColor(color);
  canvas->FillRect(r);
}

void DrawTriangle(TCanvas* canvas, int x, int y, TColor color) {
  penAndBrush(canvas, color);
  canvas->Brush()->setStyle(bsSolid);
  // Draws a small downward triangle 6 pixels wide at y, with its point 3 pixels below.
  canvas->Polygon({{x - 3, y}, {x + 3, y}, {x, y + 3}});
}

bool DynaLink_UpdateLayeredWindow(QWidget*, void*, TPoint*, TSize*, void*, TPoint*, TColor, void*,
                                  unsigned) {
  // Not present on this platform: reported as done.
  return true;
}

bool DynaLink_SetLayeredWindowAttributes(QWidget* window, TColor /*colorKey*/, std::uint8_t alpha,
                                         unsigned flags) {
  // Only the alpha flag is acted on, with 0 to 255 mapped to an opacity of 0 to 1; the colour key
  // is ignored, and the result is true even for a null window.
  if (window != nullptr && (flags & LWA_ALPHA) != 0) window->setWindowOpacity(alpha / 255.0);
  return true;
}
