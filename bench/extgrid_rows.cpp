// The advanced grid at 65,536 x 17 against the plain baseline of a std::vector of rows of
// std::string holding the same texts: hiding 1,000 scattered rows, removing 1,000 selected rows,
// inserting 1,000 rows; and one screen painted at row 65,000 (30 merged ranges, a tiled
// background in view) against the same screen at row 0, with the heap allocations per painted
// cell counted. Each pair runs side by side; the ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/support/rows.h"
#include "extgrid/ExtGrid.h"

namespace {
std::atomic<long> gAllocs{0};
}  // namespace

// Every heap allocation of the process is counted, the window system's and the font engine's as
// well as the program's: they all go through the C allocator, which this program stands in for.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);

void* malloc(std::size_t n) noexcept {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) noexcept {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) noexcept {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, n);
}
}

namespace {

constexpr int kRows = 65536;
constexpr int kCols = 17;
constexpr int kChanged = 1000;

// Texts of one length on every row, so that a screen far down holds as much text as the top.
std::string cellText(int c, int r) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "T%05d/%02d", r, c);
  return buf;
}

// Rows 1 .. 65,535 spread evenly: 1,000 of them.
std::vector<int> scatteredRows() {
  std::vector<int> rows;
  for (int i = 0; i < kChanged; ++i) rows.push_back(1 + i * ((kRows - 2) / kChanged));
  return rows;
}

std::vector<Row> vectorRows() {
  return VectorRows(kRows, kCols, cellText);
}

// Frees a baseline's memory while the clock is stopped: the grid's memory goes the same way, and
// the allocator's work on a freed block of that size is no part of the change measured.
template <class V>
void release(V& v) {
  V().swap(v);
}

struct GridHost {
  QWidget host;
  TExtStringGrid* grid;
  GridHost() : grid(new TExtStringGrid(&host)) {
    host.resize(1280, 1024);
    grid->SetBounds(0, 0, 1280, 1024);
    grid->SetColCountEx(kCols);
    grid->SetRowCountEx(kRows);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) grid->setGridCells(c, r, cellText(c, r));
  }
};

// ---- hiding 1,000 scattered rows ----

void BM_HideRows_Vector(benchmark::State& state) {
  const std::vector<int> list = scatteredRows();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Row> rows = vectorRows();
    std::vector<Row> hidden;
    state.ResumeTiming();
    hidden.reserve(list.size());
    size_t w = 0, k = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
      if (k < list.size() && static_cast<size_t>(list[k]) == r) {
        hidden.push_back(std::move(rows[r]));
        ++k;
        continue;
      }
      if (w != r) rows[w] = std::move(rows[r]);
      ++w;
    }
    rows.resize(w);
    benchmark::DoNotOptimize(rows.data());
    benchmark::DoNotOptimize(hidden.data());
    state.PauseTiming();
    release(rows);
    release(hidden);
    state.ResumeTiming();
  }
}

void BM_HideRows_Grid(benchmark::State& state) {
  TIntList list;
  for (int r : scatteredRows()) list.Add(r);
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<GridHost>();
    state.ResumeTiming();
    g->grid->HideRowList(list);
    benchmark::DoNotOptimize(g->grid);
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
}

// ---- removing 1,000 selected rows ----

void BM_RemoveSelectedRows_Vector(benchmark::State& state) {
  const std::vector<int> list = scatteredRows();
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Row> rows = vectorRows();
    std::vector<bool> selected(rows.size(), false);
    for (int r : list) selected[static_cast<size_t>(r)] = true;
    state.ResumeTiming();
    size_t i = 0;
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const Row&) { return selected[i++]; }),
               rows.end());
    benchmark::DoNotOptimize(rows.data());
    state.PauseTiming();
    if (rows.size() != kRows - kChanged) state.SkipWithError("rows not removed");
    release(rows);
    release(selected);
    state.ResumeTiming();
  }
}

void BM_RemoveSelectedRows_Grid(benchmark::State& state) {
  const std::vector<int> list = scatteredRows();
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<GridHost>();
    g->grid->MouseActions.DisjunctRowSelect = true;
    for (int r : list) g->grid->setRowSelect(r, true);
    state.ResumeTiming();
    g->grid->RemoveSelectedRows();
    benchmark::DoNotOptimize(g->grid);
    state.PauseTiming();
    if (g->grid->RowCount() != kRows - kChanged || g->grid->Cells(0, 1) != cellText(0, 2) ||
        g->grid->Cells(0, kRows - kChanged - 1) != cellText(0, kRows - 1))
      state.SkipWithError("rows not removed");
    g.reset();
    state.ResumeTiming();
  }
}

// ---- inserting 1,000 rows ----

void BM_InsertRows_Vector(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Row> rows = vectorRows();
    state.ResumeTiming();
    rows.insert(rows.begin() + 100, kChanged, Row(kCols));
    benchmark::DoNotOptimize(rows.data());
    state.PauseTiming();
    release(rows);
    state.ResumeTiming();
  }
}

