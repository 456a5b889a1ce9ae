/*
 * Holds the table of compiler brands and builds the command lines that unpack a brand's
 * configuration files and rename them to .VF. The commands are only returned as strings, in the
 * order they must run. BrandCommands puts them together from the other functions, and an empty
 * extension means there is nothing to do.
 */
#include "install/brands.h"

#include "install/install_paths.h"

namespace installer {
namespace {

struct Brand {
  const char* entry;
  const char* ext;
};
// The index is the brand number, with 0 for no brand. The rows must match kBrandCount: too few
// would leave null pointers at the end, which BrandEntries cannot turn into strings.
constexpr Brand kBrands[kBrandCount + 1] = {
    {"None", ""},          {"Borland C", "BCC"},    {"Clipper", "CLP"},
    {"Orvane Demo", "DEM"}, {"Aztec Manx C", "MNX"}, {"Mix PowerC", "MIX"},
    {"Microsoft C6", "MS6"}, {"Microsoft C7", "MS7"}, {"MSC & SDK", "SDK"},
    {"Turbo C2", "TC2"},    {"Turbo C++", "TCC"},    {"Watcom", "WAT"},
    {"Zortech", "ZOR"},
};

}  // namespace

const std::vector<std::string>& BrandEntries() {
  static const std::vector<std::string> entries = [] {
    std::vector<std::string> v;
    for (const Brand& b : kBrands) v.emplace_back(b.entry);
    return v;
  }();
  return entries;
}

// Gives "" for 0 and for numbers outside the table, which BrandCommands takes as no brand.
std::string BrandExtension(int brand) {
  if (brand < 1 || brand > kBrandCount) return "";
  return kBrands[brand].ext;
}

// Quotes a word holding a blank or tab, so that it stays one argument.
std::string CommandWord(std::string_view word) {
  if (word.find_first_of(" \t") == std::string_view::npos) return std::string(word);
  return "\"" + std::string(word) + "\"";
}

std::string UnpackCommand(bool archive_is_exe, std::string_view unzip_command,
                          std::string_view archive) {
  // An EXE archive unpacks itself, so its own name is the command. The unzip command is left
  // unquoted and may carry options.
  if (archive_is_exe) return CommandWord(archive);
  return std::string(unzip_command) + " " + CommandWord(archive);
}

std::string ConfigsArchive(std::string_view source_dir, bool archive_is_exe) {
  return InstallJoin(source_dir, archive_is_exe ? "CONFIGS.EXE" : "CONFIGS.ZIP");
}

// Brand 1 unpacks *.BCC into the target and then renames *.BCC there to *.VF. The rename comes
// last because it needs the unpacked files.
std::vector<std::string> BrandCommands(int brand, bool archive_is_exe,
                                       std::string_view unzip_command,
                                       std::string_view source_dir, std::string_view target) {
  std::vector<std::string> commands;
  std::string ext = BrandExtension(brand);
  if (ext.empty()) return commands;
  std::string unpack =
      UnpackCommand(archive_is_exe, unzip_command, ConfigsArchive(source_dir, archive_is_exe));
  commands.push_back(unpack + " *." + ext + " " + CommandWord(target));
  if (brand == kDemoBrand) commands.push_back(unpack + " *.EXE " + CommandWord(target));
  // The new name of a rename is a name only, as the command interpreter wants it.
  commands.push_back("ren " + CommandWord(InstallJoin(target, "*." + ext)) + " *.VF");
  return commands;
}

}  // namespace installer
