// A full goods base (65,535 records) written to the simulated register and read back, against
// two plain copies of the same file: into a register without goods, and into one that already
// holds this base. Each transfer should cost at most twice the two copies.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/goods_file.h"
#include "bench/support/ratios.h"
#include "devicelink/D2BCKonw.h"
#include "zorpi/simcontrol.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& p, const std::string& bytes) {
  std::FILE* f = std::fopen(p.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

void CopyPlain(const fs::path& from, const fs::path& to) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  std::FILE* out = std::fopen(to.c_str(), "wb");
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) std::fwrite(buf, 1, n, out);
  std::fclose(in);
  std::fclose(out);
}

fs::path Root() {
  return fs::temp_directory_path() / ("zorpi-bench-" + std::to_string(getpid()));
}

// The data directory with the goods file and the request files, and a register that holds
// 65,535 PLU, in the working directory.
void Prepare() {
  fs::create_directories(Root() / "data");
  setenv("ZORPI_SIM_DIR", (Root() / "sim").c_str(), 1);
  fs::current_path(Root() / "data");
  Write("KONFIG.TXT", "$1\tCOM1:19200:MUX0:1\t5\tNelbo\r\n");
  Write("in", "#1\r\n#\r\n#\r\n");
  Write("towary.txt", GoodsFile());
  zorpisim::SetRegister(146, 1);
}

void BM_CopyTwice(benchmark::State& state) {
  for (auto _ : state) {
    CopyPlain("towary.txt", "copy1.txt");
    CopyPlain("towary.txt", "copy2.txt");
  }
}

// 0: each round writes into a register without goods; 1: the register already holds this base.
void BM_WrittenAndReadBack(benchmark::State& state) {
  TypBCString goods = String2BCString("towary.txt");
  TypBCString request = String2BCString("in");
  TypBCString back = String2BCString("back.txt");
  const fs::path stored = Root() / "sim" / "COM1" / "towary.txt";
  for (auto _ : state) {
    if (state.range(0) == 0) {
      state.PauseTiming();
      fs::remove(stored);
      state.ResumeTiming();
    }
    const uint8_t w = __ZTowar(goods.data());
    const uint8_t r = __TowarMax(request.data(), back.data());
    if (w != 0 || r != 0) state.SkipWithError("the register refused the goods");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size("towary.txt")) * 2);
}

// The library's own threads, if any, count too.
BENCHMARK(BM_CopyTwice)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kBenchRepetitions);
BENCHMARK(BM_WrittenAndReadBack)
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kBenchRepetitions);

}  // namespace

int main(int argc, char** argv) {
  const fs::path previous = fs::current_path();
  Prepare();
  InitializeBenchmarks(&argc, argv);
  TRatioReporter reporter(
      {{"into an empty register vs copying twice", "BM_WrittenAndReadBack/0", "BM_CopyTwice", 2.0},
       {"into a full register vs copying twice", "BM_WrittenAndReadBack/1", "BM_CopyTwice", 2.0}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  fs::current_path(previous);
  fs::remove_all(Root());
  return 0;
}
