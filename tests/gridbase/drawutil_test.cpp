// Cell drawing routines checked by pixel probes on a white bitmap.
#include "gridbase/drawutil.h"

#include <QImage>
#include <cstdlib>

#include "tests/support/fixture.h"

namespace {
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kYellow = 0x00FFFF;

// Each test gets a fresh 120 by 40 bitmap and its canvas, and the probes read pixels back through
// the same canvas the routines draw on.
class DrawUtilTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    bmp.SetSize(120, 40);
    c = bmp.Canvas();
  }
  TColor px(int x, int y) { return c->Pixels(x, y); }
  // Pixels of colour col on row y, as a string of '#' and '.'.
  std::string row(int y, TColor col, int x0, int x1) {
    std::string s;
    // One character per pixel for x in [x0, x1), so the index into the string is x minus x0.
    for (int x = x0; x < x1; ++x) s += px(x, y) == col ? '#' : '.';
    return s;
  }
  // The vertical counterpart of row: one character per y in [y0, y1).
  std::string column(int x, TColor col, int y0, int y1) {
    std::string s;
    for (int y = y0; y < y1; ++y) s += px(x, y) == col ? '#' : '.';
    return s;
  }
  // Looks for an exact match over [Left, Right) by [Top, Bottom), for checks where only presence
  // matters and not shape.
  bool anyPixel(const TRect& r, TColor col) {
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        if (px(x, y) == col) return true;
    return false;
  }
  // Text is smoothed: its colour shows only near its core.
  bool anyPixelLike(const TRect& r, TColor col) {
    // Each channel may differ by up to 89. For example, a red of 200 matches a probe of 255, but a
    // red of 160 does not.
    auto near = [](int a, int b) { return std::abs(a - b) < 90; };
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) {
        const TColor p = px(x, y);
        if (near(GetRValue(p), GetRValue(col)) && near(GetGValue(p), GetGValue(col)) &&
            near(GetBValue(p), GetBValue(col)))
          return true;
      }
    return false;
  }
  QImage snapshot() {
    // The image is copied after the canvas is released, so later drawing on bmp cannot change a
    // snapshot already taken.
    c->Release();
    return bmp.image().copy();
  }
  TBitmap bmp;
  TCanvas* c = nullptr;
};

// With two bands over x 0..9, the start colour covers x 0..4. The second band, in the midpoint
// colour that GradientAt gives, covers x 5..10, one pixel past the rectangle.
TEST_F(DrawUtilTest, GradientBandsOverlapByOnePixel) {
  DrawGradient(c, clBlack, clRed, 2, Rect(0, 0, 10, 4), true);
  EXPECT_EQ(row(1, clBlack, 0, 12), "#####.......");
  EXPECT_EQ(row(1, 0x000080, 0, 12), ".....######.");
  DrawGradient(c, clBlack, clRed, 2, Rect(20, 0, 24, 10), false);
  EXPECT_EQ(column(21, clBlack, 0, 12), "#####.......");
  EXPECT_EQ(column(21, 0x000080, 0, 12), ".....######.");
}

TEST_F(DrawUtilTest, GradientWithoutEndColourIsSolid) {
  DrawGradient(c, clGreen, clNone, 0, Rect(0, 0, 10, 4), true);
  // With no end colour the fill is one colour over x 0..9, and x 10 stays white.
  EXPECT_EQ(row(2, clGreen, 0, 12), "##########..");
  // zero steps count as one band
  DrawGradient(c, clBlue, clRed, 0, Rect(0, 10, 10, 14), true);
  // Treated as a single band, the fill reaches x 10, the same one-pixel overrun as a gradient
  // band, while the clNone fill above stops at x 9.
  EXPECT_EQ(row(12, clBlue, 0, 12), "###########.");
}

