// The advanced grid against a plain list of rows: named orders of counting, inserting, removing,
// hiding, showing, filtering, grouping, sub-grouping, sorting, contracting, copying, cutting and
// pasting rows (as text or in the grid's own format), selecting past the last row, asking for
// fewer or more fixed rows, switching FixedRowAlways, removing and clearing the rows of the
// disjunct selection, giving the fixed and footer rows' cells a look (alignment, colour, font),
// pasting without row growth, writing numbers among the keys and into the rows grouping puts in,
// and random orders of them, over 0, 1 and 2 fixed rows with and without FixedRowAlways, a
// footer row in the floating footer and summary rows. After each step every real row (cells,
// hidden or not; while grouped the headers and summaries too), the hidden rows, the fixed rows,
// the looks given and the footer's sum and count must be what the list says, and a contraction
// must hide each group's rows alone; a step that throws fails the order.
//   EXTGRID_MODEL_SEED=n      the random orders start at seed n (else a few fixed seeds)
//   EXTGRID_MODEL_STEPS=n     steps per random order (40)
//   EXTGRID_MODEL_ORDERS=n    how many random orders per setup, from the seed; prints how many
//                             fail (with EXTGRID_MODEL_APART=1 each in a process of its own, so
//                             that a crash counts as one failure)
//   EXTGRID_MODEL_ORDER="N2 H4,4 U"  one order, as printed, in each setup (filter by setup), on
//                             the grid of EXTGRID_MODEL_SEED (1) so that a random order replays;
//                             with EXTGRID_MODEL_TRACE set every real row is shown before each step
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/extgrid/row_model.h"
#include "tests/support/fixture.h"
#include "tests/support/fork_alone.h"

