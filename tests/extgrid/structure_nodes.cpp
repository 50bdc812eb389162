// Nodes and grouping: contracting hides a block's rows, expanding shows them, grouping builds
// header nodes over equal values and ungrouping restores the table.
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/extgrid/support.h"

namespace {

// Ten rows whose column 1 reads "r0" to "r9", so display rows can be matched to real rows by their
// text.
class NodeTest : public ExtGridTest {
 protected:
  void SetUp() override {
    ExtGridTest::SetUp();
    grid->SetRowCountEx(10);
    for (int r = 0; r < 10; ++r) grid->setCells(1, r, "r" + IntToStr(r));
  }
};

TEST_F(NodeTest, ContractingANodeHidesItsBlockAndExpandingShowsIt) {
  // Row 2 is the head and the span of 3 covers rows 2 to 4; all three get level 1 in their column
  // 0 properties.
  grid->AddNode(2, 3);
  for (int r : {2, 3, 4}) EXPECT_EQ(grid->GetCellProperties(0, r)->NodeLevel(), 1);
  EXPECT_TRUE(grid->IsNode(2));
  EXPECT_EQ(grid->GetNodeSpan(2), 3);
  // Contracting keeps the head visible and hides rows 3 and 4: 10 becomes 8, and display row 3
  // shows real row 5. GetNodeState is true while contracted.
  grid->ContractNode(2);
  EXPECT_TRUE(grid->GetNodeState(2));
  EXPECT_EQ(grid->RowCount(), 8);
  EXPECT_EQ(grid->RealRowIndex(3), 5);
  grid->ExpandNode(2);
  EXPECT_FALSE(grid->GetNodeState(2));
  EXPECT_EQ(grid->RowCount(), 10);
  for (int r = 0; r < 10; ++r) EXPECT_EQ(grid->Cells(1, r), "r" + IntToStr(r));
}

// A hidden selection stands past the last row: removing, hiding and contracting rows of a grid
// with nodes then has no current cell to move off the node column, and go on without an error.
TEST_F(NodeTest, RowOperationsGoOnWhileTheSelectionIsHidden) {
  const std::vector<std::pair<const char*, std::function<void(TExtStringGrid&)>>> operations{
      {"RemoveRows", [](TExtStringGrid& g) { g.RemoveRows(3, 1); }},
      {"HideRows", [](TExtStringGrid& g) { g.HideRows(3, 3); }},
      {"ContractAll", [](TExtStringGrid& g) { g.ContractAll(); }},
  };
  // Each round rebuilds the same shape: every row expanded again, 10 rows, one node and a hidden
  // selection. It ends with RemoveAllNodes so the next AddNode starts from a grid without nodes.
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    grid->ExpandAll();
    grid->SetRowCountEx(10);
    grid->AddNode(2, 3);
    grid->HideSelection();
    EXPECT_NO_THROW(operation(*grid));
    grid->UnHideSelection();
    grid->RemoveAllNodes();
  }
}

TEST_F(NodeTest, ANodeOfSpanZeroReachesTheNextNode) {
  // Span 0 runs up to the next node: the node at 2 covers 2 to 5 and hides 3, 4 and 5 when
  // contracted. The node at 6 with span 2 hides row 7, giving 10 - 3 - 1 = 6 rows.
  grid->AddNode(2, 0);
  grid->AddNode(6, 2);
  grid->ContractAll();
  EXPECT_EQ(grid->RowCount(), 10 - 3 - 1);
  EXPECT_EQ(grid->Cells(1, 3), "r6");
  grid->ExpandAll();
  EXPECT_EQ(grid->RowCount(), 10);
}

TEST_F(NodeTest, ContractingAParentOverAContractedChildHidesTheWholeBlock) {
  grid->AddNode(2, 6);
  grid->AddNode(4, 2);
  // The child covers rows 4 and 5, so contracting it hides row 5: 9 rows remain.
  grid->ContractNode(4);
  EXPECT_EQ(grid->RowCount(), 9);
  // The parent covers rows 2 to 7, so rows 3 to 7 are hidden, row 5 among them already: 5 rows
  // remain (0, 1, 2, 8, 9), and display row 3 reads r8.
  grid->ContractNode(2);
  EXPECT_EQ(grid->RowCount(), 5);
  EXPECT_EQ(grid->Cells(1, 3), "r8");
  grid->ExpandNode(2);
  EXPECT_EQ(grid->RowCount(), 10);
  // Expanding the parent also leaves the child expanded.
  EXPECT_FALSE(grid->GetNodeState(4));
  for (int r = 0; r < 10; ++r) EXPECT_EQ(grid->Cells(1, r), "r" + IntToStr(r));
}

