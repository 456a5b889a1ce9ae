// vfmake's up-to-date decision on the generated project of 5,000 sources
// (synthetic_project.h) whose make file the writer wrote with every header on the
// dependency lines and whose objects and program are newer than everything: the whole
// run (`vfmake -n`: the make file read, the setup and template found, the graph built,
// each file looked at once; it answers "nothing to do"), beside the floor of any make
// tool: reading the make file and looking at each file of the project once.
//
// Run with --benchmark_enable_random_interleaving=true (main adds it when not given);
// the load average is printed before and after, and the ratio vfmake / floor at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/setup_file_io.h"
#include "common/setup_record.h"
#include "fastest_times.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/output_names.h"
#include "generator/make/project_files.h"
#include "generator/make/project_inputs.h"
#include "generator/make/template_script.h"
#include "synthetic_project.h"
#include "vfmake/disk.h"
#include "vfmake/vfmake_run.h"

namespace {

constexpr int kSources = 5000;

struct Project {
  std::unique_ptr<bench::SyntheticProject> files;
  std::vector<std::string> dos_files;  // every source, header, object and the program
};

// The writers' project with its make file written and everything built.
std::unique_ptr<Project> Generate() {
  auto p = std::make_unique<Project>();
  p->files = bench::GenerateSyntheticProject(kSources, "veldo_vfmake_bench", "SHARED");
  const std::string& root = p->files->root;
  bench::WriteHostFile(root + "/SHARED/TEMPLATE.VF", "*B |VELDO-FORGE|\r\n*INCLUDE |C:\\INC|\r\n");
  veldo::SetupRecord setup = veldo::InstalledSetupRecord(true);
  setup.multi_deps = 1;
  veldo::SetSlot(setup.build_lint, "N");
  veldo::SetSlot(setup.build_clear, "N");
  bench::WriteHostFile(root + "/SHARED/veldo.ini", veldo::SetupToBytes(setup));
  if (!dos::InitDrivesFrom("C:=" + root, root + "/PROJ")) std::abort();
  setenv("VELDOFILES", "C:\\SHARED", 1);

  veldo::TemplateState tmpl;
  veldo::LoadDefaultTemplate(&tmpl);
  tmpl.include_dir = "C:\\INC";
  const veldo::PickedFileList picked = bench::SyntheticPicked(*p->files);
  const veldo::OutputNames names = bench::SyntheticNames();
  const veldo::ProjectInputs in = veldo::ProjectInputsOf(setup, false, "C:\\SHARED", picked, tmpl, names);
  if (!veldo::WriteProjectFiles(in, nullptr).AllWritten()) std::abort();

  // The build's products, newer than every source and header.
  const auto later = std::filesystem::file_time_type::clock::now() + std::chrono::hours(1);
  for (const std::string& host : p->files->host_files) {
    const std::string dos = "C:" + host.substr(root.size());
    p->dos_files.push_back(dos);
  }
  for (const std::string& name : p->files->source_names) {
    const std::string base = name.substr(0, name.find('.'));
    bench::WriteHostFile(root + "/PROJ/" + base + ".obj", "object\r\n");
    std::filesystem::last_write_time(root + "/PROJ/" + base + ".obj", later);
    p->dos_files.push_back("C:\\PROJ\\" + base + ".obj");
  }
  bench::WriteHostFile(root + "/PROJ/BENCH.exe", "program\r\n");
  std::filesystem::last_write_time(root + "/PROJ/BENCH.exe", later + std::chrono::minutes(1));
  p->dos_files.push_back("C:\\PROJ\\BENCH.exe");
  for (std::string& f : p->dos_files) std::replace(f.begin(), f.end(), '/', '\\');
  return p;
}

// The project, with C:\PROJ current again (a run of vfmake may have left another
// directory current).
Project& TheProject() {
  static std::unique_ptr<Project> project = Generate();
  if (!dos::InitDrivesFrom("C:=" + project->files->root, project->files->root + "/PROJ")) std::abort();
  return *project;
}

void BM_VfmakeUpToDate(benchmark::State& state) {
  TheProject();
  char* text = nullptr;
  size_t size = 0;
  for (auto _ : state) {
    std::FILE* out = open_memstream(&text, &size);
    std::FILE* null = std::fopen("/dev/null", "w");
    const int status = vfmake::Run({"-n", "BENCH.VFF"}, out, null);
    std::fclose(out);
    std::fclose(null);
    if (status != vfmake::kBuilt || std::strstr(text, "nothing to do") == nullptr)
      state.SkipWithError("vfmake found something to do");
    free(text);
    text = nullptr;
    TheProject();
  }
}

// The floor: the make file read and each file of the project looked at once.
void BM_ReadAndStatOnce(benchmark::State& state) {
  Project& p = TheProject();
  vfmake::HostDisk disk;
  for (auto _ : state) {
    std::string text;
    if (!dos::ReadWholeFile("BENCH.VFF", dos::FileKind::Text, &text)) state.SkipWithError("no make file");
    int found = 0;
    for (const std::string& f : p.dos_files) found += disk.StampOf(f).has_value();
    if (found != static_cast<int>(p.dos_files.size())) state.SkipWithError("a file is missing");
    benchmark::DoNotOptimize(text);
  }
}

BENCHMARK(BM_VfmakeUpToDate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadAndStatOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintLoad(const char* when) {
  double load[3];
  if (getloadavg(load, 3) == 3) std::printf("load average %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  bool interleaving = false;
  for (int i = 1; i < argc; ++i) interleaving |= std::strstr(argv[i], "random_interleaving") != nullptr;
  static char flag[] = "--benchmark_enable_random_interleaving=true";
  if (!interleaving) args.push_back(flag);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  PrintLoad("before");
  bench::FastestTimes reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (const double ratio = reporter.Ratio("BM_VfmakeUpToDate/real_time", "BM_ReadAndStatOnce/real_time"); ratio > 0)
    std::printf("  %d sources up to date: vfmake / read and stat once = %.2fx\n", kSources, ratio);
  PrintLoad("after");
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(TheProject().files->root, ec);
  return 0;
}
