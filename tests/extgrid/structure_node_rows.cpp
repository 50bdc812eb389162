// Rows inserted into and removed from node blocks: the enclosing nodes grow and shrink with
// them, the new rows take the block's level, contracted blocks open, and the rows that a
// contracted node outside the change hides come back where they belong. Also the hit test of a
// node glyph.
#include <functional>
#include <vector>

#include "tests/extgrid/support.h"

namespace {

constexpr int kRows = 12;

// One row as the case compares it: its text, its node level and, for a node row, span and
// sub-node count.
std::string rowOf(TExtStringGrid& g, int r) {
  const int lvl = g.HasCellProperties(0, r) ? g.GetCellProperties(0, r)->NodeLevel() : 0;
  std::string s = g.Cells(1, r) + ":" + IntToStr(lvl);
  if (g.IsNode(r)) s += "/" + IntToStr(g.GetNodeSpan(r)) + "/" + IntToStr(g.GetSubNodeCount(r));
  return s;
}

struct NodeRowCase {
  const char* name;
  std::function<void(TExtStringGrid&)> change;
  std::vector<std::string> rows;  // every row after the change, hidden rows shown again
};

void PrintTo(const NodeRowCase& c, std::ostream* os) {
  *os << c.name;
}

class NodeRows : public ExtGridTest, public ::testing::WithParamInterface<NodeRowCase> {
 protected:
  // Rows 2-6 are a block with a block of its own at rows 3-4; rows 8-10 a second block, which
  // is contracted.
  void SetUp() override {
    ExtGridTest::SetUp();
    grid->SetRowCountEx(kRows);
    for (int r = 0; r < kRows; ++r) grid->setCells(1, r, "r" + IntToStr(r));
    grid->AddNode(2, 5);
    grid->AddNode(3, 2);
    grid->AddNode(8, 3);
    grid->ContractNode(8);
  }
};

TEST_P(NodeRows, TheBlocksFollowTheRows) {
  GetParam().change(*grid);
  grid->ExpandAll();
  std::vector<std::string> rows;
  for (int r = 0; r < grid->RowCount(); ++r) rows.push_back(rowOf(*grid, r));
  EXPECT_EQ(rows, GetParam().rows);
}

const std::vector<std::string> kBefore = {"r0:0", "r1:0", "r2:1/5/0", "r3:2/2/0", "r4:2",  "r5:1",
                                          "r6:1", "r7:0", "r8:1/3/0", "r9:1",     "r10:1", "r11:0"};

std::vector<std::string> with(std::vector<std::string> rows, int at, const std::string& row) {
  rows.insert(rows.begin() + at, row);
  return rows;
}

const NodeRowCase kCases[] = {
    {"NothingChanged", [](TExtStringGrid&) {}, kBefore},
    {"ChildRowInTheInnerBlock",
     [](TExtStringGrid& g) { g.InsertChildRow(4, 1); },
     {"r0:0", "r1:0", "r2:1/6/1", "r3:2/3/1", "r4:2", ":2", "r5:1", "r6:1", "r7:0", "r8:1/3/0",
      "r9:1", "r10:1", "r11:0"}},
    {"ChildRowInTheOuterBlock",
     [](TExtStringGrid& g) { g.InsertChildRow(5, 0); },
     {"r0:0", "r1:0", "r2:1/6/1", "r3:2/2/0", "r4:2", ":1", "r5:1", "r6:1", "r7:0", "r8:1/3/0",
      "r9:1", "r10:1", "r11:0"}},
    {"ChildRowUnderAContractedNodeOpensIt",
     [](TExtStringGrid& g) { g.InsertChildRow(8, 1); },
     {"r0:0", "r1:0", "r2:1/5/0", "r3:2/2/0", "r4:2", "r5:1", "r6:1", "r7:0", "r8:1/4/1", ":1",
      "r9:1", "r10:1", "r11:0"}},
    {"RemoveChildRowOfTheInnerBlock",
     [](TExtStringGrid& g) { g.RemoveChildRow(4); },
     {"r0:0", "r1:0", "r2:1/4/-1", "r3:2/1/-1", "r5:1", "r6:1", "r7:0", "r8:1/3/0", "r9:1", "r10:1",
      "r11:0"}},
    {"NormalRowAboveAContractedBlock", [](TExtStringGrid& g) { g.InsertNormalRow(7); },
     with(kBefore, 7, ":0")},
    // A plain insertion or removal inside a block keeps its span and levels.
    {"InsertRowsInTheInnerBlock",
     [](TExtStringGrid& g) { g.InsertRows(4, 2); },
     {"r0:0", "r1:0", "r2:1/7/0", "r3:2/4/0", ":2", ":2", "r4:2", "r5:1", "r6:1", "r7:0",
      "r8:1/3/0", "r9:1", "r10:1", "r11:0"}},
    {"InsertRowsAfterABlockStayOutside", [](TExtStringGrid& g) { g.InsertRows(7, 1); },
     with(kBefore, 7, ":0")},
    {"InsertRowsAfterAContractedBlockStayOutside", [](TExtStringGrid& g) { g.InsertRows(9, 1); },
     with(kBefore, 11, ":0")},
    {"DeleteRowInTheInnerBlock",
     [](TExtStringGrid& g) { g.DoDeleteRow(4); },
     {"r0:0", "r1:0", "r2:1/4/0", "r3:2/1/0", "r5:1", "r6:1", "r7:0", "r8:1/3/0", "r9:1", "r10:1",
      "r11:0"}},
    {"DeleteTheInnerNodesRow",
     [](TExtStringGrid& g) { g.DoDeleteRow(3); },
     {"r0:0", "r1:0", "r2:1/4/0", "r4:1", "r5:1", "r6:1", "r7:0", "r8:1/3/0", "r9:1", "r10:1",
      "r11:0"}},
    {"RemoveNormalRowAboveAContractedBlock",
     [](TExtStringGrid& g) { g.RemoveNormalRow(7); },
     {"r0:0", "r1:0", "r2:1/5/0", "r3:2/2/0", "r4:2", "r5:1", "r6:1", "r8:1/3/0", "r9:1", "r10:1",
      "r11:0"}},
};

INSTANTIATE_TEST_SUITE_P(Changes, NodeRows, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class NodeGlyphHit : public ExtGridTest {};

TEST_F(NodeGlyphHit, TheGlyphTakesTheIndentOfItsLevel) {
  grid->SetRowCountEx(8);
  grid->AddNode(1, 5);
  grid->AddNode(2, 2);
  const int w = grid->CellNode.NodeIndent;
  struct Probe {
    int row, x;
    bool in;
  };
  for (const Probe& p : {Probe{1, w / 2, true}, Probe{1, 0, false}, Probe{1, w, false},
                         Probe{2, w + w / 2, true}, Probe{2, w / 2, false}})
    EXPECT_EQ(grid->InNodeRect(p.row, p.x), p.in) << "row " << p.row << " x " << p.x;
}

}  // namespace
