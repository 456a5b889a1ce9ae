// A make file of the dialect read by vfmake, its graph built for each memory model and
// its plan decided over a disk in memory: a line it cannot read fails with its file
// and line, and a plan runs each block once, producers before the blocks that need them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "vfmake/graph.h"
#include "vfmake/macros.h"
#include "vfmake/manifest.h"
#include "vfmake/plan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Drive();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  veldo::Result<vfmake::Manifest> manifest = vfmake::ParseManifest("F.VFF", text);
  if (!manifest) {
    if (manifest.message().rfind("F.VFF:", 0) != 0) std::abort();
    return 0;
  }
  for (int model = 1; model <= 3; ++model) {
    const vfmake::Macros macros(*manifest, vfmake::BuildChoice{model, model == 2});
    veldo::Result<vfmake::Graph> graph = vfmake::BuildGraph(*manifest, macros, vfmake::GraphSettings{"C:\\INC"});
    if (!graph) continue;
    // Every other file there, each at a time of its own.
    vfmake::MemoryDisk disk;
    for (size_t n = 0; n < graph->nodes.size(); n += 2) disk.Put(graph->nodes[n].paths.front(), static_cast<int64_t>(n));
    std::vector<int> goals;
    for (size_t e = 0; e < graph->edges.size(); ++e) goals.push_back(static_cast<int>(e));
    veldo::Result<vfmake::Plan> plan = vfmake::MakePlan(*graph, disk, goals, {}, "F.VFF");
    if (!plan) continue;
    std::vector<int> position(graph->edges.size(), -1);
    for (size_t i = 0; i < plan->order.size(); ++i) {
      if (position[plan->order[i]] >= 0) std::abort();  // a block twice
      position[plan->order[i]] = static_cast<int>(i);
    }
    for (size_t e = 0; e < graph->edges.size(); ++e) {
      if (position[e] < 0) std::abort();  // a block left out
      for (int input : graph->edges[e].inputs) {
        const int producer = graph->nodes[input].producer;
        if (producer >= 0 && position[producer] > position[e]) std::abort();
      }
    }
  }
  return 0;
}
