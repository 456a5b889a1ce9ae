#include "install/definition_writer.h"

#include "common/definition_file.h"
#include "common/dos/paths.h"
#include "common/lastmacs_file.h"
#include "common/tool_slots.h"
#include "install/install_paths.h"

namespace installer {
namespace {

// The project macros the blocks hold: each block's definition lines in macro-field
// order, trimmed.
veldo::ToolMacros BlockMacros(const DefinitionBlocks& blocks) {
  veldo::ToolMacros macros;
  for (int slot = 0; slot < veldo::kToolSlotCount; ++slot)
    for (int field = 0; field < veldo::kMacroFieldCount; ++field)
      macros[slot][field] = dos::Trim(blocks[slot][veldo::kFieldDefinitionLine[field]]);
  return macros;
}

}  // namespace

// The names are upper case, the DOS names a new file gets; an existing file in any case
// is found by the case-blind lookup and replaced under its own name.
std::string DefinitionPathIn(std::string_view dir, int slot) {
  return InstallJoin(dir, dos::ToUpper(dos::WithExtension(veldo::ToolSlotBaseName(slot), "vf")));
}

std::string LastmacsPathIn(std::string_view dir) {
  return InstallJoin(dir, dos::ToUpper(dos::WithExtension(veldo::kLastmacsBaseName, "vf")));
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
  return veldo::LastmacsText(BlockMacros(blocks));
}

bool WriteLastmacsFile(std::string_view path, DefinitionBlocks* blocks, veldo::SetupRecord* setup) {
  for (DefinitionBlock& block : *blocks)
    for (int i = 0; i < veldo::kDefinitionLineCount; ++i) block[i] = dos::Trim(block[i]);
  veldo::SetSlot(setup->source_ext_1, (*blocks)[0][veldo::kDefDepExt]);
  veldo::SetSlot(setup->source_ext_2, (*blocks)[1][veldo::kDefDepExt]);
  veldo::SetSlot(setup->source_ext_3, (*blocks)[2][veldo::kDefDepExt]);
  return veldo::WriteLastmacsFile(path, BlockMacros(*blocks));
}

}  // namespace installer
