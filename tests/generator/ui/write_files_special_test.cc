// "VELDO-FORGE===>" on hostile trees: a FIFO among the headers is a file that cannot
// be opened (the scan goes on), and a make file, response file or list whose name is
// a symbolic link out of the drives is refused with the writer's own message, the
// file outside left byte for byte as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/dos/paths.h"
#include "common/window/keys.h"
#include "generator/core/start_directory.h"
#include "generator/make/lint_lists.h"
#include "generator/make/make_file_writer.h"
#include "generator/make/output_names.h"
#include "generator/make/response_files.h"
#include "generator/selection_data/selection_state.h"
#include "generator/ui/write_files.h"
#include "support/sample_project.h"
#include "tests/generator/core/core_fixture.h"

namespace veldo::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kInside = 5;  // the window's first inside row on the screen

class WriteFilesSpecialTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    if (HasFatalFailure()) return;
    alarm(20);  // a scan that waits on a FIFO fails the run instead of hanging it
    ScreenUp(SampleInstalledSetup());
    LoadDefaultTemplate(&session.template_script);
    session.template_script.include_dir = "C:\\INC";
    session.names.names = SampleNames();
    RememberStartDirectory(session.setup);

    PutSampleMacros(root_);
    Put("PROJ/MAIN.C", "#include \"Y.H\"\r\n#include \"util.h\"\r\nint main(void) { return 0; }\r\n");
    Put("PROJ/util.h", "");
    session.picked_files = SamplePicked({"C:\\PROJ\\MAIN.C"});
  }
  void TearDown() override {
    alarm(0);
    CoreTest::TearDown();
  }

  // A file outside every drive, and a link to it at `rel` in the drive.
  std::string LinkOut(const std::string& rel, const std::string& bytes) {
    const std::string target = outside_ + "/" + fs::path(rel).filename().string();
    std::ofstream(target, std::ios::binary) << bytes;
    EXPECT_EQ(symlink(target.c_str(), Host(rel).c_str()), 0);
    return target;
  }
  static std::string HostBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Names in the project directory, sorted.
  std::vector<std::string> ProjectNames() const { return drive_.Names("PROJ"); }
  std::string Inside(int row) {
    const std::string text = Row(kInside + row);
    const size_t left = text.find('\xBA'), right = text.rfind('\xBA');
    if (left == std::string::npos || right <= left) return "?";
    return dos::Trim(text.substr(left + 1, right - left - 1));
  }
  // At the next wait for a key: the window's result rows and the help bar.
  void SnapshotThenKey(std::vector<std::string>* rows, std::string* bar) {
    screen_->QueueCall([this, rows, bar] {
      rows->clear();
      for (int r = 0; r < 15; ++r) rows->push_back(Inside(r));
      *bar = Row(24);
    });
    screen_->QueueKey(win::kEnter);
  }

  TempTree outside_tree_;  // on no drive
  const std::string& outside_ = outside_tree_.root();
};

// Of the scan's notices the help bar is left with the last when the make file is done.
TEST_F(WriteFilesSpecialTest, TheLastNoticeOfTheScanStaysOnTheBar) {
  std::strcpy(session.setup.record.build_lint, "N");
  std::strcpy(session.setup.record.build_clear, "N");
  ASSERT_EQ(mkfifo(Host("PROJ/Y.H").c_str(), 0644), 0);  // MAIN.C's: "Can't open file: "
  std::string includes;
  for (int h = 0; h < 40; ++h) {
    const std::string name = "HEADER_NUMBER_" + std::to_string(100 + h) + ".H";
    Put("PROJ/" + name, "");
    includes += "#include \"" + name + "\"\r\n";
  }
  Put("PROJ/BIG.C", includes);
  session.picked_files = SamplePicked({"C:\\PROJ\\MAIN.C", "C:\\PROJ\\BIG.C"});
  std::vector<std::string> rows;
  std::string bar;
  SnapshotThenKey(&rows, &bar);
  WriteAllFiles(session);
  EXPECT_NE(bar.find("Too many headers to fit on a line."), std::string::npos) << bar;
  EXPECT_EQ(bar.find("Can't open file: "), std::string::npos) << bar;
}

