// Holding Down through a 65,536 x 17 advanced grid from row 1 to the last row (65,535 presses,
// editor closed) against the same number of QTableWidget setCurrentCell calls on a table with
// the same texts (offscreen). Each run ends with one round of pending events (the repaint).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/qt_main.h"
#include "extgrid/ExtGrid.h"
#include "platform/codepage.h"

namespace {

constexpr int kRows = 65536;
constexpr int kCols = 17;
// Each run sends 65,535 key presses, and the run is checked to end on row kRows - 1.
constexpr int kPresses = kRows - 1;

std::string cellText(int c, int r) {
  return "T" + std::to_string(r) + "/" + std::to_string(c);
}

void BM_ExtGridHoldDown(benchmark::State& state) {
  QWidget host;
  host.resize(1280, 1024);
  auto* grid = new TExtStringGrid(&host);
  grid->SetBounds(0, 0, 1280, 1024);
  grid->SetColCountEx(kCols);
  grid->SetRowCountEx(kRows);
  // Options() returns a value, so the set is copied, goEditing is added, and the set is stored
  // back.
  TGridOptions o = grid->Options();
  o.Include(goEditing);
  grid->setOptions(o);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) grid->setCells(c, r, cellText(c, r));
  host.show();
  // Show and the first layout and paint are handled here, before timing starts, so they are not
  // counted in the first run.
  QApplication::processEvents();
  for (auto _ : state) {
    // Each run starts again at column 1, row 1, so every run makes the same walk down the grid.
    grid->MoveColRow(1, 1, true, true);
    for (int i = 0; i < kPresses; ++i) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
      // sendEvent delivers synchronously, so each press and release is handled fully before the
      // next one is built.
      QCoreApplication::sendEvent(grid, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
      QCoreApplication::sendEvent(grid, &release);
    }
    // The repaints queued by the moves are handled once here, inside the timed run.
    QApplication::processEvents();
    if (grid->Row() != kRows - 1) state.SkipWithError("the current row did not reach the end");
  }
  // The rates are reported per key press rather than per run.
  state.SetItemsProcessed(state.iterations() * kPresses);
}
BENCHMARK(BM_ExtGridHoldDown)->Unit(benchmark::kMillisecond);

void BM_QTableWidgetSetCurrentCell(benchmark::State& state) {
  QTableWidget table(kRows, kCols);
  table.resize(1280, 1024);
  table.horizontalHeader()->setDefaultSectionSize(64);
  table.verticalHeader()->setDefaultSectionSize(24);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) table.setItem(r, c, new QTableWidgetItem(toQ(cellText(c, r))));
  table.show();
  QApplication::processEvents();
  for (auto _ : state) {
    table.setCurrentCell(1, 1);
    // r runs from 2 to 65,536 and std::min clamps the last value to 65,535, so there are exactly
    // kPresses calls and the final call repeats the last row.
    for (int r = 2; r <= kPresses + 1; ++r) table.setCurrentCell(std::min(r, kRows - 1), 1);
    QApplication::processEvents();
  }
  state.SetItemsProcessed(state.iterations() * kPresses);
}
BENCHMARK(BM_QTableWidgetSetCurrentCell)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv);
}