TEST_F(DrawUtilTest, GradientAtAndDarken) {
  // Position 5 of 0..10 gives the midpoint, and the end position gives back the exact end colour.
  EXPECT_EQ(GradientAt(clBlack, clRed, 0, 10, 5), 0x000080u);
  EXPECT_EQ(GradientAt(clBlack, clRed, 0, 10, 10), clRed);
  EXPECT_EQ(GradientAt(clGreen, clNone, 0, 10, 5), clGreen);
  EXPECT_EQ(GradientAt(clGreen, clRed, 4, 4, 4), clGreen);  // no range: the start colour
  // Each channel is halved and the remainder dropped: 0xFF becomes 0x7F, 0x80 becomes 0x40 and
  // 0x41 becomes 0x20.
  EXPECT_EQ(DarkenColor(0xFF8041), 0x7F4020u);
  // A system colour is turned into RGB before it is darkened, so both calls agree.
  EXPECT_EQ(DarkenColor(clWindow), DarkenColor(ColorToRGB(clWindow)));
}

TEST_F(DrawUtilTest, VistaGradient) {
  // solid: one pixel further down
  DrawVistaGradient(c, Rect(0, 0, 10, 10), clRed, clNone, clNone, clNone, true, clNone, false,
                    true);
  // There are eleven red pixels for a rectangle 10 high: y 0..10.
  EXPECT_EQ(column(5, clRed, 0, 12), "###########.");
  // mirrored halves, top and bottom
  DrawVistaGradient(c, Rect(20, 0, 30, 10), clRed, clRed, kBlue, kBlue, true, clNone, false, true);
  // The first pair of colours fills rows 0..4, and the second pair fills rows 5..10, again
  // including the pixel just below the rectangle.
  EXPECT_EQ(column(25, clRed, 0, 10), "#####.....");
  EXPECT_EQ(column(25, kBlue, 0, 11), ".....######");
  // mirrored halves, left and right
  DrawVistaGradient(c, Rect(40, 0, 50, 10), clRed, clRed, kBlue, kBlue, false, clNone, false, true);
  EXPECT_EQ(row(5, clRed, 40, 50), "#####.....");
  // borders: a frame, or the left and right lines only
  DrawVistaGradient(c, Rect(60, 0, 70, 10), clRed, clNone, clNone, clNone, true, clGreen, false,
                    false);
  // With the last flag false, the border is a full frame: the top edge spans x 60..69, and the
  // column shows the top and bottom lines at y 0 and y 9.
  EXPECT_EQ(row(0, clGreen, 60, 71), "##########.");
  EXPECT_EQ(column(65, clGreen, 0, 11), "#........#.");
  DrawVistaGradient(c, Rect(80, 0, 90, 10), clRed, clNone, clNone, clNone, true, clGreen, true,
                    true);
  // With the ninth argument true, only the left and right lines are drawn, at x 80 and x 89, and
  // the top row keeps the fill colour.
  EXPECT_EQ(row(5, clGreen, 80, 91), "#........#.");
  EXPECT_EQ(px(85, 0), clRed);
}

TEST_F(DrawUtilTest, ProgressBarFillsItsShareAndFrames) {
  c->Brush()->setColor(clWhite);
  // A value of 49.5 in 0..100 fills just under half of the inner bar. x 12 and x 58 lie in the
  // filled part, and from x 61 to the bottom-right corner at (108, 28) the rest colour shows.
  DrawProgressLin(c, Rect(10, 10, 110, 30), kBlue, clWhite, kYellow, clBlack, 49.5, 0, 0, 0, 100,
                  "", clRed, false);
  EXPECT_EQ(px(12, 12), kBlue);
  EXPECT_EQ(px(58, 12), kBlue);
  EXPECT_EQ(px(61, 12), kYellow);
  EXPECT_EQ(px(108, 28), kYellow);
  EXPECT_EQ(px(9, 20), clRed);    // frame in the border colour
  EXPECT_EQ(px(110, 20), clRed);  // one pixel outside
  EXPECT_EQ(px(8, 20), clWhite);  // outer frame in the brush colour found on entry
}

TEST_F(DrawUtilTest, ProgressTextRoundsHalvesToEven) {
  auto draw = [&](double v) {
    c->Brush()->setColor(clWhite);
    DrawProgressLin(c, Rect(10, 10, 110, 30), kBlue, clWhite, kYellow, clBlack, v, 0, 0, 0, 100, "",
                    clNone, false);
    return snapshot();
  };
  // Halves round to even, so 49.5 and 50.5 both give 50 and draw the same image, while 51.5 gives
  // 52 and draws a different one.
  const QImage a = draw(49.5);
  const QImage b = draw(50.5);
  const QImage d = draw(51.5);
  EXPECT_EQ(a, b);  // both "50%"
  EXPECT_NE(a, d);
}

