// Canvas drawing checked pixel by pixel on a white bitmap.
#include <QGuiApplication>
#include <QPalette>

#include "platform/canvas.h"
#include "tests/support/fixture.h"

namespace {

// Each test draws on a 40×30 bitmap through c and reads single pixels back with px or whole runs
// with row.
class CanvasTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    bmp.SetSize(40, 30);
    // c is taken from the member bitmap after sizing it, so the pointer stays valid for the whole
    // test.
    c = bmp.Canvas();
  }
  TColor px(int x, int y) { return c->Pixels(x, y); }
  // Pixels of colour col on row y, as a string of '#' and '.'.
  std::string row(int y, TColor col, int x0 = 0, int x1 = 40) {
    std::string s;
    // For example, a line drawn from x=2 to x=8 gives row(5, clBlack, 0, 10) == "..######..",
    // which marks x 2..7.
    for (int x = x0; x < x1; ++x) s += px(x, y) == col ? '#' : '.';
    return s;
  }
  TBitmap bmp;
  TCanvas* c = nullptr;
};

// System indexes such as clWindow resolve through the application palette, while a plain RGB value
// passes through ColorToRGB unchanged. TColor keeps red in the low byte, so 0x000080FF has red FF,
// green 80 and blue 00, and RGB(1, 2, 3) is 0x030201.
TEST_F(CanvasTest, ColoursResolveSystemIndexesThroughThePalette) {
  QPalette pal = QGuiApplication::palette();
  EXPECT_EQ(ColorToRGB(clWindow), fromQColor(pal.color(QPalette::Base)));
  EXPECT_EQ(ColorToRGB(clBtnFace), fromQColor(pal.color(QPalette::Button)));
  EXPECT_EQ(ColorToRGB(clHighlight), fromQColor(pal.color(QPalette::Highlight)));
  EXPECT_EQ(ColorToRGB(clInfoBk), fromQColor(pal.color(QPalette::ToolTipBase)));
  EXPECT_EQ(clInfoBk, 0x80000018u);
  EXPECT_EQ(clNone, 0x1FFFFFFFu);
  EXPECT_EQ(ColorToRGB(0x00C0C0C0), 0x00C0C0C0u);
  EXPECT_EQ(toQColor(0x000080FF), QColor(0xFF, 0x80, 0x00));  // $00BBGGRR
  EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
  EXPECT_EQ(GetRValue(0x030201), 1);
  EXPECT_EQ(GetGValue(0x030201), 2);
  EXPECT_EQ(GetBValue(0x030201), 3);
}

// LineTo paints from the start up to but not including the end. 2→8 fills x 2..7, and the vertical
// 1→4 fills y 1..3. PenPos ends at the end point.
TEST_F(CanvasTest, LineToLeavesOutItsEndPoint) {
  c->Pen()->setColor(clBlack);
  c->MoveTo(2, 5);
  c->LineTo(8, 5);
  EXPECT_EQ(row(5, clBlack, 0, 10), "..######..");
  c->MoveTo(3, 1);
  c->LineTo(3, 4);
  EXPECT_EQ(px(3, 1), clBlack);
  EXPECT_EQ(px(3, 3), clBlack);
  EXPECT_EQ(px(3, 4), clWhite);
  EXPECT_EQ(c->PenPos(), Point(3, 4));
}

// Rectangle(2, 2, 8, 6) frames columns 2..7 and rows 2..5 in the pen colour and fills 3..6 inside.
// Row 6 stays white.
TEST_F(CanvasTest, RectangleFillsAndFramesWithRightAndBottomExclusive) {
  c->Pen()->setColor(clRed);
  c->Brush()->setColor(clBlue);
  c->Rectangle(2, 2, 8, 6);
  EXPECT_EQ(row(2, clRed, 0, 10), "..######..");
  EXPECT_EQ(row(3, clRed, 0, 10), "..#....#..");
  EXPECT_EQ(row(3, clBlue, 0, 10), "...####...");
  EXPECT_EQ(row(5, clRed, 0, 10), "..######..");
  EXPECT_EQ(px(4, 6), clWhite);
  // Without a pen the filled area is one pixel smaller.
  c->Pen()->setStyle(psClear);
  c->Brush()->setColor(clLime);
  c->Rectangle(20, 2, 26, 6);
  // With psClear only x 20..24 and rows 2..4 are filled, so row 5 stays white.
  EXPECT_EQ(row(2, clLime, 18, 28), "..#####...");
  EXPECT_EQ(px(22, 5), clWhite);
  EXPECT_EQ(px(22, 4), clLime);
}

