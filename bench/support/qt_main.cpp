/*
 * Sets up an offscreen QApplication, the program's TApplication and a temporary directory. It runs
 * Prepare there when one is given, then runs the benchmarks through TRatioReporter.
 */
#include "bench/support/qt_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "platform/application.h"

int RunQtBenchmarks(int argc, char** argv, const std::function<void()>& Prepare,
                    std::vector<TBenchRatio> ratios) {
  // This must be set before QApplication is constructed, because the platform plugin is chosen
  // then.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  TApplication app;
  QTemporaryDir dir;
  if (Prepare) {
    QDir::setCurrent(dir.path());
    Prepare();
  }
  InitializeBenchmarks(&argc, argv);
  TRatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