TEST_F(DrawUtilTest, ProgressBarScalesByItsRange) {
  struct Case {
    double value;
    int min, max;
    std::string fmt;
    int filledUpTo;  // last blue column, -1 for none
  };
  const Case cases[] = {
      {100, 50, 150, "%d kg", 59},  // half of 50..150
      {150, 0, 100, "", 109},       // above 100 % stays full
      {-20, 0, 100, "", -1},        // below 0 % stays empty
      {7, 0, 0, "%d", -1},          // no range: empty bar
      {7, 5, 5, "%d", -1},
      {7, 0, 10, "%s %n %5.2x%%", 79},  // a format is no way to read memory
  };
  for (const Case& k : cases) {
    c->Brush()->setColor(clWhite);
    DrawProgressLin(c, Rect(10, 10, 110, 30), kBlue, kBlue, kYellow, kYellow, k.value, 0, 0, k.min,
                    k.max, k.fmt, clNone, false);
    // The want string covers x 10..109. Its first filledUpTo minus 9 characters are filled: for
    // example, 59 gives 50 '#' then 50 '.', 79 gives 70 '#' then 30 '.', and any value under 10
    // gives 100 '.'.
    const std::string want = std::string(k.filledUpTo < 10 ? 0 : k.filledUpTo - 9, '#') +
                             std::string(k.filledUpTo < 10 ? 100 : 109 - k.filledUpTo, '.');
    EXPECT_EQ(row(12, kBlue, 10, 110), want) << k.value << " " << k.fmt;
  }
}

TEST_F(DrawUtilTest, ProgressPieSectors) {
  struct Case {
    int percent;
    bool topRight, bottomRight, bottomLeft, topLeft;
  };
  // Each probe sits in one quadrant of the 20 by 20 pie centred at (20, 20). Every further 25
  // percent turns one more quadrant red, clockwise from the top right.
  const Case cases[] = {
      {0, false, false, false, false}, {25, true, false, false, false},
      {50, true, true, false, false},  {75, true, true, true, false},
      {100, true, true, true, true},
  };
  for (const Case& k : cases) {
    c->Brush()->setColor(clWhite);
    // Repainted white on each pass, so sectors from the previous percentage do not carry over.
    c->FillRect(Rect(0, 0, 40, 40));
    DrawProgressPie(c, Rect(10, 10, 30, 30), clRed, k.percent, false);
    EXPECT_EQ(px(25, 15) == clRed, k.topRight) << k.percent;
    EXPECT_EQ(px(25, 25) == clRed, k.bottomRight) << k.percent;
    EXPECT_EQ(px(15, 25) == clRed, k.bottomLeft) << k.percent;
    EXPECT_EQ(px(15, 15) == clRed, k.topLeft) << k.percent;
    EXPECT_EQ(px(20, 10), clGray) << k.percent;  // outline at the top
  }
}

TEST_F(DrawUtilTest, RangeIndicator) {
  struct Case {
    int value, range;
    TColor colour;
    int from, to;  // bar columns [from, to), none when equal
  };
  // The bar's zero is at x 52 of the 104-wide rectangle, and a range of 100 spans 50 pixels. 150
  // is clamped to 50 pixels to the right (x 52..101) in the second colour, and -50 gives 25 pixels
  // to the left (x 27..51) in the first colour.
  const Case cases[] = {
      {150, 100, clGreen, 52, 102},  // clamped: a full bar to the right
      {-50, 100, clRed, 27, 52},
      {0, 100, clGreen, 52, 52},
      {30, 0, clGreen, 52, 52},  // no range: no bar
  };
  for (const Case& k : cases) {
    c->Brush()->setColor(clWhite);
    c->FillRect(Rect(0, 0, 120, 40));
    DrawRangeIndicator(c, Rect(0, 0, 104, 20), k.value, k.range, false, clRed, clGreen);
    std::string want(104, '.');
    for (int x = k.from; x < k.to; ++x) want[static_cast<size_t>(x)] = '#';
    EXPECT_EQ(row(10, k.colour, 0, 104), want) << k.value;
    // Row 1 stays white, so the bar does not reach the top edge.
    EXPECT_EQ(px(60, 1), clWhite) << k.value;
  }
  // the value is written over the bar
  c->Font()->setColor(clBlue);
  DrawRangeIndicator(c, Rect(0, 0, 104, 20), 150, 100, true, clRed, clGreen);
  // For 150 the bar lies right of x 52. The value's text shows near the middle and not over the
  // empty left part.
  EXPECT_TRUE(anyPixelLike(Rect(40, 2, 64, 18), clBlue));
  EXPECT_FALSE(anyPixelLike(Rect(2, 2, 30, 18), clBlue));
}

