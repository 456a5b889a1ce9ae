// Writing the language definition files and LASTMACS.VF from the definition blocks the
// user filled in on the installer's entry screens.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/setup_record.h"
#include "common/tool_slots.h"

namespace installer {

// One tool's block of the language definitions being prepared: lines 0..10 the
// definition lines in file order, 11..29 the help lines, 30 and 31 always empty.
constexpr int kBlockLines = 32;
constexpr int kBlockHelpFirst = 11;
constexpr size_t kBlockLineWidth = 41;
using DefinitionBlock = std::array<std::string, kBlockLines>;
using DefinitionBlocks = std::array<DefinitionBlock, veldo::kToolSlotCount>;

// The file of a tool slot (0..4) in the product directory: LANG1.VF ... LIB.VF (an
// existing file of that name in another case is the one written).
std::string DefinitionPathIn(std::string_view dir, int slot);
// LASTMACS.VF in the product directory.
std::string LastmacsPathIn(std::string_view dir);

// Trims every line of the block (bytes below '!' at both ends) and writes lines 0..30:
// the eleven definition lines, the nineteen help lines and one empty line. False when
// the file could not be created or written (an earlier file is then left as it was).
bool WriteDefinitionBlock(std::string_view path, DefinitionBlock* block);

// The 55 lines of LASTMACS.VF (common/lastmacs_file.h): per slot, its definition
// lines in macro-field order (0, 3..10, 1, 2), each normalised (trimmed; blanks alone
// become empty).
std::string LastmacsText(const DefinitionBlocks& blocks);

// Normalises lines 0..10 of every block in place, copies the dependency extensions of
// slots 0..2 into the record's three source extensions, and writes LASTMACS.VF. False
// when the file could not be written.
bool WriteLastmacsFile(std::string_view path, DefinitionBlocks* blocks, veldo::SetupRecord* setup);

}  // namespace installer
