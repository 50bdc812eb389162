// Loading and saving a full goods base (65,535 items), and judging the encoding of an office
// program's export of it, against a plain read-and-split and a plain
// formatted write of the same file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <string_view>
#include <vector>

#include "bench/support/ratios.h"
#include "devicelink/s_komunik.h"
#include "editors/s_e_wyb.h"
#include "platform/application.h"
#include "platform/datafiletext.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"

namespace {

void WypelnijBaze() {
  for (uint32_t plu = 1; plu <= MaxNrPLU; ++plu) {
    PojedynczyTowar& t = BazaTowarowaWPamieci1[plu];
    t = PojedynczyTowar{};
    t.PLU = static_cast<uint16_t>(plu);
    char nazwa[24];
    std::snprintf(nazwa, sizeof nazwa, "TOWAR NR %05u", plu);
    t.Nazwa = nazwa;
    t.Opis = "OPIS";
    t.Stawka = static_cast<uint8_t>(1 + plu % 7);
    t.Grupa = static_cast<uint8_t>(1 + plu % 99);
    t.MP = static_cast<uint8_t>(plu % 4);
    t.JM = static_cast<uint8_t>(1 + plu % 16);
    t.BKOD = "5901234123457";
    t.cena = plu * 13;
    t.Waga = static_cast<uint8_t>(1 + plu % 4);
    t.PLUTowaruZwiazanego = static_cast<uint16_t>(plu % 10 == 0 ? plu - 1 : 0);
  }
}

// An office program's export of the same base, Polish names in Windows-1250: a file the program
// did not write, so its load judges its encoding.
void ZapiszEksport() {
  std::string bajty;
  ReadFileBytes("TOWARY.TXT", bajty);
  static const char* const kNazwy[] = {"JABŁKA   ", "MĄKA PSZ ", "ŻÓŁTY SER", "ŁOSOŚ WĘD",
                                       "Chleb żyt", "WÓDKA 0,5", "Miód lipo", "ŚLIWKI SU"};
  std::size_t n = 0;
  for (std::size_t i = bajty.find("TOWAR NR "); i != std::string::npos;
       i = bajty.find("TOWAR NR ", i + 9))
    bajty.replace(i, 9, kNazwy[n++ % 8]);
  ReplaceFileBytes("EKSPORT.TXT", bajty);
}

// What any program pays to read the file: the bytes, split into lines and TAB fields.
void ZwyklyOdczyt(benchmark::State& state, const char* plik) {
  for (auto _ : state) {
    std::string bajty;
    ReadFileBytes(plik, bajty);
    std::string_view pola[16];
    std::size_t ilePol = 0, linii = 0;
    std::string_view reszta = bajty;
    while (!reszta.empty()) {
      std::size_t koniec = reszta.find("\r\n");
      std::string_view linia = reszta.substr(0, koniec);
      reszta = koniec == std::string_view::npos ? std::string_view() : reszta.substr(koniec + 2);
      int k = 0;
      std::size_t start = 0;
      for (;;) {
        std::size_t tab = linia.find('\t', start);
        if (k < 16) pola[k++] = linia.substr(start, tab - start);
        if (tab == std::string_view::npos) break;
        start = tab + 1;
      }
      ilePol += static_cast<std::size_t>(k);
      ++linii;
    }
    benchmark::DoNotOptimize(pola);
    benchmark::DoNotOptimize(ilePol);
    benchmark::DoNotOptimize(linii);
  }
}

void BM_ZwyklyOdczyt(benchmark::State& state) {
  ZwyklyOdczyt(state, "TOWARY.TXT");
}
void BM_ZwyklyOdczytEksportu(benchmark::State& state) {
  ZwyklyOdczyt(state, "EKSPORT.TXT");
}

void LadujBaze(benchmark::State& state, const char* plik) {
  for (auto _ : state) {
    uint16_t zle = 0;
    benchmark::DoNotOptimize(LadujBazeTowarowaWFormaciePolskimZPlikuDoPamieci1(plik, true, zle));
  }
  if (IleTowarowWPliku != MaxNrPLU) state.SkipWithError("not every item loaded");
  state.counters["bytes_per_item"] = sizeof(PojedynczyTowar);
}

void BM_LadujBazeTowarowa(benchmark::State& state) {
  LadujBaze(state, "TOWARY.TXT");
}

// The load of the export: its encoding judged and told, its save rehearsed on what it read.
void BM_LadujEksport(benchmark::State& state) {
  LadujBaze(state, "EKSPORT.TXT");
}
// The judgement of the export's encoding, as its load makes it, on the bytes read.
void BM_OcenaEksportu(benchmark::State& state) {
  for (auto _ : state) {
    std::string bajty;
    ReadFileBytes("EKSPORT.TXT", bajty);
    const TDataFileJudgement ocena = JudgeDataFile(bajty);
    if (ocena.Coding != TDataFileCoding::Windows1250)
      state.SkipWithError("not told as Windows-1250");
    benchmark::DoNotOptimize(ocena);
  }
}

// A plain formatted write of the same lines.
void BM_ZwyklyZapis(benchmark::State& state) {
  for (auto _ : state) {
    std::FILE* f = std::fopen("zwykly.txt", "wb");
    std::fputs("#1\r\n#\r\n#\r\n", f);
    for (uint32_t plu = 1; plu <= MaxNrPLU; ++plu) {
      const PojedynczyTowar& t = BazaTowarowaWPamieci1[plu];
      std::fprintf(f,
                   "$%05u\t%-18.18s%-16.16s\t%u\t%u\t%u\t%u\t%u\t%s\t%u\t%u\t%u\t%u\t%u\t%u\t0\r\n",
                   t.PLU, t.Nazwa.str().c_str(), t.Opis.str().c_str(), t.Stawka, t.Grupa, t.MP,
                   t.JM, t.BLOK, t.BKOD.str().c_str(), t.cena, t.OP, t.ZabronionyRabatNarzut,
                   t.DozwolonaZmiennaCena, t.TowarNaLisciePodrecznej, t.Waga);
    }
    std::fclose(f);
  }
}

void BM_ZapiszBazeTowarowa(benchmark::State& state) {
  for (auto _ : state) {
    uint16_t ile = 0;
    benchmark::DoNotOptimize(ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile));
  }
}

