#include "generator/project/setup_load.h"

#include <cstring>
#include <new>
#include <vector>

#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/dos/paths.h"
#include "common/lastmacs_file.h"
#include "common/setup_file_io.h"
#include "common/tool_slots.h"

namespace veldo {

namespace {

constexpr const char* kLocalSetupName = kSetupFileName;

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

}  // namespace

std::optional<std::string> FindVeldoDir(const std::optional<std::string>& veldofiles,
                                        std::string_view program_path, int dos_major) {
  if (veldofiles) return *veldofiles;
  if (dos_major < 3) return std::nullopt;
  dos::PathParts parts = dos::SplitPath(program_path);
  std::string dir = parts.drive + parts.dir;
  if (!dir.empty() && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
  return dir;
}

std::string SharedFilePath(std::string_view veldo_dir, std::string_view name) {
  std::string path(veldo_dir);
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  path += name;
  return path;
}

std::string GlobalSetupPath(std::string_view veldo_dir) {
  return SharedFilePath(veldo_dir, kSetupFileName);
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

SetupLoad LoadSetupRecord(const SetupDirectory& dir, std::optional<bool> forced_scope,
                          SetupQuestions& questions, SetupRecord* record, bool* local_setup_active) {
  SetupLoad load;
  if (dir.host_path) {
    // Whatever a DOS path of that text would name on the current drive is another
    // directory.
    load.end = SetupLoadEnd::kNoGlobalSetup;
    return load;
  }
  const std::string& veldo_dir = dir.path;
  load.global_path = GlobalSetupPath(veldo_dir);
  for (;;) {
    SetupRecord scratch = EmptySetupRecord();
    if (!ReadSetupFile(load.global_path, &scratch)) {
      load.end = SetupLoadEnd::kNoGlobalSetup;
      return load;
    }
    std::memcpy(record, &scratch, 12);  // the colours the questions are drawn in
    *local_setup_active = forced_scope ? *forced_scope : scratch.use_local_setup != 0;

    std::string chosen = load.global_path;
    if (*local_setup_active) {
      if (FileHere(kLocalSetupName)) {
        chosen = kLocalSetupName;
      } else if (!questions.CopyFromGlobal()) {
        if (!questions.UseGlobal()) {
          load.end = SetupLoadEnd::kDeclined;
          return load;
        }
        *local_setup_active = false;
      } else {
        if (CopyFileKeepingTime(load.global_path, kLocalSetupName) == FileCopy::kNoBuffer) {
          load.end = SetupLoadEnd::kNoCopyBuffer;
          return load;
        }
        if (!FileHere(kLocalSetupName)) {
          load.end = SetupLoadEnd::kDeclined;
          return load;
        }
        // Each missing definition file of the global directory, offered in turn; a
        // copy that fails leaves the file missing, for its reader to report.
        const std::string ext = SlotText(scratch.def_ext);
        for (const std::string& base : DefinitionBases()) {
          const std::string name = base + "." + ext;
          if (FileHere(name.c_str()) || !questions.CopyDefinition(name)) continue;
          if (CopyFileKeepingTime(SharedFilePath(veldo_dir, name), name) == FileCopy::kNoBuffer) {
            load.end = SetupLoadEnd::kNoCopyBuffer;
            return load;
          }
        }
        continue;
      }
    }
    // A file that vanished since the check leaves the record as it is.
    ReadSetupFile(chosen, record);
    return load;
  }
}

std::string CurrentStartDirectory() {
  const char drive = dos::CurrentDrive();
  std::string dir = dos::CurrentDirectory().value_or("");
  std::string start = std::string(1, drive) + ":";
  if (dir.empty() || dir[0] != '\\') start += '\\';
  return start + dir;
}

namespace testing {
void LimitCopyBuffer(size_t bytes) { copy_buffer_limit = bytes; }
}  // namespace testing

}  // namespace veldo
