// Painting one full 1280 x 1024 screen of a 65,536 x 17 advanced grid whose cells hold short
// formatted text (bold, a colour, one line break), against the same cells as plain text
// (offscreen); and one cell holding 200,000 bold tags against a cell of plain text of the same
// length. Each formatted paint should cost at most three times its plain one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/qt_main.h"
#include "extgrid/ExtGrid.h"
#include "gridbase/EsgHTMLE.h"

namespace {

constexpr int kRows = 65536;
constexpr int kCols = 17;

std::string htmlText(int c, int r) {
  return "<B>T" + std::to_string(r) + "</B> <FONT COLOR=\"clred\">" + std::to_string(c) +
         "</FONT><BR>x";
}

struct Screen {
  explicit Screen(bool html) {
    host.resize(1280, 1024);
    grid = new TExtStringGrid(&host);
    grid->SetBounds(0, 0, 1280, 1024);
    grid->setColCount(kCols);
    grid->setRowCount(kRows);
    grid->setDefaultColWidth(74);
    grid->setDefaultRowHeight(34);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        const std::string s = htmlText(c, r);
        grid->setCells(c, r, html ? s : HTMLStrip(s));
      }
    host.show();
  }
  QWidget host;
  TExtStringGrid* grid = nullptr;
};

void paint(benchmark::State& state, bool html) {
  Screen screen(html);
  QImage img(screen.grid->viewport()->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    screen.grid->viewport()->render(&img);
    benchmark::DoNotOptimize(img.bits());
  }
}

void BM_PaintPlainCells(benchmark::State& state) {
  paint(state, false);
}
BENCHMARK(BM_PaintPlainCells)->Unit(benchmark::kMillisecond)->Repetitions(kBenchRepetitions);

void BM_PaintHtmlCells(benchmark::State& state) {
  paint(state, true);
}
BENCHMARK(BM_PaintHtmlCells)->Unit(benchmark::kMillisecond)->Repetitions(kBenchRepetitions);

// ---- one cell of 200,000 tags ----

constexpr int kTags = 200000;

std::string manyTags() {
  std::string s;
  s.reserve(3 * kTags + 8);
  for (int i = 0; i < kTags; ++i) s += "<B>";
  return s + "koniec";
}

void paintLong(benchmark::State& state, const std::string& text) {
  QWidget host;
  host.resize(640, 200);
  auto* grid = new TExtStringGrid(&host);
  grid->SetBounds(0, 0, 640, 200);
  grid->setColCount(2);
  grid->setRowCount(2);
  grid->setColWidths(1, 560);
  grid->setCells(1, 1, text);
  host.show();
  QImage img(grid->viewport()->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    grid->viewport()->render(&img);
    benchmark::DoNotOptimize(img.bits());
  }
}

void BM_PaintLongPlainCell(benchmark::State& state) {
  const std::string tags = manyTags();
  paintLong(state, std::string(tags.size(), 'x'));
}

void BM_PaintLongHtmlCell(benchmark::State& state) {
  paintLong(state, manyTags());
}
BENCHMARK(BM_PaintLongPlainCell)->Unit(benchmark::kMillisecond)->Repetitions(kBenchRepetitions);
BENCHMARK(BM_PaintLongHtmlCell)->Unit(benchmark::kMillisecond)->Repetitions(kBenchRepetitions);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(
      argc, argv, {},
      {{"screen of formatted cells vs plain", "BM_PaintHtmlCells", "BM_PaintPlainCells", 3.0},
       {"cell of 200,000 tags vs plain text", "BM_PaintLongHtmlCell", "BM_PaintLongPlainCell",
        3.0}});
}
