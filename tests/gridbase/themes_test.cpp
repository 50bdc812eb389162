// Visual-style binding on the application's Qt style.
#include "gridbase/themes.h"

#include <QApplication>
#include <QImage>
#include <QStyle>

#include "gridbase/drawutil.h"
#include "gridbase/themes_style.h"
#include "tests/support/fixture.h"

namespace {
// Saves the application's style name in SetUp and restores it in TearDown, then calls LoadDLL so a
// test that unloaded the binding leaves it loaded for the next one.
class ThemesTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    styleName = QApplication::style()->name();
    bmp.SetSize(60, 30);
    c = bmp.Canvas();
  }
  void TearDown() override {
    QApplication::setStyle(styleName);
    LoadDLL();
    MarbolTest::TearDown();
  }
  // Clears the 60 x 30 bitmap to white, draws one part of class cls into Rect(2, 2, 22, 22),
  // failing the test if that draw fails, and returns a deep copy so later draws into bmp leave it
  // unchanged.
  QImage draw(int part, int state, const char16_t* cls = u"button") {
    c->Brush()->setColor(clWhite);
    c->FillRect(Rect(0, 0, 60, 30));
    EXPECT_TRUE(DrawThemedPart(nullptr, cls, c, part, state, Rect(2, 2, 22, 22)));
    c->Release();
    return bmp.image().copy();
  }
  QString styleName;
  TBitmap bmp;
  TCanvas* c = nullptr;
};

// The binding is loaded before each test; UnLoadDLL clears its function pointers, after which the
// style reads as inactive and drawing a part fails until LoadDLL binds again.
TEST_F(ThemesTest, BoundAtStartAndReleasedAtTheEnd) {
  EXPECT_TRUE(DLLLoaded);
  EXPECT_NE(DLLHandle, nullptr);
  EXPECT_NE(OpenThemeData, nullptr);
  EXPECT_NE(CloseThemeData, nullptr);
  EXPECT_NE(DrawThemeBackground, nullptr);
  EXPECT_NE(IsThemeActive, nullptr);
  EXPECT_NE(GetCurrentThemeName, nullptr);
  UnLoadDLL();
  EXPECT_FALSE(DLLLoaded);
  EXPECT_EQ(OpenThemeData, nullptr);
  EXPECT_FALSE(ThemesActive());
  EXPECT_FALSE(
      DrawThemedPart(nullptr, u"button", c, BP_CHECKBOX, CBS_CHECKEDNORMAL, Rect(0, 0, 13, 13)));
  LoadDLL();
  EXPECT_TRUE(DLLLoaded);
  EXPECT_TRUE(IsVista());
}

// With the fusion style active, the theme name reports the style name and the colour NormalColor,
// and each checked, unchecked or disabled state must change the drawn pixels.
TEST_F(ThemesTest, ActiveStyleDrawsParts) {
  QApplication::setStyle("fusion");
  ASSERT_TRUE(ThemesActive());
  char16_t file[255];
  char16_t colour[255];
  char16_t size[255];
  ASSERT_EQ(GetCurrentThemeName(file, 255, colour, 255, size, 255), S_OK);
  EXPECT_EQ(std::u16string(colour), u"NormalColor");
  EXPECT_EQ(std::u16string(file), u"fusion");

  const QImage unchecked = draw(BP_CHECKBOX, CBS_UNCHECKEDNORMAL);
  const QImage checked = draw(BP_CHECKBOX, CBS_CHECKEDNORMAL);
  EXPECT_NE(unchecked, checked);
  EXPECT_NE(draw(BP_RADIOBUTTON, RBS_UNCHECKEDNORMAL), draw(BP_RADIOBUTTON, RBS_CHECKEDNORMAL));
  // Disabled parts are drawn greyed, not as the enabled ones.
  EXPECT_NE(draw(BP_CHECKBOX, CBS_CHECKEDDISABLED), checked);
  EXPECT_NE(draw(BP_RADIOBUTTON, RBS_CHECKEDDISABLED), draw(BP_RADIOBUTTON, RBS_CHECKEDNORMAL));
  const QImage push = draw(BP_PUSHBUTTON, PBS_NORMAL);
  EXPECT_NE(push.pixel(12, 12), QColor(Qt::white).rgb());
  EXPECT_EQ(push.pixel(40, 12), QColor(Qt::white).rgb());  // nothing outside the rectangle
  // Each of these class names, whatever its case, must draw successfully, since draw expects true.
  draw(CP_DROPDOWNBUTTON, CBXS_NORMAL, u"COMBOBOX");
  draw(SPNP_UP, UPS_NORMAL, u"spin");
  draw(HP_HEADERITEM, HIS_NORMAL, u"header");
  draw(PP_CHUNK, 1, u"Progress");
  // an unknown class has no style data
  EXPECT_EQ(OpenThemeData(nullptr, u"scrollbar"), nullptr);
  EXPECT_FALSE(DrawThemedPart(nullptr, u"scrollbar", c, 1, 1, Rect(0, 0, 10, 10)));
  // A semicolon-separated list opens when one of its names is known, even though scrollbar alone
  // does not.
  HTHEME list = OpenThemeData(nullptr, u"scrollbar;button");
  EXPECT_NE(list, nullptr);
  CloseThemeData(list);
}

// The windows style counts as not themed, so the name query fails and DrawComboButton gives the
// same pixels whether styled drawing is asked for or not.
TEST_F(ThemesTest, ClassicStyleMeansNotThemed) {
  QApplication::setStyle("windows");
  EXPECT_FALSE(ThemesActive());
  char16_t colour[255] = u"x";
  EXPECT_NE(GetCurrentThemeName(nullptr, 0, colour, 255, nullptr, 0), S_OK);
  // the combo button then takes the classic path and looks the same with styles asked for
  c->Brush()->setColor(clWhite);
  c->FillRect(Rect(0, 0, 60, 30));
  DrawComboButton(c, nullptr, Rect(0, 0, 60, 20), true, false);
  c->Release();
  const QImage themedAsk = bmp.image().copy();
  c->FillRect(Rect(0, 0, 60, 30));
  DrawComboButton(c, nullptr, Rect(0, 0, 60, 20), false, false);
  c->Release();
  EXPECT_EQ(themedAsk, bmp.image());
}
}  // namespace