// FillRect(1, 1, 5, 4) fills x 1..4 on rows 1..3. FrameRect draws its border in the brush colour,
// on x 10..14 and rows 10..13.
TEST_F(CanvasTest, FillFrameAndFocusRectangles) {
  c->Brush()->setColor(clGray);
  c->FillRect(Rect(1, 1, 5, 4));
  EXPECT_EQ(row(1, clGray, 0, 7), ".####..");
  EXPECT_EQ(px(2, 4), clWhite);
  c->Brush()->setColor(clRed);
  c->FrameRect(Rect(10, 10, 15, 14));
  EXPECT_EQ(row(10, clRed, 9, 16), ".#####.");
  EXPECT_EQ(row(12, clRed, 9, 16), ".#...#.");
  EXPECT_EQ(row(13, clRed, 9, 16), ".#####.");
  // A focus rectangle drawn twice leaves nothing behind.
  c->DrawFocusRect(Rect(20, 10, 30, 20));
  // DrawFocusRect inverts, so on white the corner turns black, and a second call restores white.
  EXPECT_EQ(px(20, 10), clBlack);
  c->DrawFocusRect(Rect(20, 10, 30, 20));
  EXPECT_EQ(row(10, clWhite, 20, 30), "##########");
}

TEST_F(CanvasTest, XorPenDrawnTwiceErases) {
  c->Brush()->setColor(clSilver);
  c->FillRect(Rect(0, 0, 40, 30));
  c->Pen()->setMode(pmXor);
  c->Pen()->setColor(clWhite);
  c->MoveTo(5, 0);
  c->LineTo(5, 20);
  // XOR with white flips each channel of silver: C0 ^ FF = 3F. A second pass restores silver.
  EXPECT_EQ(px(5, 10), RGB(0x3F, 0x3F, 0x3F));
  c->MoveTo(5, 0);
  c->LineTo(5, 20);
  EXPECT_EQ(px(5, 10), clSilver);
}

TEST_F(CanvasTest, PieFillsCounterClockwiseBetweenItsRadials) {
  c->Pen()->setColor(clBlack);
  c->Brush()->setColor(clRed);
  // From 12 o'clock counter-clockwise to 3 o'clock: three quarters, the upper-right one empty.
  c->Pie(0, 0, 21, 21, 10, 0, 20, 10);
  EXPECT_EQ(px(15, 5), clWhite);
  EXPECT_EQ(px(5, 5), clRed);
  EXPECT_EQ(px(5, 15), clRed);
  EXPECT_EQ(px(15, 15), clRed);
  // The ellipse's centre (30, 5) is filled with the brush, but the box corner (25, 0) lies outside
  // the curve.
  c->Ellipse(25, 0, 35, 10);
  EXPECT_EQ(px(30, 5), clRed);
  EXPECT_EQ(px(25, 0), clWhite);
}

TEST_F(CanvasTest, PolygonAndClipping) {
  c->Pen()->setColor(clBlack);
  c->Brush()->setColor(clBlue);
  // The hypotenuse runs from (10, 0) to (0, 10), so (2, 2) is inside and (9, 9) is outside.
  c->Polygon({Point(0, 0), Point(10, 0), Point(0, 10)});
  EXPECT_EQ(px(2, 2), clBlue);
  EXPECT_EQ(px(9, 9), clWhite);

  // The clip covers x 20..24 and y 5..9, with right and bottom exclusive. A larger fill lands only
  // inside it.
  c->SelectClipRect(Rect(20, 5, 25, 10));
  c->Brush()->setColor(clGreen);
  c->FillRect(Rect(15, 0, 40, 30));
  EXPECT_EQ(px(20, 5), clGreen);
  EXPECT_EQ(px(24, 9), clGreen);
  EXPECT_EQ(px(25, 9), clWhite);
  EXPECT_EQ(px(19, 5), clWhite);
  EXPECT_EQ(c->ClipRect(), Rect(20, 5, 25, 10));
  // After RemoveClip, ClipRect reports the whole bitmap again.
  c->RemoveClip();
  c->FillRect(Rect(30, 20, 32, 22));
  EXPECT_EQ(px(31, 21), clGreen);
  EXPECT_EQ(c->ClipRect(), Rect(0, 0, 40, 30));
}