TEST_F(NodeTest, ExpandOneContractsTheOtherNodes) {
  grid->CellNode.ExpandOne = true;
  grid->AddNode(1, 2);
  grid->AddNode(5, 2);
  grid->ContractNode(5);
  // Expanding node 5 under ExpandOne contracts node 1. That hides row 2, so real row 5 now stands
  // at display row 4, which DisplRowIndex supplies.
  grid->ExpandNode(5);
  EXPECT_TRUE(grid->GetNodeState(1));
  EXPECT_FALSE(grid->GetNodeState(grid->DisplRowIndex(5)));
}

TEST_F(NodeTest, ParentRowsAndSpanTypes) {
  EXPECT_EQ(grid->GetParentRow(3), -1);
  grid->AddNode(2, 3);
  // A head is its own parent row, a row inside the block answers the head, and a row past the
  // block answers -1.
  EXPECT_EQ(grid->GetParentRow(2), 2);
  EXPECT_EQ(grid->GetParentRow(4), 2);
  EXPECT_EQ(grid->GetParentRow(6), -1);
  // The head answers 0, an inner row 2 and the block's last row 1. With one fixed footer, row 8,
  // the last row above it, also answers 1.
  EXPECT_EQ(grid->GetNodeSpanType(2), 0);
  EXPECT_EQ(grid->GetNodeSpanType(3), 2);
  EXPECT_EQ(grid->GetNodeSpanType(4), 1);
  grid->SetFixedFooters(1);
  EXPECT_EQ(grid->GetNodeSpanType(8), 1);
}

// The spans count real rows: a row past a block stays outside it whatever is hidden inside.
TEST_F(NodeTest, ParentRowPastABlockWithHiddenRows) {
  grid->AddNode(2, 3);
  grid->HideRows(3, 3);
  // GetParentRow reads display rows here: display 3 is real row 4, inside the block, and display 4
  // is real row 5, past its end.
  EXPECT_EQ(grid->GetParentRow(3), 2);
  EXPECT_EQ(grid->GetParentRow(4), -1);
}

// Under FixedRowAlways without fixed rows asked the grid answers one fixed row: a node there
// belongs to the header, which no walk over the rows reaches.
TEST_F(NodeTest, WalksLeaveANodeInTheFixedRowTheGridAnswers) {
  grid->SetFixedRowsEx(0);
  grid->FixedRowAlways = true;
  // The grid reports one fixed row although none was set.
  ASSERT_EQ(grid->GetFixedRowsEx(), 1);
  grid->AddNode(0, 3);
  grid->AddNode(5, 2);
  // Row 1 lies inside the span of the node at row 0, yet no parent is found.
  EXPECT_EQ(grid->GetParentRow(1), -1);
  grid->CellNode.ExpandOne = true;
  grid->ContractNode(5);
  grid->ExpandNode(5);
  // The contracting that ExpandOne does leaves the node in row 0 expanded.
  EXPECT_FALSE(grid->GetNodeState(0));
  EXPECT_EQ(grid->RowCount(), 10);
  grid->ContractNode(0);
  grid->ExpandAll();
  // ExpandAll likewise leaves the node in row 0 contracted.
  EXPECT_TRUE(grid->GetNodeState(0));
}

TEST_F(NodeTest, TheFirstNodeMovesTheCurrentColumnOffColumnZero) {
  grid->setCol(0);
  // The node glyphs take column 0, so the current column moves to 1.
  grid->AddNode(2, 2);
  EXPECT_EQ(grid->Col(), 1);
}

