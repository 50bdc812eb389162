// The grid's own bitmaps: each named look ships with the program at its size, and a node row
// shows its glyph with the state of the node.
#include "tests/extgrid/paint_support.h"

namespace {

struct NamedBitmap {
  const char* name;
  int size;
};

// ctest lists the case by what it checks instead of its bytes.
void PrintTo(const NamedBitmap& b, std::ostream* os) {
  *os << b.name << " " << b.size << " px";
}

class GridBitmaps : public ::testing::TestWithParam<NamedBitmap> {};

TEST_P(GridBitmaps, ShipsWithTheProgramAtItsSize) {
  const TBitmap& b = GridBitmap(GetParam().name);
  EXPECT_EQ(b.Width(), GetParam().size);
  EXPECT_EQ(b.Height(), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Looks, GridBitmaps,
                         ::testing::Values(NamedBitmap{"ESGCHK01", 20}, NamedBitmap{"ESGCHK02", 20},
                                           NamedBitmap{"ESGCHK03", 20}, NamedBitmap{"ESGCHK04", 20},
                                           NamedBitmap{"ESGCHK05", 16}, NamedBitmap{"ESGCHK06", 16},
                                           NamedBitmap{"ESGCHK07", 16}, NamedBitmap{"ESGCHK08", 16},
                                           NamedBitmap{"ESGRAD01", 16}, NamedBitmap{"ESGRAD02", 16},
                                           NamedBitmap{"ESGRAD03", 16}, NamedBitmap{"ESGRAD04", 16},
                                           NamedBitmap{"ESGRAD05", 16}, NamedBitmap{"ESGRAD06", 16},
                                           NamedBitmap{"ESGRAD07", 16}, NamedBitmap{"ESGRAD08", 16},
                                           NamedBitmap{"ESGLEAFOPEN", 16},
                                           NamedBitmap{"ESGLEAFCLOSE", 16},
                                           NamedBitmap{"XPNODEO", 9}, NamedBitmap{"XPNODEC", 9}),
                         [](const auto& info) { return std::string(info.param.name); });

class NodeGlyphs : public ExtGridPaintTest {
 protected:
  void SetUp() override {
    ExtGridPaintTest::SetUp();
    grid->setColWidths(0, 40);
    for (int r = 1; r < 6; ++r) grid->setCells(1, r, "r" + IntToStr(r));
    grid->AddNode(1, 3);
  }
  // Black pixels of the glyph's sign in the node cell: the minus alone, or the plus.
  int signPixels() {
    const QImage img = shot();
    return count(img, grid->CellRect(0, 1), TColor{0});
  }
};

TEST_F(NodeGlyphs, AContractedNodeShowsAPlusAndAnExpandedOneAMinus) {
  const int expanded = signPixels();
  EXPECT_GT(expanded, 2);
  grid->ContractNode(1);
  const int contracted = signPixels();
  EXPECT_GT(contracted, expanded);
}

TEST_F(NodeGlyphs, TreeLinesJoinTheRowsOfTheBlock) {
  const TColor tree = 0x0000FF;
  grid->CellNode.TreeColor = tree;
  const QImage img = shot();
  EXPECT_GT(count(img, grid->CellRect(0, 2), tree), 3);
  grid->CellNode.ShowTree = false;
  EXPECT_EQ(count(shot(), grid->CellRect(0, 2), tree), 0);
}

}  // namespace
