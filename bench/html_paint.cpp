// Painting one full 1280 x 1024 screen of a 65,536 x 17 advanced grid whose cells hold short
// formatted text (bold, a colour, one line break), against the same cells as plain text
// (offscreen). The formatted screen should cost at most three times the plain one.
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
BENCHMARK(BM_PaintPlainCells)->Unit(benchmark::kMillisecond);

void BM_PaintHtmlCells(benchmark::State& state) {
  paint(state, true);
}
BENCHMARK(BM_PaintHtmlCells)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv);
}
