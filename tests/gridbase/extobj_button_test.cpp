// The grid button of the search panel: its colour presets, which buttons may stay down, the
// drop-down part that does not click, the greyed glyph and where glyph and caption go.
#include <QImage>
#include <QTest>
#include <ostream>

#include "gridbase/ExtObjControls.h"
#include "tests/gridbase/edit_host.h"

namespace {

// Fixture: a 60×22 TExtGridButton that counts its clicks. The click helper shows the host and
// clicks at the given x, at y = 10.
class GridButtonTest : public EditHostTest {
 protected:
  void SetUp() override {
    EditHostTest::SetUp();
    button = new TExtGridButton(host.get());
    button->setGeometry(10, 10, 60, 22);
    button->OnClick = [this](TObject*) { ++clicks; };
  }
  void click(int x) {
    host->show();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(x, 10));
  }
  TExtGridButton* button = nullptr;
  int clicks = 0;
};

// Holds the colours and rounding that one preset must set. PrintTo names each case by its look
// number in failure output.
struct LookCase {
  int look;
  TColor color, colorTo, hot, down, checked, borderDown, borderHot;
  bool rounded;
  friend void PrintTo(const LookCase& c, std::ostream* os) { *os << "Look" << c.look; }
};

class GridButtonLooks : public GridButtonTest, public ::testing::WithParamInterface<LookCase> {};

// Before the preset is applied, BorderColor is set to clRed and Flat to false, to show that every
// preset sets BorderColor to clNone and makes the button flat.
TEST_P(GridButtonLooks, APresetSetsItsColoursAndAFlatButton) {
  const LookCase& c = GetParam();
  button->BorderColor = clRed;
  button->Flat = false;
  button->setLook(c.look);
  EXPECT_EQ(button->Look(), c.look);
  EXPECT_EQ(button->Color, c.color);
  EXPECT_EQ(button->ColorTo, c.colorTo);
  EXPECT_EQ(button->ColorHot, c.hot);
  EXPECT_EQ(button->ColorDown, c.down);
  EXPECT_EQ(button->ColorChecked, c.checked);
  EXPECT_EQ(button->BorderDownColor, c.borderDown);
  EXPECT_EQ(button->BorderHotColor, c.borderHot);
  EXPECT_EQ(button->BorderColor, clNone);
  EXPECT_EQ(button->Rounded, c.rounded);
  EXPECT_TRUE(button->Flat);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, GridButtonLooks,
    ::testing::Values(
        LookCase{0, 0xEDF1F1, 0xDFEBEB, 0xFAFCFC, 0xE0E6E7, 0xFFFFFF, 0xAF987A, 0xC3CECE, true},
        LookCase{1, clBtnFace, clNone, 0xEED2C1, 0xE2B598, 0xE8E6E1, 0xC56A31, 0xC56A31, false},
        LookCase{3, 0xCFF0EA, 0x8CC0B1, 0xCCF4FF, 0x4E91FE, 0x8ED3FF, 0x000000, 0x000000, false},
        LookCase{5, clBtnFace, clNone, clBtnFace, 0xD8D3D2, 0xCAC7C7, clNone, clNone, false},
        LookCase{6, 0xCAFFFF, 0xA6FFFF, 0xA8F0FD, 0x4DE0FB, 0xB5E6F2, 0x808080, 0x808080, false}),
    [](const auto& info) { return "Look" + std::to_string(info.param.look); });

// Look 2 is applied and sets Color. Looks 7 and −1 are ignored, so both the look and the colour of
// look 2 remain.
TEST_F(GridButtonTest, AnUnknownPresetChangesNothing) {
  button->setLook(2);
  button->setLook(7);
  button->setLook(-1);
  EXPECT_EQ(button->Look(), 2);
  EXPECT_EQ(button->Color, 0xFDEADA);
}

// Without a check style or group, setDown(true) is ignored and a click leaves the state bsUp while
// still counting one click.
TEST_F(GridButtonTest, APlainButtonNeverStaysDown) {
  button->setDown(true);
  EXPECT_FALSE(button->Down());
  click(20);
  EXPECT_FALSE(button->Down());
  EXPECT_EQ(button->State(), bsUp);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GridButtonTest, ACheckButtonTogglesOnEachClickInsideIt) {
  button->setStyle(tasCheck);
  click(20);
  EXPECT_TRUE(button->Down());
  click(20);
  EXPECT_FALSE(button->Down());
  EXPECT_EQ(clicks, 2);
}

// Putting the other button of group 1 down puts this one up. Without AllowAllUp the last down
// button cannot be put up.
TEST_F(GridButtonTest, OneDownButtonOfAGroupPutsTheOtherUp) {
  auto* other = new TExtGridButton(host.get());
  for (TExtGridButton* b : {button, other}) b->setGroupIndex(1);
  button->setDown(true);
  other->setDown(true);
  EXPECT_TRUE(other->Down());
  EXPECT_FALSE(button->Down());
  // Without AllowAllUp the last down button of the group cannot go up.
  other->setDown(false);
  EXPECT_TRUE(other->Down());
}

// A press 5 pixels from the right edge falls in the drop-down part and fires only OnDropDown. A
// press at x = 40 is an ordinary click.
TEST_F(GridButtonTest, ThePressInTheDropDownPartOpensItAndDoesNotClick) {
  button->DropDownButton = true;
  int drops = 0;
  button->OnDropDown = [&](TObject*) { ++drops; };
  click(60 - 5);
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(clicks, 0);
  click(60 - 20);
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(clicks, 1);
}

// The white pixel follows the same rule as the first: 765 / 3 = 255, then 255 / 2 = 127, then 127
// + 96 = 223.
TEST_F(GridButtonTest, ANewGlyphMakesAGreyDisabledGlyph) {
  TBitmap glyph;
  glyph.SetSize(2, 1);
  QImage img(2, 1, QImage::Format_RGB32);
  img.setPixel(0, 0, qRgb(30, 60, 90));
  img.setPixel(1, 0, qRgb(255, 255, 255));
  glyph.setImage(img);
  button->setGlyph(glyph);
  const QImage grey = button->GlyphDisabled().image().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(grey.pixel(0, 0), qRgb(126, 126, 126));  // (180 / 3) / 2 + 96
  EXPECT_EQ(grey.pixel(1, 0), qRgb(223, 223, 223));
}

// A margin of −1 centres the glyph, at (100 − 16 + 1) / 2 = 42 and (30 − 16 + 1) / 2 = 7. With
// margin 5 and the glyph on the right, x = 100 − 5 − 16 = 79.
TEST_F(GridButtonTest, AGlyphWithoutCaptionIsCentredByTheFreeMargin) {
  TBitmap glyph;
  glyph.SetSize(16, 16);
  button->setGlyph(glyph);
  button->setMargin(-1);
  TPoint at;
  TRect text;
  button->CalcLayout(Rect(0, 0, 100, 30), at, text);
  EXPECT_EQ(at.X, (100 - 16 + 1) / 2);
  EXPECT_EQ(at.Y, (30 - 16 + 1) / 2);
  button->setMargin(5);
  button->setLayout(blGlyphRight);
  button->CalcLayout(Rect(0, 0, 100, 30), at, text);
  EXPECT_EQ(at.X, 100 - 5 - 16);
}

// A margin of −2 is refused and the earlier 3 stays, since −1 is the lowest accepted value.
TEST_F(GridButtonTest, MarginsBelowMinusOneAreIgnored) {
  button->setMargin(3);
  button->setMargin(-2);
  EXPECT_EQ(button->Margin(), 3);
}

}  // namespace
