// Find-next over 65,536 x 17 grid cells (a text found only in the last cell, without case)
// against a plain loop of the same comparison over vectors of the texts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>
#include <vector>

#include "bench/support/qt_main.h"
#include "extgrid/ExtGrid.h"
#include "platform/application.h"
#include "platform/sysutils.h"

namespace {

// A single match sits in the last cell of the last column, so both searches must scan all 17 ×
// 65,536 cells before they find it.
constexpr int kRows = 65536;
constexpr int kCols = 17;
const std::string kNeedle = "ostatnia";

// Texts other than the one at column 16, row 65,535 have the form "pole r/c", for example "pole
// 12/3", and these never contain the needle.
std::string Text(int c, int r) {
  if (c == kCols - 1 && r == kRows - 1) return "komórka ostatnia";
  return "pole " + std::to_string(r) + "/" + std::to_string(c);
}

void BM_PlainLoop(benchmark::State& state) {
  std::vector<std::vector<std::string>> cols(kCols);
  for (int c = 0; c < kCols; ++c)
    for (int r = 0; r < kRows; ++r) cols[static_cast<size_t>(c)].push_back(Text(c, r));
  // The needle is upper-cased once, outside the timed loop, but every cell is upper-cased on each
  // comparison, so this is the case-free match the grid's search has to equal.
  const std::string needle = UpperCase(kNeedle);
  for (auto _ : state) {
    int foundC = -1;
    int foundR = -1;
    // The scan goes column by column, with all rows of column 0 first; foundC stops the outer loop
    // after the inner break, so the result is always c = 16, r = 65,535.
    for (int c = 0; c < kCols && foundC < 0; ++c)
      for (int r = 0; r < kRows; ++r) {
        const std::string t = UpperCase(cols[static_cast<size_t>(c)][static_cast<size_t>(r)]);
        if (t.find(needle) != std::string::npos) {
          foundC = c;
          foundR = r;
          break;
        }
      }
    benchmark::DoNotOptimize(foundC + foundR);
  }
}

void BM_GridFindNext(benchmark::State& state) {
  TExtStringGrid grid(nullptr);
  // Both counts are one larger and cells are set at c + 1, r + 1, so grid row 0 and column 0 stay
  // empty and the match lands at (17, 65536).
  grid.SetColCountEx(kCols + 1);
  grid.SetRowCountEx(kRows + 1);
  for (int c = 0; c < kCols; ++c)
    for (int r = 0; r < kRows; ++r) grid.setCells(c + 1, r + 1, Text(c, r));
  for (auto _ : state) {
    // Each iteration searches from {-1, -1} with default options; the coordinates are only summed
    // to keep the call from being optimized away.
    const TPoint p = grid.Find({-1, -1}, kNeedle, {});
    benchmark::DoNotOptimize(p.X + p.Y);
  }
}

BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond)->Repetitions(kBenchRepetitions);
BENCHMARK(BM_GridFindNext)->Unit(benchmark::kMillisecond)->Repetitions(kBenchRepetitions);

}  // namespace

int main(int argc, char** argv) {
  // Find-next passes when its median processor time is at most 2.0 times the plain loop's.
  return RunQtBenchmarks(argc, argv, {},
                         {{"find-next vs the plain loop", "BM_GridFindNext", "BM_PlainLoop", 2.0}});
}
