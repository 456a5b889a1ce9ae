/*
 * Runs WriteAllFiles on a sample project in a test drive and checks the progress window, the
 * status line and the files left behind. The call waits for a key after a writer's failure and
 * once more at the end, so a test queues one look and one key per expected wait, in that order,
 * before calling it. The looks copy the screen while the window is open, since it is closed on
 * return. Result lines start at inside row 7 below the dependency check, or at row 3 when that
 * check is off.
 */
#include "generator/ui/write_files.h"

#include <string>
#include <vector>

#include "common/dos/file.h"
#include "common/dos/paths.h"
#include "common/window/keys.h"
#include "common/window/window.h"
#include "generator/core/start_directory.h"
#include "generator/make/make_file_writer.h"
#include "generator/make/output_names.h"
#include "generator/selection_data/selection_state.h"
#include "support/sample_project.h"
#include "tests/generator/core/core_fixture.h"
#include "tests/generator/make/make_file_writer_traced_example.h"

namespace veldo::testing {
namespace {

// The window spans screen rows 4 to 20; its inside row r is screen row 5 + r.
constexpr int kInside = 5;

class WriteFilesTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // A fatal assertion in the base SetUp leaves just that function, so without this test the
    // set-up would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    ScreenUp(SampleInstalledSetup());
    LoadDefaultTemplate(&session.template_script);
    session.template_script.include_dir = "C:\\INC";
    RememberStartDirectory(session.setup);

    PutSampleSources(root_);
    PutSampleMacros(root_);
    // Sources are picked here but output names are not; a test that expects files to be written
    // calls ChooseNames first.
    session.picked_files = SamplePicked();
  }
  void TearDown() override {
    // The failure switch does not belong to the fixture object, so it is cleared here to keep it
    // from reaching the next test.
    dos::testing::ClearWriteFailure();
    CoreTest::TearDown();
  }
  void ChooseNames() { session.names.names = SampleNames(); }
  // The window's inside row between its borders, trimmed.
  std::string Inside(int row) {
    const std::string text = Row(kInside + row);
    // 0xBA is the double vertical line of the frame. A row without two of them gives "?", which
    // keeps a missing window apart from an empty inside row, which gives "".
    const size_t left = text.find('\xBA'), right = text.rfind('\xBA');
    if (left == std::string::npos || right <= left) return "?";
    return dos::Trim(text.substr(left + 1, right - left - 1));
  }
  // Queues a look at the screen and then a key.
  void SnapshotThenKey(std::vector<std::string>* rows, std::string* bar = nullptr) {
    // Runs later, inside WriteAllFiles, so the caller's rows and bar must still exist then. Either
    // pointer may be null.
    screen_->QueueCall([this, rows, bar] {
      if (rows) {
        rows->clear();
        for (int r = 0; r < 15; ++r) rows->push_back(Inside(r));
      }
      if (bar) *bar = Row(24);
    });
    screen_->QueueKey(win::kEnter);
  }
};

TEST_F(WriteFilesTest, TracedExampleShowsProgressAndResults) {
  ChooseNames();
  // A list left from an earlier run; it must be gone afterwards, as this run misses no header.
  Put("PROJ/MISSING.VF", "old\r\n");
  std::vector<std::string> rows;
  std::string title, bottom;
  screen_->QueueCall([&] {
    title = Row(4);
    bottom = Row(20);
  });
  SnapshotThenKey(&rows);
  WriteAllFiles(session);

  EXPECT_NE(title.find("[ VELDO-FORGE===> Writing Files ]"), std::string::npos) << title;
  EXPECT_NE(bottom.find("[ =====Press Any Key===== ]"), std::string::npos) << bottom;
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[2], "Checking Dependencies:");
  // The last source compiled, the last header looked up; the source is not named a
  // second time as the file scanned.
  EXPECT_EQ(rows[3], "C:\\PROJ\\FAST.ASM");
  EXPECT_EQ(rows[4], "");
  EXPECT_EQ(rows[5], "util.h");
  EXPECT_EQ(rows[7], "VELDO-FORGE Make File Written!");
  EXPECT_EQ(rows[8], "PC-Lint \".lnt\" File Written!");
  EXPECT_EQ(rows[9], "Clear+ List File Written!");
  EXPECT_EQ(win::WindowCount(kit), 0);

  std::string expected;
  for (const std::string& line : veldo::test::kTracedLines) expected += line + "\r\n";
  EXPECT_EQ(Get("PROJ/MAIN.VFF"), expected);
  // FAST.ASM is among the sources compiled, yet both lists name the C sources alone.
  EXPECT_EQ(Get("PROJ/MAIN.lnt"), "MAIN.C\r\nUTIL.C\r\n");
  EXPECT_EQ(Get("PROJ/MAIN.l"), "MAIN.C\r\nUTIL.C\r\n");
  EXPECT_FALSE(Has("PROJ/MISSING.VF"));
}

