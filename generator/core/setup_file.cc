#include "generator/core/setup_file.h"

#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/dos/paths.h"
#include "common/lastmacs_file.h"
#include "common/setup_file_io.h"
#include "common/tool_slots.h"
#include "common/window/keyboard.h"
#include "common/window/screen.h"
#include "common/window/window.h"
#include "generator/core/exit_program.h"
#include "generator/core/help_bar.h"
#include "generator/core/reload.h"
#include "generator/core/setup_colours.h"

namespace veldo {

namespace {

constexpr const char* kLocalSetupName = kSetupFileName;
constexpr const char* kScopeNotWritten =
    "Can't write global veldo.ini: scope kept for this run only.";

size_t copy_buffer_limit = 0;  // testing::LimitCopyBuffer

bool FileHere(const char* name) {
  return dos::Exists(name) && !dos::IsDirectory(name);
}

// The base names of the files a local setup takes from the global directory, in the
// order they are offered: each tool slot's definition file, LASTMACS and TEMPLATE.
std::vector<std::string> DefinitionBases() {
  std::vector<std::string> bases;
  for (int slot = 0; slot < kToolSlotCount; ++slot) bases.push_back(dos::ToUpper(ToolSlotBaseName(slot)));
  bases.push_back(dos::ToUpper(kLastmacsBaseName));
  bases.push_back("TEMPLATE");
  return bases;
}

// A copy for the new local setup; whether it was made shows in the files afterwards.
// Without memory for the copy the program ends.
void CopyForLocalSetup(VfeSession& session, std::string_view from, std::string_view to) {
  if (CopyFileKeepingTime(from, to) == FileCopy::kNoBuffer) FatalExit(session, kNoCopyBufferMessage, 255);
}

// Offers each missing definition file of the global directory for the new local setup.
void OfferDefinitionCopies(VfeSession& session, const SetupRecord& global) {
  std::string ext = SlotText(global.def_ext);
  for (const std::string& base : DefinitionBases()) {
    std::string name = base + "." + ext;
    if (FileHere(name.c_str())) continue;
    if (AskYesNo(session, true, "Can't find " + name + " Copy from Global?")) {
      CopyForLocalSetup(session, SharedFilePath(session.app.veldo_dir, name), name);
    }
  }
}

// The load; `forced_scope` replaces the global file's scope word when the user's
// choice could not be written there.
void LoadSetupInScope(VfeSession& session, std::optional<bool> forced_scope) {
  SetupState& setup = session.setup;
  const std::string global_path = GlobalSetupPath(session.app.veldo_dir);
  // The program's own directory on no drive: whatever a DOS path of that text would
  // name on the current drive is another directory.
  if (session.app.veldo_dir_is_host_path) FatalSetupMissing(session);
  for (;;) {
    SetupRecord scratch = EmptySetupRecord();
    if (!ReadSetupFile(global_path, &scratch)) FatalSetupMissing(session);
    std::memcpy(&setup.record, &scratch, 12);  // the colours the questions are drawn in
    setup.local_setup_active = forced_scope ? *forced_scope : scratch.use_local_setup != 0;

    std::string chosen = global_path;
    if (setup.local_setup_active) {
      if (FileHere(kLocalSetupName)) {
        chosen = kLocalSetupName;
      } else if (!AskYesNo(session, true, "Can't find local setup.  Copy from Global?")) {
        if (!AskYesNo(session, true, "Use Global Setup?")) ExitProgram(session);
        setup.local_setup_active = false;
      } else {
        CopyForLocalSetup(session, global_path, kLocalSetupName);
        if (!FileHere(kLocalSetupName)) ExitProgram(session);
        OfferDefinitionCopies(session, scratch);
        continue;
      }
    }
    // A file that vanished since the check leaves the record as it is.
    ReadSetupFile(chosen, &setup.record);
    return;
  }
}

}  // namespace

std::string GlobalSetupPath(std::string_view veldo_dir) {
  return SharedFilePath(veldo_dir, kSetupFileName);
}

void LoadSetup(VfeSession& session) { LoadSetupInScope(session, std::nullopt); }

void SaveSetup(VfeSession& session) {
  SetupState& setup = session.setup;
  std::string target = GlobalSetupPath(session.app.veldo_dir);
  bool scope_written = true;
  if (setup.local_setup_active) {
    switch (WriteScopeWord(target, 1)) {
      case ScopeWordResult::kCannotRead: FatalSetupMissing(session);
      case ScopeWordResult::kCannotWrite: scope_written = false; break;
      case ScopeWordResult::kWritten: break;
    }
    target = kLocalSetupName;
  }
  if (!WriteSetupFile(target, setup.record)) {
    FatalExit(session, "\nVF425: Can't open initialization file.\n", 3);
  }
  setup.setup_changed = false;
  ShowBarMessage(session, scope_written ? "New Setup Saved" : kScopeNotWritten);
}

void SwitchSetupScope(VfeSession& session) {
  SetupState& setup = session.setup;
  bool local = !setup.local_setup_active;
  setup.local_setup_active = local;
  uint16_t word = local ? 1 : 0;
  setup.record.use_local_setup = word;
  const std::string global_path = GlobalSetupPath(session.app.veldo_dir);
  std::optional<bool> forced;
  switch (WriteScopeWord(global_path, word)) {
    case ScopeWordResult::kCannotRead: FatalSetupMissing(session);
    case ScopeWordResult::kCannotWrite: forced = local; break;
    case ScopeWordResult::kWritten: break;
  }
  // The setup is loaded first, so that the template and the macros are read from the
  // files a new local setup has just copied.
  LoadSetupInScope(session, forced);
  ReloadTemplate(session);
  ReloadProjectMacros(session);
  DrawSetupBar(session);
  if (forced) ShowBarMessage(session, kScopeNotWritten);
}

bool AskYesNo(VfeSession& session, bool default_yes, std::string_view question) {
  win::Kit& kit = session.kit;
  const SetupRecord& r = session.setup.record;
  int width = static_cast<int>(question.size()) + 8;
  if (width > win::ScreenCols(kit)) width = win::ScreenCols(kit);
  win::Frame frame{7, 0, 9, width - 1};
  frame.border = win::kSingleBorder;
  frame.centring = win::kCentreBoth;
  win::Window w = win::FramedWindow(kit, frame, MenuColours(r));
  std::string text(question);
  text += default_yes ? " [yes]" : "  [no]";
  w.Print(0, 0, text, r.colour_menu_text);
  for (;;) {
    win::KeyCode key = win::GetKey(kit);
    if (key == win::kEnter) return default_yes;
    if (key == win::kEsc) {
      if (default_yes) return false;
      continue;
    }
    char c = win::AsciiUpper(static_cast<char>(win::KeyChar(key)));
    if (c == 'Y') return true;
    if (c == 'N') return false;
  }
}

FileCopy CopyFileKeepingTime(std::string_view from, std::string_view to) {
  dos::File in = dos::File::Open(from, dos::OpenMode::Read, dos::FileKind::Binary);
  if (!in) return FileCopy::kFailed;
  dos::File out = dos::File::Open(to, dos::OpenMode::Write, dos::FileKind::Binary);
  if (!out) return FileCopy::kFailed;
  dos::FileTime stamp;
  bool have_stamp = dos::GetFileTime(from, &stamp);

  std::vector<char> buffer;
  for (size_t size = 61440; size >= 4096 && buffer.empty(); size -= 4096) {
    if (copy_buffer_limit != 0 && size > copy_buffer_limit) continue;
    try {
      buffer.resize(size);
    } catch (const std::bad_alloc&) {
      buffer.clear();
    }
  }
  // Nothing was written: `out` is discarded and the file at `to` stays as it was.
  if (buffer.empty()) return FileCopy::kNoBuffer;
  bool ok = true;
  for (;;) {
    size_t got = in.Read(buffer.data(), buffer.size());
    if (got == 0) break;
    if (!out.Write(std::string_view(buffer.data(), got))) {
      ok = false;
      break;
    }
  }
  in.Close();
  ok = out.Close() && ok;
  if (!ok) return FileCopy::kFailed;
  if (have_stamp) dos::SetFileTime(to, stamp);
  return FileCopy::kCopied;
}

void RememberStartDirectory(SetupState& setup) {
  setup.start_drive = dos::CurrentDrive();
  std::string dir = dos::CurrentDirectory().value_or("");
  setup.start_dir = std::string(1, setup.start_drive) + ":";
  if (dir.empty() || dir[0] != '\\') setup.start_dir += '\\';
  setup.start_dir += dir;
}

void ReturnToStartDirectory(VfeSession& session) {
  const SetupState& setup = session.setup;
  if (setup.start_drive == 0) return;
  bool ok = dos::SelectDrive(setup.start_drive) && dos::ChangeDirectory(setup.start_dir);
  if (!ok) ShowBarMessage(session, "Can't restore original directory.");
}

namespace testing {
void LimitCopyBuffer(size_t bytes) { copy_buffer_limit = bytes; }
}  // namespace testing

}  // namespace veldo
