// The DOS drives of this process as the programs use them: selecting a drive, and
// each drive's own current directory (asked, changed, made). The table of drives they
// work on is drive_table.h.
#pragma once

#include <optional>
#include <string>

#include "common/dos/drive_table.h"

namespace dos {

bool SelectDrive(char letter);             // false when the letter is not mapped
// DOS getcurdir: the drive's current directory without drive and leading backslash
// ("" at the root). drive 0 = current drive. nullopt when the drive is not mapped.
std::optional<std::string> CurrentDirectory(char drive = 0);
// "D:\DIR\SUB" of the current drive (or of `drive`); "" when the drive is not mapped.
std::string CurrentDirectoryFull(char drive = 0);
// DOS chdir: a path with or without drive; a drive in the path changes that drive's
// current directory without selecting it. Also moves the host working directory
// when the drive is the current one.
bool ChangeDirectory(const std::string& dos_path);
// Fails when the name exists, or when the directory it would be made in lies outside
// every mapped drive.
bool MakeDirectory(const std::string& dos_path);

}  // namespace dos
