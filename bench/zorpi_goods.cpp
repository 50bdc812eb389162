// A full goods base (65,535 records) written to the simulated register and read back, measured
// beside two plain copies of the same file. The counter "vs_copy_twice" is their ratio; the
// target is at most 3.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/goods_file.h"
#include "devicelink/D2BCKonw.h"
#include "zorpi/simcontrol.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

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

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

void BM_GoodsWrittenAndReadBack(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("zorpi-bench-" + std::to_string(getpid()));
  fs::create_directories(root / "data");
  setenv("ZORPI_SIM_DIR", (root / "sim").c_str(), 1);
  const fs::path previous = fs::current_path();
  fs::current_path(root / "data");
  Write("KONFIG.TXT", "$1\tCOM1:19200:MUX0:1\t5\tNelbo\r\n");
  Write("in", "#1\r\n#\r\n#\r\n");
  Write("towary.txt", GoodsFile());
  zorpisim::SetRegister(146, 1);  // a type that holds 65,535 PLU

  TypBCString goods = String2BCString("towary.txt");
  TypBCString request = String2BCString("in");
  TypBCString back = String2BCString("back.txt");
  double simulated = 0, copies = 0;
  const fs::path stored = root / "sim" / "COM1" / "towary.txt";
  for (auto _ : state) {
    if (state.range(0) == 0) fs::remove(stored);
    const auto t0 = Clock::now();
    CopyPlain("towary.txt", "copy1.txt");
    CopyPlain("towary.txt", "copy2.txt");
    const auto t1 = Clock::now();
    const uint8_t w = __ZTowar(goods.data());
    const uint8_t r = __TowarMax(request.data(), back.data());
    const auto t2 = Clock::now();
    if (w != 0 || r != 0) state.SkipWithError("the register refused the goods");
    copies += Seconds(t0, t1);
    simulated += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t1, t2));
  }
  state.counters["copy_twice_ms"] = copies * 1000 / static_cast<double>(state.iterations());
  state.counters["vs_copy_twice"] = copies > 0 ? simulated / copies : 0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size("towary.txt")) * 2);

  fs::current_path(previous);
  fs::remove_all(root);
}
// 0: each round writes into a register without goods; 1: the register already holds this base.
BENCHMARK(BM_GoodsWrittenAndReadBack)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