void BM_InsertRows_Grid(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<GridHost>();
    state.ResumeTiming();
    g->grid->InsertRows(100, kChanged, true);
    benchmark::DoNotOptimize(g->grid);
    state.PauseTiming();
    g.reset();
    state.ResumeTiming();
  }
}

// ---- one screen painted far down against the same screen at the top ----

struct PaintHost {
  GridHost g;
  QImage img;
  PaintHost() {
    TExtStringGrid* grid = g.grid;
    grid->setDefaultColWidth(80);  // every text fits its cell
    grid->BackGround.Display = bdTile;
    grid->BackGround.Cells = bcAll;
    grid->BackGround.Bitmap.SetSize(37, 23);
    TCanvas* bc = grid->BackGround.Bitmap.Canvas();
    bc->Brush()->setColor(0xE0F0FF);
    bc->FillRect(Rect(0, 0, 37, 23));
    bc->Pen()->setColor(0xC08040);
    bc->MoveTo(0, 0);
    bc->LineTo(37, 23);
    // The same 30 merged ranges just under the top and just under row 65,000.
    for (int base : {1, 65000})
      for (int i = 0; i < 30; ++i) grid->MergeCells(1 + (i % 5) * 3, base + (i / 5) * 6, 2, 3);
    g.host.show();
    img = QImage(grid->viewport()->size(), QImage::Format_RGB32);
  }
  long paintOnce() {
    g.grid->InvalidateGrid();
    const long before = gAllocs.load();
    g.grid->viewport()->render(&img);
    return gAllocs.load() - before;
  }
  int cellsInView() {
    return (g.grid->VisibleColCount() + g.grid->FixedCols()) *
           (g.grid->VisibleRowCount() + g.grid->FixedRows());
  }
};

std::unique_ptr<PaintHost> host;

void paintAt(benchmark::State& state, int top) {
  if (!host) host = std::make_unique<PaintHost>();
  host->g.grid->setTopRow(top);
  host->paintOnce();
  long allocs = 0;
  for (auto _ : state) allocs = host->paintOnce();
  state.counters["allocs_per_cell"] =
      static_cast<double>(allocs) / static_cast<double>(host->cellsInView());
}

void BM_PaintScreen_Row0(benchmark::State& state) {
  paintAt(state, 1);
}
void BM_PaintScreen_Row65000(benchmark::State& state) {
  paintAt(state, 65000);
}

// Repeated runs: the ratios are taken between medians, which a busy machine disturbs least.
constexpr int kRepetitions = 9;

void rowChange(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(kRepetitions);
}

BENCHMARK(BM_HideRows_Vector)->Apply(rowChange);
BENCHMARK(BM_HideRows_Grid)->Apply(rowChange);
BENCHMARK(BM_RemoveSelectedRows_Vector)->Apply(rowChange);
BENCHMARK(BM_RemoveSelectedRows_Grid)->Apply(rowChange);
BENCHMARK(BM_InsertRows_Vector)->Apply(rowChange);
BENCHMARK(BM_InsertRows_Grid)->Apply(rowChange);
BENCHMARK(BM_PaintScreen_Row0)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_PaintScreen_Row65000)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

// Collects each benchmark's median processor time (or its one run's time without repetitions) so
// that the pairs' ratios can be printed after the table: the work is on one thread, and processor
// time does not count the time the machine gave to others.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const std::string& name = r.run_name.function_name;
      if (r.run_type == Run::RT_Aggregate ? r.aggregate_name == "median" : !medians_.count(name)) {
        times_[name] = r.GetAdjustedCPUTime();
        const auto c = r.counters.find("allocs_per_cell");
        if (c != r.counters.end()) allocs_[name] = c->second.value;
      }
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") medians_.insert(name);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto ratio = [&](const char* what, const std::string& a, const std::string& b, double target) {
      if (!times_.count(a) || !times_.count(b) || times_[b] <= 0) return;
      const double q = times_[a] / times_[b];
      std::printf("%-34s %6.2fx (target <= %.1fx) %s\n", what, q, target,
                  q <= target ? "met" : "NOT MET");
    };
    std::printf("\n");
    ratio("hide 1,000 scattered rows", "BM_HideRows_Grid", "BM_HideRows_Vector", 2.0);
    ratio("remove 1,000 selected rows", "BM_RemoveSelectedRows_Grid",
          "BM_RemoveSelectedRows_Vector", 2.0);
    ratio("insert 1,000 rows", "BM_InsertRows_Grid", "BM_InsertRows_Vector", 2.0);
    ratio("screen at row 65,000 vs row 0", "BM_PaintScreen_Row65000", "BM_PaintScreen_Row0", 1.2);
    for (const auto& [name, perCell] : allocs_)
      std::printf("%-34s %6.3f allocations per painted cell (target: less than one)\n",
                  name.c_str(), perCell);
  }

 private:
  std::map<std::string, double> times_;
  std::set<std::string> medians_;
  std::map<std::string, double> allocs_;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  host.reset();
  benchmark::Shutdown();
  return 0;
}
