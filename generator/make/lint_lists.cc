#include "generator/make/lint_lists.h"

#include "common/dos/file.h"

namespace veldo {

namespace {

Outcome WriteSourceList(const PickedFileList& picked, const std::string& base_name,
                        const std::string& file_name, const ListMessages& messages,
                        const SetupRecord& setup) {
  if (base_name.empty()) return Outcome::Failure(messages.no_name);
  std::string text;
  for (const PickedFile& f : picked) {
    if (QualifiesForSourceList(f.name)) text += f.name + '\n';
  }
  if (text.empty()) return Outcome::Failure(messages.no_files);
  dos::File file = dos::File::Open(file_name, dos::OpenMode::Write, dos::FileKind::Text);
  if (!file) return Outcome::Failure(messages.cannot_open);
  // Written beside the old list; the old one is backed up only once the new one is
  // complete, just before it takes the name.
  if (!file.Write(text) || !file.Flush()) return Outcome::Failure(messages.cannot_write);
  if (!BackUpAndMoveIntoPlace(&file, file_name, setup)) return Outcome::Failure(messages.cannot_write);
  return Outcome::Ok();
}

}  // namespace

bool QualifiesForSourceList(std::string_view name) {
  const size_t point = name.find('.');
  if (point == std::string_view::npos || point + 1 >= name.size()) return false;
  // Host names keep their case (main.c, and BLOCKIO.c from a reopened make file), so
  // the letter is compared without regard to case.
  const char first = name[point + 1];
  return first == 'C' || first == 'H' || first == 'c' || first == 'h';
}

Outcome WriteLintList(const ProjectInputs& in) {
  return WriteSourceList(*in.picked, in.names->lint_name, LintListFileName(*in.names), kLintMessages, *in.setup);
}

Outcome WriteClearList(const ProjectInputs& in) {
  return WriteSourceList(*in.picked, in.names->clear_name, ClearListFileName(*in.names), kClearMessages,
                         *in.setup);
}

}  // namespace veldo
