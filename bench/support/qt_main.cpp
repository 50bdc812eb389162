#include "bench/support/qt_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "platform/application.h"

int RunQtBenchmarks(int argc, char** argv, const std::function<void()>& Prepare) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  TApplication app;
  QTemporaryDir dir;
  if (Prepare) {
    QDir::setCurrent(dir.path());
    Prepare();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
