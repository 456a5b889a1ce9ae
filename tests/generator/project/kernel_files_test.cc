// Every reader of the project's files on a file of the kernel's (a process's page map,
// whose reads never end and whose size is huge; a status file of no size with data
// behind it; a link in the project to one): each gives the answer it gives for a file
// it cannot read, at once, and writes nothing. And a file larger than its format can
// hold is taken in only as far as the format reaches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "common/definition_file.h"
#include "common/dos/read_caps.h"
#include "common/lastmacs_file.h"
#include "common/setup_file_io.h"
#include "common/setup_record.h"
#include "generator/make/template_script.h"
#include "generator/selection_data/directory_list.h"
#include "generator/selection_data/drive_cache.h"
#include "generator/selection_data/make_file_names.h"
#include "support/test_drive.h"

namespace veldo {
namespace {

class KernelFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    alarm(20);  // a read that never ends fails the run instead of hanging it
    ASSERT_EQ(symlink("/proc/self/pagemap", drive_.Host("PAGEMAP.VF").c_str()), 0);
  }
  void TearDown() override { alarm(0); }

  // C: the project; E: the kernel's process files.
  testing::TestDrive drive_{{.drives = "C:=;E:=/proc", .cwd = ""}};
};

TEST_F(KernelFiles, EveryReaderRefusesThemAsUnreadable) {
  struct Reader {
    const char* what;
    std::function<bool(const std::string& path)> refuses;  // gave its unreadable answer
  };
  const std::vector<Reader> readers = {
      {"definition file", [](const std::string& p) { return !ReadDefinitionFile(p); }},
      {"definition reset", [](const std::string& p) { return !ReadDefinitionLinesForReset(p); }},
      {"definition help", [](const std::string& p) { return !ReadDefinitionHelpText(p); }},
      {"LASTMACS", [](const std::string& p) { return !ReadLastmacsFile(p); }},
      {"setup",
       [](const std::string& p) {
         SetupRecord r = EmptySetupRecord();
         return !ReadSetupFile(p, &r);
       }},
      {"setup scope word", [](const std::string& p) { return WriteScopeWord(p, 1) == ScopeWordResult::kCannotRead; }},
      {"template",
       [](const std::string& p) {
         TemplateState state;
         SetupRecord setup = EmptySetupRecord();
         return ReadTemplate(p, &state, &setup).outcome.message() == kTemplateMissingMessage;
       }},
      {"make file to reopen", [](const std::string& p) { return ReadMakeFileNames(p).result == ReopenResult::kCannotOpen; }},
      {"drive cache", [](const std::string& p) { return !ReadDriveCache(p); }},
      {"directory cache", [](const std::string& p) { return !ReadDirectoryCache(p); }},
  };
  for (const char* path : {"E:\\self\\pagemap", "E:\\SELF\\STATUS", "C:\\PAGEMAP.VF"}) {
    for (const Reader& r : readers) EXPECT_TRUE(r.refuses(path)) << r.what << " " << path;
  }
  EXPECT_EQ(drive_.Names(), std::vector<std::string>{"PAGEMAP.VF"});  // nothing written
}

TEST_F(KernelFiles, AFileBeyondItsFormatIsTakenInOnlyAsFarAsTheFormatReaches) {
  // A make file longer than its cap holds: what lies past the cap is not read.
  std::string make_file = "A.OBJ: A.C\r\n";
  while (make_file.size() <= dos::read_cap::kMakeFile) make_file += "FLAGS = -O -W\r\n";
  make_file += "LAST.OBJ: LAST.C\r\n";
  drive_.Put("BIG.VFF", make_file);
  const MakeFileNames names = ReadMakeFileNames("C:\\BIG.VFF");
  EXPECT_EQ(names.result, ReopenResult::kDone);
  EXPECT_EQ(names.names, std::vector<std::string>{"A.C"});

  // A setup file rewritten whole is refused rather than cut, and left as it was.
  const std::string setup(dos::read_cap::kSetupFile + 1, '\x01');
  drive_.Put("VELDO.INI", setup);
  EXPECT_EQ(WriteScopeWord("C:\\VELDO.INI", 1), ScopeWordResult::kCannotRead);
  EXPECT_EQ(drive_.Get("VELDO.INI"), setup);
}

}  // namespace
}  // namespace veldo
