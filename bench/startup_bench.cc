// VFE's start-up until the main menu waits for its first key, on the headless
// screen: the setup read, the user's screen kept, the project macros and the template
// read, the desktop and the menu bar drawn and flushed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "common/dos/drives.h"
#include "common/setup_record.h"
#include "common/window/headless_backend.h"
#include "common/window/kit.h"
#include "generator/core/start_up.h"
#include "generator/core/vfe_session.h"
#include "generator/ui/main_menu.h"

namespace {

namespace fs = std::filesystem;

// C:\SHARED with the demo's shared files, C:\PROJ the current directory.
struct DemoDrive {
  fs::path root;
  DemoDrive() {
    char tmpl[] = "/tmp/veldo_bench_XXXXXX";
    root = mkdtemp(tmpl);
    fs::path data = fs::path(__FILE__).parent_path().parent_path() / "data";
    fs::create_directories(root / "SHARED");
    fs::create_directories(root / "PROJ");
    for (const char* base : {"LANG1", "LANG2", "LANG3", "LINKER", "LIB", "LASTMACS"}) {
      fs::copy_file(data / "configs" / "DEM" / (std::string(base) + ".DEM"),
                    root / "SHARED" / (std::string(base) + ".VF"));
    }
    fs::copy_file(data / "help" / "veldo.hlp", root / "SHARED" / "veldo.hlp");
    if (fs::exists(data / "support" / "TEMPLATE.VF")) {
      fs::copy_file(data / "support" / "TEMPLATE.VF", root / "SHARED" / "TEMPLATE.VF");
    }
    veldo::SetupRecord r = veldo::EmptySetupRecord();
    const unsigned char colours[12] = {0x13, 0x31, 0x1B, 0x1B, 0x1B, 0x1E,
                                       0x31, 0x0D, 0x09, 0x0D, 0x03, 0x50};
    std::memcpy(&r.colour_main_background, colours, sizeof colours);
    for (char* slot : {r.build_make, r.build_response, r.build_map, r.build_lint, r.build_clear}) {
      veldo::StoreSlot(slot, 3, "Y");
    }
    r.target_kind = 1;
    r.sound = 1;
    r.background_char = 0xFFB0;
    FILE* f = std::fopen((root / "SHARED" / "veldo.ini").c_str(), "wb");
    std::fwrite(&r, sizeof r, 1, f);
    std::fclose(f);
    if (!dos::InitDrivesFrom("C:=" + root.string(), (root / "PROJ").string())) std::abort();
    setenv("VELDOFILES", "C:\\SHARED", 1);
  }
  ~DemoDrive() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

void BM_StartUpToDrawnMenu(benchmark::State& state) {
  static DemoDrive drive;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    // A kit and a session of their own for each start, as main makes them.
    win::Kit kit;
    veldo::VfeSession session(kit);
    auto backend = std::make_unique<win::HeadlessBackend>(25, 80);
    Clock::time_point drawn{};
    backend->QueueCall([&] { drawn = Clock::now(); });
    auto started = Clock::now();
    veldo::StartUp(session, 1, std::move(backend));
    veldo::InstallMainMenu(session);
    session.setup.setup_changed = false;
    veldo::RunMainMenu(session);  // the script has run out: Esc ends the menu
    state.SetIterationTime(std::chrono::duration<double>(drawn - started).count());
  }
}
BENCHMARK(BM_StartUpToDrawnMenu)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
