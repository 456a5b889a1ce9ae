// File selection: building the file view (names kept in order by inserting each at its
// place, against sorting the whole list after every name), walking a drive of a few
// hundred directories, and reading the names back out of a large make file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/dos/directory_search.h"
#include "common/dos/drives.h"
#include "generator/selection_data/directory_list.h"
#include "generator/selection_data/file_lists.h"
#include "generator/selection_data/make_file_names.h"
#include "generator/selection_data/name_order.h"

namespace {

namespace fs = std::filesystem;

// Names found in the worst order for the insertion: descending.
std::vector<dos::DirEntry> Found(int n) {
  std::vector<dos::DirEntry> found;
  for (int i = n - 1; i >= 0; --i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%04d.C", i);
    found.push_back(dos::DirEntry{name, 0, 0, 0, 0});
  }
  return found;
}

void BM_FileViewInsertSorted(benchmark::State& state) {
  const auto found = Found(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto list = veldo::BuildFileViewList(found, false, "c", "", "");
    benchmark::DoNotOptimize(list);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FileViewInsertSorted)->Arg(100)->Arg(1000);

// The list re-sorted after every name, for comparison.
void BM_FileViewResortEachName(benchmark::State& state) {
  const auto found = Found(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::string> names;
    for (const auto& e : found) {
      names.push_back(e.name);
      std::stable_sort(names.begin(), names.end(),
                       [](const std::string& a, const std::string& b) { return veldo::LessNoCase(a, b); });
    }
    benchmark::DoNotOptimize(names);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FileViewResortEachName)->Arg(100)->Arg(1000);

// A drive of 20 directories with 30 subdirectories each (620 in all).
class Drive {
 public:
  static const std::string& Root() {
    static Drive drive;
    return drive.root_;
  }

 private:
  Drive() {
    char tmpl[] = "/tmp/veldo_selbench_XXXXXX";
    root_ = mkdtemp(tmpl);
    for (int t = 0; t < 20; ++t) {
      for (int s = 0; s < 30; ++s) fs::create_directories(root_ + "/T" + std::to_string(t) + "/S" + std::to_string(s));
    }
    std::ofstream make(root_ + "/BIG.VFF", std::ios::binary);
    for (int i = 0; i < 498; ++i) {
      make << "F" << i << ".obj: C:\\PROJ\\F" << i << ".c <stdio.h> defs.h\r\n";
      make << "         $(L1CC) $(L1)  C:\\PROJ\\F" << i << ".c \r\n\r\n";
    }
  }
  ~Drive() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string root_;
};

void BM_ScanDrive(benchmark::State& state) {
  if (const veldo::Outcome drives = dos::InitDrivesFrom("C:=" + Drive::Root(), Drive::Root()); !drives)
    state.SkipWithError(drives.message().c_str());
  for (auto _ : state) {
    auto list = veldo::ScanDrive();
    benchmark::DoNotOptimize(list);
    state.counters["directories"] = static_cast<double>(list.dir_count());
  }
}
BENCHMARK(BM_ScanDrive)->Unit(benchmark::kMillisecond);

void BM_ReadMakeFileNames(benchmark::State& state) {
  if (const veldo::Outcome drives = dos::InitDrivesFrom("C:=" + Drive::Root(), Drive::Root()); !drives)
    state.SkipWithError(drives.message().c_str());
  for (auto _ : state) {
    auto read = veldo::ReadMakeFileNames("C:\\BIG.VFF");
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_ReadMakeFileNames)->Unit(benchmark::kMicrosecond);

}  // namespace