TEST_F(CanvasTest, DrawTextPlacesAndMeasures) {
  c->Font()->setColor(clBlack);
  c->Brush()->setStyle(bsClear);
  std::string s = "Abc";
  int w = c->TextWidth(s);
  int h = c->TextHeight(s);
  ASSERT_GT(w, 5);
  ASSERT_GT(h, 5);

  TRect calc = Rect(0, 0, 0, 0);
  // With DT_CALCRECT, DrawText returns the text height and widens calc to the text's extent.
  EXPECT_EQ(c->DrawText(s, calc, DT_CALCRECT | DT_SINGLELINE), h);
  EXPECT_EQ(calc, Rect(0, 0, w, h));
  // "&&" stands for one "&"; "&x" is a marked x.
  calc = Rect(0, 0, 0, 0);
  c->DrawText("a&&b", calc, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(calc.Right, c->TextWidth("a&b"));
  calc = Rect(0, 0, 0, 0);
  // DT_NOPREFIX keeps both ampersands, so the measured width is that of four characters.
  c->DrawText("a&&b", calc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(calc.Right, c->TextWidth("a&&b"));
  // Word break puts each word on its own line when the width holds one only.
  int ww = c->TextWidth("wwww");
  // A width of ww + 1 holds one "wwww" but not two with a space between them, so the three words
  // take three lines.
  calc = Rect(0, 0, ww + 1, 0);
  EXPECT_EQ(c->DrawText("wwww wwww wwww", calc, DT_CALCRECT | DT_WORDBREAK), 3 * h);
  calc = Rect(0, 0, 100, 0);
  // "\r\n" and "\n" each break a line. DT_SINGLELINE ignores the breaks and gives one line's
  // height.
  EXPECT_EQ(c->DrawText("a\r\nb\nc", calc, DT_CALCRECT), 3 * h);
  EXPECT_EQ(c->DrawText("a\r\nb\nc", calc, DT_CALCRECT | DT_SINGLELINE), h);
}

TEST_F(CanvasTest, DrawTextAlignsInsideItsRectangle) {
  bmp.SetSize(200, 40);
  c->Font()->setColor(clBlack);
  c->Brush()->setStyle(bsClear);
  struct Case {
    unsigned flags;
    int minX, maxX;  // where ink may appear
  };
  // The ink bounds for each flag are derived from w. Centred ink may lie within w / 2 + 2 of
  // x=100, and right-aligned ink starts no further left than 199 - w - 1.
  const int w = c->TextWidth("IIII");
  const Case cases[] = {
      {DT_LEFT | DT_SINGLELINE, 0, w + 1},
      {DT_CENTER | DT_SINGLELINE, 100 - w / 2 - 2, 100 + w / 2 + 2},
      {DT_RIGHT | DT_SINGLELINE, 199 - w - 1, 200},
  };
  for (const Case& k : cases) {
    // The brush is set back to solid white to wipe the previous case, because the loop leaves it
    // clear for DrawText.
    c->Brush()->setStyle(bsSolid);
    c->Brush()->setColor(clWhite);
    c->FillRect(Rect(0, 0, 200, 40));
    c->Brush()->setStyle(bsClear);
    TRect r = Rect(0, 0, 200, 40);
    c->DrawText("IIII", r, k.flags | DT_VCENTER);
    int first = -1, last = -1, top = -1, bottom = -1;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 200; ++x)
        if (px(x, y) != clWhite) {
          if (first < 0 || x < first) first = x;
          last = std::max(last, x);
          if (top < 0) top = y;
          bottom = y;
        }
    ASSERT_GE(first, 0) << k.flags;
    EXPECT_GE(first, k.minX) << k.flags;
    EXPECT_LE(last, k.maxX) << k.flags;
    // Ink below row 5 and above row 34 shows that DT_VCENTER moved the text off the top edge.
    EXPECT_GT(top, 5) << "vertically centred";
    EXPECT_LT(bottom, 34);
  }
}

TEST_F(CanvasTest, OpaqueTextFillsBehindTheText) {
  c->Brush()->setColor(clYellow);
  c->Font()->setColor(clBlack);
  // With the default solid brush, TextOut paints the text's background in yellow. PenPos then
  // advances by the text's width.
  c->TextOut(1, 1, "x");
  EXPECT_EQ(px(1, 1), clYellow);
  EXPECT_EQ(c->PenPos(), Point(1 + c->TextWidth("x"), 1));
  c->Brush()->setStyle(bsClear);
  // With a clear brush, the background around the glyph stays white.
  c->TextOut(20, 1, "x");
  EXPECT_EQ(px(20, 1), clWhite);
}

TEST_F(CanvasTest, BitmapsDrawPlainStretchedAndTransparent) {
  TBitmap src;
  // The source is a fuchsia 4×4 with a blue 2×2 centre at 1..2.
  src.SetSize(4, 4);
  src.Canvas()->Brush()->setColor(clFuchsia);
  src.Canvas()->FillRect(Rect(0, 0, 4, 4));
  src.Canvas()->Brush()->setColor(clBlue);
  src.Canvas()->FillRect(Rect(1, 1, 3, 3));

  c->Draw(0, 0, &src);
  EXPECT_EQ(px(0, 0), clFuchsia);
  EXPECT_EQ(px(1, 1), clBlue);
  EXPECT_EQ(px(4, 4), clWhite);

  // Stretching to 8×8 doubles each pixel, so the blue centre covers 12..15.
  c->StretchDraw(Rect(10, 0, 18, 8), &src);
  EXPECT_EQ(px(10, 0), clFuchsia);
  EXPECT_EQ(px(12, 2), clBlue);
  EXPECT_EQ(px(15, 5), clBlue);
  EXPECT_EQ(px(17, 7), clFuchsia);

  src.setTransparent(true);  // automatic: the bottom-left pixel's colour
  EXPECT_EQ(src.TransparentColor(), clFuchsia);
  c->Draw(20, 0, &src);
  // The transparent fuchsia is left out, so the border pixel at (20, 0) stays white.
  EXPECT_EQ(px(20, 0), clWhite);
  EXPECT_EQ(px(21, 1), clBlue);

  c->Brush()->setColor(clLime);
  // BrushCopy replaces the source's fuchsia with the brush colour, lime, and keeps the blue.
  c->BrushCopy(Rect(30, 0, 34, 4), &src, Rect(0, 0, 4, 4), clFuchsia);
  EXPECT_EQ(px(30, 0), clLime);
  EXPECT_EQ(px(31, 1), clBlue);
}

TEST_F(CanvasTest, EdgesUseTheButtonColours) {
  TRect r = Rect(0, 0, 10, 10);
  // EDGE_RAISED draws an outer ring in cl3DLight on the top and left and cl3DDkShadow on the right
  // and bottom, and an inner ring in clBtnHighlight and clBtnShadow. BF_ADJUST shrinks r by 2 on
  // each side.
  c->DrawEdge(r, EDGE_RAISED, BF_RECT | BF_ADJUST);
  EXPECT_EQ(px(0, 0), ColorToRGB(cl3DLight));
  EXPECT_EQ(px(9, 5), ColorToRGB(cl3DDkShadow));
  EXPECT_EQ(px(1, 1), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(px(8, 5), ColorToRGB(clBtnShadow));
  EXPECT_EQ(r, Rect(2, 2, 8, 8));
}

TEST_F(CanvasTest, MirroredMappingDrawsFromTheRight) {
  // With a mirror width of 40, the fill of x 0..4 lands on x 35..39. Mirroring is switched off
  // again before any pixels are read.
  c->SetMirrorX(40);
  c->Brush()->setColor(clRed);
  c->FillRect(Rect(0, 0, 5, 5));
  c->SetMirrorX(0);
  EXPECT_EQ(px(39, 0), clRed);
  EXPECT_EQ(px(35, 4), clRed);
  EXPECT_EQ(px(34, 0), clWhite);
  EXPECT_EQ(px(0, 0), clWhite);
}

}  // namespace