TEST_F(WriteFilesSpecialTest, AFifoAmongTheHeadersCannotBeOpenedAndTheScanGoesOn) {
  std::strcpy(session.setup.record.build_lint, "N");
  std::strcpy(session.setup.record.build_clear, "N");
  ASSERT_EQ(mkfifo(Host("PROJ/Y.H").c_str(), 0644), 0);
  std::vector<std::string> rows;
  std::string bar;
  SnapshotThenKey(&rows, &bar);
  WriteAllFiles(session);
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[7], "VELDO-FORGE Make File Written!");
  EXPECT_NE(bar.find("Can't open file: "), std::string::npos) << bar;
  EXPECT_NE(bar.find("Y.H"), std::string::npos) << bar;
  // The make file names both headers; the FIFO is still a FIFO and nothing is left over.
  const std::string made = Get("PROJ/MAIN.VFF");
  EXPECT_NE(made.find("Y.H"), std::string::npos) << made;
  EXPECT_NE(made.find("util.h"), std::string::npos) << made;
  struct stat st;
  ASSERT_EQ(lstat(Host("PROJ/Y.H").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  for (const std::string& name : ProjectNames()) EXPECT_FALSE(name.ends_with(".tmp")) << name;
}

TEST_F(WriteFilesSpecialTest, OutputsLinkedOutOfTheDrivesAreRefusedAndLeftAlone) {
  struct Case {
    const char* what;
    std::string rel;       // the output's name in the drive
    const char* message;   // what its writer says
    int result_row;        // the window row with that writer's result
    const char* refused;   // the row's text then
  };
  const std::vector<Case> cases = {
      {"make file", "PROJ/MAIN.VFF", kMakeOpenMessage, 7, ">>File names chosen?<<"},
      {"response file", "PROJ/MAIN.LR1", kResponseOpenMessage, 8, "MAKE Linker \"res\" Files MANUALLY!"},
      {"lint list", "PROJ/MAIN.lnt", kLintMessages.cannot_open, 7, ">>File names chosen?<<"},
  };
  const std::string outside_bytes(1500, 'o');
  std::vector<std::string> targets;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetupRecord& setup = session.setup.record;
    const bool response = c.rel.ends_with(".LR1");
    const bool lint = c.rel.ends_with(".lnt");
    setup.write_res_files = response ? 1 : 0;
    setup.target_kind = response ? 1 : 0;
    std::strcpy(setup.build_make, lint ? "N" : "Y");
    std::strcpy(setup.build_lint, lint ? "Y" : "N");
    std::strcpy(setup.build_clear, "N");
    std::error_code ec;
    fs::remove(Host("PROJ/MAIN.VFF"), ec);
    Put("PROJ/Y.H", "");
    targets.push_back(LinkOut(c.rel, outside_bytes));
    std::vector<std::string> before = ProjectNames();

    std::string failure_bar, bar;
    std::vector<std::string> rows;
    screen_->QueueCall([&] { failure_bar = Row(24); });
    screen_->QueueKey(win::kEnter);
    SnapshotThenKey(&rows, &bar);
    WriteAllFiles(session);
    EXPECT_NE(failure_bar.find(c.message), std::string::npos) << failure_bar;
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[c.result_row], c.refused);
    // Only the make file before a refused response file is written.
    EXPECT_EQ(rows[7] == "VELDO-FORGE Make File Written!", response);
    EXPECT_TRUE(fs::is_symlink(Host(c.rel)));
    if (response) before.push_back("MAIN.VFF");
    std::sort(before.begin(), before.end());
    EXPECT_EQ(ProjectNames(), before);  // no temporary file, no backup
    // Outside, each file is byte for byte as it was, and nothing was added.
    for (const std::string& t : targets) EXPECT_EQ(HostBytes(t), outside_bytes) << t;
    EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(outside_), fs::directory_iterator())),
              targets.size());
  }
}

}  // namespace
}  // namespace veldo::testing
