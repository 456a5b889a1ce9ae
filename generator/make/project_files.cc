#include "generator/make/project_files.h"

#include "common/dos/file.h"
#include "common/dos/read_caps.h"
#include "generator/make/directory_index.h"
#include "generator/make/lint_lists.h"
#include "generator/make/response_files.h"

namespace veldo {

namespace {

// The observer the run uses when the caller gives none.
class Silent : public ProjectFilesObserver {};

// The lines of the MISSING.VF just written.
size_t MissingListLines() {
  dos::File file = dos::File::Open(kMissingHeadersFile, dos::OpenMode::Read, dos::FileKind::Text);
  if (!file) return 0;
  file.LimitReads(dos::read_cap::kMakeFile);
  size_t lines = 0;
  std::string line;
  while (file.Gets(&line, 1 << 16)) ++lines;
  return lines;
}

}  // namespace

bool ProjectFilesResult::AllWritten() const {
  for (const ProjectFileResult& r : results) {
    if (!r.outcome) return false;
  }
  return true;
}

Outcome WriteMakeFileOfRun(const ProjectInputs& in, ProjectFilesObserver& tell, ProjectFilesResult& out) {
  MakeFileResult made = WriteMakeFile(in, &tell);
  out.notices = std::move(made.notices);
  // Pointing at a list that could not be written would mislead: the scan's notice
  // that MISSING.VF cannot be opened stands instead.
  if (made.missing_headers && !made.missing_list_failed) {
    out.missing_headers = true;
    out.missing_lines = MissingListLines();
  }
  return std::move(made.outcome);
}

ProjectFilesResult WriteProjectFiles(const ProjectInputs& in, ProjectFilesObserver* observer) {
  Silent silent;
  ProjectFilesObserver& tell = observer ? *observer : silent;
  ProjectFilesResult out;
  // One listing of each directory serves the whole run: the deletion of the old
  // MISSING.VF and every lookup of the header scan (the caller's, when it made them
  // already for the same run).
  DirectoryIndex own;
  ProjectInputs run = in;
  if (run.listings == nullptr) run.listings = &own;
  DeleteMissingList(run.listings);
  tell.Begin();

  bool missing_told = false;
  for (const ProjectWriter& writer : kProjectWriters) {
    // The setup is read afresh before each writer: an earlier one may store into it.
    if (!writer.asked(*run.setup)) continue;
    ProjectFileResult r;
    r.file = writer.file;
    r.outcome = writer.write(run, tell, out);
    r.line = std::string(r.outcome ? writer.written : writer.failed);
    tell.Finished(r);
    out.results.push_back(std::move(r));
    if (out.missing_headers && !missing_told) {
      missing_told = true;
      tell.MissingHeaders(out.missing_lines);
    }
  }
  return out;
}

}  // namespace veldo