TEST_F(DrawUtilTest, GaugeBlocks) {
  TGaugeSettings s;
  s.Level0Color = clGreen;
  s.BackgroundColor = clWhite;
  s.BorderColor = clBlack;
  DrawGauge(c, Rect(0, 0, 102, 20), 50, s);
  // blocks of 7 with gaps of 2 from x = 2, then a last block of 4 (50 mod 9 = 5)
  const std::string blocks = "..#######..#######..#######..#######..#######..####";
  EXPECT_EQ(row(10, clGreen, 0, 51), blocks);
  EXPECT_EQ(row(10, clGreen, 51, 102), std::string(51, '.'));
  // Blocks run from y 2 to y 17, leaving two clear pixels inside the top and the bottom.
  EXPECT_EQ(column(5, clGreen, 0, 20), "..################..");
  // Both end pixels of the row are in the border colour.
  EXPECT_EQ(px(0, 10), clBlack);
  EXPECT_EQ(px(101, 10), clBlack);
}

TEST_F(DrawUtilTest, GaugeSmoothAndLevels) {
  TGaugeSettings s;
  s.Level0Color = clGreen;
  s.Level1Color = clYellow;
  s.Level2Color = clOlive;
  s.Level3Color = clRed;
  s.Level1Perc = 30;
  s.Level2Perc = 60;
  s.CompletionSmooth = true;
  struct Case {
    int position;
    TColor colour;
  };
  // Each position falls in one level: 20 in level 0, 40 past Level1Perc, 70 past Level2Perc, and
  // 100 in the level 3 colour.
  for (Case k : {Case{20, clGreen}, Case{40, clYellow}, Case{70, clOlive}, Case{100, clRed}}) {
    DrawGauge(c, Rect(0, 0, 102, 20), k.position, s);
    // A 102-wide rectangle has 100 inner pixels, so position p fills p pixels from x 1. For
    // example, 20 gives '.', then 20 '#', then 81 '.'.
    const std::string want = "." + std::string(static_cast<size_t>(k.position), '#') +
                             std::string(static_cast<size_t>(101 - k.position), '.');
    EXPECT_EQ(row(10, k.colour, 0, 102), want) << k.position;
  }
  s.Orientation = goVertical;
  DrawGauge(c, Rect(0, 0, 20, 40), 50, s);  // W = 38, bar of 19 from the bottom
  EXPECT_EQ(column(10, clYellow, 0, 40), std::string(20, '.') + std::string(19, '#') + ".");
}

TEST_F(DrawUtilTest, GaugeStacked) {
  TGaugeSettings s;
  s.Level0Color = clGreen;
  s.Level1Color = clYellow;
  s.Level2Color = clOlive;
  s.Level3Color = clRed;
  s.Level1Perc = 30;
  s.Level2Perc = 60;
  s.Stacked = true;
  // Stacked at 100, each band keeps its level's colour: x 1..30 green, 31..60 yellow, 61..100 red.
  // The level 2 colour appears nowhere.
  DrawGauge(c, Rect(0, 0, 102, 20), 100, s);
  EXPECT_EQ(row(10, clGreen, 1, 101), std::string(30, '#') + std::string(70, '.'));
  EXPECT_EQ(row(10, clYellow, 1, 101),
            std::string(30, '.') + std::string(30, '#') + std::string(40, '.'));
  EXPECT_EQ(row(10, clRed, 1, 101), std::string(60, '.') + std::string(40, '#'));
  EXPECT_FALSE(anyPixel(Rect(0, 0, 102, 20), clOlive));
  // At 45 the bar stops inside the second band, filling 15 of its 30 pixels.
  DrawGauge(c, Rect(0, 0, 102, 20), 45, s);
  EXPECT_EQ(row(10, clYellow, 1, 101),
            std::string(30, '.') + std::string(15, '#') + std::string(55, '.'));
}

