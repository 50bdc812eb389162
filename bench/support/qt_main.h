#pragma once
// The main of a benchmark that needs the widgets: an offscreen application, the program's
// application object, then the registered benchmarks.
#include <functional>

// Prepare runs once inside a temporary working directory before the benchmarks, when given.
int RunQtBenchmarks(int argc, char** argv, const std::function<void()>& Prepare = {});
