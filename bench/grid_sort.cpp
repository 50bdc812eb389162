// Sorting 65,536 grid rows by a text column against std::stable_sort of the same texts with the
// same comparison: byte order, and the locale's order without case.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bench/support/qt_main.h"
#include "extgrid/ExtGrid.h"
#include "platform/application.h"
#include "platform/collate.h"

namespace {

constexpr int kRows = 65536;

std::vector<std::string> Texts() {
  // The words mix capitals, lower case and Polish letters, so byte order and the locale's
  // case-free order give different results.
  static const char* words[] = {"żółw", "mleko", "Łosoś", "chleb", "ąbc", "Ser", "masło", "jabłko"};
  // The fixed seed gives the same 65,536 texts on every run; each text uses two draws, a word
  // index below 8 and a number below 1,000,000.
  std::mt19937 gen(7);
  std::vector<std::string> v;
  v.reserve(kRows);
  for (int i = 0; i < kRows; ++i)
    v.push_back(std::string(words[gen() % 8]) + " " + std::to_string(gen() % 1000000));
  return v;
}

// The texts are built once, on first use, and shared by all four benchmarks; each benchmark copies
// them or writes them into the grid.
const std::vector<std::string>& Data() {
  static const std::vector<std::string> data = Texts();
  return data;
}

void Fill(TExtStringGrid& g) {
  const auto& d = Data();
  // Only column 1, rows 1 to 65,536, receives text; InitSortXRef is called after each fill and
  // before QSort.
  for (int r = 0; r < kRows; ++r) g.setCells(1, r + 1, d[static_cast<size_t>(r)]);
  g.InitSortXRef();
}

void BM_StableSortBytes(benchmark::State& state) {
  for (auto _ : state) {
    // Copying the data is untimed, so only the sort is measured, and each sort starts from the
    // same unsorted order.
    state.PauseTiming();
    std::vector<std::string> v = Data();
    state.ResumeTiming();
    std::stable_sort(v.begin(), v.end(),
                     [](const std::string& a, const std::string& b) { return a.compare(b) < 0; });
    benchmark::DoNotOptimize(v.data());
  }
}

void BM_StableSortLocale(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> v = Data();
    state.ResumeTiming();
    std::stable_sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) {
      return AnsiCompareText(a, b) < 0;
    });
    benchmark::DoNotOptimize(v.data());
  }
}

void GridSort(benchmark::State& state, TSortStyle style) {
  TExtStringGrid grid(nullptr);
  grid.SetColCountEx(3);
  grid.SetRowCountEx(kRows + 1);
  // The handler ignores the column it is given and always reports the benchmark's style, so QSort
  // compares with ssAlphabetic or ssAnsiAlphaNoCase.
  grid.OnGetFormat = [style](TObject*, int, TSortStyle& s, std::string&, std::string&) {
    s = style;
  };
  // Column 1 is the only column that Fill writes.
  grid.SortSettings.Column = 1;
  for (auto _ : state) {
    state.PauseTiming();
    // The grid is refilled untimed on every round, so each QSort starts from the order that Data()
    // gives.
    Fill(grid);
    state.ResumeTiming();
    grid.QSort();
    benchmark::DoNotOptimize(grid.Cells(1, 1));
  }
}

void BM_GridSortBytes(benchmark::State& state) {
  GridSort(state, ssAlphabetic);
}

void BM_GridSortLocale(benchmark::State& state) {
  GridSort(state, ssAnsiAlphaNoCase);
}

BENCHMARK(BM_StableSortBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridSortBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSortLocale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridSortLocale)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv);
}
