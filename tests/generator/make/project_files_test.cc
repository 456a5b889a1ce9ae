/*
 * Runs WriteProjectFiles on a sample project and checks which writers run, in what order, and what
 * an observer is told. The fixture switches on the make, lint and clear files, and each test then
 * changes the setup or the names before calling Run. Results come back in a list and, when an
 * observer is passed, also as events.
 */
#include "generator/make/project_files.h"

#include <filesystem>
#include <string>
#include <vector>

#include "support/sample_project.h"

namespace veldo::testing {
namespace {

using F = ProjectFile;

// What a screen is told, in order (the scan's progress left out).
class Told : public ProjectFilesObserver {
 public:
  void Begin() override { events.push_back("begin"); }
  void Finished(const ProjectFileResult& r) override { events.push_back(r.line); }
  void MissingHeaders(size_t lines) override { events.push_back("missing " + std::to_string(lines)); }
  bool WantsEveryReport() const override { return false; }
  std::vector<std::string> events;
};

class ProjectFilesTest : public SampleDrive {
 protected:
  // This override replaces the base SetUp, so the base has to be called by hand, before the
  // project files are put on its drive.
  void SetUp() override {
    SampleDrive::SetUp();
    PutSampleProject();
    SetSlot(setup_.build_make, "Y");
    SetSlot(setup_.build_lint, "Y");
    SetSlot(setup_.build_clear, "Y");
    LoadDefaultTemplate(&tmpl_);
    tmpl_.include_dir = "C:\\INC";
  }
  // The inputs refer back to setup_, so a run can change it: the trimmed object directory is
  // stored there.
  ProjectFilesResult Run(Told* told = nullptr) {
    return WriteProjectFiles(ProjectInputsOf(setup_, false, "", picked_, tmpl_, names_), told);
  }

  SetupRecord setup_ = SampleWriterSetup();
  TemplateState tmpl_;
  PickedFileList picked_ = SamplePicked();
  OutputNames names_ = SampleNames();
};

TEST_F(ProjectFilesTest, EveryWriterInOrderWithTheMissingHeadersAfterTheMakeFile) {
  setup_.write_res_files = 1;
  SetSlot(setup_.obj_dir, "  C:\\OBJ ");
  // MAIN.c includes this header and the template looks for it in C:\INC, so removing it gives
  // exactly one missing line.
  std::filesystem::remove(Host("INC/STDIO.H"));
  Told told;
  const ProjectFilesResult r = Run(&told);
  EXPECT_TRUE(r.AllWritten());
  EXPECT_EQ(told.events, (std::vector<std::string>{"begin", "VELDO-FORGE Make File Written!", "missing 1",
                                                   "Linker \"res\" Files Written!", "PC-Lint \".lnt\" File Written!",
                                                   "Clear+ List File Written!"}));
  EXPECT_TRUE(r.missing_headers);
  EXPECT_EQ(r.missing_lines, 1u);
  // The response files keep the trimmed object directory in the setup.
  EXPECT_STREQ(setup_.obj_dir, "C:\\OBJ");
  for (const char* file : {"PROJ/MAIN.VFF", "PROJ/MAIN.LR1", "PROJ/MAIN.LR3", "PROJ/MAIN.lnt", "PROJ/MAIN.l"})
    EXPECT_TRUE(HostExists(file)) << file;
}

// Which writers run: as the setup asks, the response files only with the make file of
// an executable.
TEST_F(ProjectFilesTest, TheSetupChoosesTheWriters) {
  struct Case {
    const char* make;
    const char* lint;
    const char* clear;
    uint16_t res_files;
    uint16_t target_kind;
    std::vector<F> files;
  };
  // The third and fourth rows ask for response files and get none: one has target kind 2, the
  // other has no make file. The last row leaves the result list empty.
  const Case cases[] = {
      {"Y", "Y", "Y", 0, 1, {F::kMakeFile, F::kLintList, F::kClearList}},
      {"Y", "N", "N", 1, 1, {F::kMakeFile, F::kLinkResponseFiles}},
      {"Y", "N", "Y", 1, 2, {F::kMakeFile, F::kClearList}},
      {"N", "Y", "N", 1, 1, {F::kLintList}},
      {"N", "N", "N", 1, 1, {}},
  };
  // The setup is shared by the cases, so each one sets all five fields and nothing carries over
  // from the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.make) + c.lint + c.clear + " res " + std::to_string(c.res_files) + " kind " +
                 std::to_string(c.target_kind));
    SetSlot(setup_.build_make, c.make);
    SetSlot(setup_.build_lint, c.lint);
    SetSlot(setup_.build_clear, c.clear);
    setup_.write_res_files = c.res_files;
    setup_.target_kind = c.target_kind;
    std::vector<F> ran;
    // The loop binds to a data member of the returned temporary, which keeps the whole result
    // alive until the loop ends.
    for (const ProjectFileResult& r : Run().results) ran.push_back(r.file);
    EXPECT_EQ(ran, c.files);
  }
}

// A writer that fails gives its failure line and its message; the others still run.
TEST_F(ProjectFilesTest, AFailedWriterSaysSoAndTheRunGoesOn) {
  // Only the lint writer uses this name here, so the make file before it and the clear list after
  // it still succeed.
  names_.lint_name.clear();
  const ProjectFilesResult r = Run();
  EXPECT_FALSE(r.AllWritten());
  // Stops the test before the indexing below could run past the end of the list.
  ASSERT_EQ(r.results.size(), 3u);
  EXPECT_EQ(r.results[1].line, ">>File names chosen?<<");
  EXPECT_EQ(r.results[1].outcome.message(), kLintMessages.no_name);
  EXPECT_EQ(r.results[2].line, "Clear+ List File Written!");
}

}  // namespace
}  // namespace veldo::testing
