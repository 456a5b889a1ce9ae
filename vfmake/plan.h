// What is out of date, decided before anything runs, as the make tools of the period
// did it: a target is rebuilt when it is missing, older than a dependent on its
// dependency line, or when a block it depends on is rebuilt in this run; a placebo
// block always runs. Every file is looked at once.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/dos/outcome.h"
#include "vfmake/disk.h"
#include "vfmake/graph.h"

namespace vfmake {

struct PlanOptions {
  bool all = false;  // -B: every block out of date
};

struct Plan {
  std::vector<int> order;             // the blocks taking part, producers first, else in file order
  std::vector<bool> out_of_date;      // by edge
  std::vector<std::string> vanished;  // headers found when the file was written, gone now
  // By node: where it was found (a DOS path of Node::paths) and its time.
  std::vector<std::optional<Stamp>> stamps;
  std::vector<std::string> found_at;

  // The out-of-date blocks in the order they run.
  std::vector<int> ToRun() const;
};

// Decides for the blocks of `goals` and every block they depend on. Fails, before any
// command runs, on a missing source (the first dependent of a compile block), on any
// other missing dependent that no block makes, and on a cycle.
veldo::Result<Plan> MakePlan(const Graph& graph, Disk& disk, const std::vector<int>& goals, const PlanOptions& options,
                             std::string_view file);

}  // namespace vfmake
