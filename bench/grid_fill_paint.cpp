// Filling a 65,536 x 17 string grid against a vector of the same texts, and painting one full
// 1280 x 1024 screen of it against a QTableWidget holding the same texts (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTableWidget>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/qt_main.h"
#include "platform/codepage.h"
#include "platform/grids.h"

namespace {

// The grid size is 65,536 × 17, or 1,114,112 cells.
constexpr int kRows = 65536;
constexpr int kCols = 17;

// Texts lengthen with the row number: "T0/0" is 4 characters and "T65535/16" is 9.
std::string cellText(int c, int r) {
  return "T" + std::to_string(r) + "/" + std::to_string(c);
}

// This is the baseline: one flat vector, indexed r * kCols + c. For example, row 2, column 3 is at
// index 2 * 17 + 3 = 37.
void BM_FillVector(benchmark::State& state) {
  for (auto _ : state) {
    // The vector is allocated inside the loop, so every iteration pays for building and destroying
    // all its strings.
    std::vector<std::string> cells(static_cast<size_t>(kRows) * kCols);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) cells[static_cast<size_t>(r) * kCols + c] = cellText(c, r);
    benchmark::DoNotOptimize(cells.data());
  }
}
BENCHMARK(BM_FillVector)->Unit(benchmark::kMillisecond);

// The grid is built, filled and destroyed in each iteration while never shown.
void BM_FillStringGrid(benchmark::State& state) {
  for (auto _ : state) {
    TStringGrid grid(nullptr);
    grid.setColCount(kCols);
    grid.setRowCount(kRows);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) grid.setCells(c, r, cellText(c, r));
    benchmark::DoNotOptimize(&grid);
  }
}
BENCHMARK(BM_FillStringGrid)->Unit(benchmark::kMillisecond);

// Same as above, except the grid is sized and shown before filling. The difference from the hidden
// fill is the cost of setting cells on a visible widget.
void BM_FillShownStringGrid(benchmark::State& state) {
  for (auto _ : state) {
    TStringGrid grid(nullptr);
    grid.resize(1280, 1024);
    grid.setColCount(kCols);
    grid.setRowCount(kRows);
    grid.show();
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) grid.setCells(c, r, cellText(c, r));
    benchmark::DoNotOptimize(&grid);
  }
}
BENCHMARK(BM_FillShownStringGrid)->Unit(benchmark::kMillisecond);

// Only the first 200 of the 65,536 rows get texts; the other rows stay empty.
void BM_PaintStringGrid(benchmark::State& state) {
  TStringGrid grid(nullptr);
  grid.resize(1280, 1024);
  grid.setColCount(kCols);
  grid.setRowCount(kRows);
  for (int r = 0; r < 200; ++r)
    for (int c = 0; c < kCols; ++c) grid.setCells(c, r, cellText(c, r));
  grid.show();
  // The image takes the viewport's size and is made once, then rendered into again in every
  // iteration.
  QImage img(grid.viewport()->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    // The whole grid is invalidated before each render; the QTableWidget loop renders without such
    // a call.
    grid.InvalidateGrid();
    grid.viewport()->render(&img);
    benchmark::DoNotOptimize(img.bits());
  }
}
BENCHMARK(BM_PaintStringGrid)->Unit(benchmark::kMillisecond);

void BM_PaintQTableWidget(benchmark::State& state) {
  QTableWidget table(kRows, kCols);
  table.resize(1280, 1024);
  // Section sizes are set explicitly, 64 by 24 pixels.
  table.horizontalHeader()->setDefaultSectionSize(64);
  table.verticalHeader()->setDefaultSectionSize(24);
  for (int r = 0; r < 200; ++r)
    for (int c = 0; c < kCols; ++c) table.setItem(r, c, new QTableWidgetItem(toQ(cellText(c, r))));
  // Shown before the image is sized, as the grid is above.
  table.show();
  QImage img(table.viewport()->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    table.viewport()->render(&img);
    benchmark::DoNotOptimize(img.bits());
  }
}
BENCHMARK(BM_PaintQTableWidget)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv);
}
