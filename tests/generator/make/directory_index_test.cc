#include "generator/make/directory_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/dos/paths.h"
#include "support/sample_project.h"

namespace veldo {
namespace {

using DirectoryIndexTest = testing::SampleDrive;

// The index answers as the DOS layer's own lookup does: the exact spelling when it is
// there, else the first name in byte order that equals it without regard to case;
// a directory is found but is no ordinary file; and after a file is deleted and
// forgotten, the next of its spellings answers.
TEST_F(DirectoryIndexTest, AnswersAsTheDosLayerDoesAndForgetsDeletedFiles) {
  for (const char* name : {"Mixed.h", "mixed.h", "MIXED.H", "other.H"}) Put(std::string("PROJ/") + name, "x");
  Put("INC/Deep.h", "x");
  std::filesystem::create_directories(Host("PROJ/Sub"));
  DirectoryIndex index;
  auto check = [&](const std::string& path) {
    SCOPED_TRACE(path);
    std::string host;
    const DirectoryIndex::Located where = index.Locate(path, &host);
    const auto resolved = dos::ResolvePath(path);
    ASSERT_TRUE(resolved.has_value());
    EXPECT_TRUE(where.listed);
    ASSERT_EQ(where.found, resolved->exists);
    if (where.found) {
      EXPECT_EQ(host, resolved->host);
    }
    EXPECT_EQ(index.IsOrdinaryFile(path), resolved->exists && !std::filesystem::is_directory(resolved->host));
  };
  for (const char* path : {"mixed.h", "Mixed.h", "MiXeD.h", "OTHER.h", "sub", "none.h", "C:\\INC\\DEEP.H", "C:\\PROJ\\mIXED.H"})
    check(path);

  std::string first;
  const DirectoryIndex::Located before = index.Locate("MiXeD.h", &first);
  EXPECT_EQ(first, Host("PROJ/MIXED.H"));
  std::filesystem::remove(first);
  index.Forget("MiXeD.h");
  check("MiXeD.h");
  check("mixed.h");
  std::string next;
  const DirectoryIndex::Located after = index.Locate("MiXeD.h", &next);
  EXPECT_EQ(next, Host("PROJ/Mixed.h"));
  // One file, one number, whatever the spelling.
  std::string ignored;
  EXPECT_EQ(index.Locate("Mixed.h", &ignored).file_id, after.file_id);
  EXPECT_NE(before.file_id, after.file_id);
}

}  // namespace
}  // namespace veldo
