#include "generator/ui/write_files.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/dos/file.h"
#include "common/window/screen.h"
#include "common/window/screen_save.h"
#include "common/window/window.h"
#include "generator/core/help_bar.h"
#include "generator/core/message_window.h"
#include "generator/core/setup_file.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/directory_index.h"
#include "generator/make/lint_lists.h"
#include "generator/make/make_file_writer.h"
#include "generator/make/output_names.h"
#include "generator/make/response_files.h"
#include "generator/make/template_script.h"

namespace veldo {

namespace {

constexpr const char* kWindowTitle = "[ VELDO-FORGE===> Writing Files ]";
constexpr const char* kCheckingText = "Checking Dependencies:";
constexpr const char* kPressAnyKey = "[ =====Press Any Key===== ]";
constexpr const char* kNamesChosen = ">>File names chosen?<<";
constexpr const char* kMissingHeadersMessage = "Can't find some headers.  Check MISSING.VF for list.";

// The make file's progress on rows 3 to 5 of the window: the source whose headers are
// looked up, the file being scanned, the header being looked up. A scan reports far
// more often than anyone can read, so the rows go into the cell buffer at most about
// 60 times a second (the screen flushes at that rate by itself); the last state is
// always drawn.
class WindowProgress : public MakeFileProgress {
 public:
  WindowProgress(VfeSession& session, win::Window& window, uint8_t attr)
      : session_(session), window_(window), attr_(attr) {}

  void CompilingSource(std::string_view path) override { Set(0, path); }
  void ScanningFile(std::string_view path) override { Set(1, path); }
  void LookingUp(std::string_view name) override { Set(2, name); }
  bool WantsEveryReport() const override { return false; }
  // Notices of the scan make no sound.
  void Notice(std::string_view text) override {
    Draw();
    const bool beep = session_.app.beep_allowed;
    SetBeepAllowed(session_, false);
    ShowBarMessage(session_, text);
    SetBeepAllowed(session_, beep);
  }

  // Draws the rows that changed since the last drawing.
  void Draw() {
    static constexpr int kRow[3] = {3, 4, 5};
    static constexpr size_t kBlanks[3] = {60, 70, 64};
    for (int i = 0; i < 3; ++i) {
      if (!changed_[i]) continue;
      changed_[i] = false;
      window_.Print(kRow[i], 0, std::string(kBlanks[i], ' '), attr_);
      window_.PrintCentred(kRow[i], text_[i], attr_);
    }
    last_draw_ = std::chrono::steady_clock::now();
  }

 private:
  void Set(int row, std::string_view text) {
    text_[row].assign(text);
    changed_[row] = true;
    // The clock is asked only now and then: reports come in by the hundred thousand.
    if (row == 0 || (++reports_ & 63) == 0) {
      if (std::chrono::steady_clock::now() - last_draw_ >= std::chrono::milliseconds(16)) Draw();
    }
  }

  VfeSession& session_;
  win::Window& window_;
  uint8_t attr_;
  std::array<std::string, 3> text_;
  std::array<bool, 3> changed_{};
  unsigned reports_ = 0;
  std::chrono::steady_clock::time_point last_draw_{};
};

// Whether a writer wrote its files; one that failed shows its own message and waits
// for a key.
bool Written(VfeSession& session, const Outcome& outcome) {
  if (outcome) return true;
  ShowBarMessage(session, outcome.message());
  win::WaitKey(session.kit);
  return false;
}

}  // namespace

void WriteAllFiles(VfeSession& session) {
  win::Kit& kit = session.kit;
  ReturnToStartDirectory(session);
  // One listing of each directory serves the whole run: the deletion of the old
  // MISSING.VF and every lookup of the header scan.
  DirectoryIndex listings;
  DeleteMissingList(&listings);

  SetupRecord& setup = session.setup.record;
  win::Window window(kit);
  win::WindowSpec spec = MessageWindowSpec(setup, 4, 20, 20, 60);
  spec.centring = win::kCentreHorizontal;
  win::OpenRequired(window, spec);
  window.Title(kWindowTitle);
  win::HideCursor(kit);

  int row = 2;
  if (setup.multi_deps > 0) {
    window.PrintCentred(2, kCheckingText);
    row = 6;
  }
  auto result_line = [&](bool ok, std::string_view written, std::string_view failed) {
    ++row;
    window.PrintCentred(row, ok ? written : failed);
  };

  PickedFileList& picked = session.picked_files;
  TemplateState& tmpl = session.template_script;
  const OutputNames& names = session.names.names;

  if (IsYes(setup.build_make)) {
    MakeFileInputs in;
    in.setup = &setup;
    in.local_setup_active = session.setup.local_setup_active;
    in.veldo_dir = session.app.veldo_dir;
    in.picked = &picked;
    in.template_state = &tmpl;
    in.names = &names;
    in.omit_opath = session.selection.omit.omit_opath;
    in.omit_epath = session.selection.omit.omit_epath;
    in.listings = &listings;
    WindowProgress progress(session, window, setup.colour_message_text);
    MakeFileResult made = WriteMakeFile(in, &progress);
    progress.Draw();
    result_line(Written(session, made.outcome), "VELDO-FORGE Make File Written!", kNamesChosen);
    // Pointing at a list that could not be written would mislead: the scan's notice
    // that MISSING.VF cannot be opened stays on the line instead.
    if (made.missing_headers && !made.missing_list_failed) ShowBarMessage(session, kMissingHeadersMessage);

    if (setup.write_res_files == 1 && setup.target_kind != 2) {
      const bool ok = Written(session, WriteLinkResponseFiles(tmpl.list, picked, names, &setup));
      result_line(ok, "Linker \"res\" Files Written!", "MAKE Linker \"res\" Files MANUALLY!");
    }
  }
  if (IsYes(setup.build_lint)) {
    const bool ok = Written(session, WriteLintList(picked, names, setup));
    result_line(ok, "PC-Lint \".lnt\" File Written!", kNamesChosen);
  }
  if (IsYes(setup.build_clear)) {
    const bool ok = Written(session, WriteClearList(picked, names, setup));
    result_line(ok, "Clear+ List File Written!", kNamesChosen);
  }

  window.BottomText(6, kPressAnyKey, setup.colour_message_frame);
  win::WaitKey(kit);
}

}  // namespace veldo
