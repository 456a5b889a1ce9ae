#include "install/autoexec_files.h"

#include "common/dos/file.h"
#include "common/dos/read_caps.h"
#include "install/install_paths.h"

namespace installer {
namespace {

using veldo::Outcome;

constexpr const char* kRenameFailed = "Couldn't Rename Autoexec";
constexpr const char* kOpenOldFailed = "Couldn't Open Old Autoexec File";
constexpr const char* kOpenNewFailed = "Couldn't Open New Autoexec File";
constexpr const char* kWriteNewFailed = "Couldn't Write New Autoexec File";
constexpr const char* kRestoreFailed = "Can't restore old file.";

}  // namespace

AutoexecFiles AutoexecFilesIn(std::string_view autoexec_dir) {
  return {InstallJoin(autoexec_dir, "AUTOEXEC.BAT"), InstallJoin(autoexec_dir, "AUTOEXEC.OLD")};
}

Outcome BackUpAutoexec(const AutoexecFiles& files) {
  // Only a regular file is the old AUTOEXEC.BAT: a directory, FIFO or device of that
  // name is left where it is, as when there is none.
  if (!dos::IsRegularFile(files.bat)) return Outcome::Failure(kRenameFailed);
  if (dos::Exists(files.old)) dos::DeleteFile(files.old);
  return dos::RenameFile(files.bat, files.old) ? Outcome::Ok() : Outcome::Failure(kRenameFailed);
}

veldo::Result<std::string> ReadPreviousAutoexec(const AutoexecFiles& files) {
  std::string text;
  if (!dos::ReadWholeFile(files.old, dos::FileKind::Text, &text, dos::read_cap::kAutoexec)) {
    PutPreviousBack(files);
    return Outcome::Failure(kOpenOldFailed);
  }
  return text;
}

void PutPreviousBack(const AutoexecFiles& files) {
  if (!dos::Exists(files.bat)) dos::RenameFile(files.old, files.bat);
}

Outcome WriteNewAutoexec(const AutoexecFiles& files, std::string_view text) {
  dos::File f = dos::File::Open(files.bat, dos::OpenMode::Write, dos::FileKind::Text);
  if (!f) {
    PutPreviousBack(files);
    return Outcome::Failure(kOpenNewFailed);
  }
  f.Write(text);
  if (!f.Close()) {
    PutPreviousBack(files);
    return Outcome::Failure(kWriteNewFailed);
  }
  return Outcome::Ok();
}

Outcome RestorePreviousAutoexec(const AutoexecFiles& files) {
  std::string bytes;
  if (!dos::ReadWholeFile(files.old, dos::FileKind::Binary, &bytes, dos::read_cap::kAutoexec)) return Outcome::Failure(kRestoreFailed);
  dos::FileTime time;
  bool have_time = dos::GetFileTime(files.old, &time);
  // Replacing through the DOS layer writes a temporary file first, so a failed copy
  // leaves the new file in place rather than nothing.
  if (!dos::WriteWholeFile(files.bat, dos::FileKind::Binary, bytes)) return Outcome::Failure(kRestoreFailed);
  if (have_time) dos::SetFileTime(files.bat, time);
  return Outcome::Ok();
}

}  // namespace installer
