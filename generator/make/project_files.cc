#include "generator/make/project_files.h"

#include "common/dos/file.h"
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

ProjectFilesResult WriteProjectFiles(const ProjectFilesInputs& in, ProjectFilesObserver* observer) {
  Silent silent;
  ProjectFilesObserver& tell = observer ? *observer : silent;
  ProjectFilesResult out;
  // One listing of each directory serves the whole run: the deletion of the old
  // MISSING.VF and every lookup of the header scan.
  DirectoryIndex listings;
  DeleteMissingList(&listings);
  tell.Begin();

  SetupRecord& setup = *in.setup;
  const PickedFileList& picked = *in.picked;
  const OutputNames& names = *in.names;
  auto finished = [&](ProjectFile file, Outcome outcome, std::string_view written, std::string_view failed) {
    ProjectFileResult r;
    r.file = file;
    r.line = std::string(outcome ? written : failed);
    r.outcome = std::move(outcome);
    tell.Finished(r);
    out.results.push_back(std::move(r));
  };

  if (IsYes(setup.build_make)) {
    MakeFileInputs make;
    make.setup = &setup;
    make.local_setup_active = in.local_setup_active;
    make.veldo_dir = in.veldo_dir;
    make.picked = &picked;
    make.template_state = in.template_state;
    make.names = &names;
    make.omit_opath = in.omit_opath;
    make.omit_epath = in.omit_epath;
    make.scan_method = in.scan_method;
    make.listings = &listings;
    MakeFileResult made = WriteMakeFile(make, &tell);
    out.notices = std::move(made.notices);
    finished(ProjectFile::kMakeFile, std::move(made.outcome), kMakeFileWritten, kNamesChosen);
    // Pointing at a list that could not be written would mislead: the scan's notice
    // that MISSING.VF cannot be opened stands instead.
    if (made.missing_headers && !made.missing_list_failed) {
      out.missing_headers = true;
      out.missing_lines = MissingListLines();
      tell.MissingHeaders(out.missing_lines);
    }
    if (setup.write_res_files == 1 && setup.target_kind != 2) {
      finished(ProjectFile::kLinkResponseFiles,
               WriteLinkResponseFiles(in.template_state->list, picked, names, &setup),
               kResponseFilesWritten, kResponseFilesNotWritten);
    }
  }
  if (IsYes(setup.build_lint)) {
    finished(ProjectFile::kLintList, WriteLintList(picked, names, setup), kLintListWritten, kNamesChosen);
  }
  if (IsYes(setup.build_clear)) {
    finished(ProjectFile::kClearList, WriteClearList(picked, names, setup), kClearListWritten, kNamesChosen);
  }
  return out;
}

}  // namespace veldo
