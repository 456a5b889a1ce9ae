// Every build file of the project in one run, from the current directory: the old
// MISSING.VF deleted, then as the setup asks the make file (and with it the linker
// response files), the lint list and the documentation list. A plain function: what a
// screen shows of the run it is told through an observer, and it returns each
// writer's result as a value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/dos/outcome.h"
#include "common/setup_record.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/make_file_writer.h"
#include "generator/make/lint_lists.h"
#include "generator/make/output_names.h"
#include "generator/make/project_inputs.h"
#include "generator/make/response_files.h"
#include "generator/make/template_script.h"

namespace veldo {

// The status-line message after a make file that recorded missing headers.
inline constexpr std::string_view kMissingHeadersMessage =
    "Can't find some headers.  Check MISSING.VF for list.";

enum class ProjectFile { kMakeFile, kLinkResponseFiles, kLintList, kClearList };

struct ProjectFileResult {
  ProjectFile file = ProjectFile::kMakeFile;
  Outcome outcome;   // written, or the writer's message
  std::string line;  // the result line: "... Written!" or the failure line
};

// What the run tells as it goes, in this order: Begin once the old MISSING.VF is gone;
// the make file's progress (MakeFileProgress); for each writer, Finished after it
// returned; MissingHeaders after the make file when it recorded a missing header (and
// MISSING.VF took it).
class ProjectFilesObserver : public MakeFileProgress {
 public:
  virtual void Begin() {}
  virtual void Finished(const ProjectFileResult& result) { (void)result; }
  virtual void MissingHeaders(size_t lines) { (void)lines; }
};

struct ProjectFilesResult {
  std::vector<ProjectFileResult> results;  // in the order written
  bool missing_headers = false;            // MISSING.VF holds the headers not found
  size_t missing_lines = 0;                // its lines, when missing_headers
  std::vector<std::string> notices;        // the scan's notices, in order

  // Every writer the setup asks for wrote its files.
  bool AllWritten() const;
};

// One writer of the run: the files it writes, whether the setup asks for them, the
// writer, and the result line for a success and for a failure. The writer fills what
// it found beyond its outcome into the run's result (the make file: the scan's notices
// and MISSING.VF).
struct ProjectWriter {
  ProjectFile file;
  bool (*asked)(const SetupRecord& setup);
  Outcome (*write)(const ProjectInputs& in, ProjectFilesObserver& tell, ProjectFilesResult& out);
  std::string_view written;
  std::string_view failed;
};

// A writer that needs nothing but the inputs, as the run calls it.
template <Outcome (*Write)(const ProjectInputs&)>
Outcome FromInputs(const ProjectInputs& in, ProjectFilesObserver&, ProjectFilesResult&) {
  return Write(in);
}

// The make file with its progress and its scan's findings.
Outcome WriteMakeFileOfRun(const ProjectInputs& in, ProjectFilesObserver& tell, ProjectFilesResult& out);

inline constexpr std::string_view kNamesChosen = ">>File names chosen?<<";

// The writers in the order they run; a new kind of file is one row here.
inline constexpr ProjectWriter kProjectWriters[] = {
    {ProjectFile::kMakeFile, [](const SetupRecord& s) { return IsYes(s.build_make); }, WriteMakeFileOfRun,
     "VELDO-FORGE Make File Written!", kNamesChosen},
    // The response files go with the make file of an executable, when the setup says so.
    {ProjectFile::kLinkResponseFiles,
     [](const SetupRecord& s) { return IsYes(s.build_make) && s.write_res_files == 1 && s.target_kind != 2; },
     FromInputs<WriteLinkResponseFiles>, "Linker \"res\" Files Written!", "MAKE Linker \"res\" Files MANUALLY!"},
    {ProjectFile::kLintList, [](const SetupRecord& s) { return IsYes(s.build_lint); }, FromInputs<WriteLintList>,
     "PC-Lint \".lnt\" File Written!", kNamesChosen},
    {ProjectFile::kClearList, [](const SetupRecord& s) { return IsYes(s.build_clear); }, FromInputs<WriteClearList>,
     "Clear+ List File Written!", kNamesChosen},
};

// Runs each writer the setup asks for. The run lists each directory once for all of
// them: in the inputs' listings when given (made earlier in the same run, with the
// current directory as it is now), else in listings of its own.
ProjectFilesResult WriteProjectFiles(const ProjectInputs& in, ProjectFilesObserver* observer);

}  // namespace veldo
