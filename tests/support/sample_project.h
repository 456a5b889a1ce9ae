// The sample project and the shared directory on a temporary drive, for the tests of
// the make file writer and of everything that writes a project's files (VFE's write
// window, vfgen). The project: C:\PROJ\MAIN.C (it includes <stdio.h> and "util.h"),
// UTIL.C, FAST.ASM and util.h, with C:\INC\STDIO.H; its macros compile C with Lang 1
// and ASM with Lang 2 and link with the linker. The shared directory C:\SHARED holds
// veldo.ini, LASTMACS.VF and the distributed TEMPLATE.VF.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/setup_record.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/output_names.h"
#include "generator/make/project_inputs.h"
#include "generator/make/template_script.h"
#include "support/installer_defaults.h"
#include "support/outcome_assert.h"
#include "support/test_drive.h"

namespace veldo::testing {

// The project macros, one LASTMACS line per field.
inline const std::vector<std::string> kSampleMacroLines = {
    "cl", "cl /c", "/AS", "/AM", "/AL", "", "/Zi", "/W3", "", "obj", "c",          // Lang 1
    "ml", "ml /c", "/Mx", "", "", "", "/Zi", "", "", "obj", "asm",                 // Lang 2
    "tcc", "tcc -c", "", "", "", "", "", "", "", "obj", "cpp",                     // Lang 3
    "link", "", "", "", "", "", "/CO", "/NOI", "", "exe", "obj",                   // Linker
    "lib", "", "", "", "", "", "", "", "", "lib", "obj",                           // Librarian
};

// Lines joined with CR LF, each ended by one.
inline std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// LASTMACS.VF with the sample macros in the drive directory `dir` ("SHARED", "PROJ")
// of the drive whose host root is `root`.
inline void PutSampleMacros(const std::string& root, std::string_view dir = "SHARED") {
  PutHostFile(root + "/" + std::string(dir) + "/LASTMACS.VF", JoinCrLf(kSampleMacroLines));
}

// The project's sources (C:\PROJ) and STDIO.H in the drive directory `include_dir`
// ("INC"; "" for the root, where a template that names no include directory finds it).
inline void PutSampleSources(const std::string& root, std::string_view include_dir = "INC") {
  PutHostFile(root + "/PROJ/MAIN.C", "#include <stdio.h>\r\n#include \"util.h\"\r\n\r\nint main(void) { return 0; }\r\n");
  PutHostFile(root + "/PROJ/UTIL.C", "int util;\r\n");
  PutHostFile(root + "/PROJ/FAST.ASM", "; nothing included\r\n");
  PutHostFile(root + "/PROJ/util.h", "int util;\r\n");
  PutHostFile(root + "/" + std::string(include_dir) + (include_dir.empty() ? "" : "/") + "STDIO.H",
              "int printf();\r\n");
}

// The shared directory as the installer leaves it: veldo.ini holding `setup`, the
// sample macros and the distributed template.
inline void PutSharedDirectory(const std::string& root, const SetupRecord& setup) {
  PutHostFile(root + "/SHARED/veldo.ini", SetupToBytes(setup));
  PutSampleMacros(root, "SHARED");
  PutHostFile(root + "/SHARED/TEMPLATE.VF", HostFileBytes(VELDO_SOURCE_DIR "/data/support/TEMPLATE.VF"));
}

// The setup the make file writer's tests start from: an executable, the headers
// looked up (at most 150 lines each), no definitions files.
inline SetupRecord SampleWriterSetup() {
  SetupRecord setup = EmptySetupRecord();
  setup.target_kind = 1;
  setup.multi_deps = 1;
  setup.max_include_lines = 150;
  SetSlot(setup.use_def_files, "N");
  return setup;
}

// The installed setup as the screens' tests of the sample project use it: no
// definitions files, MYLIB a second library of the first memory model.
inline SetupRecord SampleInstalledSetup() {
  SetupRecord setup = InstallerDefaults();
  SetSlot(setup.use_def_files, "N");
  SetSlot(setup.model_libs[0][1], "MYLIB");
  return setup;
}

// The files as picking them in C:\PROJ lists them.
inline PickedFileList SamplePicked(std::initializer_list<const char*> paths = {"C:\\PROJ\\MAIN.C", "C:\\PROJ\\UTIL.C",
                                                                              "C:\\PROJ\\FAST.ASM"}) {
  PickedFileList picked;
  for (const char* path : paths) picked.Append({path, PickedFileName(path)});
  return picked;
}

// Every output name `name`, as choosing that make-file name gives them (no
// definitions file).
inline OutputNames SampleNames(const std::string& name = "MAIN") {
  OutputNames n;
  n.make_name = n.exe_name = n.map_name = n.link_response_name = name;
  n.lib_response_name = n.lint_name = n.clear_name = name;
  return n;
}

// A temporary drive C: with C:\SHARED, C:\INC and the project directory C:\PROJ
// current, for one test; the drive table, the working directory and any write fault
// are restored after it. PutSampleProject() puts the project on it.
class SampleDrive : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* dir : {"SHARED", "INC"}) drive_.MakeDir(dir);
  }
  void TearDown() override { dos::testing::ClearWriteFailure(); }

  // The sources and headers, and the macros in `macros_dir`.
  void PutSampleProject(std::string_view macros_dir = "PROJ") const {
    PutSampleSources(root_);
    PutSampleMacros(root_, macros_dir);
  }

  // Host files by path relative to the drive root ("PROJ/MAIN.C").
  std::string Host(const std::string& rel) const { return drive_.Host(rel); }
  void Put(const std::string& rel, const std::string& bytes) const { drive_.Put(rel, bytes); }
  std::string Get(const std::string& rel) const { return drive_.Get(rel); }
  bool HostExists(const std::string& rel) const { return drive_.Has(rel); }
  static std::string CrLf(const std::vector<std::string>& lines) { return JoinCrLf(lines); }

  TestDrive drive_{{.cwd = "PROJ"}};
  const std::string& root_ = drive_.root();
};

}  // namespace veldo::testing
