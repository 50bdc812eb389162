// The markup helpers on one 200 KB cell text of words, bold and colour tags, line breaks in both
// cases, entities and the marks of an earlier search: HTMLStrip, HiLight (a word with Polish
// letters found about every 80 characters, without case) and UnHiLight against HTMLStripAll of the
// same text. Each should cost at most three times HTMLStripAll.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/qt_main.h"
#include "gridbase/EsgHTMLE.h"

namespace {

const std::string& Markup() {
  static const std::string text = [] {
    static const char* const pieces[] = {"Ab cd ",       "<B>ab</B> ",  "<br>",
                                         "&amp; ",       "<HI>xy</HI>", "<FONT COLOR=\"clred\">",
                                         "z\xB9\xEA ab", "</FONT>",     "<Hr>"};
    std::string s;
    for (size_t i = 0; s.size() < 200 * 1024; ++i) s += pieces[(i * 7) % 9];
    return s;
  }();
  return text;
}

void BM_HTMLStripAll(benchmark::State& state) {
  const std::string& s = Markup();
  for (auto _ : state) benchmark::DoNotOptimize(HTMLStripAll(s));
}

void BM_HTMLStrip(benchmark::State& state) {
  const std::string& s = Markup();
  for (auto _ : state) benchmark::DoNotOptimize(HTMLStrip(s));
}

void BM_HiLight(benchmark::State& state) {
  const std::string& s = Markup();
  for (auto _ : state) benchmark::DoNotOptimize(HiLight(s, "Z\xA5\xCA", "HI", false));
}

void BM_UnHiLight(benchmark::State& state) {
  const std::string& s = Markup();
  for (auto _ : state) benchmark::DoNotOptimize(UnHiLight(s, "hi"));
}

BENCHMARK(BM_HTMLStripAll)->Unit(benchmark::kMillisecond)->Repetitions(kBenchRepetitions);
BENCHMARK(BM_HTMLStrip)->Unit(benchmark::kMillisecond)->Repetitions(kBenchRepetitions);
BENCHMARK(BM_HiLight)->Unit(benchmark::kMillisecond)->Repetitions(kBenchRepetitions);
BENCHMARK(BM_UnHiLight)->Unit(benchmark::kMillisecond)->Repetitions(kBenchRepetitions);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv, {},
                         {{"HTMLStrip vs HTMLStripAll", "BM_HTMLStrip", "BM_HTMLStripAll", 3.0},
                          {"HiLight vs HTMLStripAll", "BM_HiLight", "BM_HTMLStripAll", 3.0},
                          {"UnHiLight vs HTMLStripAll", "BM_UnHiLight", "BM_HTMLStripAll", 3.0}});
}
