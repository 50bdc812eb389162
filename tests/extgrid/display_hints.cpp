// The hint window's size and place.
#include <QGuiApplication>
#include <QScreen>

#include "extgrid/display/HintWindow.h"
#include "tests/extgrid/support.h"

namespace {

using DisplayHints = ExtGridTest;

// The first hint is anchored 10 pixels inside the top-left of the available desktop area, so
// nothing pushes it aside and its x stays where asked. Its size is the measured text plus 16
// pixels across and 4 pixels down.
TEST_F(DisplayHints, HintWindowFitsItsTextAndStaysOnTheDesktop) {
  THTMLHintWindow hint;
  const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
  hint.ActivateHint(Rect(desk.x() + 10, desk.y() + 10, 0, 0), "Krótka <b>podpowiedź</b>");
  EXPECT_GT(hint.TextWidth(), 0);
  EXPECT_EQ(hint.width(), hint.TextWidth() + 16);
  EXPECT_EQ(hint.height(), hint.TextHeight() + 4);
  EXPECT_EQ(hint.x(), desk.x() + 10);
  EXPECT_EQ(hint.Caption(), "Krótka <b>podpowiedź</b>");

  const std::string longHint(60, 'W');
  const int right = desk.x() + desk.width();
  const int bottom = desk.y() + desk.height();
  // Sixty W's anchored 10 pixels from the right edge and 5 from the bottom would run off the
  // desktop. The checks expect the window pulled back so that it ends 2 pixels inside both edges.
  hint.ActivateHint(Rect(right - 10, bottom - 5, 0, 0), longHint);
  EXPECT_EQ(hint.x() + hint.width(), right - 2);
  EXPECT_EQ(hint.y() + hint.height(), bottom - 2);
}

// Both rects are measured with a 1000-pixel limit and start at 0. The <br> adds a second line,
// which makes the rect taller.
TEST_F(DisplayHints, HintRectIsTheMeasuredText) {
  THTMLHintWindow hint;
  const TRect one = hint.CalcHintRect(1000, "abc");
  const TRect two = hint.CalcHintRect(1000, "abc<br>abc");
  EXPECT_EQ(one.Left, 0);
  EXPECT_GT(one.Right, 0);
  EXPECT_GT(two.Bottom, one.Bottom);
}

}  // namespace
