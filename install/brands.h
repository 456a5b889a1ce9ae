// The compiler brands whose ready-made configurations come in the CONFIGS archive, and
// the command lines that unpack the distribution's archives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace installer {

// Pick-list entries: 0 "None", then the twelve brands.
const std::vector<std::string>& BrandEntries();
// The extension under which the archive holds a brand's files ("BCC" for brand 1);
// "" for 0 and anything out of range.
std::string BrandExtension(int brand);
constexpr int kBrandCount = 12;
constexpr int kDemoBrand = 3;

// One word of a command line: quoted when it holds a blank, so that a typed directory
// stays one argument.
std::string CommandWord(std::string_view word);

// The command that unpacks an archive: the path alone for a self-extracting archive,
// else the unzip command, a blank and the path.
std::string UnpackCommand(bool archive_is_exe, std::string_view unzip_command,
                          std::string_view archive);

// The configuration archive in the source directory: CONFIGS.EXE or CONFIGS.ZIP.
std::string ConfigsArchive(std::string_view source_dir, bool archive_is_exe);

// The commands that unpack one brand's files into `target` and rename them to the
// definition files' extension: the unpack, for the demo brand also its programs, then
// the rename ("ren C:\VELDO\*.BCC *.VF").
std::vector<std::string> BrandCommands(int brand, bool archive_is_exe,
                                       std::string_view unzip_command,
                                       std::string_view source_dir, std::string_view target);

}  // namespace installer
