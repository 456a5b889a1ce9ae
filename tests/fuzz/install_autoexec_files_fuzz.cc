// The whole AUTOEXEC.BAT flow over files of any content: the previous file kept as
// AUTOEXEC.OLD, read back, rewritten, the new file written, then the previous file put
// back as after "Keep Changes? no". The first byte chooses the answers. Whatever the
// file holds, AUTOEXEC.OLD and the restored AUTOEXEC.BAT are the previous bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/dos/file.h"
#include "fuzz_support.h"
#include "install/autoexec_files.h"
#include "install/autoexec_rewrite.h"

namespace {

std::string Bytes(const std::string& path) {
  std::string bytes;
  if (!dos::ReadWholeFile(path, dos::FileKind::Binary, &bytes)) std::abort();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  installer::AutoexecAnswers answers;
  answers.change_path = data[0] & 1;
  answers.add_set = data[0] & 2;
  const std::string previous(reinterpret_cast<const char*>(data + 1), size - 1);
  fuzz::Drive();
  const installer::AutoexecFiles files = installer::AutoexecFilesIn("C:\\");
  dos::DeleteFile(files.bat);
  fuzz::PutFile("AUTOEXEC.OLD", "an older backup\r\n");
  fuzz::PutFile("AUTOEXEC.BAT", previous);

  if (!installer::BackUpAutoexec(files)) std::abort();
  if (dos::Exists(files.bat) || Bytes(files.old) != previous) std::abort();
  const veldo::Result<std::string> old_text = installer::ReadPreviousAutoexec(files);
  if (!old_text) std::abort();
  const std::string text = installer::RewriteAutoexec(*old_text, "C:\\", "C:\\VELDO", answers);
  if (!installer::WriteNewAutoexec(files, text)) std::abort();
  if (Bytes(files.old) != previous) std::abort();
  if (!installer::RestorePreviousAutoexec(files)) std::abort();
  if (Bytes(files.bat) != previous || Bytes(files.old) != previous) std::abort();
  return 0;
}
