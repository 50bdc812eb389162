// Named styles and desktop colour schemes taken over by the grid.
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "tests/extgrid/paint_support.h"

namespace {

using DisplayStyles = ExtGridPaintTest;

// Setting gsCustom resets only the selection text colour, to black. The selection, active-cell and
// gradient colours are set beforehand to values that no preset in this file expects, so a reset of
// any of them would show.
TEST_F(DisplayStyles, CustomStyleOnlyResetsTheSelectionText) {
  grid->SelectionTextColor = clRed;
  grid->SelectionColor = 0x123456;
  grid->ActiveCellColor = 0x654321;
  grid->SetKWZGradFrom(0x111111);
  grid->SetStyle(TExtStringGrid::gsCustom);
  EXPECT_EQ(grid->SelectionTextColor, clBlack);
  EXPECT_EQ(grid->SelectionColor, 0x123456u);
  EXPECT_EQ(grid->ActiveCellColor, 0x654321u);
  EXPECT_EQ(grid->KWZGradFrom(), 0x111111u);
}

// Each row lists what one preset must leave in eight colour properties. The value keep marks a
// preset that must not touch SelectionColor, as the two Office 2003 rows expect.
TEST_F(DisplayStyles, StylesSetTheirColours) {
  struct Case {
    TExtStringGrid::TExtGridStyle style;
    TColor from, to, activeFrom, activeTo, fixedFrom, search, lines, selection;
  };
  const TColor keep = 0x010203;
  const Case cases[] = {
      {TExtStringGrid::gsOffice2003Blue, 0xFCE1CB, 0xE0A57D, 0x94E6FB, 0x1595EE, 0xFCE1CB, 0xFCE1CB,
       0xC0C0C0, keep},
      {TExtStringGrid::gsOffice2003Classic, 0xFFFFFF, 0xCCD4D8, 0xD8D5D4, 0xD8D5D4, clNone,
       0xFFFFFF, 0xC0C0C0, keep},
      {TExtStringGrid::gsOffice2007Luna, 0xFBF9F6, 0xE8DBD2, 0x9DD8F9, 0x5EC1F1, 0xFBF9F6, 0xFFEFE3,
       0xE5D7D0, 0x5EC1F1},
      {TExtStringGrid::gsOffice2007Silver, 0xF3F3F1, 0xCAC9C8, 0x99CCFF, 0x699CFF, 0xF3F3F1,
       0xEEEEEE, 0xE5D7D0, 0x95C7F5},
      {TExtStringGrid::gsWindowsVista, 0xFFFFFF, 0xFFFFFF, clBtnFace, clBtnFace, clNone, clBtnFace,
       0xC0C0C0, 0xEACAB6},
  };
  for (const Case& c : cases) {
    // The loop runs every preset in one test, so this labels any failure with the preset's value.
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    // SelectionColor is reset before every preset, so a row expecting keep cannot pass on a colour
    // left behind by the previous preset.
    grid->SelectionColor = keep;
    grid->SetStyle(c.style);
    EXPECT_EQ(grid->KWZGradFrom(), c.from);
    EXPECT_EQ(grid->KWZGradTo(), c.to);
    EXPECT_EQ(grid->ActiveCellColor, c.activeFrom);
    EXPECT_EQ(grid->ActiveCellColorTo, c.activeTo);
    EXPECT_EQ(grid->ControlLook.FixedGradientFrom, c.fixedFrom);
    EXPECT_EQ(grid->SearchFooter.Color, c.search);
    EXPECT_EQ(grid->GridLineColor(), c.lines);
    EXPECT_EQ(grid->SelectionColor, c.selection);
  }
  // The Vista style also brings its mirror, hover and pressed colours and white selection text.
  EXPECT_EQ(grid->KWZGradMirrorFrom(), 0xFAF8F7u);
  EXPECT_EQ(grid->KWZGradientHoverBorder, 0xE3C993u);
  EXPECT_EQ(grid->KWZGradientDownBorder, 0xAE904Fu);
  EXPECT_EQ(grid->GridFixedLineColor(), 0xD4D2D1u);
  EXPECT_EQ(grid->SelectionTextColor, clWhite);
}

// Only the first row is fixed, so column 2 of row 0 is a fixed cell. Its gradient must follow the
// Office 2003 Blue colours when the grid has the glKWZ look.
TEST_F(DisplayStyles, FixedCellsPaintTheStyleGradient) {
  grid->SetLook(glKWZ);
  grid->setFixedRows(1);
  grid->setFixedCols(0);
  grid->SetStyle(TExtStringGrid::gsOffice2003Blue);
  const QImage img = shot();
  // Sampling 20 pixels in, 2 below the cell's top and 4 above its bottom, keeps the samples clear
  // of the cell's edges.
  const TRect r = grid->CellRect(2, 0);
  // GetRValue reads the low byte of a TColor and GetBValue the high one. The from-colour 0xFCE1CB
  // therefore gives blue near 0xFC and red near 0xCB at the top. The to-colour 0xE0A57D has red
  // 0x7D, so red near the bottom must fall below 0xA0.
  const TColor top = at(img, r.Left + 20, r.Top + 2);
  const TColor bottom = at(img, r.Left + 20, r.Bottom - 4);
  EXPECT_NEAR(GetBValue(top), 0xFC, 8);
  EXPECT_NEAR(GetRValue(top), 0xCB, 8);
  EXPECT_LT(GetRValue(bottom), 0xA0);
}

TEST_F(DisplayStyles, TheComponentFamilysLookOfTheSameNumberIsTheGridsStyle) {
  // The grid is driven here through its IKWZStyle interface. The Olive colours expected are the
  // same two values the xpGreen scheme gives further down.
  IKWZStyle* family = grid;
  family->SetComponentStyle(tsOffice2003Olive);
  EXPECT_EQ(grid->KWZGradFrom(), 0xCFF0EAu);
  EXPECT_EQ(grid->KWZGradTo(), 0x8CC0B1u);
  family->SetComponentStyle(tsOffice2007Silver);
  EXPECT_EQ(grid->KWZGradFrom(), 0xF3F3F1u);
}

TEST_F(DisplayStyles, SchemesWithoutVisualStyles) {
  // With xpNone the fixed-cell gradient is cleared to clNone, and the active cell runs from white
  // to 0xFFD9B3.
  grid->SetTheme(TExtStringGrid::xpNone);
  EXPECT_EQ(grid->ActiveCellColor, clWhite);
  EXPECT_EQ(grid->ActiveCellColorTo, 0xFFD9B3u);
  EXPECT_EQ(grid->ControlLook.FixedGradientFrom, clNone);
  EXPECT_EQ(grid->ControlLook.FixedGradientTo, clNone);
  grid->SetTheme(TExtStringGrid::xpGreen);
  EXPECT_EQ(grid->KWZGradFrom(), 0xCFF0EAu);
  EXPECT_EQ(grid->ControlLook.FixedGradientTo, 0x8CC0B1u);
  EXPECT_EQ(grid->SearchFooter.ColorTo, 0x8CC0B1u);
  grid->SetTheme(TExtStringGrid::vistaAero);
  EXPECT_EQ(grid->KWZGradMirrorTo(), 0xF4F2F1u);
}

}  // namespace

namespace {

// The desktop's look changes under a running grid.
TEST_F(DisplayStyles, ThemeChangeReappliesTheSchemeOnlyWhenFollowingThemes) {
  // No scheme gives this colour, so any scheme applied later shows up as a change.
  grid->ActiveCellColor = 0x123456;
  std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
  ASSERT_TRUE(style);
  // While theme following is off, a new QStyle on the widget must leave the colours as they are.
  grid->setStyle(style.get());
  EXPECT_EQ(grid->ActiveCellColor, 0x123456u) << "not following the theme";
  grid->SetAutoThemeAdapt(true);
  // Turning following on applies the current scheme. Its active-cell colour is recorded as the
  // value a later style change must bring back.
  const TColor scheme = grid->ActiveCellColor;
  grid->ActiveCellColor = 0x123456;
  std::unique_ptr<QStyle> other(QStyleFactory::create(QStringLiteral("Windows")));
  ASSERT_TRUE(other);
  grid->setStyle(other.get());
  EXPECT_EQ(grid->ActiveCellColor, scheme);
  // QWidget::setStyle does not take ownership, so the style is cleared before the unique_ptrs
  // delete the styles the grid points at.
  grid->setStyle(nullptr);
}

}  // namespace
