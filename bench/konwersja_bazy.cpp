// Cleaning the names of a full first-generation base (65,535 items) and marking the duplicates,
// which compared pair by pair would take about 2*10^9 comparisons.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "editors/s_e_wyb_baza.h"
#include "editors/uKonwersja_baza.h"

namespace {

void WypelnijBaze() {
  for (uint32_t plu = 1; plu <= MaxNrPLU; ++plu) {
    PojedynczyTowar& t = BazaTowarowa1_2Generacja[plu];
    t = PojedynczyTowar{};
    t.PLU = static_cast<uint16_t>(plu);
    char nazwa[40];
    // Every tenth name repeats an earlier one apart from its spaces.
    std::snprintf(nazwa, sizeof nazwa, plu % 10 ? "towar  nr %05u" : "towarnr %05u",
                  plu % 10 ? plu : plu - 1);
    t.Nazwa = nazwa;
  }
}

void BM_CzyszczenieNazw(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    WypelnijBaze();
    state.ResumeTiming();
    PrzetworzBazeNaIIGeneracje(MaxNrPLU);
  }
}
BENCHMARK(BM_CzyszczenieNazw)->Unit(benchmark::kMillisecond);

void BM_OznaczaniePowtorzen(benchmark::State& state) {
  WypelnijBaze();
  PrzetworzBazeNaIIGeneracje(MaxNrPLU);
  for (auto _ : state) {
    benchmark::DoNotOptimize(NazwaIstniejeWBazieIIIIV(MaxNrPLU, true));
    benchmark::DoNotOptimize(NazwaIstniejeWBazie(MaxNrPLU, true));
  }
}
BENCHMARK(BM_OznaczaniePowtorzen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
