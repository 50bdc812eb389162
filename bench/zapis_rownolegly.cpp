// A full goods base (65,535 records) written in parallel to four simulated registers, each through
// its own copy of the library, beside the same write to one register in the same round. The
// counter "four_vs_one" is their ratio; the target is at most 1.5.
#include "devicelink/zapis_rownolegly.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/goods_file.h"
#include "bench/support/qt_main.h"
#include "devicelink/stan_programu.h"
#include "zorpi/simcontrol.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double ProcessCpu() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Writes the goods to the first `ile` registers, each starting without goods; seconds taken, and
// the CPU seconds of every thread together in cpu.
double Zapisz(int ile, const fs::path& sim, bool& ok, double& cpu) {
  std::array<TWierszZapisu, IloscWierszyZapisu> wiersze;
  for (int n = 1; n <= IloscWierszyZapisu; ++n) {
    fs::remove(sim / ("COM" + std::to_string(n)) / "towary.txt");
    if (n > ile) continue;
    TWierszZapisu& w = wiersze[static_cast<size_t>(n - 1)];
    w.Port = n;
    w.NrKasy = std::to_string(n);
    w.Szybkosc = "19200";
    w.ZapisTowarow = true;
  }
  int udane = 0;
  TWidokZapisu widok;
  widok.UstawStan = [&](int, const std::string& t) { udane += t == "OK"; };
  const double c0 = ProcessCpu();
  const auto t0 = Clock::now();
  ok = WykonajZapisRownolegly(wiersze, widok) && udane == ile;
  cpu += ProcessCpu() - c0;
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_ParallelGoodsWrite(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("zapis-bench-" + std::to_string(getpid()));
  fs::create_directories(root / "data");
  setenv("ZORPI_SIM_DIR", (root / "sim").c_str(), 1);
  const fs::path previous = fs::current_path();
  fs::current_path(root / "data");
  {
    std::FILE* f = std::fopen("towary.txt", "wb");
    const std::string goods = GoodsFile();
    std::fwrite(goods.data(), 1, goods.size(), f);
    std::fclose(f);
  }
  for (int n = 1; n <= IloscWierszyZapisu; ++n)
    zorpisim::SetRegister(146, n, "COM" + std::to_string(n));  // holds 65,535 PLU
  // As after a connect: about a hundred progress messages per register.
  OstatniePLUWKasie = 65535;

  double one = 0, four = 0, oneCpu = 0, fourCpu = 0;
  for (auto _ : state) {
    bool ok1 = false, ok4 = false;
    one += Zapisz(1, root / "sim", ok1, oneCpu);
    const double t = Zapisz(4, root / "sim", ok4, fourCpu);
    four += t;
    if (!ok1 || !ok4) state.SkipWithError("a register refused the goods");
    state.SetIterationTime(t);
  }
  const double it = static_cast<double>(state.iterations());
  state.counters["one_ms"] = one * 1000 / it;
  state.counters["four_ms"] = four * 1000 / it;
  state.counters["four_vs_one"] = one > 0 ? four / one : 0;
  // On an idle machine the four threads overlap: all CPU time over four times the one's.
  state.counters["cpu_four_vs_one"] = oneCpu > 0 ? fourCpu / oneCpu : 0;

  fs::current_path(previous);
  fs::remove_all(root);
}
BENCHMARK(BM_ParallelGoodsWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv);
}
