#pragma once
// Ratios between benchmarks of one run, printed after the table: each pair is the program's code
// against its plain baseline, compared by the medians of their processor times (a busy machine
// disturbs the median least, and processor time leaves out the time given to other work).
#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

struct TBenchRatio {
  std::string what;      // the line's caption
  std::string measured;  // the program's benchmark: its function, "/" and its arguments if any
  std::string baseline;  // the plain one
  double target;         // the ratio allowed at most
};

class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit TRatioReporter(std::vector<TBenchRatio> ratios) : ratios_(std::move(ratios)) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;
  // The median processor time of a benchmark (its one run's without repetitions), 0 when absent.
  double Time(const std::string& name) const;

 private:
  std::vector<TBenchRatio> ratios_;
  std::map<std::string, double> times_;
  std::set<std::string> medians_;
};

// How often each paired benchmark runs; the ratios are taken between the medians.
constexpr int kBenchRepetitions = 9;

// benchmark::Initialize with the repetitions of the benchmarks interleaved at random (unless the
// command line says otherwise): a pair's medians then meet the same moments of a busy or shared
// machine, not one quiet and one loud stretch of it.
void InitializeBenchmarks(int* argc, char** argv);
