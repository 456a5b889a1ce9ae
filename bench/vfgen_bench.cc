// vfgen's whole run on a generated project of 5,000 sources (the shape of the make
// file writer's benchmark: N/10 headers, 10 includes per source, 3 per header, every
// fourth header only in the include directory), beside the writers alone on the same
// project with the inputs already in memory. The difference is what vfgen adds: the
// setup, the template and the macros read, and each source resolved on disk and
// marked as its file view would.
//
// At the end the ratio vfgen / writers is printed.
#include <benchmark/benchmark.h>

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

#include "common/dos/drives.h"
#include "common/setup_file_io.h"
#include "common/setup_record.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/output_names.h"
#include "generator/make/project_files.h"
#include "generator/make/template_script.h"
#include "vfgen/vfgen_run.h"

namespace {

namespace fs = std::filesystem;

std::string Pad(int value, int width) {
  std::string s = std::to_string(value);
  return std::string(width > static_cast<int>(s.size()) ? width - s.size() : 0, '0') + s;
}
std::string HeaderName(int i) { return "h" + Pad(i, 4) + ".h"; }
bool InIncludeDir(int i) { return i % 4 == 0; }
std::string IncludeLine(int h) {
  return InIncludeDir(h) ? "#include <" + HeaderName(h) + ">\r\n" : "#include \"" + HeaderName(h) + "\"\r\n";
}
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<int> Distinct(std::mt19937& rng, int count, int range, int except) {
  std::vector<int> out;
  while (static_cast<int>(out.size()) < count && static_cast<int>(out.size()) < range - 1) {
    int v = static_cast<int>(rng() % static_cast<unsigned>(range));
    if (v == except || std::find(out.begin(), out.end(), v) != out.end()) continue;
    out.push_back(v);
  }
  return out;
}

struct Project {
  std::string root;
  std::vector<std::string> sources;  // names in C:\PROJ
  veldo::SetupRecord setup = veldo::EmptySetupRecord();
};

veldo::SetupRecord BenchSetup() {
  veldo::SetupRecord s = veldo::InstalledSetupRecord(true);
  s.target_kind = 1;
  s.multi_deps = 1;
  s.max_include_lines = 150;
  s.sound = 0;
  veldo::SetSlot(s.use_def_files, "N");
  veldo::SetSlot(s.build_make, "Y");
  veldo::SetSlot(s.build_lint, "Y");
  veldo::SetSlot(s.build_clear, "Y");
  return s;
}

std::unique_ptr<Project> Generate(int sources) {
  auto p = std::make_unique<Project>();
  char tmpl[] = "/tmp/veldo_vfgen_bench_XXXXXX";
  if (mkdtemp(tmpl) == nullptr) std::abort();
  p->root = fs::canonical(tmpl).string();
  for (const char* d : {"/PROJ", "/INC", "/SHARED"}) fs::create_directories(p->root + d);
  std::mt19937 rng(static_cast<unsigned>(sources));
  const int headers = std::max(11, sources / 10);
  for (int h = 0; h < headers; ++h) {
    std::string text = "#ifndef H" + Pad(h, 4) + "\r\n";
    for (int inc : Distinct(rng, 3, headers, h)) text += IncludeLine(inc);
    for (int k = 0; k < 12; ++k) text += "extern int value_" + Pad(h, 4) + "_" + std::to_string(k) + "(int a);\r\n";
    text += "#endif\r\n";
    Write(p->root + (InIncludeDir(h) ? "/INC/" : "/PROJ/") + HeaderName(h), text);
  }
  for (int s = 0; s < sources; ++s) {
    std::string text = "/* Source file " + std::to_string(s) + " of the benchmark project. */\r\n";
    for (int inc : Distinct(rng, 10, headers, -1)) text += IncludeLine(inc);
    for (int k = 0; k < 6; ++k) text += "int function_" + std::to_string(s) + "_" + std::to_string(k) + "(int a) { return a; }\r\n";
    const std::string name = "S" + Pad(s, 5) + ".C";
    Write(p->root + "/PROJ/" + name, text);
    p->sources.push_back(name);
  }
  std::vector<std::string> macros(55);
  const char* lang1[11] = {"cl", "cl /c", "/AS", "/AM", "/AL", "", "/Zi", "/W3", "", "obj", "c"};
  const char* linker[11] = {"link", "", "", "", "", "", "/CO", "/NOI", "", "exe", "obj"};
  for (int f = 0; f < 11; ++f) {
    macros[f] = lang1[f];
    macros[33 + f] = linker[f];
  }
  std::string text;
  for (const std::string& m : macros) text += m + "\r\n";
  Write(p->root + "/SHARED/LASTMACS.VF", text);
  Write(p->root + "/SHARED/TEMPLATE.VF", "*B |VELDO-FORGE|\r\n*INCLUDE |C:\\INC|\r\n");
  p->setup = BenchSetup();
  Write(p->root + "/SHARED/veldo.ini", veldo::SetupToBytes(p->setup));
  return p;
}

Project& ProjectOf(int sources) {
  static std::map<int, std::unique_ptr<Project>> projects;
  auto& p = projects[sources];
  if (!p) p = Generate(sources);
  if (!dos::InitDrivesFrom("C:=" + p->root, p->root + "/PROJ")) std::abort();
  setenv("VELDOFILES", "C:\\SHARED", 1);
  return *p;
}

void BM_VfgenRun(benchmark::State& state) {
  Project& p = ProjectOf(static_cast<int>(state.range(0)));
  std::vector<std::string> args{"--name", "BENCH"};
  args.insert(args.end(), p.sources.begin(), p.sources.end());
  std::FILE* null = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    if (vfgen::Run(args, null, null) != vfgen::kAllWritten) state.SkipWithError("vfgen failed");
  }
  std::fclose(null);
}

// The writers alone, as the write-files window runs them, on the inputs vfgen makes.
void BM_WritersOnly(benchmark::State& state) {
  Project& p = ProjectOf(static_cast<int>(state.range(0)));
  veldo::SetupRecord setup = p.setup;
  veldo::TemplateState tmpl;
  veldo::LoadDefaultTemplate(&tmpl);
  tmpl.include_dir = "C:\\INC";
  veldo::PickedFileList picked;
  for (const std::string& name : p.sources) {
    const std::string path = "C:\\PROJ\\" + name;
    picked.files.push_back({path, veldo::PickedFileName(path)});
  }
  veldo::OutputNames names;
  names.make_name = names.exe_name = names.map_name = names.link_response_name = "BENCH";
  names.lib_response_name = names.lint_name = names.clear_name = "BENCH";
  veldo::ProjectFilesInputs in;
  in.setup = &setup;
  in.veldo_dir = "C:\\SHARED";
  in.picked = &picked;
  in.template_state = &tmpl;
  in.names = &names;
  for (auto _ : state) {
    if (!veldo::WriteProjectFiles(in, nullptr).AllWritten()) state.SkipWithError("writers failed");
  }
}

BENCHMARK(BM_VfgenRun)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WritersOnly)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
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
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double run = times_["BM_VfgenRun/5000/real_time"], writers = times_["BM_WritersOnly/5000/real_time"];
    if (run > 0 && writers > 0) std::printf("  5000 sources: vfgen run / writers alone = %.2fx\n", run / writers);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
