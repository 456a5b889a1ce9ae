// A console reporter that also keeps each benchmark's fastest real time, so that a
// benchmark program can print the ratio of two of them at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace bench {

class FastestTimes : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
        auto& v = times_[r.benchmark_name()];
        v = std::min(v > 0 ? v : 1e300, r.GetAdjustedRealTime());
      }
    }
  }
  // The fastest time of `a` over that of `b` (names as benchmark_name() gives them),
  // 0 when either did not run.
  double Ratio(const std::string& a, const std::string& b) const {
    auto ta = times_.find(a), tb = times_.find(b);
    if (ta == times_.end() || tb == times_.end() || tb->second <= 0) return 0;
    return ta->second / tb->second;
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace bench
