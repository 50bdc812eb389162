// Grouping the advanced grid by a column of 65,536 distinct values (one header row before each
// data row, the column taken out) against building the same rows into a std::vector of rows of
// std::string. Ratios of medians of processor time at the end; run pinned to one core
// (taskset -c N) on a busy machine.
#include <benchmark/benchmark.h>

#include <QWidget>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/qt_main.h"
#include "extgrid/ExtGrid.h"

namespace {

constexpr int kValues = 65536;
constexpr int kRows = kValues + 1;  // one fixed row
constexpr int kCols = 6;
constexpr int kGrouped = 2;

using Row = std::vector<std::string>;

std::string cellText(int c, int r) {
  char buf[16];
  std::snprintf(buf, sizeof buf, c == kGrouped ? "K%05d" : "T%05d/%d", r, c);
  return buf;
}

std::vector<Row> vectorRows() {
  std::vector<Row> rows(kRows, Row(kCols));
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = cellText(c, r);
  return rows;
}

struct GridHost {
  QWidget host;
  TExtStringGrid* grid;
  GridHost() : grid(new TExtStringGrid(&host)) {
    host.resize(1280, 1024);
    grid->SetBounds(0, 0, 1280, 1024);
    grid->SetColCountEx(kCols);
    grid->SetRowCountEx(kRows);
    // The values come sorted: the sort is no part of what is measured.
    grid->SortSettings.AutoSortForGrouping = false;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) grid->setGridCells(c, r, cellText(c, r));
  }
};

// The same rows built plainly: a header row holding the value before each data row, and the
// grouped column taken out of every row.
void BM_Group_Vector(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Row> rows = vectorRows();
    state.ResumeTiming();
    std::vector<Row> out;
    out.reserve(rows.size() * 2);
    out.push_back(std::move(rows[0]));
    out.back().erase(out.back().begin() + kGrouped);
    const std::string* last = nullptr;
    for (size_t r = 1; r < rows.size(); ++r) {
      Row& row = rows[r];
      if (!last || row[kGrouped] != *last) {
        Row header(kCols - 1);
        header[1] = row[kGrouped];
        out.push_back(std::move(header));
      }
      last = &row[kGrouped];
      out.push_back(std::move(row));
    }
    for (size_t r = 1; r < out.size(); ++r)
      if (out[r].size() == kCols) out[r].erase(out[r].begin() + kGrouped);
    benchmark::DoNotOptimize(out.data());
    state.PauseTiming();
    if (out.size() != static_cast<size_t>(kRows + kValues)) state.SkipWithError("rows not built");
    std::vector<Row>().swap(out);
    std::vector<Row>().swap(rows);
    state.ResumeTiming();
  }
}

void BM_Group_Grid(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<GridHost>();
    state.ResumeTiming();
    g->grid->Group(kGrouped);
    benchmark::DoNotOptimize(g->grid);
    state.PauseTiming();
    if (g->grid->RowCount() != kRows + kValues) state.SkipWithError("not grouped");
    g.reset();
    state.ResumeTiming();
  }
}

void group(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kBenchRepetitions);
}

BENCHMARK(BM_Group_Vector)->Apply(group);
BENCHMARK(BM_Group_Grid)->Apply(group);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(
      argc, argv, {}, {{"group 65,536 distinct values", "BM_Group_Grid", "BM_Group_Vector", 2.0}});
}
