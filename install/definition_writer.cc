#include "install/definition_writer.h"

#include "common/definition_file.h"
#include "common/dos/file.h"
#include "common/dos/paths.h"
#include "install/install_paths.h"

namespace installer {
namespace {

constexpr const char* kSlotBaseNames[5] = {"lang1", "lang2", "lang3", "linker", "lib"};
// File line of each macro field, in the macro table's order.
constexpr int kLastmacsOrder[veldo::kDefinitionLineCount] = {0, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2};

}  // namespace

std::string DefinitionPathIn(std::string_view dir, int slot) {
  return InstallJoin(dir, dos::WithExtension(kSlotBaseNames[slot], "vf"));
}

std::string LastmacsPathIn(std::string_view dir) {
  return InstallJoin(dir, dos::WithExtension("lastmacs", "vf"));
}

bool WriteDefinitionBlock(std::string_view path, DefinitionBlock* block) {
  for (std::string& line : *block) line = dos::Trim(line);
  veldo::DefinitionFile file;
  for (int i = 0; i < veldo::kDefinitionLineCount; ++i) file.lines[i] = (*block)[i];
  for (int i = kBlockHelpFirst; i < kBlockHelpFirst + veldo::kDefinitionHelpLines; ++i)
    file.help.push_back((*block)[i]);
  return veldo::WriteDefinitionFile(path, file, 1);
}

std::string LastmacsText(const DefinitionBlocks& blocks) {
  std::string out;
  for (const DefinitionBlock& block : blocks) {
    for (int line : kLastmacsOrder) {
      out += dos::Trim(block[line]);
      out += '\n';
    }
  }
  return out;
}

bool WriteLastmacsFile(std::string_view path, DefinitionBlocks* blocks, veldo::SetupRecord* setup) {
  for (DefinitionBlock& block : *blocks)
    for (int i = 0; i < veldo::kDefinitionLineCount; ++i) block[i] = dos::Trim(block[i]);
  veldo::SetSlot(setup->source_ext_1, (*blocks)[0][veldo::kDefDepExt]);
  veldo::SetSlot(setup->source_ext_2, (*blocks)[1][veldo::kDefDepExt]);
  veldo::SetSlot(setup->source_ext_3, (*blocks)[2][veldo::kDefDepExt]);
  return dos::WriteWholeFile(path, dos::FileKind::Text, LastmacsText(*blocks));
}

}  // namespace installer
