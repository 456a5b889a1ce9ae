// The project definitions' hot paths: marking many files (each add looks through the
// whole list first), loading LASTMACS.VF, and a definition file read and written back.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/definition_file.h"
#include "common/dos/drives.h"
#include "common/setup_record.h"
#include "generator/definitions/picked_files.h"
#include "generator/definitions/project_macros.h"

namespace {

using namespace veldo;

// A private drive C: for the file benchmarks, made once.
const std::string& BenchDrive() {
  // The initializer runs on the first call only. Both streams are locals of the lambda, so they
  // are flushed and closed before any benchmark reads the files.
  static std::string root = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "veldo-defs-bench-XXXXXX").string();
    // mkdtemp replaces the X's inside templ itself, so this has to come before templ is used for
    // the drive mapping and file paths.
    if (mkdtemp(templ.data()) == nullptr) std::abort();
    if (!dos::InitDrivesFrom("C:=" + templ, templ)) std::abort();
    std::ofstream lastmacs(templ + "/LASTMACS.VF", std::ios::binary);
    for (int i = 0; i < 55; ++i) lastmacs << "  macro text number " << i << " -with -switches\r\n";
    std::ofstream lang1(templ + "/LANG1.VF", std::ios::binary);
    for (int i = 0; i < 31; ++i) lang1 << "definition or help line " << i << "\r\n";
    return templ;
  }();
  return root;
}

// Every name is distinct, so the i-th add faces i earlier entries: 100 files give 0 + 1 + ... + 99
// = 4950 entries to look through.
void BM_PickFiles(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const ViewedDirectory view{1, "C:\\PROJECTS\\SOURCES"};
  for (auto _ : state) {
    // A fresh list for each pass; a kept one would already hold these names.
    PickedFileList list;
    for (int i = 0; i < n; ++i) AddListedFile(list, "+ FILE" + std::to_string(i) + ".C", view);
    benchmark::DoNotOptimize(list.Count());
  }
  // Gives Complexity() the n against which it fits the growth in time.
  state.SetComplexityN(n);
}
BENCHMARK(BM_PickFiles)->Arg(100)->Arg(499)->Arg(2000)->Complexity();

void BM_LoadProjectMacros(benchmark::State& state) {
  // Called for its effect: C: must be mapped and LASTMACS.VF written before the timed loop.
  BenchDrive();
  MacroTable table;
  SetupRecord setup = EmptySetupRecord();
  const DefinitionPlace place{true, "", "VF"};
  for (auto _ : state) benchmark::DoNotOptimize(LoadProjectMacros(&table, &setup, place));
}
BENCHMARK(BM_LoadProjectMacros);

void BM_DefinitionFileRoundTrip(benchmark::State& state) {
  BenchDrive();
  // Each pass overwrites the file that the next one reads.
  for (auto _ : state) {
    auto file = ReadDefinitionFile("C:\\LANG1.VF", 0, 0);
    benchmark::DoNotOptimize(WriteDefinitionFile("C:\\LANG1.VF", *file));
  }
}
BENCHMARK(BM_DefinitionFileRoundTrip);

}  // namespace
