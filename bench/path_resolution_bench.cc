// Cost of turning DOS paths into host paths: exact spelling (one stat per component)
// against names that differ in case (a directory listing per component, or a cached
// listing once the directory has settled), for directories of growing size. Counters
// give the disk calls per lookup.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "common/dos/directory_search.h"
#include "common/dos/drives.h"
#include "common/dos/paths.h"

namespace {

namespace fs = std::filesystem;

// Per size, a tree Src/Module/Inc whose directories each hold `files` files beside the
// next level. All trees are made at once and left to settle, as an existing project.
class Trees {
 public:
  static const std::string& Root(int files) {
    static Trees trees;
    return trees.roots_.at(files);
  }

 private:
  Trees() {
    char tmpl[] = "/tmp/veldo_bench_XXXXXX";
    base_ = mkdtemp(tmpl);
    for (int files : {10, 100, 1000}) {
      fs::path dir = base_ / std::to_string(files);
      roots_[files] = dir.string();
      fs::create_directory(dir);
      for (const char* level : {"Src", "Module", "Inc"}) {
        dir /= level;
        fs::create_directory(dir);
        for (int i = 0; i < files; ++i) std::ofstream(dir / ("File" + std::to_string(i) + ".h"));
      }
    }
    sleep(static_cast<unsigned>(dos::testing::kNormalListingSettleSeconds) + 2);
  }
  ~Trees() {
    if (chdir("/") == 0) fs::remove_all(base_);
  }
  fs::path base_;
  std::map<int, std::string> roots_;
};

void UseTree(benchmark::State& state) {
  const std::string& root = Trees::Root(static_cast<int>(state.range(0)));
  if (const veldo::Outcome drives = dos::InitDrivesFrom("C:=" + root, root); !drives)
    state.SkipWithError(drives.message().c_str());
  dos::testing::SetListingSettleSeconds(dos::testing::kNormalListingSettleSeconds);
  dos::testing::PathLookupCounters() = {};
}

void Report(benchmark::State& state) {
  const auto& c = dos::testing::PathLookupCounters();
  double n = static_cast<double>(state.iterations());
  state.counters["stats"] = static_cast<double>(c.stats) / n;
  state.counters["listings"] = static_cast<double>(c.listings) / n;
  state.counters["cached"] = static_cast<double>(c.cached) / n;
}

void LookUp(benchmark::State& state, const char* dos_path, bool cold) {
  UseTree(state);
  for (auto _ : state) {
    if (cold) dos::testing::SetListingSettleSeconds(dos::testing::kNormalListingSettleSeconds);
    benchmark::DoNotOptimize(dos::ToHostPath(dos_path));
  }
  Report(state);
}

void BM_ExactCase(benchmark::State& state) { LookUp(state, "C:\\Src\\Module\\Inc\\File7.h", false); }
void BM_CaseBlind(benchmark::State& state) { LookUp(state, "C:\\SRC\\MODULE\\INC\\FILE7.H", false); }
void BM_CaseBlindColdCache(benchmark::State& state) { LookUp(state, "C:\\SRC\\MODULE\\INC\\FILE7.H", true); }
void BM_LastComponentCaseBlind(benchmark::State& state) { LookUp(state, "C:\\Src\\Module\\Inc\\FILE7.H", false); }
void BM_NewFile(benchmark::State& state) { LookUp(state, "C:\\Src\\Module\\Inc\\NEW.H", false); }
void BM_NewFileColdCache(benchmark::State& state) { LookUp(state, "C:\\Src\\Module\\Inc\\NEW.H", true); }

void BM_FindFiles(benchmark::State& state) {
  UseTree(state);
  size_t found = 0;
  for (auto _ : state) found = dos::FindFiles("C:\\Src\\Module\\Inc\\*.H", 0).size();
  state.counters["entries"] = static_cast<double>(found);
}

BENCHMARK(BM_ExactCase)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_CaseBlind)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_CaseBlindColdCache)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_LastComponentCaseBlind)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_NewFile)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_NewFileColdCache)->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(BM_FindFiles)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
