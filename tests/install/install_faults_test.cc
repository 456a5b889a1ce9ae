// The installer's writers under every fault of the matrix: veldo.ini, a definition
// file, LASTMACS.VF, and the AUTOEXEC.BAT steps (the new file written after the
// previous one became AUTOEXEC.OLD, and the previous one put back when the user
// rejects the new one).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/setup_record.h"
#include "install/autoexec_files.h"
#include "install/autoexec_rewrite.h"
#include "install/definition_writer.h"
#include "install/first_setup_file.h"
#include "support/write_faults.h"

namespace installer {
namespace {

DefinitionBlocks Blocks() {
  DefinitionBlocks blocks;
  const char* tools[5] = {"cl", "ml", "tcc", "link", "lib"};
  for (int slot = 0; slot < 5; ++slot) {
    blocks[slot][0] = std::string("  ") + tools[slot] + "  ";
    blocks[slot][1] = std::string(tools[slot]) + " /c";
    blocks[slot][10] = slot < 3 ? "c" : "obj";
    blocks[slot][kBlockHelpFirst] = "help of " + std::string(tools[slot]);
  }
  return blocks;
}

std::vector<veldo::faults::Writer> InstallWriters() {
  std::vector<veldo::faults::Writer> writers;
  veldo::faults::Writer setup;
  setup.name = "installer veldo.ini";
  setup.cwd = "VELDO";
  setup.outputs = {"VELDO/VELDO.INI"};
  setup.write = [](std::string*) {
    veldo::SetupRecord r{};
    PrepareSetupRecord("Y", &r);
    return WriteSetupFile("C:\\VELDO\\", r);
  };
  writers.push_back(setup);

  veldo::faults::Writer definition;
  definition.name = "installer definition file";
  definition.cwd = "VELDO";
  definition.outputs = {"VELDO/LANG1.VF"};
  definition.write = [](std::string*) {
    DefinitionBlocks blocks = Blocks();
    return WriteDefinitionBlock(DefinitionPathIn("C:\\VELDO", 0), &blocks[0]);
  };
  writers.push_back(definition);

  veldo::faults::Writer lastmacs;
  lastmacs.name = "installer LASTMACS.VF";
  lastmacs.cwd = "VELDO";
  lastmacs.outputs = {"VELDO/LASTMACS.VF"};
  lastmacs.write = [](std::string*) {
    DefinitionBlocks blocks = Blocks();
    veldo::SetupRecord r{};
    return WriteLastmacsFile(LastmacsPathIn("C:\\VELDO"), &blocks, &r);
  };
  writers.push_back(lastmacs);

  // The previous AUTOEXEC.BAT is the "old file": after a failure it is back in place.
  veldo::faults::Writer autoexec;
  autoexec.name = "new AUTOEXEC.BAT";
  autoexec.outputs = {"AUTOEXEC.BAT"};
  autoexec.write = [](std::string* message) {
    const AutoexecFiles files = AutoexecFilesIn("C:\\");
    veldo::Outcome done = BackUpAutoexec(files);
    if (done) {
      veldo::Result<std::string> text = ReadPreviousAutoexec(files);
      done = text ? WriteNewAutoexec(files, RewriteAutoexec(*text, "C:\\", "C:\\VELDO", {true, true}))
                  : text.outcome();
    }
    *message = done.message();
    return done.ok();
  };
  autoexec.message = "Couldn't Write New Autoexec File";
  writers.push_back(autoexec);

  // The new AUTOEXEC.BAT is the "old file" here, the previous one waits in AUTOEXEC.OLD:
  // a failed restore leaves both as they were.
  veldo::faults::Writer restore;
  restore.name = "AUTOEXEC.BAT restored";
  restore.outputs = {"AUTOEXEC.BAT"};
  restore.inputs = [](const std::string& root) {
    veldo::faults::PutHost(root + "/AUTOEXEC.OLD", "@ECHO OFF\r\nPATH C:\\DOS\r\n");
  };
  restore.write = [](std::string* message) {
    const veldo::Outcome restored = RestorePreviousAutoexec(AutoexecFilesIn("C:\\"));
    *message = restored.message();
    return restored.ok();
  };
  restore.message = "Can't restore old file.";
  writers.push_back(restore);
  return writers;
}

TEST(InstallFaults, EveryFailingWriteKeepsThePreviousFile) {
  for (const auto& w : InstallWriters()) veldo::faults::EveryWriteFailing(w);
}

TEST(InstallFaults, EveryFailingMoveKeepsThePreviousFiles) {
  for (const auto& w : InstallWriters()) veldo::faults::EveryMoveFailing(w);
}

TEST(InstallFaults, DirectoryOfTheSameNameIsRefused) {
  for (auto w : InstallWriters()) {
    // A directory called AUTOEXEC.BAT cannot become AUTOEXEC.OLD.
    if (w.name == "new AUTOEXEC.BAT") w.message = "Couldn't Rename Autoexec";
    veldo::faults::DirectoryInTheWay(w);
  }
}

TEST(InstallFaults, ReadOnlyDirectoryIsRefused) {
  for (auto w : InstallWriters()) {
    w.message.clear();
    veldo::faults::ReadOnlyDirectory(w);
  }
}

TEST(InstallFaults, FullDiskKeepsThePreviousFile) {
  for (const auto& w : InstallWriters()) veldo::faults::DiskFull(w);
}

}  // namespace
}  // namespace installer
