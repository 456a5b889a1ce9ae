// VFE marking a big project and writing it, on the headless screen: the generated
// project (synthetic_project.h) with its sources in directories of 1,000 (what a
// file view holds), "*" in the file view of each directory, then MAKE /
// "VELDO-FORGE===>", at 1,000, 5,000, 20,000 and 50,000 sources. Counters: the "*" of
// the first and of the last directory (the last should take no longer than the
// first, however many files are picked by then), the write, and the peak of the
// memory held. The runs are interleaved unless the command line says otherwise; the
// load average is in the header.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/dos/drives.h"
#include "common/setup_record.h"
#include "common/window/headless_backend.h"
#include "common/window/keyboard.h"
#include "common/window/kit.h"
#include "common/window/screen.h"
#include "generator/core/start_directory.h"
#include "generator/core/vfe_session.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/template_script.h"
#include "generator/selection/file_view.h"
#include "generator/ui/write_files.h"
#include "interleaved_runs.h"
#include "peak_memory.h"
#include "synthetic_project.h"

namespace {

constexpr int kPerDirectory = 1000;

std::map<int, std::unique_ptr<bench::SyntheticProject>>& Projects() {
  static std::map<int, std::unique_ptr<bench::SyntheticProject>> projects;
  return projects;
}

bench::SyntheticProject& ProjectOf(int sources) {
  auto& p = Projects()[sources];
  if (!p) {
    std::string tmpl = "/tmp/veldo_vfe_bench_XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    p = bench::WriteSyntheticProject(tmpl, sources, "SHARED", bench::HeaderIncludes::kAny, kPerDirectory);
  }
  return *p;
}

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_VfeMarkAllThenWrite(benchmark::State& state) {
  const int sources = static_cast<int>(state.range(0));
  bench::SyntheticProject& p = ProjectOf(sources);
  const int directories = (sources + kPerDirectory - 1) / kPerDirectory;
  double first_ms = 0, last_ms = 0, write_ms = 0, peak = 0;
  for (auto _ : state) {
    if (!dos::InitDrivesFrom("C:=" + p.root, p.root + "/PROJ")) std::abort();
    const bench::PeakMeter meter;
    win::Kit kit;
    veldo::VfeSession session(kit);
    win::HeadlessBackend& screen = win::StartHeadlessScreen(kit, 25, 80);
    session.app.veldo_dir = "C:\\SHARED";
    session.app.screen_up = true;
    session.setup.record = bench::SyntheticSetup();
    veldo::SetSlot(session.setup.record.source_ext_1, "C");
    veldo::RememberStartDirectory(session.setup);
    veldo::LoadDefaultTemplate(&session.template_script);
    session.template_script.include_dir = "C:\\INC";
    session.names.names = bench::SyntheticNames();

    for (int d = 0; d < directories; ++d) {
      const std::string dir = "C:\\PROJ\\D" + bench::synthetic::Pad(d, 3);
      if (!dos::ChangeDirectory(dir)) std::abort();
      session.selection.viewed = {d + 1, dir};
      screen.QueueText("*");
      screen.QueueKey(win::kEsc);
      const auto start = Clock::now();
      veldo::ShowFileView(session);
      const double ms = Ms(Clock::now() - start);
      if (d == 0) first_ms = ms;
      last_ms = ms;
    }
    if (session.picked_files.Count() != static_cast<size_t>(sources)) state.SkipWithError("not every file marked");
    // The key that closes the write window.
    screen.QueueKey(win::kEnter);
    const auto start = Clock::now();
    veldo::WriteAllFiles(session);
    write_ms = Ms(Clock::now() - start);
    win::EndScreen(kit);
    peak = std::max(peak, meter.PeakMegabytes());
  }
  state.counters["first_star_ms"] = first_ms;
  state.counters["last_star_ms"] = last_ms;
  state.counters["write_ms"] = write_ms;
  state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_VfeMarkAllThenWrite)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  bench::InitializeInterleaved(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (auto& [sources, p] : Projects()) {
    std::error_code ec;
    std::filesystem::remove_all(p->root, ec);
  }
  return 0;
}
