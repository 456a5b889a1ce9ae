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
#include "generator/core/start_directory.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/make_file_writer.h"
#include "generator/make/project_files.h"
#include "generator/make/project_inputs.h"

namespace veldo {

namespace {

constexpr const char* kWindowTitle = "[ VELDO-FORGE===> Writing Files ]";
constexpr const char* kCheckingText = "Checking Dependencies:";
constexpr const char* kPressAnyKey = "[ =====Press Any Key===== ]";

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
  // A big tree can give a notice per source, each of which would only replace the
  // one before on the help bar: the last is kept, and shown when the make file is
  // done (ShowLastNotice).
  void Notice(std::string_view text) override {
    last_notice_.assign(text);
    has_notice_ = true;
  }
  // Notices of the scan make no sound.
  void ShowLastNotice() {
    if (!has_notice_) return;
    has_notice_ = false;
    const bool beep = session_.app.beep_allowed;
    SetBeepAllowed(session_, false);
    ShowBarMessage(session_, last_notice_);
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
  std::string last_notice_;
  bool has_notice_ = false;
  unsigned reports_ = 0;
  std::chrono::steady_clock::time_point last_draw_{};
};

// The run in the progress window: opened when the run begins, the make file's
// progress on its rows, one result line per writer. A writer that failed shows its
// own message and waits for a key before its line.
class WindowRun : public ProjectFilesObserver {
 public:
  explicit WindowRun(VfeSession& session)
      : session_(session),
        window_(session.kit),
        progress_(session, window_, session.setup.record.colour_message_text) {}

  void Begin() override {
    const SetupRecord& setup = session_.setup.record;
    win::WindowSpec spec = MessageWindowSpec(setup, {4, 20, 20, 60});
    spec.centring = win::kCentreHorizontal;
    win::OpenRequired(window_, spec);
    window_.Title(kWindowTitle);
    win::HideCursor(session_.kit);
    if (setup.multi_deps > 0) {
      window_.PrintCentred(2, kCheckingText);
      row_ = 6;
    }
  }
  void CompilingSource(std::string_view path) override { progress_.CompilingSource(path); }
  void ScanningFile(std::string_view path) override { progress_.ScanningFile(path); }
  void LookingUp(std::string_view name) override { progress_.LookingUp(name); }
  bool WantsEveryReport() const override { return progress_.WantsEveryReport(); }
  void Notice(std::string_view text) override { progress_.Notice(text); }

  void Finished(const ProjectFileResult& result) override {
    if (result.file == ProjectFile::kMakeFile) {
      progress_.Draw();
      progress_.ShowLastNotice();
    }
    if (!result.outcome) {
      ShowBarMessage(session_, result.outcome.message());
      win::WaitKey(session_.kit);
    }
    ++row_;
    window_.PrintCentred(row_, result.line);
  }
  void MissingHeaders(size_t) override { ShowBarMessage(session_, kMissingHeadersMessage); }

  // The bottom border asks for the key that ends the run.
  void End() {
    window_.BottomText(6, kPressAnyKey, session_.setup.record.colour_message_frame);
    win::WaitKey(session_.kit);
  }

 private:
  VfeSession& session_;
  win::Window window_;
  WindowProgress progress_;
  int row_ = 2;
};

}  // namespace

void WriteAllFiles(VfeSession& session) {
  ReturnToStartDirectory(session);
  WindowRun run(session);
  WriteProjectFiles(ProjectInputsOf(session.setup.record, session.setup.local_setup_active, session.app.veldo_dir,
                                    session.picked_files, session.template_script, session.names.names,
                                    session.selection.omit),
                    &run);
  run.End();
}

}  // namespace veldo
