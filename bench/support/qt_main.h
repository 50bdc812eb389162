#pragma once
// The main of a benchmark that needs the widgets: an offscreen application, the program's
// application object, then the registered benchmarks.
#include <functional>
#include <vector>

#include "bench/support/ratios.h"

// Prepare runs once inside a temporary working directory before the benchmarks, when given; the
// ratios are printed after the table.
int RunQtBenchmarks(int argc, char** argv, const std::function<void()>& Prepare = {},
                    std::vector<TBenchRatio> ratios = {});
