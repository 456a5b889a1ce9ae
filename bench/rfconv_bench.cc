// rfconv's renaming of a directory of 1,000 and of 10,000 old response files: the time
// per file should stay the same from the one to the other (the directory is listed
// once, whatever its size). Each iteration renames every .LRS file to .LR1; the names
// are put back, untimed, before the next. The two sizes run interleaved, so that a
// busy machine weighs on both alike (interleaved_runs.h); Google Benchmark prints the
// load average in its header. At the end the time per file of each is printed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/dos/drive_table.h"
#include "interleaved_runs.h"
#include "rfconv/response_file_conversion.h"

namespace {

namespace fs = std::filesystem;

// A fresh directory of `files` old response files, mapped as drive C: and current.
fs::path MakeDirectory(int files) {
  const fs::path dir = fs::temp_directory_path() / ("veldo_rfconv_bench_" + std::to_string(files));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (int i = 0; i < files; ++i) {
    const fs::path name = dir / ("P" + std::to_string(i) + ".LRS");
    if (std::FILE* f = std::fopen(name.c_str(), "w")) std::fclose(f);
  }
  return dir;
}

// The renamed files given their old names back.
void PutBack(const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(dir)) {
    const fs::path p = e.path();
    if (p.extension() == ".LR1") fs::rename(p, fs::path(p).replace_extension(".LRS"));
  }
}

void BM_RfconvDirectory(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const fs::path dir = MakeDirectory(files);
  if (!dos::InitDrivesFrom("C:=" + dir.string(), dir.string())) std::abort();
  std::FILE* null = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    const int changed = rfconv::ConvertResponseFiles(null);
    state.PauseTiming();
    if (changed != files) state.SkipWithError("not every file was renamed");
    PutBack(dir);
    state.ResumeTiming();
  }
  std::fclose(null);
  state.SetItemsProcessed(state.iterations() * files);
  state.SetComplexityN(files);
  fs::remove_all(dir);
}

BENCHMARK(BM_RfconvDirectory)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  bench::InitializeInterleaved(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
