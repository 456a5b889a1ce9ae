// A project whose files have lower-case host names, written, taken up again with
// "Edit Old File" and written again: the lint and documentation lists are made both
// times, although the reopened names carry the language's own extension spelling.
#include <cstring>
#include <string>
#include <vector>

#include "common/dos/paths.h"
#include "common/window/keys.h"
#include "generator/core/start_directory.h"
#include "generator/make/lint_lists.h"
#include "generator/make/output_names.h"
#include "generator/selection/reopen_make_file.h"
#include "generator/selection_data/project_names.h"
#include "generator/ui/write_files.h"
#include "support/sample_project.h"
#include "tests/generator/core/core_fixture.h"

namespace veldo::testing {
namespace {

class LowerCaseProjectTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    if (HasFatalFailure()) return;
    SetupRecord r = SampleInstalledSetup();
    r.sound = 0;
    ScreenUp(r);
    LoadDefaultTemplate(&session.template_script);
    RememberStartDirectory(session.setup);
    // Lang 1 compiles "c", Lang 2 "asm": the make file names the sources so.
    PutSampleMacros(root_);
    Put("PROJ/main.c", "#include \"util.h\"\r\nint main(void) { return 0; }\r\n");
    Put("PROJ/util.h", "");
    Put("PROJ/start.asm", "");
    Put("PROJ/BLOCKIO.C", "");
  }

  // Runs the write-files driver and returns its result rows (the window's inside rows
  // 7 to 9: make file, lint list, documentation list).
  std::vector<std::string> WriteAll() {
    std::vector<std::string> rows;
    screen_->QueueCall([this, &rows] {
      for (int r = 12; r <= 14; ++r) {
        const std::string text = Row(r);
        const size_t left = text.find('\xBA'), right = text.rfind('\xBA');
        rows.push_back(left < right ? dos::Trim(text.substr(left + 1, right - left - 1)) : "?");
      }
    });
    screen_->QueueKey(win::kEnter);
    WriteAllFiles(session);
    return rows;
  }
};

TEST_F(LowerCaseProjectTest, BothListsAreWrittenAndAgainAfterEditOldFile) {
  for (const char* path : {"C:\\PROJ\\main.c", "C:\\PROJ\\util.h", "C:\\PROJ\\start.asm", "C:\\PROJ\\BLOCKIO.C"})
    session.picked_files.Append({path, PickedFileName(path)});
  ChooseMakeFileNameFrom(session.names, "C:\\PROJ\\main.c", session.setup.record);
  const std::vector<std::string> first = WriteAll();
  EXPECT_EQ(first, (std::vector<std::string>{"VELDO-FORGE Make File Written!", "PC-Lint \".lnt\" File Written!",
                                             "Clear+ List File Written!"}));
  EXPECT_EQ(Get("PROJ/main.lnt"), "main.c\r\nutil.h\r\nBLOCKIO.C\r\n");
  EXPECT_EQ(Get("PROJ/main.l"), "main.c\r\nutil.h\r\nBLOCKIO.C\r\n");
  const std::string make_file = Get("PROJ/main.VFF");
  EXPECT_NE(make_file.find("BLOCKIO.obj: C:\\PROJ\\BLOCKIO.c\r\n"), std::string::npos) << make_file;

  // A later run: the project is taken up again from its make file. Its action blocks
  // (Lang 1's, then Lang 2's) give back the compiled sources only, each with the
  // extension as its language spells it (BLOCKIO.c).
  ResetProject(session);
  std::filesystem::remove(Host("PROJ/main.lnt"));
  std::filesystem::remove(Host("PROJ/main.l"));
  screen_->QueueKey(win::kCtrlY);
  screen_->QueueText("main");
  screen_->QueueKeys({win::kEnter, win::kEsc});
  ReopenMakeFile(session);
  std::string paths;
  for (const PickedFile& f : session.picked_files) paths += f.path + ";";
  EXPECT_EQ(paths, "C:\\PROJ\\main.c;C:\\PROJ\\BLOCKIO.c;C:\\PROJ\\start.asm;");
  ChooseMakeFileNameFrom(session.names, "C:\\PROJ\\main.c", session.setup.record);
  const std::vector<std::string> again = WriteAll();
  EXPECT_EQ(again, first);
  EXPECT_EQ(Get("PROJ/main.lnt"), "main.c\r\nBLOCKIO.c\r\n");
  EXPECT_EQ(Get("PROJ/main.l"), "main.c\r\nBLOCKIO.c\r\n");
}

}  // namespace
}  // namespace veldo::testing
