#include "generator/make/lint_lists.h"

#include "common/dos/file.h"

namespace veldo {

namespace {

bool WriteSourceList(const PickedFileList& picked, const std::string& base_name,
                     const std::string& file_name, const ListMessages& messages,
                     const SetupRecord& setup, std::string* message) {
  if (base_name.empty()) {
    *message = messages.no_name;
    return false;
  }
  std::string text;
  for (const PickedFile& f : picked) {
    if (QualifiesForSourceList(f.name)) text += f.name + '\n';
  }
  if (text.empty()) {
    *message = messages.no_files;
    return false;
  }
  dos::File file = dos::File::Open(file_name, dos::OpenMode::Write, dos::FileKind::Text);
  if (!file) {
    *message = messages.cannot_open;
    return false;
  }
  // Written beside the old list; the old one is backed up only once the new one is
  // complete, just before it takes the name.
  if (!file.Write(text) || !file.Flush()) {
    *message = messages.cannot_write;
    return false;
  }
  if (!BackUpAndMoveIntoPlace(&file, file_name, setup)) {
    *message = messages.cannot_write;
    return false;
  }
  message->clear();
  return true;
}

}  // namespace

bool QualifiesForSourceList(std::string_view name) {
  const size_t point = name.find('.');
  if (point == std::string_view::npos || point + 1 >= name.size()) return false;
  const char first = name[point + 1];
  return first == 'C' || first == 'H';
}

bool WriteLintList(const PickedFileList& picked, const OutputNames& names,
                   const SetupRecord& setup, std::string* message) {
  return WriteSourceList(picked, names.lint_name, LintListFileName(names), kLintMessages,
                         setup, message);
}

bool WriteClearList(const PickedFileList& picked, const OutputNames& names,
                    const SetupRecord& setup, std::string* message) {
  return WriteSourceList(picked, names.clear_name, ClearListFileName(names), kClearMessages,
                         setup, message);
}

}  // namespace veldo