TEST_F(NodeTest, RemovingNodesLowersTheLevelsAndShowsTheRows) {
  grid->AddNode(2, 3);
  grid->ContractNode(2);
  // Removing a contracted node shows its rows again and lowers their level to 0; Clear below also
  // takes the nodes away.
  grid->RemoveNode(2);
  EXPECT_FALSE(grid->IsNode(2));
  EXPECT_EQ(grid->RowCount(), 10);
  EXPECT_EQ(grid->GetCellProperties(0, 3)->NodeLevel(), 0);
  grid->AddNode(5, 2);
  grid->Clear();
  EXPECT_FALSE(grid->IsNode(5));
  EXPECT_FALSE(grid->HasNodes());
}

TEST_F(NodeTest, GroupingBuildsHeadersAndUnGroupingRestoresTheColumn) {
  grid->SetRowCountEx(4);
  grid->setCells(2, 0, "kind");
  grid->setColWidths(2, 70);
  const char* values[] = {"A", "A", "B"};
  for (int r = 1; r < 4; ++r) grid->setCells(2, r, values[r - 1]);
  const int cols = grid->ColCount();
  // The grouped column is taken out. A header row goes in before each run of equal values: 4 rows
  // plus 2 headers make 6. Header A at row 1 spans itself and two rows (3), and header B at row 4
  // spans 2.
  grid->Group(2);
  EXPECT_EQ(grid->ColCount(), cols - 1);
  ASSERT_EQ(grid->RowCount(), 6);
  EXPECT_TRUE(grid->IsNode(1));
  EXPECT_EQ(grid->GetNodeSpan(1), 3);
  // A header shows its group value in column 1.
  EXPECT_EQ(grid->GridCells(1, 1), "A");
  EXPECT_TRUE(grid->IsNode(4));
  EXPECT_EQ(grid->GetNodeSpan(4), 2);
  EXPECT_EQ(grid->GridCells(1, 4), "B");
  // UnGroup puts the column back at index 2 with its header text, width 70 and values, and drops
  // the header rows and nodes.
  grid->UnGroup();
  EXPECT_EQ(grid->ColCount(), cols);
  ASSERT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(grid->Cells(2, 0), "kind");
  EXPECT_EQ(grid->ColWidths(2), 70);
  for (int r = 1; r < 4; ++r) EXPECT_EQ(grid->Cells(2, r), values[r - 1]);
  EXPECT_FALSE(grid->HasNodes());
}

TEST_F(NodeTest, GroupingWithSummaryPutsASummaryAfterEveryGroup) {
  grid->SetRowCountEx(4);
  grid->Grouping.Summary = true;
  const char* values[] = {"A", "A", "B"};
  for (int r = 1; r < 4; ++r) grid->setCells(2, r, values[r - 1]);
  // Each group gets a summary row after its last row: 6 + 2 = 8. The rows are A head 1, data 2 and
  // 3, summary 4, B head 5, data 6, summary 7.
  grid->Group(2);
  ASSERT_EQ(grid->RowCount(), 8);
  EXPECT_TRUE(grid->IsSummary(4));
  EXPECT_TRUE(grid->IsNode(5));
  EXPECT_TRUE(grid->IsSummary(7));
  grid->UnGroup();
  EXPECT_EQ(grid->RowCount(), 4);
}

TEST_F(NodeTest, GroupingAGridOfOnlyFixedRowsChangesNothing) {
  grid->SetRowCountEx(2);
  grid->SetFixedFooters(1);
  // Row 0 is fixed and row 1 is the footer, so there are no rows to group and nothing changes.
  grid->Group(2);
  EXPECT_EQ(grid->RowCount(), 2);
  EXPECT_FALSE(grid->HasNodes());
}

