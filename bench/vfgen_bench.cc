// vfgen's whole run on the make file writer's generated project (synthetic_project.h)
// at 1,000, 5,000, 20,000 and 50,000 sources, with the peak of the memory it holds,
// beside the writers alone on the 5,000-source project with the inputs already in
// memory. The difference is what vfgen adds: the setup, the template and the macros
// read, and each source looked up and marked as its file view would. Time and memory
// should grow in step with the sources.
//
// The runs are interleaved unless the command line says otherwise
// (--benchmark_enable_random_interleaving); the load average is in the header. At the
// end the ratio vfgen / writers is printed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/dos/drives.h"
#include "common/setup_file_io.h"
#include "common/setup_record.h"
#include "fastest_times.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/output_names.h"
#include "generator/make/project_files.h"
#include "generator/make/template_script.h"
#include "interleaved_runs.h"
#include "peak_memory.h"
#include "synthetic_project.h"
#include "vfgen/vfgen_run.h"

namespace {

struct Project {
  std::unique_ptr<bench::SyntheticProject> files;  // the writers' benchmark project
  std::vector<std::string> sources;                // names in C:\PROJ
  veldo::SetupRecord setup = veldo::EmptySetupRecord();
};

// The writers' benchmark project, with the shared directory vfgen finds its setup in.
std::unique_ptr<Project> Generate(int sources) {
  auto p = std::make_unique<Project>();
  p->files = bench::GenerateSyntheticProject(sources, "veldo_vfgen_bench", "SHARED");
  p->sources = p->files->source_names;
  bench::WriteSyntheticShared(*p->files);
  p->setup = bench::SyntheticSetup();
  return p;
}

std::map<int, std::unique_ptr<Project>>& Projects() {
  static std::map<int, std::unique_ptr<Project>> projects;
  return projects;
}

Project& ProjectOf(int sources) {
  auto& p = Projects()[sources];
  if (!p) p = Generate(sources);
  if (!dos::InitDrivesFrom("C:=" + p->files->root, p->files->root + "/PROJ")) std::abort();
  setenv("VELDOFILES", "C:\\SHARED", 1);
  return *p;
}

void BM_VfgenRun(benchmark::State& state) {
  Project& p = ProjectOf(static_cast<int>(state.range(0)));
  std::vector<std::string> args{"--name", "BENCH"};
  args.insert(args.end(), p.sources.begin(), p.sources.end());
  std::FILE* null = std::fopen("/dev/null", "w");
  double peak = 0;
  for (auto _ : state) {
    const bench::PeakMeter meter;
    if (vfgen::Run(args, null, null) != vfgen::kAllWritten) state.SkipWithError("vfgen failed");
    peak = std::max(peak, meter.PeakMegabytes());
  }
  std::fclose(null);
  state.counters["peak_MB"] = peak;
  state.counters["sources"] = static_cast<double>(p.sources.size());
}

// The writers alone, as the write-files window runs them, on the inputs vfgen makes.
void BM_WritersOnly(benchmark::State& state) {
  Project& p = ProjectOf(static_cast<int>(state.range(0)));
  veldo::SetupRecord setup = p.setup;
  veldo::TemplateState tmpl;
  veldo::LoadDefaultTemplate(&tmpl);
  tmpl.include_dir = "C:\\INC";
  const veldo::PickedFileList picked = bench::SyntheticPicked(*p.files);
  const veldo::OutputNames names = bench::SyntheticNames();
  const veldo::ProjectInputs in = veldo::ProjectInputsOf(setup, false, "C:\\SHARED", picked, tmpl, names);
  for (auto _ : state) {
    if (!veldo::WriteProjectFiles(in, nullptr).AllWritten()) state.SkipWithError("writers failed");
  }
}

BENCHMARK(BM_VfgenRun)->Arg(1000)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WritersOnly)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  bench::InitializeInterleaved(argc, argv);
  bench::FastestTimes reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (const double ratio = reporter.Ratio("BM_VfgenRun/5000/real_time", "BM_WritersOnly/5000/real_time"); ratio > 0)
    std::printf("  5000 sources: vfgen run / writers alone = %.2fx\n", ratio);
  benchmark::Shutdown();
  for (auto& [sources, p] : Projects()) {
    std::error_code ec;
    std::filesystem::remove_all(p->files->root, ec);
  }
  return 0;
}
