// Path text as the installer builds it from what the user typed.
#pragma once

#include <string>
#include <string_view>

namespace installer {

// The directory and the name with one backslash between them, also after a bare drive
// ("C:" gives "C:\NAME": a typed drive stands for its root). An empty directory gives
// the bare name.
std::string InstallJoin(std::string_view dir, std::string_view name);

// Trims the typed text (bytes below '!' at both ends) and removes one closing
// backslash.
std::string CleanTypedDir(std::string_view typed);

// Drive letter, ':', the directory and a closing backslash ("C", "\VELDO" give
// "C:\VELDO\"; a directory without a leading backslash is taken from the root).
std::string DriveDirPath(char drive, std::string_view dir);

// The product directory as a path without a closing backslash ("C:\VELDO"), except
// for a drive's root, which keeps it ("C:\").
std::string ProductDirPath(char drive, std::string_view dir);

// The text without one closing backslash.
std::string WithoutClosingBackslash(std::string_view path);

}  // namespace installer
