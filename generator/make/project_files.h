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
#include "generator/make/output_names.h"
#include "generator/make/template_script.h"

namespace veldo {

// The result lines, one per writer run.
inline constexpr std::string_view kMakeFileWritten = "VELDO-FORGE Make File Written!";
inline constexpr std::string_view kResponseFilesWritten = "Linker \"res\" Files Written!";
inline constexpr std::string_view kResponseFilesNotWritten = "MAKE Linker \"res\" Files MANUALLY!";
inline constexpr std::string_view kLintListWritten = "PC-Lint \".lnt\" File Written!";
inline constexpr std::string_view kClearListWritten = "Clear+ List File Written!";
inline constexpr std::string_view kNamesChosen = ">>File names chosen?<<";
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

struct ProjectFilesInputs {
  SetupRecord* setup = nullptr;  // the response-file writer stores the trimmed obj_dir back
  bool local_setup_active = false;
  std::string veldo_dir;
  const PickedFileList* picked = nullptr;
  const TemplateState* template_state = nullptr;
  const OutputNames* names = nullptr;
  bool omit_opath = false;
  bool omit_epath = false;
  ScanMethod scan_method = ScanMethod::Memoised;
};

struct ProjectFilesResult {
  std::vector<ProjectFileResult> results;  // in the order written
  bool missing_headers = false;            // MISSING.VF holds the headers not found
  size_t missing_lines = 0;                // its lines, when missing_headers
  std::vector<std::string> notices;        // the scan's notices, in order

  // Every writer the setup asks for wrote its files.
  bool AllWritten() const;
};

ProjectFilesResult WriteProjectFiles(const ProjectFilesInputs& in, ProjectFilesObserver* observer);

}  // namespace veldo
