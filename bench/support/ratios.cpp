/*
 * Records each benchmark's processor time as the library reports runs, letting a median aggregate
 * take precedence over single runs. After the console table it prints each configured ratio as met
 * or NOT MET. InitializeBenchmarks turns on random interleaving before the library parses the
 * arguments.
 */
#include "bench/support/ratios.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

void TRatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& r : runs) {
    // The function and its arguments: the repetitions and the aggregate are no part of the name.
    const std::string base = r.run_name.args.empty()
                                 ? r.run_name.function_name
                                 : r.run_name.function_name + "/" + r.run_name.args;
    // A median aggregate always overwrites the entry; a plain run writes only while no median has
    // been seen under that name, so single runs count only when there are no repetitions.
    if (r.run_type == Run::RT_Aggregate ? r.aggregate_name == "median" : !medians_.count(base))
      times_[base] = r.GetAdjustedCPUTime();
    if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") medians_.insert(base);
  }
  ConsoleReporter::ReportRuns(runs);
}

double TRatioReporter::Time(const std::string& name) const {
  const auto t = times_.find(name);
  return t == times_.end() ? 0 : t->second;
}

void TRatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::printf("\n");
  for (const TBenchRatio& r : ratios_) {
    const double a = Time(r.measured);
    const double b = Time(r.baseline);
    // A pair is skipped when either benchmark is missing from the times, for example when a filter
    // left it out.
    if (a <= 0 || b <= 0) continue;
    const double q = a / b;
    std::printf("%-40s %6.2fx (target <= %.1fx) %s\n", r.what.c_str(), q, r.target,
                q <= r.target ? "met" : "NOT MET");
  }
  std::fflush(stdout);
}

void InitializeBenchmarks(int* argc, char** argv) {
  static const char kInterleaved[] = "--benchmark_enable_random_interleaving=true";
  // Both args and kInterleaved are static, so the pointers passed to the library and copied back
  // into argv stay valid after return.
  static std::vector<char*> args;
  args.assign(argv, argv + *argc);
  bool given = false;
  for (const char* a : args)
    given = given || std::strncmp(a, kInterleaved,
                                  std::strlen("--benchmark_enable_random_interleaving")) == 0;
  // The flag goes in right after the program name, at index 0 only when argv is empty.
  if (!given) args.insert(args.begin() + (args.empty() ? 0 : 1), const_cast<char*>(kInterleaved));
  int n = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&n, args.data());
  // What the library did not take stays for the caller, in argv's own order.
  n = std::min(n, *argc);
  for (int i = 0; i < n; ++i) argv[i] = args[static_cast<std::size_t>(i)];
  *argc = n;
}
