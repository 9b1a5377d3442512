// SPDX-License-Identifier: MIT
// The console reporter of the benchmarks, which also keeps one time per
// benchmark for the ratios printed at the end: the median where the run has
// repetitions, the run itself otherwise.
#ifndef MENSURO_BENCH_MEDIAN_REPORTER_H
#define MENSURO_BENCH_MEDIAN_REPORTER_H
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace benchsupport {

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  // Which of a run's times is kept: the CPU time (the unit system, one
  // thread) or the wall-clock time (the widgets, whose work includes the X
  // server's).
  enum class Clock { CPU, REAL };

  explicit MedianReporter(Clock clock) : clock_(clock) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      const std::string name = run.run_name.function_name;
      if (medianSeen_.count(name) && !median) continue;
      if (median) medianSeen_[name] = true;
      // In nanoseconds whatever unit the run reports in.
      const double time = clock_ == Clock::CPU ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
      nanoseconds_[name] = time * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
  }

  // The time kept for the benchmark of that name, in nanoseconds; false
  // where it did not run.
  bool nanoseconds(const std::string& name, double* time) const {
    const auto found = nanoseconds_.find(name);
    if (found == nanoseconds_.end()) return false;
    *time = found->second;
    return true;
  }

 private:
  Clock clock_;
  std::map<std::string, double> nanoseconds_;
  std::map<std::string, bool> medianSeen_;
};

}  // namespace benchsupport

#endif