TEST_F(WriteFilesTest, WithoutNamesEachWriterSaysSoAndWaits) {
  session.setup.record.multi_deps = 0;
  Put("PROJ/MISSING.VF", "old\r\n");
  std::string make_bar, lint_bar, clear_bar;
  std::vector<std::string> rows;
  // Three failing writers and the closing prompt make four waits, so four keys are needed.
  SnapshotThenKey(nullptr, &make_bar);
  SnapshotThenKey(nullptr, &lint_bar);
  SnapshotThenKey(nullptr, &clear_bar);
  SnapshotThenKey(&rows);
  WriteAllFiles(session);

  EXPECT_NE(make_bar.find("Can't Make Executable File Name."), std::string::npos) << make_bar;
  EXPECT_NE(lint_bar.find("Can't Make PC-Lint File Name."), std::string::npos) << lint_bar;
  EXPECT_NE(clear_bar.find("Can't Make Clear+ File Name."), std::string::npos) << clear_bar;
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[2], "");  // no dependency check
  for (int r = 3; r <= 5; ++r) EXPECT_EQ(rows[r], ">>File names chosen?<<") << r;
  EXPECT_EQ(screen_->pending(), 0u);
  EXPECT_FALSE(Has("PROJ/MISSING.VF"));
  EXPECT_FALSE(Has("PROJ/.VFF"));
}

TEST_F(WriteFilesTest, FailedWriteKeepsTheOldFileAndMissingHeadersAreTold) {
  ChooseNames();
  std::strcpy(session.setup.record.build_lint, "N");
  std::strcpy(session.setup.record.build_clear, "N");
  Put("PROJ/UTIL.C", "#include <absent.h>\r\n");
  Put("PROJ/MAIN.VFF", "OLD\r\n");
  std::string bar;
  std::vector<std::string> rows;
  SnapshotThenKey(nullptr, &bar);
  SnapshotThenKey(&rows);
  // Set once the old make file is in place and cleared before the second run, so the failure hits
  // the first run's output.
  dos::testing::FailWritesAfter(0);
  WriteAllFiles(session);
  dos::testing::ClearWriteFailure();
  EXPECT_NE(bar.find("Can't Write Make File."), std::string::npos) << bar;
  EXPECT_EQ(rows[7], ">>File names chosen?<<");
  EXPECT_EQ(Get("PROJ/MAIN.VFF"), "OLD\r\n");

  // Written this time; the missing header is listed and said on the status line.
  SnapshotThenKey(&rows, &bar);
  WriteAllFiles(session);
  EXPECT_EQ(rows[7], "VELDO-FORGE Make File Written!");
  EXPECT_NE(bar.find("Can't find some headers.  Check MISSING.VF for list."), std::string::npos) << bar;
  // The header named in angle brackets is reported under the template's include directory, in
  // upper case: absent.h becomes C:\INC\ABSENT.H.
  EXPECT_EQ(Get("PROJ/MISSING.VF"), "C:\\INC\\ABSENT.H is missing from C:\\PROJ\\UTIL.C\r\n");
  EXPECT_EQ(Get("PROJ/MAIN.b-s"), "OLD\r\n");  // backups are on in the installed setup

  // A list that cannot be written is said so, not pointed at.
  std::filesystem::remove(Host("PROJ/MISSING.VF"));
  // A directory of that name cannot be opened as a file. The list from the previous run has to be
  // removed first, or the directory could not be created.
  std::filesystem::create_directories(Host("PROJ/MISSING.VF"));
  SnapshotThenKey(&rows, &bar);
  WriteAllFiles(session);
  EXPECT_EQ(rows[7], "VELDO-FORGE Make File Written!");
  EXPECT_NE(bar.find("Can't open file: MISSING.VF"), std::string::npos) << bar;
  EXPECT_EQ(bar.find("Check MISSING.VF"), std::string::npos) << bar;
}

}  // namespace
}  // namespace veldo::testing
