// Importing a 65,536-line, 17-field delimited file into the grid against a plain loop that reads
// the same file and splits its lines at the same delimiter.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "extgrid/ExtGrid.h"
#include "platform/application.h"
#include "platform/fileutils.h"
#include "platform/textfile.h"

namespace {

// Each iteration writes or splits 65,536 × 17 = 1,114,112 fields.
constexpr int kLines = 65536;
constexpr int kFields = 17;

// Called once from main, before the benchmarks run, so both benchmarks read the same file by its
// relative name. Row 3, column 16 holds "pole 3/16". A semicolon goes between fields but not after
// the last, and every line ends in CRLF.
void WriteFile() {
  std::string bytes;
  for (int r = 0; r < kLines; ++r) {
    for (int c = 0; c < kFields; ++c) {
      if (c) bytes += ';';
      bytes += "pole " + std::to_string(r) + "/" + std::to_string(c);
    }
    bytes += "\r\n";
  }
  ReplaceFileBytes("data.csv", bytes);
}

// The bytes are read again in every iteration, and every field is kept as its own std::string, so
// reading, splitting and allocating are all on the clock.
void BM_PlainSplit(benchmark::State& state) {
  for (auto _ : state) {
    std::string bytes;
    ReadFileBytes("data.csv", bytes);
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : SplitTextLines(bytes)) {
      std::vector<std::string> fields;
      std::size_t start = 0;
      // Each search starts just past the previous delimiter. The piece after the last one is taken
      // below, so a line with 16 semicolons gives 17 fields and a line with none gives one.
      for (std::size_t d = line.find(';'); d != std::string::npos; d = line.find(';', start)) {
        fields.emplace_back(line, start, d - start);
        start = d + 1;
      }
      fields.emplace_back(line, start);
      rows.push_back(std::move(fields));
    }
    benchmark::DoNotOptimize(rows.data());
  }
}

// The grid is built once, outside the loop, so each LoadFromCSV goes into a grid that still holds
// the previous load's rows.
void BM_GridLoadFromCSV(benchmark::State& state) {
  TExtStringGrid grid(nullptr);
  for (auto _ : state) {
    grid.LoadFromCSV("data.csv");
    benchmark::DoNotOptimize(grid.RowCount());
  }
  // The row count of the last load is reported, so a run shows whether all lines arrived.
  state.counters["rows"] = grid.RowCount();
}

BENCHMARK(BM_PlainSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridLoadFromCSV)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is built, so the benchmark runs without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  TApplication app;
  QTemporaryDir dir;
  // The file lands in the temporary directory, which is removed when dir goes out of scope at the
  // end of main.
  QDir::setCurrent(dir.path());
  WriteFile();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
