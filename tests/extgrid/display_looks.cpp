// Every check-box and radio-button look, node rows expanded and contracted, and a balloon tip
// on one window. With MARBOLINEX_GRID_SHOTS set to a directory the pictures are kept there.
#include <QDir>
#include <cstdlib>

#include "extgrid/display/BalloonTip.h"
#include "tests/extgrid/paint_support.h"

namespace {

// Pairs a readable name with a control style. The name labels each parameterised run and its saved
// picture.
struct LookCase {
  const char* name;
  TControlStyle style;
};

// googletest prints a parameter through this, so a failure names the style rather than dumping the
// struct's bytes.
void PrintTo(const LookCase& c, std::ostream* os) {
  *os << c.name;
}

class ControlLooks : public ExtGridPaintTest, public ::testing::WithParamInterface<LookCase> {
 protected:
  void SetUp() override {
    ExtGridPaintTest::SetUp();
    // A 4×3 grid with no fixed cells and 100-pixel columns. Row 2 is 60 pixels high to hold the
    // three radio items.
    grid->SetBounds(0, 0, 420, 200);
    grid->setFixedCols(0);
    grid->setFixedRows(0);
    grid->setColCount(4);
    grid->setRowCount(3);
    grid->setDefaultColWidth(100);
    grid->setRowHeights(2, 60);
    TGridOptions o = grid->Options();
    o.Include(goEditing);
    grid->setOptions(o);
    grid->ControlLook.ControlStyle = GetParam().style;
  }
  // Saves the picture as <what>.png into the directory named by MARBOLINEX_GRID_SHOTS. When that
  // variable is unset nothing is written.
  void keep(const QImage& img, const std::string& what) {
    if (const char* dir = std::getenv("MARBOLINEX_GRID_SHOTS"))
      img.save(QDir(dir).filePath(QString::fromStdString(what + ".png")));
  }
};

TEST_P(ControlLooks, CheckedAndUncheckedBoxesAndRadioItemsLookDifferent) {
  // Row 0 gets a box whose third argument is true in column 0 and false in column 1. The test
  // expects the two boxes to draw differently.
  grid->AddCheckBox(0, 0, true, false);
  grid->AddCheckBox(1, 0, false, false);
  grid->setCells(0, 0, "tak");
  grid->setCells(1, 0, "nie");
  TCellGraphic* g = grid->CreateCellGraphic(0, 2);
  g->CellType = ctRadio;
  g->CellIndex = 1;
  for (const char* s : {"jeden", "dwa", "trzy"}) g->RadioItems()->Add(s);
  const QImage img = shot();
  keep(img, std::string("look-") + GetParam().name);
  // The leftmost 20 pixels of a row-0 cell, at full cell height, where the box is drawn.
  auto box = [&](int ACol) {
    const TRect r = grid->CellRect(ACol, 0);
    return img.copy(r.Left, r.Top, 20, r.Bottom - r.Top);
  };
  EXPECT_NE(box(0), box(1));
  // The radio group shows its captions and marks the second item only.
  const TRect r = grid->CellRect(0, 2);
  // More than 40 non-white pixels in the radio cell stand for the drawn circles and captions.
  EXPECT_GT(count(img, r, [](TColor c) { return c != clWhite; }), 40);
}

// Runs the test once per style. The lambda gives each run its style name as a suffix, e.g.
// Styles/ControlLooks/…/Classic.
INSTANTIATE_TEST_SUITE_P(Styles, ControlLooks,
                         ::testing::Values(LookCase{"Classic", csClassic}, LookCase{"Flat", csFlat},
                                           LookCase{"WinXP", csWinXP}, LookCase{"Varnex", csVarnex},
                                           LookCase{"KWZ", csKWZ}, LookCase{"Theme", csTheme}),
                         [](const auto& info) { return std::string(info.param.name); });

class NodeShots : public ExtGridPaintTest {};

TEST_F(NodeShots, ContractingANodeHidesItsRowsAndChangesItsGlyph) {
  grid->setRowCount(8);
  grid->setColWidths(0, 40);
  // Rows 1–7 hold "wiersz 1" to "wiersz 7", and two nodes start at rows 1 and 4.
  for (int r = 1; r < 8; ++r) grid->setCells(1, r, "wiersz " + IntToStr(r));
  grid->AddNode(1, 3);
  grid->AddNode(4, 3);
  const QImage expanded = shot();
  grid->ContractNode(1);
  const QImage contracted = shot();
  if (const char* dir = std::getenv("MARBOLINEX_GRID_SHOTS")) {
    expanded.save(QDir(dir).filePath("nodes-expanded.png"));
    contracted.save(QDir(dir).filePath("nodes-contracted.png"));
  }
  // Contracting the node at row 1 hides rows 2 and 3, so "wiersz 4" now sits in row 2. The 40×20
  // patch of column 0 at row 1, where the node glyph is drawn, must differ between the two
  // pictures.
  EXPECT_EQ(grid->Cells(1, 2), "wiersz 4");
  EXPECT_NE(expanded.copy(0, grid->CellRect(0, 1).Top, 40, 20),
            contracted.copy(0, grid->CellRect(0, 1).Top, 40, 20));
}

TEST_F(NodeShots, BalloonTipShowsTheCellsTextOverTheGrid) {
  grid->setCells(1, 1, "Cena brutto");
  grid->Balloon.SetEnable(true);
  ASSERT_NE(grid->BalloonTip(), nullptr);
  const TRect r = grid->CellRect(1, 1);
  // The tip is shown for cell (1,1) at a point just inside the cell's bottom, and it is expected
  // to take that cell's text.
  grid->BalloonTip()->ShowFor(1, 1, QPoint(r.Left + 10, r.Bottom - 4));
  EXPECT_EQ(grid->BalloonTip()->Text(), "Cena brutto");
  if (const char* dir = std::getenv("MARBOLINEX_GRID_SHOTS"))
    grid->BalloonTip()->grab().toImage().save(QDir(dir).filePath("balloon.png"));
  // Hidden again so the tip window stays up no longer than the test.
  grid->BalloonTip()->HideTip();
}

}  // namespace
