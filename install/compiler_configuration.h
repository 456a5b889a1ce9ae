// Compiler configurations: a brand's ready-made files from the CONFIGS archive, or the
// five language definitions and LASTMACS.VF written from the user's answers.
#pragma once

#include <string>

namespace installer {

struct InstallerSession;  // installer_session.h

// Runs inside the plain output phase. Unpacks the brand's files into `target` and
// renames them to .VF: 1. With no brand or no archive: offers to write the definitions
// instead, closes the plain output phase, and returns 0.
int InstallBrandConfiguration(InstallerSession& s, int brand, const std::string& target);
// The menu entry "Install Compiler Configuration".
void InstallCompilerConfiguration(InstallerSession& s);
// The menu entry "Write Language and Macro Definitions".
void WriteDefinitionsAndMacros(InstallerSession& s);
// The entry screen of one tool slot (0..4) and the writing of its definition file.
void EditAndWriteDefinition(InstallerSession& s, int slot);
// LASTMACS.VF from the definition blocks.
void WriteLastmacs(InstallerSession& s);

}  // namespace installer
