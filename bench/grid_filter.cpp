// Filtering 65,536 grid rows with three conditions against evaluating the same conditions, joined
// the same way, over vectors of the texts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <random>
#include <string>
#include <vector>

#include "bench/support/qt_main.h"
#include "extgrid/ExtGrid.h"
#include "gridbase/ExtUtil.h"
#include "platform/application.h"

namespace {

// The grid below gets one row more than this, with the data from row 1 on.
constexpr int kRows = 65536;

// Three parallel columns: index i in each vector belongs to the same row.
struct Columns {
  std::vector<std::string> name, price, code;
};

// The data is built once, with a fixed seed, so every run and both benchmarks see the same texts.
// Three of the five stems begin with 't'. Prices end in ",50", and about one code in four begins
// with "X" and the rest with "K".
const Columns& Data() {
  static const Columns data = [] {
    Columns c;
    std::mt19937 gen(11);
    static const char* names[] = {"towar", "tusz", "mleko", "ser", "tarta"};
    for (int i = 0; i < kRows; ++i) {
      c.name.push_back(std::string(names[gen() % 5]) + std::to_string(i));
      c.price.push_back(std::to_string(gen() % 1000) + ",50");
      c.code.push_back((gen() % 4 == 0 ? "X" : "K") + std::to_string(gen() % 100000));
    }
    return c;
  }();
  return data;
}

// The same three condition texts go to both benchmarks.
const char* kName = "t*";
const char* kPrice = ">500";
const char* kCode = "*X*";

// This is the baseline: it evaluates the conditions directly on the vectors and collects the
// indices of the rows that fail.
void BM_PlainConditions(benchmark::State& state) {
  const Columns& d = Data();
  for (auto _ : state) {
    std::vector<int> failed;
    for (int r = 0; r < kRows; ++r) {
      const size_t i = static_cast<size_t>(r);
      bool ok = MatchStrEx(kName, d.name[i], true);
      // A row whose name fails the first condition is failed at once, whatever its code. Only rows
      // passing it go on to (price AND) OR code.
      if (ok) {
        // ok is true here, so this line yields the price match alone. The code match below can
        // still pass a row whose price failed.
        ok = ok && MatchStrEx(kPrice, d.price[i], true);
        ok = ok || MatchStrEx(kCode, d.code[i], true);
      }
      if (!ok) failed.push_back(r);
    }
    benchmark::DoNotOptimize(failed.data());
  }
}

// Column 0 and row 0 stay empty. Data index r goes to grid row r + 1, in columns 1 to 3.
void BM_GridFilter(benchmark::State& state) {
  const Columns& d = Data();
  TExtStringGrid grid(nullptr);
  grid.SetColCountEx(4);
  grid.SetRowCountEx(kRows + 1);
  for (int r = 0; r < kRows; ++r) {
    const size_t i = static_cast<size_t>(r);
    grid.setCells(1, r + 1, d.name[i]);
    grid.setCells(2, r + 1, d.price[i]);
    grid.setCells(3, r + 1, d.code[i]);
  }
  // Each condition is paired with its operation in order: the name with foSHORT, the price with
  // foAND, the code with foOR.
  const std::pair<const char*, TFilterOperation> conds[] = {
      {kName, foSHORT}, {kPrice, foAND}, {kCode, foOR}};
  for (int k = 0; k < 3; ++k) {
    TFilterData* fd = grid.Filter.Add();
    // Column k + 1 matches columns 1, 2 and 3 filled above.
    fd->Column = static_cast<std::int16_t>(k + 1);
    fd->Condition = conds[k].first;
    fd->Operation = conds[k].second;
  }
  for (auto _ : state) {
    // Only switching the filter on is timed.
    grid.SetFilterActive(true);
    state.PauseTiming();
    // RowCount minus the one row before the data gives the number of rows left shown.
    state.counters["shown"] = grid.RowCount() - 1;
    // Switched off while paused, so the next iteration filters all 65,536 rows again.
    grid.SetFilterActive(false);
    state.ResumeTiming();
  }
}

BENCHMARK(BM_PlainConditions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFilter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv);
}