BENCHMARK(BM_ZwyklyOdczyt)->Unit(benchmark::kMillisecond)->Repetitions(kBenchRepetitions);
BENCHMARK(BM_LadujBazeTowarowa)->Unit(benchmark::kMillisecond)->Repetitions(kBenchRepetitions);
BENCHMARK(BM_ZwyklyOdczytEksportu)->Unit(benchmark::kMillisecond)->Repetitions(kBenchRepetitions);
BENCHMARK(BM_LadujEksport)->Unit(benchmark::kMillisecond)->Repetitions(kBenchRepetitions);
BENCHMARK(BM_OcenaEksportu)->Unit(benchmark::kMillisecond)->Repetitions(kBenchRepetitions);
BENCHMARK(BM_ZwyklyZapis)->Unit(benchmark::kMillisecond)->Repetitions(kBenchRepetitions);
BENCHMARK(BM_ZapiszBazeTowarowa)->Unit(benchmark::kMillisecond)->Repetitions(kBenchRepetitions);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  TApplication app;  // the loops pump the message queue as in the program
  QTemporaryDir dir;
  QDir::setCurrent(dir.path());
  // The key the sets' notes are signed with is made there, not in the user's state.
  qputenv("XDG_STATE_HOME", dir.path().toLocal8Bit());
  TypINrKasy[2] = 1;
  // The export's load tells its encoding in a box nobody closes here.
  SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
  WypelnijBaze();
  uint16_t ile = 0;
  ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile);
  ZapiszEksport();
  InitializeBenchmarks(&argc, argv);
  TRatioReporter reporter(
      {{"goods load vs a plain read-and-split", "BM_LadujBazeTowarowa", "BM_ZwyklyOdczyt", 1.5},
       {"export's load vs a plain read-and-split", "BM_LadujEksport", "BM_ZwyklyOdczytEksportu",
        3.0},
       {"export's encoding judged vs a plain read-and-split", "BM_OcenaEksportu",
        "BM_ZwyklyOdczytEksportu", 1.5},
       {"goods save vs a plain write", "BM_ZapiszBazeTowarowa", "BM_ZwyklyZapis", 4.0}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