TEST_F(DrawUtilTest, GaugePercentageAtZero) {
  TGaugeSettings s;
  s.BackgroundColor = clWhite;
  s.BorderColor = clBlack;
  TFont font;
  font.setColor(clRed);
  s.Font = &font;
  DrawGauge(c, Rect(0, 0, 102, 20), 0, s);
  // Position 0 draws no bar, and without ShowPercentage it draws no text either.
  EXPECT_FALSE(anyPixel(Rect(1, 1, 101, 19), clRed));
  s.ShowPercentage = true;
  DrawGauge(c, Rect(0, 0, 102, 20), 0, s);
  EXPECT_TRUE(anyPixelLike(Rect(40, 1, 62, 19), clRed));  // "0%" in the middle
  EXPECT_FALSE(anyPixelLike(Rect(1, 1, 30, 19), clRed));
}

TEST_F(DrawUtilTest, ErrorLinesUnderTheMarkedCharacters) {
  const std::string text = "abcdefghijkl";
  DrawErrorLines(nullptr, c, text, Rect(0, 0, 120, 20), 12, 3, 3);
  // The red marks must begin at the pixel width of "abc" and end before the width of "abcde" plus
  // 6. Nothing red may lie above y 10, with two pixels of slack at each side.
  const int from = c->TextWidth("abc");
  const int to = c->TextWidth("abcde") + 6;
  EXPECT_TRUE(anyPixel(Rect(from, 10, from + 4, 18), clRed));
  EXPECT_FALSE(anyPixel(Rect(0, 0, from - 2, 40), clRed));
  EXPECT_FALSE(anyPixel(Rect(to + 2, 0, 120, 40), clRed));
  EXPECT_FALSE(anyPixel(Rect(0, 0, 120, 10), clRed));
}

TEST_F(DrawUtilTest, ClassicComboAndSpinButtons) {
  DrawComboButton(c, nullptr, Rect(0, 0, 100, 20), false, false);
  // 16 pixels wide at the right, one pixel in at top and bottom, two pixels to the left
  EXPECT_EQ(row(10, clWhite, 78, 100), "####................##");
  EXPECT_EQ(column(90, clWhite, 0, 20), "#..................#");
  DrawSpinButtons(c, nullptr, Rect(0, 20, 100, 40), false, false);
  // The spin buttons leave six white columns at the left of the 22-pixel probe and one at the
  // right edge.
  EXPECT_EQ(row(30, clWhite, 78, 100), "######...............#");
}

TEST_F(DrawUtilTest, TransparentBitmapTriangleAndRectangle) {
  TBitmap pic;
  pic.SetSize(4, 4);
  pic.Canvas()->Brush()->setColor(clFuchsia);
  pic.Canvas()->FillRect(Rect(0, 0, 4, 4));
  pic.Canvas()->setPixels(2, 2, kBlue);
  // The picture is drawn unscaled at the rectangle's corner. Its fuchsia pixels come out in the
  // colour argument, and its one blue pixel lands at (12, 12).
  DrawBitmapTransp(c, &pic, clGreen, Rect(10, 10, 30, 30));
  EXPECT_EQ(row(12, clGreen, 9, 15), ".##.#.");
  EXPECT_EQ(px(12, 12), kBlue);

  // The triangle at (50, 10) is 7 wide on its top row (x 47..53) and 4 tall (y 10..13).
  DrawTriangle(c, 50, 10, clRed);
  EXPECT_EQ(row(10, clRed, 46, 55), ".#######.");
  EXPECT_EQ(column(50, clRed, 9, 15), ".####.");

  DrawRectangle(c, Rect(60, 0, 64, 2), clNavy);
  // The outline covers x 60..63 on row 1 and nothing beside it.
  EXPECT_EQ(row(1, clNavy, 59, 65), ".####.");
  // A resource name that cannot be found raises EResNotFound.
  EXPECT_THROW(DrawBitmapResourceTransp(c, clWhite, Rect(0, 0, 4, 4), "NO_SUCH_BITMAP"),
               EResNotFound);
}
}  // namespace
