// Pasting a 160,000-line, four-field text into the advanced grid, which grows to take it, against
// splitting the same text into a std::vector of rows of std::string.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/qt_main.h"
#include "extgrid/ExtGrid.h"

namespace {

// Each iteration handles 160,000 lines of four tab-separated fields, each line ending in CRLF.
constexpr int kLines = 160000;
constexpr int kFields = 4;

// The text is built on the first call and kept for the life of the process. Both benchmarks get
// the same bytes, and building them is outside every timed loop.
const std::string& Text() {
  static const std::string text = [] {
    std::string t;
    for (int r = 0; r < kLines; ++r) {
      for (int c = 0; c < kFields; ++c) {
        if (c) t += '\t';
        t += "pole " + std::to_string(r) + "/" + std::to_string(c);
      }
      t += "\r\n";
    }
    return t;
  }();
  return text;
}

// This is the baseline: the text is split in place with find, and each field is copied into its
// own std::string.
void BM_SplitIntoVector(benchmark::State& state) {
  const std::string& text = Text();
  for (auto _ : state) {
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\r', start);
      // If no '\r' is left, the line runs to the end of the text.
      if (end == std::string::npos) end = text.size();
      std::vector<std::string> fields;
      std::size_t f = start;
      // A tab past the line's end, or npos, which is larger than any end, stops the loop, so a
      // field never reaches into the next line. The last field is taken after the loop.
      for (std::size_t tab = text.find('\t', f); tab < end; tab = text.find('\t', f)) {
        fields.emplace_back(text, f, tab - f);
        f = tab + 1;
      }
      fields.emplace_back(text, f, end - f);
      rows.push_back(std::move(fields));
      // Adding 2 skips the "\r\n". After the last line, start equals text.size() and the loop
      // ends, so no empty trailing row is made.
      start = end + 2;
    }
    benchmark::DoNotOptimize(rows.data());
    // The check and the freeing run with the clock stopped, matching the grid benchmark's handling
    // of its teardown.
    state.PauseTiming();
    if (rows.size() != kLines) state.SkipWithError("lines lost");
    decltype(rows)().swap(rows);  // freed outside the clock, like the grid below
    state.ResumeTiming();
  }
}

// Each iteration builds a fresh grid, with the clock stopped, so no paste lands in a grid grown by
// an earlier one.
void BM_GridPasteText(benchmark::State& state) {
  const std::string& text = Text();
  for (auto _ : state) {
    state.PauseTiming();
    auto grid = std::make_unique<TExtStringGrid>(nullptr);
    // One column more than the fields, because the paste starts at column 1. Fields 0..3 go into
    // columns 1..4.
    grid->SetColCountEx(kFields + 1);
    // Two rows only: 160,000 lines pasted from row 1 need 160,001 rows, so the paste itself must
    // grow the grid.
    grid->SetRowCountEx(2);
    TGridOptions o = grid->Options();
    o.Include(goEditing);
    grid->setOptions(o);
    state.ResumeTiming();
    benchmark::DoNotOptimize(grid->PasteText(1, 1, text));
    state.PauseTiming();
    if (grid->RowCount() != kLines + 1) state.SkipWithError("the grid did not grow");
    // 1 when the last line reached the last grown row.
    state.counters["last_row_filled"] =
        grid->Cells(kFields, kLines) ==
        "pole " + std::to_string(kLines - 1) + "/" + std::to_string(kFields - 1);
    // The grid is destroyed while paused, so freeing its cells is not timed.
    grid.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_SplitIntoVector)->Unit(benchmark::kMillisecond)->Repetitions(kBenchRepetitions);
BENCHMARK(BM_GridPasteText)->Unit(benchmark::kMillisecond)->Repetitions(kBenchRepetitions);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(
      argc, argv, {},
      {{"paste of 160,000 lines vs a vector", "BM_GridPasteText", "BM_SplitIntoVector", 2.0}});
}
