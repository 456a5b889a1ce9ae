// The generated files' writers under every fault of the matrix, with backups switched
// on (a failed write must not leave a backup behind either): the make file, the three
// linker response files, the lint and documentation lists; and MISSING.VF, which is
// appended to rather than replaced.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/dos/file.h"
#include "generator/make/dependency_scanner.h"
#include "generator/make/lint_lists.h"
#include "generator/make/make_file_writer.h"
#include "generator/make/output_names.h"
#include "generator/make/response_files.h"
#include "generator/make/template_script.h"
#include "support/sample_project.h"
#include "support/write_faults.h"

namespace veldo {
namespace {

// The sample project, shared by the writers, with backups on.
struct Project {
  SetupRecord setup = testing::SampleWriterSetup();
  TemplateState tmpl;
  PickedFileList picked = testing::SamplePicked();
  OutputNames names = testing::SampleNames();
  Project() {
    setup.backups = 1;
    SetSlot(setup.model_libs[0][0], "SLIBCE");
    SetSlot(setup.model_libs[1][0], "MLIBCE");
    SetSlot(setup.model_libs[2][0], "LLIBCE");
    LoadDefaultTemplate(&tmpl);
    tmpl.include_dir = "C:\\INC";
  }
  ProjectInputs Inputs(ScanMethod method = ScanMethod::Memoised) {
    ProjectInputs in = ProjectInputsOf(setup, false, "", picked, tmpl, names);
    in.scan_method = method;
    return in;
  }
};

void PutProject(const std::string& root) {
  testing::PutSampleSources(root);
  testing::PutSampleMacros(root, "PROJ");
}

faults::Writer InProject(std::string name, std::vector<std::string> outputs) {
  faults::Writer w;
  w.name = std::move(name);
  w.cwd = "PROJ";
  w.outputs = std::move(outputs);
  w.inputs = PutProject;
  return w;
}

std::vector<faults::Writer> GeneratedFileWriters() {
  std::vector<faults::Writer> writers;
  for (ScanMethod method : {ScanMethod::Memoised, ScanMethod::Plain}) {
    faults::Writer make = InProject(method == ScanMethod::Memoised ? "make file" : "make file, plain scan",
                                    {"PROJ/MAIN.VFF"});
    make.write = [method](std::string* message) {
      Project p;
      return faults::FromOutcome(WriteMakeFile(p.Inputs(method), nullptr).outcome, message);
    };
    make.message = kMakeWriteMessage;
    writers.push_back(make);
  }

  faults::Writer response = InProject("linker response files", {"PROJ/MAIN.LR1", "PROJ/MAIN.LR2", "PROJ/MAIN.LR3"});
  response.write = [](std::string* message) {
    Project p;
    return faults::FromOutcome(WriteLinkResponseFiles(p.Inputs()), message);
  };
  response.message = kResponseWriteMessage;
  response.several_files = true;
  writers.push_back(response);

  faults::Writer lint = InProject("lint list", {"PROJ/MAIN.lnt"});
  lint.write = [](std::string* message) {
    Project p;
    return faults::FromOutcome(WriteLintList(p.Inputs()), message);
  };
  lint.message = kLintMessages.cannot_write;
  writers.push_back(lint);

  faults::Writer clear = InProject("documentation list", {"PROJ/MAIN.l"});
  clear.write = [](std::string* message) {
    Project p;
    return faults::FromOutcome(WriteClearList(p.Inputs()), message);
  };
  clear.message = kClearMessages.cannot_write;
  writers.push_back(clear);
  return writers;
}

TEST(GeneratedFileFaults, EveryFailingWriteKeepsThePreviousFiles) {
  for (const auto& w : GeneratedFileWriters()) faults::EveryWriteFailing(w);
}

// The move into place failing after the old file was backed up: the backup takes the
// file's name again.
TEST(GeneratedFileFaults, EveryFailingMoveKeepsThePreviousFilesUnderTheirNames) {
  for (const auto& w : GeneratedFileWriters()) faults::EveryMoveFailing(w);
}

// A directory in the way fails at the open, which has a message of its own.
TEST(GeneratedFileFaults, DirectoryOfTheSameNameIsRefused) {
  for (auto w : GeneratedFileWriters()) {
    if (w.name == "make file" || w.name == "make file, plain scan") w.message = kMakeOpenMessage;
    if (w.name == "linker response files") w.message = kResponseOpenMessage;
    if (w.name == "lint list") w.message = kLintMessages.cannot_open;
    if (w.name == "documentation list") w.message = kClearMessages.cannot_open;
    faults::DirectoryInTheWay(w);
  }
}

TEST(GeneratedFileFaults, ReadOnlyDirectoryIsRefused) {
  for (auto w : GeneratedFileWriters()) {
    w.message.clear();  // refused at the open or at the move, by the directory
    faults::ReadOnlyDirectory(w);
  }
}

TEST(GeneratedFileFaults, FullDiskKeepsThePreviousFiles) {
  for (const auto& w : GeneratedFileWriters()) faults::DiskFull(w);
}

// A project of 400 sources, whose make file and response files are far larger than
// the room left on the disk: the write fails part of the way through a file.
TEST(GeneratedFileFaults, DiskFullingUpPartWayKeepsThePreviousFiles) {
  auto large = [](Project* p) {
    p->setup.multi_deps = 0;
    p->picked.Clear();
    for (int i = 0; i < 400; ++i) {
      const std::string path = "C:\\PROJ\\SOURCE" + std::to_string(i) + ".C";
      p->picked.Append({path, PickedFileName(path)});
    }
  };
  faults::Writer make = InProject("large make file", {"PROJ/MAIN.VFF"});
  make.write = [large](std::string* message) {
    Project p;
    large(&p);
    return faults::FromOutcome(WriteMakeFile(p.Inputs(), nullptr).outcome, message);
  };
  make.message = kMakeWriteMessage;
  faults::DiskFull(make, 8192);

  faults::Writer response = InProject("large response files", {"PROJ/MAIN.LR1", "PROJ/MAIN.LR2", "PROJ/MAIN.LR3"});
  response.write = [large](std::string* message) {
    Project p;
    large(&p);
    return faults::FromOutcome(WriteLinkResponseFiles(p.Inputs()), message);
  };
  response.message = kResponseWriteMessage;
  response.several_files = true;
  faults::DiskFull(response, 8192);
}

// MISSING.VF grows by appending: whatever fails, what it held is still its beginning,
// and an injected failure adds nothing at all.
faults::Writer MissingList(ScanMethod method) {
  faults::Writer w = InProject(method == ScanMethod::Memoised ? "MISSING.VF" : "MISSING.VF, plain scan",
                               {"PROJ/MISSING.VF"});
  w.inputs = [](const std::string& root) {
    PutProject(root);
    faults::PutHost(root + "/PROJ/MAIN.C", "#include \"NOWHERE.H\"\r\n#include \"UTIL.H\"\r\n");
  };
  // True when the lines were recorded and written; the message is the last notice.
  w.write = [method](std::string* message) {
    ScanSettings settings;
    settings.max_include_lines = 150;
    DependencyScanner scanner(settings, nullptr, method);
    std::string line = "MAIN.C";
    scanner.ScanDependencies("MAIN.C", &line);
    scanner.FlushMissingList();
    if (message != nullptr) *message = scanner.notices().empty() ? "" : scanner.notices().back();
    return scanner.missing_headers() && !scanner.missing_list_failed();
  };
  return w;
}

std::string HostBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(MissingListFaults, FailedAppendKeepsWhatTheListHeld) {
  for (ScanMethod method : {ScanMethod::Memoised, ScanMethod::Plain}) {
    const faults::Writer w = MissingList(method);
    SCOPED_TRACE(w.name);
    const std::string old = faults::OldBytes("PROJ/MISSING.VF");
    {
      faults::ScratchDrive d(w);
      faults::PutOldFiles(d, w);
      dos::testing::FailWritesAfter(0);
      std::string notice;
      EXPECT_FALSE(w.write(&notice));
      dos::testing::ClearWriteFailure();
      EXPECT_EQ(HostBytes(d.Host("PROJ/MISSING.VF")), old);
      // Said, not passed over: the list did not take the lines.
      EXPECT_EQ(notice, "Can't open file: MISSING.VF");
    }
    {
      faults::ScratchDrive d(w);
      faults::PutOldFiles(d, w);
      EXPECT_TRUE(w.write(nullptr));
      const std::string now = HostBytes(d.Host("PROJ/MISSING.VF"));
      EXPECT_EQ(now.substr(0, old.size()), old);
      EXPECT_NE(now.find("NOWHERE.H is missing from"), std::string::npos) << now;
    }
    {
      // A directory of that name: nothing is recorded and the directory stays.
      faults::ScratchDrive d(w);
      faults::PutHost(d.Host("PROJ/MISSING.VF/INSIDE.TXT"), "x");
      std::string notice;
      EXPECT_FALSE(w.write(&notice));
      EXPECT_EQ(notice, "Can't open file: MISSING.VF");
      EXPECT_EQ(HostBytes(d.Host("PROJ/MISSING.VF/INSIDE.TXT")), "x");
    }
  }
}

}  // namespace
}  // namespace veldo