namespace {

using rowmodel::GridSetup;

const GridSetup kSetups[] = {
    {0, false, 0},
    {0, true, 0},
    {1, false, 0},
    {1, true, 0},
    {2, false, 0},
    {2, true, 0},
    {0, false, 1},
    {0, true, 1},
    {1, false, 1},
    {1, true, 1},
    {2, false, 1},
    {2, true, 1},
    {0, false, 0, true},
    {1, true, 0, true},
    {1, false, 1, true},
    {2, true, 1, true},
    {0, false, 1, false, true},
    {1, true, 0, false, true},
    {2, false, 1, true, true},
    // Looks on the fixed and footer rows, pastes without growth, numbers among the keys and in
    // the rows grouping puts in.
    {0, false, 1, false, false, true},
    {1, true, 1, true, false, true},
    {1, false, 1, true, true, true},
    {2, true, 0, false, true, true},
    {0, true, 1, true, true, true},
};

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

class RandomOrderTest : public MarbolTest, public ::testing::WithParamInterface<GridSetup> {};

// Orders First .. First + Count - 1 in child processes, one after the other in each: a crash or a
// sanitizer's stop counts as a failure of the order it stopped, and a new child goes on after
// it. Answers how many failed; Example gets the first failure.
int failuresApart(const GridSetup& s, std::uint32_t first, int count, int steps,
                  std::string& example) {
  int failed = 0;
  int done = 0;
  while (done < count) {
    int pipefd[2];
    if (pipe(pipefd) != 0) return -1;
    const pid_t pid = ForkAlone();
    if (pid < 0) return -1;
    if (pid == 0) {
      close(pipefd[0]);
      for (int i = done; i < count; ++i) {
        const std::string f = rowmodel::RunRandom(s, first + static_cast<std::uint32_t>(i), steps);
        // One byte per order, then the failure's text after a failing one, ended by a zero.
        const std::string record = (f.empty() ? std::string("P") : "F" + f) + '\0';
        if (write(pipefd[1], record.data(), record.size()) < 0) _exit(2);
      }
      _exit(0);
    }
    close(pipefd[1]);
    std::string out;
    char buf[4096];
    ssize_t n = 0;
    while ((n = read(pipefd[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    size_t p = 0;
    while (p < out.size()) {
      const size_t end = out.find('\0', p);
      if (end == std::string::npos) break;
      if (out[p] == 'F') {
        ++failed;
        if (example.empty()) example = out.substr(p + 1, end - p - 1);
      }
      ++done;
      p = end + 1;
    }
    if (done < count && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      // The order the child was running stopped it.
      ++failed;
      if (example.empty())
        example = s.Name() + " seed " + std::to_string(first + static_cast<std::uint32_t>(done)) +
                  ": the process ended abnormally";
      ++done;
    }
  }
  return failed;
}

TEST_P(RandomOrderTest, EveryStepLeavesTheRowsOfThePlainList) {
  const GridSetup& s = GetParam();
  const int steps = envInt("EXTGRID_MODEL_STEPS", 40);
  const int orders = envInt("EXTGRID_MODEL_ORDERS", 0);
  if (orders > 0) {
    const auto first = static_cast<std::uint32_t>(envInt("EXTGRID_MODEL_SEED", 1));
    int failed = 0;
    std::string example;
    if (envInt("EXTGRID_MODEL_APART", 0) != 0) {
      failed = failuresApart(s, first, orders, steps, example);
    } else {
      for (int i = 0; i < orders; ++i) {
        const std::string f = rowmodel::RunRandom(s, first + static_cast<std::uint32_t>(i), steps);
        if (f.empty()) continue;
        ++failed;
        if (example.empty()) example = f;
      }
    }
    std::cout << s.Name() << ": " << failed << " of " << orders << " orders fail\n";
    EXPECT_EQ(failed, 0) << example;
    return;
  }
  // An order given whole (steps apart by spaces) runs as it is.
  if (const char* order = std::getenv("EXTGRID_MODEL_ORDER"); order && *order) {
    std::vector<std::string> given;
    std::istringstream in(order);
    for (std::string step; in >> step;) given.push_back(step);
    const auto seed = static_cast<std::uint32_t>(envInt("EXTGRID_MODEL_SEED", 1));
    const std::string f = rowmodel::Run(s, seed, given);
    ASSERT_TRUE(f.empty()) << f;
    return;
  }
  std::vector<std::uint32_t> seeds{1, 2, 3, 5, 8, 13, 21, 34};
  if (const int seed = envInt("EXTGRID_MODEL_SEED", 0)) seeds = {static_cast<std::uint32_t>(seed)};
  for (const std::uint32_t seed : seeds) {
    const std::string f = rowmodel::RunRandom(s, seed, steps);
    ASSERT_TRUE(f.empty()) << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Setups, RandomOrderTest, ::testing::ValuesIn(kSetups),
                         [](const ::testing::TestParamInfo<GridSetup>& i) {
                           return i.param.Name();
                         });

struct NamedOrder {
  const char* name;
  GridSetup setup;
  std::vector<std::string> steps;
  // The grid's keys come from the seed: some orders need a grid of their own.
  std::uint32_t seed = 1;
  friend void PrintTo(const NamedOrder& c, std::ostream* os) { *os << c.name; }
};

class NamedOrderTest : public MarbolTest, public ::testing::WithParamInterface<NamedOrder> {};

TEST_P(NamedOrderTest, EveryStepLeavesTheRowsOfThePlainList) {
  const std::string f = rowmodel::Run(GetParam().setup, GetParam().seed, GetParam().steps);
  EXPECT_TRUE(f.empty()) << f;
}

const NamedOrder kNamedOrders[] = {
    {"HiddenRowPastALowerCount", {0, false, 0}, {"H4,4", "N2", "U"}},
    {"HiddenRowPastALowerCountThenHigher", {0, false, 0}, {"H4,4", "N2", "N6", "U"}},
    {"RemoveTheRowsAroundAHiddenOne", {0, false, 0}, {"H0,0", "H2,2", "R0,2", "U"}},
    {"InsertBeforeAHiddenRow", {0, false, 0}, {"H1,1", "I0,1", "W0", "U"}},
    {"GroupWithoutFixedRowsUnderFixedRowAlways", {0, true, 0}, {"G2", "g"}},
    {"GroupTwoHeaderRowsWithEveryRowHidden", {2, true, 0}, {"H2,6", "G2", "g", "U"}},
    {"GroupTwoHeaderRowsWithEveryRowFiltered", {2, true, 0}, {"F+", "H2,8", "G2", "g", "F-"}},
    {"GroupKeepsTheSecondHeaderRow", {2, false, 0}, {"G2", "g"}},
    {"GroupKeepsEveryFooterRow", {1, false, 2}, {"G2", "g"}},
    {"SubGroupThenBackInOrder", {1, false, 0}, {"G2", "S2", "s2", "g"}},
    {"UnGroupStraightAfterSubGroup", {1, false, 0}, {"G2", "S2", "g"}},
    {"RowHiddenBeforeSubGroup", {1, false, 0}, {"H3,3", "G2", "S2", "s2", "g"}},
    {"RemoveAfterTheSelectionWasHidden", {0, false, 1}, {"R0,6", "I0,2", "R2,1"}},
    {"FilterWithEveryDataRowHidden", {1, true, 0}, {"H1,5", "F+", "F-"}},
    {"FilterWithOnlyTheHeader", {1, true, 0}, {"R1,5", "F+", "F-"}},
    {"CutRowsComeBackInOrderAfterEveryRowWent", {0, false, 0}, {"N3", "H0,2", "U", "N5"}},
    {"SubGroupAgainWhileItsLevelIsFiltered",
     {1, false, 0},
     {"G3", "S2", "F+", "S2", "F-", "s2", "g"}},
    {"UnGroupAfterARowCameAmongTheLoweredFixedRows",
     {2, false, 0},
     {"G2", "H2,12", "I0,1", "U", "g"}},
    {"SortInsideGroupsStopsAtAHiddenHeader", {0, false, 0}, {"G2", "R1,1", "H3,3", "X1", "U", "g"}},
    {"SubUnGroupGivesBackARowNowInTheFooter", {1, true, 1}, {"G2", "S2", "R11,1", "s2"}},
    {"SubUnGroupAfterEverySubHeaderWent",
     {1, false, 0},
     {"G2", "S2", "R2,1", "R4,1", "R6,1", "s2", "g"}},
    {"SubGroupPassesOverTheBlankOfAllRowsHidden", {0, false, 0}, {"G2", "H0,20", "I0,1", "S2"}},
    {"SubUnGroupTakesAHeaderNowInTheFooter", {0, false, 1}, {"G2", "S2", "R8,3", "s2"}},
    {"PastedRowKeepsItsEmptyLastCell", {0, false, 0}, {"T1", "K1", "P2"}},
    {"GroupAgainAfterTheFilterGaveAHeaderAFixedPlace",
     {2, false, 0},
     {"F+", "s2", "N2", "G2", "F-", "G2"}},
    {"UnGroupWithOnlyAHeaderLeftKeepsOneEmptyRow",
     {2, false, 1},
     {"H2,7", "H0,0", "U", "N2", "G3", "R1,2", "g"}},
    {"SubHeaderAmongTheFixedRowsGivesNoValue", {1, true, 0}, {"G1", "S2", "R0,2", "I1,2", "g"}},
    {"SortInsideGroupsKeepsAHiddenRowApartFromAShownOneAlike",
     {0, false, 0},
     {"I2,2", "H3,4", "G2", "I5,1", "X3", "U", "g"},
     2891},
    {"SubGroupAgainWithOnlyASubHeaderLeftKeepsOneEmptyRow",
     {0, false, 0},
     {"H4,6", "N1", "R0,2", "G2", "S1", "U", "R0,2", "S2", "R2,1", "S1", "S2"},
     561},
    {"SubUnGroupOfTheLastSubHeaderGivesTheKeptRowNoValue",
     {1, false, 0},
     {"R0,1", "N1", "G1", "S2", "S1", "R3,1", "S2", "R0,1", "S1"},
     5918},
    {"GroupAgainWithOnlySubHeadersLeftKeepsOneEmptyRow",
     {0, false, 0},
     {"R1,3", "H0,0", "G1", "S1", "U", "R0,2", "S2", "R2,1", "G2"},
     4605},
    // Every summary row goes with the grouping, wherever rows came or went.
    {"UnGroupAfterARowOfAGroupWentTakesItsSummary", {1, false, 0, true}, {"G2", "R2,1", "g"}},
    {"UnGroupAfterARowCameIntoAGroupTakesItsSummary", {1, false, 0, true}, {"G2", "I3,1", "g"}},
    {"UnGroupAfterASubLevelUnderMoreFixedRowsTakesEverySummary",
     {1, false, 0, true},
     {"G2", "S2", "Y2", "s2", "g"}},
    // A selection past the last row is no state a later call throws on.
    {"GroupWithASelectionPastTheLastRow", {0, false, 1}, {"E0,5,0,9", "G2", "g"}},
    // The rows a paste needs go in before the floating footer's row.
    {"PasteGrowsTheGridBeforeTheFloatingFooter", {1, false, 1}, {"K4,2", "P5"}},
    // The row kept after every shown row was removed is the grid's own.
    {"EveryShownRowRemovedThenShownAgain", {1, false, 0}, {"H0,1", "R0,4", "U"}},
    {"EveryShownRowRemovedThenNodesOpened", {1, false, 0}, {"H0,1", "R0,4", "C"}},
    {"EveryShownRowRemovedThenGroupedAndShown",
     {1, false, 0},
     {"H0,1", "R0,4", "I0,2", "G2", "g", "U"}},
    // Every walk starts at the fixed rows the grid answers.
    {"SortUnderFixedRowAlwaysWithoutFixedRowsAsked", {0, true, 0}, {"W0", "W0", "Q1"}},
    {"FilterUnderFixedRowAlwaysWithoutFixedRowsAsked", {0, true, 0}, {"W0", "W0", "F+"}},
    {"SortAfterTheFixedRowsAskedWereLowered", {1, true, 0}, {"Y0", "W0", "Q1"}},
    {"FixedRowsAnsweredWhileOnlyTheFixedRowsShow", {2, true, 0}, {"N2", "F+", "F-", "N6"}},
    {"DisjunctRemovalUnderFixedRowAlwaysWithoutFixedRowsAsked", {0, true, 0}, {"D0,2"}},
    {"DisjunctClearingUnderFixedRowAlwaysWithoutFixedRowsAsked", {0, true, 0}, {"d0,1"}},
    // The footer sums every row but the fixed ones and its own, whatever is hidden.
    {"FooterSumWithOneRowHidden", {0, false, 1}, {"H1,1"}},
    {"FooterSumWithAHiddenRowAboveAShownFixedRow", {1, false, 1}, {"H0,0"}},
    {"FooterSumWithOneRowFiltered", {0, false, 1}, {"F+"}, 69},
    // The grid's own format: the block lands where it is pasted, with its cells' properties.
    {"OwnFormatBlockWithAnEmptyFirstCell", {0, false, 0, false, true}, {"I0,1", "V0", "K0", "P2"}},
    {"OwnFormatPropertyMovedByARemoval", {0, false, 0, false, true}, {"B4", "R0,2", "K2", "P2"}},
    // The fixed rows asked for stay the grid's whatever was lowered or switched before grouping.
    {"GroupAfterFixedRowAlwaysCameOnOverALoweredCount",
     {2, false, 0},
     {"R2,5", "I2,3", "A+", "G2", "g"}},
    {"FixedRowsAskedWhileFilteredComeBackWithTheFilter",
     {1, false, 0},
     {"F+", "Y2", "F-", "G2", "g"}},
    // A removal inside a group keeps the blocks: contraction hides each group's rows alone.
    {"ContractAfterARemovalInsideAGroup", {0, false, 1}, {"G2", "R2,1", "C"}},
    {"ContractAfterRemoveRowsExInsideAGroup", {0, false, 1}, {"G2", "r2,1", "C"}},
    {"ContractAfterTheDisjunctSelectionWentFromTheGroups", {0, false, 1}, {"G2", "D2,3", "C"}},
    {"ContractAfterTheLastGroupsOnlyRowWent", {0, false, 1}, {"G2", "R6,1", "C"}},
    // Rows put in inside a group are in its block.
    {"ContractAfterAnInsertionInsideAGroup", {0, false, 1}, {"G2", "I2,1", "C"}},
    {"ContractAfterAnInsertionBeforeAGroupsFirstRow", {1, true, 0}, {"G2", "I2,2", "C"}},
    // A sub level keeps inside the blocks, whatever is hidden, contracted or gone.
    {"SubGroupUnderAFilteredHeader", {0, false, 0}, {"G3", "F+", "I0,1", "S1", "C"}, 9},
    {"SubGroupOverAHiddenHeader", {0, false, 0}, {"G2", "H3,5", "S2", "C"}, 9},
    {"SubGroupAfterRowsCameIntoAGroup",
     {1, true, 0},
     {"H1,6", "N3", "U", "G3", "S1", "I3,2", "H7,9", "S2", "S2", "S2", "C"},
     215},
    // Orders that went wrong while the above were mended.
    {"SubGroupAcrossAHiddenHeader", {0, false, 0}, {"G2", "H5,6", "S2", "C", "R1,1", "C"}, 362},
    {"SubGroupSummaryNextToTheGroupsLastSummary",
     {1, false, 1, true},
     {"G1", "F+", "R1,1", "U", "S1", "C"},
     108},
    {"SubGroupThenSubUnGroupUnderAHeaderAmongTheFixedRows",
     {0, false, 1},
     {"G2", "Y1", "S1", "s1", "Y0", "C"},
     1652},
    {"SubGroupTwiceWhileFiltered",
     {0, false, 0, true},
     {"A+", "F+", "A-", "G3", "S2", "S1", "F-", "S1", "F+", "C"},
     1002},
    {"SubGroupAgainAfterRowsCameUnderMoreFixedRows",
     {2, false, 1},
     {"I7,1", "I1,1", "Y1", "G2", "Y2", "S1", "s1", "I1,2", "C"},
     2526},
    {"SubUnGroupThenContractWithRowsHidden",
     {1, true, 0, true},
     {"A-", "N2", "r0,1", "G1", "S1", "Y1", "S2", "s2", "H1,3", "C"},
     2360},
    {"SortInsideGroupsAfterRowsCameBeforeAHeader",
     {2, false, 0},
     {"H4,5", "r3,1", "G3", "I4,2", "X3", "C"},
     2350},
    {"SortInsideGroupsAfterARemovalWhileFiltered",
     {1, true, 0},
     {"W2", "H1,6", "V0", "N3", "V2", "W2", "F+", "I1,1", "I1,1", "G1", "R6,1", "X1", "C"},
     2005},
};

INSTANTIATE_TEST_SUITE_P(Orders, NamedOrderTest, ::testing::ValuesIn(kNamedOrders),
                         [](const ::testing::TestParamInfo<NamedOrder>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