TEST(OptionsTest, DefaultsAndOptionsThatActAtOnce) {
  TNavigation nav;
  TMouseActions mouse;
  TCellNode node;
  TDragScrollOptions drag;
  EXPECT_TRUE(nav.EditSelectAll);
  EXPECT_TRUE(mouse.AutoSizeColOnDblClick);
  EXPECT_EQ(node.NodeIndent, 12);
  EXPECT_EQ(drag.Delays.InitialDelay, 1000);
  TDragDropSettings dd;
  dd.SetShowCells(true);
  // SetShowCells(true) still reads false afterwards.
  EXPECT_FALSE(dd.ShowCells());
  TBands bands;
  bands.PrimaryLength = 3;
  // With PrimaryLength 3, TotalLength answers 4.
  EXPECT_EQ(bands.TotalLength(), 4);
  int changes = 0;
  TGridProgressAppearance pa;
  pa.OnChange = [&] { ++changes; };
  // Setting 11 fires no change, while 12 fires one.
  pa.SetSteps(11);
  EXPECT_EQ(changes, 0);
  pa.SetSteps(12);
  EXPECT_EQ(changes, 1);
  mouse.HotmailRowSelect = true;
  TMouseActions other;
  other.RowSelect = true;
  // Assign takes RowSelect from other but leaves HotmailRowSelect true.
  mouse.Assign(other);
  EXPECT_TRUE(mouse.RowSelect);
  EXPECT_TRUE(mouse.HotmailRowSelect);
}

TEST_F(NodeTest, SortRowMustStayWithinTheFixedRows) {
  grid->SetSortRow(0);
  // Row 1 lies outside the fixed rows here, so the setter throws and the sort row stays 0.
  EXPECT_THROW(grid->SetSortRow(1), EExtGridError);
  EXPECT_EQ(grid->SortSettings.Row, 0);
}

}  // namespace

namespace {

TEST_F(NodeTest, RemoveAllNodesRemovesNestedNodesToo) {
  // The node at 1 covers 1 to 6 with a contracted child at 3 inside it; a third node at 8 stands
  // alone.
  grid->AddNode(1, 6);
  grid->AddNode(3, 2);
  grid->AddNode(8, 2);
  grid->ContractNode(3);
  grid->RemoveAllNodes();
  for (int r = 0; r < grid->RowCount(); ++r) {
    EXPECT_FALSE(grid->IsNode(r)) << r;
    const int level =
        grid->HasCellProperties(0, r) ? grid->GetCellProperties(0, r)->NodeLevel() : 0;
    // Rows without properties count as level 0.
    EXPECT_EQ(level, 0) << r;
  }
  EXPECT_EQ(grid->NumNodes(), 0);
  // The contracted child's hidden row is shown again, so all 10 rows are back.
  EXPECT_EQ(grid->RowCount(), 10);
}

TEST_F(NodeTest, ContractingHidesOnlyTheRowsOfItsOwnBlock) {
  // A row of the block hidden by itself: the block still ends where its span ends.
  grid->AddNode(2, 4);
  grid->HideRows(3, 3);
  // Real row 3 is already hidden; contracting hides the block's other rows, 4 and 5, so 10 - 1 - 2
  // = 7 rows remain, and rows 6 to 9 stay visible.
  grid->ContractNode(2);
  EXPECT_EQ(grid->RowCount(), 7);
  for (int r : {6, 7, 8, 9}) EXPECT_FALSE(grid->IsHiddenRow(r)) << r;
  EXPECT_EQ(grid->Cells(1, 3), "r6");
  grid->ExpandNode(2);
  EXPECT_EQ(grid->RowCount(), 10);
}

// Rows hidden inside a block take no display row, so removing nodes must not reach past the block.
struct RemoveCase {
  const char* name;
  // build lays out the nodes and hidden rows; remove performs the removal under test.
  void (*build)(TExtStringGrid&);
  void (*remove)(TExtStringGrid&);
  const char* levels;  // "real row:level" of every shown row
  friend void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }
};

class NodeRemoveTest : public NodeTest, public ::testing::WithParamInterface<RemoveCase> {
 protected:
  // For each display row, writes its real index and its column 0 level, each pair followed by a
  // space; a row without properties counts as level 0.
  std::string shownLevels() {
    std::string s;
    for (int r = 0; r < grid->RowCount(); ++r) {
      const int level =
          grid->HasCellProperties(0, r) ? grid->GetCellProperties(0, r)->NodeLevel() : 0;
      s += IntToStr(grid->RealRowIndex(r)) + ":" + IntToStr(level) + " ";
    }
    return s;
  }
};

TEST_P(NodeRemoveTest, LowersTheLevelsOfTheBlocksOwnRowsOnly) {
  GetParam().build(*grid);
  GetParam().remove(*grid);
  EXPECT_EQ(shownLevels(), GetParam().levels);
}

