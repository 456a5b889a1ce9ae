// A project written by the generator itself (the vfgen program, with the setup on a
// drive of the test's own) and vfmake run on it in the test's process. Drive C: is the directory
// DRIVE of a fresh temporary root; the root's other directory OUTSIDE is on no drive.
// C:\SHARED holds the setup (veldo.ini, LASTMACS.VF, TEMPLATE.VF), C:\PROJ is the
// project, C:\INC the include directory, C:\BIN is put first on PATH for test tools.
#pragma once

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/dos/drives.h"
#include "common/dos/runner.h"
#include "common/setup_record.h"
#include "support/captured_run.h"
#include "support/installer_defaults.h"
#include "support/outcome_assert.h"
#include "support/test_drive.h"
#include "vfmake/vfmake_run.h"

namespace vfmake::test {

using veldo::testing::HostFileBytes;
using veldo::testing::PutHostFile;

using Ran = veldo::testing::CapturedRun;

// The lines of a text with every run of blanks made one (commands are compared so).
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::string squeezed;
    for (char c : line) {
      if (c == ' ' && (squeezed.empty() || squeezed.back() == ' ')) continue;
      squeezed += c;
    }
    while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
    lines.push_back(squeezed);
  }
  return lines;
}

// The default template with the include directory C:\INC.
inline std::string TestTemplate(const std::string& extra = "") {
  return HostFileBytes(VELDO_SOURCE_DIR "/data/support/TEMPLATE.VF") + "*INCLUDE |C:\\INC|\r\n" + extra;
}

class VfmakeProject : public ::testing::Test {
 public:
  void SetUp() override {
    tree_ = std::make_unique<veldo::testing::TestDrive>(veldo::testing::DriveLayout{"C:=DRIVE", "DRIVE/PROJ"});
    root_ = tree_->root();
    for (const char* dir : {"DRIVE/INC", "DRIVE/BIN", "OUTSIDE"}) tree_->MakeDir(dir);
    setup_ = veldo::testing::InstallerDefaults();
    WriteSetup();
    UseBrand("MS6");
    Put("SHARED/TEMPLATE.VF", TestTemplate());
    // The traced example's sources: MAIN.C includes <stdio.h> (in C:\INC) and "util.h".
    Put("PROJ/MAIN.C", "#include <stdio.h>\r\n#include \"util.h\"\r\nint main(void) { return 0; }\r\n");
    Put("PROJ/UTIL.C", "int util;\r\n");
    Put("PROJ/UTIL.H", "extern int util;\r\n");
    Put("PROJ/FAST.ASM", "; fast\r\n");
    Put("INC/STDIO.H", "/* stdio */\r\n");
    Save("VELDOFILES", "C:\\SHARED");
    Save("VELDO_DRIVES", tree_->DriveMap());
    const char* path = getenv("PATH");
    Save("PATH", Host("BIN") + ":" + (path ? path : "/usr/bin:/bin"));
    Save("VFMAKE_DOSBOX", std::nullopt);
    // A temporary file vfmake made would land beside the drive, where it is looked for.
    Save("TMPDIR", root_ + "/OUTSIDE");
  }
  void TearDown() override {
    for (auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    tree_.reset();
  }

  // Sets an environment variable for the test (nullopt: unset); put back afterwards.
  void Save(const std::string& name, const std::optional<std::string>& value) {
    const char* old = getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

  std::string Host(const std::string& relative) const { return root_ + "/DRIVE/" + relative; }
  void Put(const std::string& relative, const std::string& bytes) const { PutHostFile(Host(relative), bytes); }
  std::string Get(const std::string& relative) const { return HostFileBytes(Host(relative)); }
  bool Has(const std::string& relative) const { return std::filesystem::exists(Host(relative)); }

  void WriteSetup() { Put("SHARED/veldo.ini", veldo::SetupToBytes(setup_)); }
  // The project macros of one of the twelve brands (data/configs/EXT/LASTMACS.EXT).
  void UseBrand(const std::string& ext) {
    Put("SHARED/LASTMACS.VF",
        HostFileBytes(std::string(VELDO_SOURCE_DIR "/data/configs/") + ext + "/LASTMACS." + ext));
  }
  // A test tool on PATH: a script run with its argument vector.
  void PutTool(const std::string& name, const std::string& script) const {
    Put("BIN/" + name, "#!/bin/sh\n" + script);
    chmod(Host("BIN/" + name).c_str(), 0755);
  }

  // Writes the project's build files with vfgen in C:\PROJ (the setup as it is now).
  void Generate(const std::vector<std::string>& sources = {"MAIN.C", "UTIL.C", "FAST.ASM"}) {
    WriteSetup();
    const std::string program = std::string(VELDO_BINARY_DIR) + "/bin/vfgen";
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), sources.begin(), sources.end());
    std::string output;
    ASSERT_TRUE(dos::ChangeDirectory("C:\\PROJ"));
    ASSERT_EQ(dos::RunDetached(program, argv, &output), 0) << output;
  }
  Ran Vfmake(const std::vector<std::string>& args) {
    const Ran ran = veldo::testing::RunCaptured(vfmake::Run, args);
    // Every run ends where it started: the next one finds the project directory current.
    dos::ChangeDirectory("C:\\PROJ");
    return ran;
  }
  // What lies beside the drive: vfmake writes nothing there.
  std::vector<std::string> Outside() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root_)) {
      const std::string rel = e.path().string().substr(root_.size() + 1);
      if (rel != "DRIVE" && rel.rfind("DRIVE/", 0) != 0 && rel != "OUTSIDE") names.push_back(rel);
    }
    return names;
  }

  std::unique_ptr<veldo::testing::TestDrive> tree_;
  std::string root_;  // the tree: DRIVE is drive C:, OUTSIDE on no drive
  veldo::SetupRecord setup_{};
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace vfmake::test
