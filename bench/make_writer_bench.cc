// Writing a project's make file with the header scan and the two source lists, on a
// generated project, beside two references measured in the same run: `gcc -MM` over the
// same sources in one invocation, and the floor (every scanned byte read once and the
// output written once, with plain system calls).
//
// The project: N sources and N/10 headers; each source includes 10 headers chosen at
// random, each header 3 others; every fourth header lies only in the include directory.
//
// A second floor reads and writes the same bytes through the DOS layer's ordinary open
// by DOS path (each open resolves its path without regard to case). The header scan
// lists each directory once and opens the files it lists by name within it, so it can
// go below this floor.
// user_ms and sys_ms give the processor time per iteration: on a busy machine they
// vary less than the elapsed time.
//
// At the end the ratios are printed: gcc / make file at 1,000 sources, make file /
// floor at 5,000 (elapsed and processor time), the time per source at 5,000 against
// 1,000, and the peak memory of a run at 5,000 sources.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/dos/background_close.h"
#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/dos/paths.h"
#include "common/setup_record.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/make_file_writer.h"
#include "generator/make/output_names.h"
#include "generator/make/project_files.h"
#include "generator/make/template_script.h"
#include "synthetic_project.h"

namespace {

namespace fs = std::filesystem;

// The generated project, and the size of what the writers make of it.
struct Project : bench::SyntheticProject {
  size_t output_bytes = 0;  // make file and lists, from a first run
};

std::unique_ptr<Project> Generate(int sources) {
  auto p = std::make_unique<Project>();
  static_cast<bench::SyntheticProject&>(*p) = std::move(*bench::GenerateSyntheticProject(sources, "veldo_make_bench"));
  return p;
}

// Everything a run of the writers needs, as the program holds it.
struct Inputs {
  veldo::SetupRecord setup = veldo::EmptySetupRecord();
  veldo::TemplateState tmpl;
  veldo::PickedFileList picked;
  veldo::OutputNames names;
};

std::unique_ptr<Inputs> MakeInputs(const Project& p) {
  auto in = std::make_unique<Inputs>();
  veldo::SetupRecord& s = in->setup;
  bench::AskForTheProjectFiles(s);
  s.model_letters = 1;
  s.lib_deps_obj = 1;
  s.asm_semicolon = 1;
  veldo::SetSlot(s.model_libs[0][0], "SMALL");
  veldo::SetSlot(s.model_libs[1][0], "MEDIUM");
  veldo::SetSlot(s.model_libs[2][0], "LARGE");
  veldo::LoadDefaultTemplate(&in->tmpl);
  in->tmpl.include_dir = "C:\\INC";
  in->picked = bench::SyntheticPicked(p);
  in->names = bench::SyntheticNames();
  return in;
}

void EnterProject(const Project& p) {
  if (const veldo::Outcome drives = dos::InitDrivesFrom("C:=" + p.root, p.root + "/PROJ"); !drives) {
    std::fprintf(stderr, "%s\n", drives.message().c_str());
    std::abort();
  }
}

// One run of the writers, as the write-files driver does it.
bool RunWriters(Inputs& in, veldo::ScanMethod method) {
  veldo::ProjectInputs pi = veldo::ProjectInputsOf(in.setup, false, "", in.picked, in.tmpl, in.names);
  pi.scan_method = method;
  // The screen keeps the latest rows, as the write-files window does.
  struct LatestRows : veldo::ProjectFilesObserver {
    std::string rows[3];
    void CompilingSource(std::string_view t) override { rows[0].assign(t); }
    void ScanningFile(std::string_view t) override { rows[1].assign(t); }
    void LookingUp(std::string_view t) override { rows[2].assign(t); }
    bool WantsEveryReport() const override { return false; }
  } progress;
  return veldo::WriteProjectFiles(pi, &progress).AllWritten();
}

// Processor time of this process, split into user and system parts (milliseconds).
struct CpuTime {
  double user = 0, system = 0;
  static CpuTime Now() {
    struct rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return {u.ru_utime.tv_sec * 1e3 + u.ru_utime.tv_usec / 1e3, u.ru_stime.tv_sec * 1e3 + u.ru_stime.tv_usec / 1e3};
  }
};
void ReportCpu(benchmark::State& state, const CpuTime& start) {
  const CpuTime end = CpuTime::Now();
  const double n = static_cast<double>(state.iterations());
  state.counters["user_ms"] = (end.user - start.user) / n;
  state.counters["sys_ms"] = (end.system - start.system) / n;
}

std::map<int, std::unique_ptr<Project>>& Projects() {
  static std::map<int, std::unique_ptr<Project>> projects;
  return projects;
}

Project& ProjectOf(int sources) {
  auto& slot = Projects()[sources];
  if (!slot) {
    slot = Generate(sources);
    EnterProject(*slot);
    auto in = MakeInputs(*slot);
    if (!RunWriters(*in, veldo::ScanMethod::Memoised)) std::abort();
    for (const char* out : {"/PROJ/BENCH.VFF", "/PROJ/BENCH.lnt", "/PROJ/BENCH.l"})
      slot->output_bytes += fs::file_size(slot->root + out);
    // The thousands of files just made go to the disk now, not during whichever
    // benchmark runs next.
    sync();
  }
  return *slot;
}

// Peak resident memory of one run, measured in a child so that nothing else counts.
double PeakMegabytes(const Project& p, Inputs& in) {
  pid_t pid = fork();
  if (pid == 0) {
    EnterProject(p);
    _exit(RunWriters(in, veldo::ScanMethod::Memoised) ? 0 : 1);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return -1;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_MakeFileWithScan(benchmark::State& state) {
  const Project& p = ProjectOf(static_cast<int>(state.range(0)));
  EnterProject(p);
  auto in = MakeInputs(p);
  const CpuTime start = CpuTime::Now();
  for (auto _ : state) {
    if (!RunWriters(*in, veldo::ScanMethod::Memoised)) state.SkipWithError("writers failed");
    // The files this run replaced are let go of in the background (the host may wait
    // for the disk to give their blocks back); the next run starts once that is done,
    // as a user's next run would, untimed.
    state.PauseTiming();
    dos::FinishBackgroundCloses();
    state.ResumeTiming();
  }
  ReportCpu(state, start);
  state.counters["peak_MB"] = PeakMegabytes(p, *in);
}

void BM_MakeFileWithPlainScan(benchmark::State& state) {
  const Project& p = ProjectOf(static_cast<int>(state.range(0)));
  EnterProject(p);
  auto in = MakeInputs(p);
  for (auto _ : state) {
    if (!RunWriters(*in, veldo::ScanMethod::Plain)) state.SkipWithError("writers failed");
  }
}

void BM_GccMM(benchmark::State& state) {
  const Project& p = ProjectOf(static_cast<int>(state.range(0)));
  std::vector<std::string> args = {"gcc", "-MM", "-x", "c", "-I.", "-I../INC"};
  for (const std::string& s : p.source_names) args.push_back(s);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string dir = p.root + "/PROJ";
  for (auto _ : state) {
    pid_t pid = fork();
    if (pid == 0) {
      int null = open("/dev/null", O_WRONLY);
      if (null < 0 || dup2(null, 1) < 0 || chdir(dir.c_str()) != 0) _exit(127);
      execvp("gcc", argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("gcc -MM failed");
  }
}

void BM_Floor(benchmark::State& state) {
  const Project& p = ProjectOf(static_cast<int>(state.range(0)));
  std::vector<char> block(64 * 1024);
  const std::string output(p.output_bytes, 'x');
  const std::string out_path = p.root + "/PROJ/FLOOR.OUT";
  const CpuTime start = CpuTime::Now();
  for (auto _ : state) {
    size_t total = 0;
    for (const std::string& f : p.host_files) {
      int fd = open(f.c_str(), O_RDONLY);
      ssize_t got;
      while ((got = read(fd, block.data(), block.size())) > 0) total += static_cast<size_t>(got);
      close(fd);
    }
    int fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (write(fd, output.data(), output.size()) != static_cast<ssize_t>(output.size())) state.SkipWithError("write");
    close(fd);
    benchmark::DoNotOptimize(total);
  }
  ReportCpu(state, start);
}

// The same floor through the DOS layer's open by DOS path (each open resolves its path
// without regard to case).
void BM_FloorThroughDosLayer(benchmark::State& state) {
  const Project& p = ProjectOf(static_cast<int>(state.range(0)));
  EnterProject(p);
  std::vector<std::string> dos_paths;
  for (const std::string& f : p.host_files) dos_paths.push_back(*dos::ToDosPath(f));
  std::vector<char> block(64 * 1024);
  const std::string output(p.output_bytes, 'x');
  const CpuTime start = CpuTime::Now();
  for (auto _ : state) {
    size_t total = 0;
    for (const std::string& f : dos_paths) {
      dos::File in = dos::File::Open(f, dos::OpenMode::Read, dos::FileKind::Binary);
      size_t got;
      while ((got = in.Read(block.data(), block.size())) > 0) {
        total += got;
        if (got < block.size()) break;
      }
    }
    dos::File out = dos::File::Open("FLOOR.OUT", dos::OpenMode::Write, dos::FileKind::Binary);
    if (!out.Write(output) || !out.Close()) state.SkipWithError("write");
    benchmark::DoNotOptimize(total);
  }
  ReportCpu(state, start);
}

// The machine's speed drifts from one second to the next: each of these is measured
// five times and the ratios are taken between the medians.
BENCHMARK(BM_MakeFileWithScan)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Floor)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FloorThroughDosLayer)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MakeFileWithPlainScan)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GccMM)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps each run's time per iteration for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // A single run, or the median of a benchmark's repetitions.
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if ((r.run_type != Run::RT_Iteration && !median) || r.iterations == 0) continue;
      const std::string name = r.run_name.str();
      seconds_[name] = r.real_accumulated_time / static_cast<double>(r.iterations);
      auto peak = r.counters.find("peak_MB");
      if (peak != r.counters.end()) peak_[name] = peak->second.value;
      auto user = r.counters.find("user_ms"), sys = r.counters.find("sys_ms");
      if (user != r.counters.end() && sys != r.counters.end()) cpu_ms_[name] = user->second.value + sys->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    auto get = [this](const std::string& name) {
      for (const auto& [k, v] : seconds_)
        if (k.rfind(name, 0) == 0) return v;
      return 0.0;
    };
    const double make1k = get("BM_MakeFileWithScan/1000"), make5k = get("BM_MakeFileWithScan/5000");
    const double gcc1k = get("BM_GccMM/1000"), floor5k = get("BM_Floor/5000"), plain1k = get("BM_MakeFileWithPlainScan/1000");
    const double dos_floor5k = get("BM_FloorThroughDosLayer/5000");
    std::printf("\nRatios from this run:\n");
    if (make1k > 0 && gcc1k > 0) std::printf("  1000 sources: gcc -MM / make file with scan = %.1fx (bar: >= 50)\n", gcc1k / make1k);
    if (make1k > 0 && plain1k > 0) std::printf("  1000 sources: plain scan / memoised scan = %.1fx\n", plain1k / make1k);
    if (make5k > 0 && floor5k > 0) std::printf("  5000 sources: make file with scan / floor = %.2fx (bar: <= 3)\n", make5k / floor5k);
    auto cpu = [this](const std::string& name) {
      for (const auto& [k, v] : cpu_ms_)
        if (k.rfind(name, 0) == 0) return v;
      return 0.0;
    };
    const double make5k_cpu = cpu("BM_MakeFileWithScan/5000"), floor5k_cpu = cpu("BM_Floor/5000"),
                 dos_floor5k_cpu = cpu("BM_FloorThroughDosLayer/5000");
    if (make5k_cpu > 0 && floor5k_cpu > 0 && dos_floor5k_cpu > 0)
      std::printf("  5000 sources, processor time: make file / floor = %.2fx, / floor through the DOS layer = %.2fx\n",
                  make5k_cpu / floor5k_cpu, make5k_cpu / dos_floor5k_cpu);
    if (make5k > 0 && dos_floor5k > 0)
      std::printf("  5000 sources: make file with scan / floor through the DOS layer = %.2fx\n", make5k / dos_floor5k);
    if (make1k > 0 && make5k > 0)
      std::printf("  time per source, 5000 vs 1000 sources = %.2f (1.0 = linear)\n", (make5k / 5000) / (make1k / 1000));
    for (const auto& [k, v] : peak_) std::printf("  peak memory %s = %.1f MB (bar at 5000: < 64)\n", k.c_str(), v);
  }

 private:
  std::map<std::string, double> seconds_;
  std::map<std::string, double> peak_;
  std::map<std::string, double> cpu_ms_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  for (auto& [n, p] : Projects()) {
    std::error_code ec;
    fs::remove_all(p->root, ec);
  }
  return 0;
}
