#include "install/autoexec_files.h"

#include "common/dos/file.h"
#include "install/install_paths.h"

namespace installer {

AutoexecFiles AutoexecFilesIn(std::string_view autoexec_dir) {
  return {InstallJoin(autoexec_dir, "AUTOEXEC.BAT"), InstallJoin(autoexec_dir, "AUTOEXEC.OLD")};
}

const char* AutoexecFailureMessage(AutoexecFailure failure) {
  switch (failure) {
    case AutoexecFailure::kNone: return "";
    case AutoexecFailure::kRename: return "Couldn't Rename Autoexec";
    case AutoexecFailure::kOpenOld: return "Couldn't Open Old Autoexec File";
    case AutoexecFailure::kOpenNew: return "Couldn't Open New Autoexec File";
    case AutoexecFailure::kWriteNew: return "Couldn't Write New Autoexec File";
    case AutoexecFailure::kRestore: return "Can't restore old file.";
  }
  return "";
}

AutoexecFailure BackUpAutoexec(const AutoexecFiles& files) {
  // Only a regular file is the old AUTOEXEC.BAT: a directory, FIFO or device of that
  // name is left where it is, as when there is none.
  if (!dos::IsRegularFile(files.bat)) return AutoexecFailure::kRename;
  if (dos::Exists(files.old)) dos::DeleteFile(files.old);
  return dos::RenameFile(files.bat, files.old) ? AutoexecFailure::kNone : AutoexecFailure::kRename;
}

std::optional<std::string> ReadPreviousAutoexec(const AutoexecFiles& files) {
  std::string text;
  if (!dos::ReadWholeFile(files.old, dos::FileKind::Text, &text)) return std::nullopt;
  return text;
}

void PutPreviousBack(const AutoexecFiles& files) {
  if (!dos::Exists(files.bat)) dos::RenameFile(files.old, files.bat);
}

AutoexecFailure WriteNewAutoexec(const AutoexecFiles& files, std::string_view text) {
  dos::File f = dos::File::Open(files.bat, dos::OpenMode::Write, dos::FileKind::Text);
  if (!f) {
    PutPreviousBack(files);
    return AutoexecFailure::kOpenNew;
  }
  f.Write(text);
  if (!f.Close()) {
    PutPreviousBack(files);
    return AutoexecFailure::kWriteNew;
  }
  return AutoexecFailure::kNone;
}

AutoexecFailure RestorePreviousAutoexec(const AutoexecFiles& files) {
  std::string bytes;
  if (!dos::ReadWholeFile(files.old, dos::FileKind::Binary, &bytes)) return AutoexecFailure::kRestore;
  dos::FileTime time;
  bool have_time = dos::GetFileTime(files.old, &time);
  // Replacing through the DOS layer writes a temporary file first, so a failed copy
  // leaves the new file in place rather than nothing.
  if (!dos::WriteWholeFile(files.bat, dos::FileKind::Binary, bytes)) return AutoexecFailure::kRestore;
  if (have_time) dos::SetFileTime(files.bat, time);
  return AutoexecFailure::kNone;
}

}  // namespace installer