INSTANTIATE_TEST_SUITE_P(HiddenRowsInside, NodeRemoveTest,
                         ::testing::Values(RemoveCase{"RemoveNodeInsideAnOuterNode",
                                                      [](TExtStringGrid& g) {
                                                        // Outer node 1 to 8, inner node 2 to 4, and real row
                                                        // 3 hidden inside the inner one. After
                                                        // RemoveNode(2), rows 2 and 4 keep level 1 from the
                                                        // outer node, and row 3 does not appear.
                                                        g.AddNode(1, 8);
                                                        g.AddNode(2, 3);
                                                        g.HideRows(3, 3);
                                                      },
                                                      [](TExtStringGrid& g) { g.RemoveNode(2); },
                                                      "0:0 1:1 2:1 4:1 5:1 6:1 7:1 8:1 9:0 "},
                                           // The head of the second node is hidden, so the walk
                                           // does not reach it and its rows keep their level.
                                           RemoveCase{"RemoveAllNodesBeforeAHiddenNode",
                                                      [](TExtStringGrid& g) {
                                                        // Nodes at 1 (rows 1 to 3) and 4 (rows 4 to 6).
                                                        // HideRows takes real rows, so 2 and then the second
                                                        // node's head at 4 are hidden; rows 5 and 6 are
                                                        // expected to keep level 1.
                                                        g.AddNode(1, 3);
                                                        g.AddNode(4, 3);
                                                        g.HideRows(2, 2);
                                                        g.HideRows(4, 4);
                                                      },
                                                      [](TExtStringGrid& g) { g.RemoveAllNodes(); },
                                                      "0:0 1:0 3:0 5:1 6:1 7:0 8:0 9:0 "}),
                         [](const ::testing::TestParamInfo<RemoveCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(NodeTest, AddingANodeOnAHiddenRowIsRefused) {
  grid->HideRows(4, 4);
  // Real row 4 is hidden, and the call makes no node.
  grid->AddNode(4, 2);
  EXPECT_EQ(grid->NumNodes(), 0);
  EXPECT_FALSE(grid->IsNode(4));  // display row 4 shows real row 5
}

TEST_F(NodeTest, SubGroupsOpenASecondLevelInsideEachGroupAndGoAgain) {
  const char* groups[] = {"A", "A", "A", "B", "B"};
  const char* subs[] = {"x", "x", "y", "z", "z"};
  grid->SetColCountEx(5);
  grid->SetRowCountEx(6);
  for (int r = 1; r <= 5; ++r) {
    grid->setCells(1, r, "v" + IntToStr(r));
    grid->setCells(2, r, subs[r - 1]);
    grid->setCells(4, r, groups[r - 1]);
  }
  // Grouping on column 4 puts a header before each of A and B: 6 + 2 = 8 rows.
  grid->Group(4);
  // header A, v1, v2, v3, header B, v4, v5
  ASSERT_EQ(grid->RowCount(), 8);
  grid->SubGroup(2);
  std::string shape;
  for (int r = 1; r < grid->RowCount(); ++r)
    shape += grid->IsNode(r) ? "[" + grid->Cells(grid->GetNodeLevel(r) == 1 ? 1 : 3, r) + "]"
                             : grid->Cells(1, r) + " ";
  EXPECT_EQ(shape, "[A][x]v1 v2 [y]v3 [B][z]v4 v5 ");
  // Group A's head now spans itself, two sub heads and three rows: 6.
  EXPECT_EQ(grid->GetNodeSpan(1), 6);
  EXPECT_EQ(grid->Cells(2, 3), "");

  grid->SubUnGroup(2);
  shape.clear();
  for (int r = 1; r < grid->RowCount(); ++r)
    shape += grid->IsNode(r) ? "[" + grid->Cells(1, r) + "]" : grid->Cells(2, r) + " ";
  // SubUnGroup drops the sub heads, so A spans 4 again, and column 2 holds the sub values once
  // more.
  EXPECT_EQ(shape, "[A]x x y [B]z z ");
  EXPECT_EQ(grid->GetNodeSpan(1), 4);
}

}  // namespace
