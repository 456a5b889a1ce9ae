// A make file written by the project's own writer reads back to the files it builds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/dos/paths.h"
#include "generator/make/make_file_writer.h"
#include "generator/make/template_script.h"
#include "generator/selection_data/make_file_names.h"
#include "support/sample_project.h"
#include "support/test_drive.h"

namespace veldo {
namespace {

using testing::TestDrive;

struct Case {
  const char* what;
  int target_kind;
  bool comments;
  const char* obj_dir;
  const char* exe_dir;
};

// Runs the writer and the reader against each other, so a change to the format on one side alone
// shows up here. A fresh TestDrive for each case keeps a make file of one case from being read in
// the next.
TEST(MakeFileRoundTrip, WrittenMakeFileReadsBackToThePickedSources) {
  for (Case c : {Case{"executable", 1, false, "", ""}, Case{"with comments and paths", 1, true, "C:\\OBJ", "C:\\BIN"},
                 Case{"library into a directory", 2, true, "", "C:\\LIB"}}) {
    SCOPED_TRACE(c.what);
    TestDrive drives;
    drives.MakeDir("PROJ");
    testing::PutSampleMacros(drives.root(), "PROJ");
    drives.Put("PROJ/MAIN.C", "#include <stdio.h>\r\n#include \"defs.h\"\r\n");
    drives.Put("PROJ/defs.h", "int x;\r\n");
    drives.Put("PROJ/SUB/UTIL.C", "int u;\r\n");
    drives.Put("PROJ/FAST.ASM", "; nothing\r\n");
    drives.Put("PROJ/VIEW.CPP", "int v;\r\n");
    // FAST.ASM is picked by its bare name, so the project directory must be current before the
    // make file is written.
    ASSERT_TRUE(dos::ChangeDirectory("C:\\PROJ"));

    SetupRecord setup = testing::SampleWriterSetup();
    setup.target_kind = static_cast<uint16_t>(c.target_kind);
    setup.makefile_comments = c.comments;
    setup.asm_semicolon = 1;
    setup.lib_deps_obj = c.target_kind == 2 ? 0 : 1;
    SetSlot(setup.obj_dir, c.obj_dir);
    SetSlot(setup.exe_dir, c.exe_dir);
    TemplateState tmpl;
    LoadDefaultTemplate(&tmpl);
    PickedFileList picked;
    // Picked with the C sources first, then assembler, then C++, which is the order the make file
    // builds them in. The comparison by index below relies on this; picking VIEW.CPP first would
    // make it fail.
    for (const char* p : {"C:\\PROJ\\MAIN.C", "C:\\PROJ\\SUB\\UTIL.C", "FAST.ASM", "C:\\PROJ\\VIEW.CPP"}) {
      AddPickedFile(picked, p, ViewedDirectory{});
    }
    const OutputNames names = testing::SampleNames();
    MakeFileResult written = WriteMakeFile(ProjectInputsOf(setup, false, "", picked, tmpl, names), nullptr);
    ASSERT_TRUE(written.outcome.ok()) << written.outcome.message();

    MakeFileNames read = ReadMakeFileNames("C:\\PROJ\\MAIN.VFF");
    ASSERT_EQ(read.result, ReopenResult::kDone);
    // Stops the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(read.names.size(), picked.Count()) << drives.Get("PROJ/MAIN.VFF");
    for (size_t i = 0; i < read.names.size(); ++i) {
      // The writer spells the extension as the language's dependency extension.
      EXPECT_TRUE(dos::EqualsNoCase(read.names[i], picked.files()[i].path)) << read.names[i];
    }
    // A flag is expected just when its directory is empty: with C:\OBJ and C:\BIN both are false.
    EXPECT_EQ(read.omit_opath, *c.obj_dir == '\0');
    EXPECT_EQ(read.omit_epath, *c.exe_dir == '\0');
  }
}

}  // namespace
}  // namespace veldo
