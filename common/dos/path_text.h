// The text rules of DOS names and paths, used everywhere: trimming, case folding of
// A to Z only, joining and splitting. Pure functions over the text; nothing here
// looks at a drive or the disk.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dos {

inline bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }
// a..z to A..Z; every other byte as it is.
inline char FoldLetter(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
// Whether the path begins with a drive letter and a colon ("C:", "c:\SRC").
inline bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// Text rules used everywhere.
std::string Trim(std::string_view s);             // drops leading/trailing bytes below 33
std::string ToUpper(std::string_view s);          // folds only a..z
void ToUpperInto(std::string_view s, std::string* out);  // the same, into out's storage
std::string ToLower(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string CutAtFirstPoint(std::string_view s);  // loses the first '.' and all after it
// A path cut at the first '.' of its last component: a point in a directory name
// does not cut (C:\MY.DIR\MAIN.C gives C:\MY.DIR\MAIN).
std::string CutNameAtFirstPoint(std::string_view path);
// The directory part of a path as written, without the separator that ends it
// ("SUB" for SUB\X.C, "C:\" for C:\X.C, "\" for \X.C, "" for a bare name, "C:" for
// C:X.C).
std::string_view DirectoryPart(std::string_view path);
// The path with "." and ".." components resolved and '\' between components, so that
// one file has one spelling: DIALOG\..\winman\cmdbtn.h gives winman\cmdbtn.h. A ".."
// at a root stays at the root; leading ".." of a relative path stay.
std::string ResolveDots(std::string_view path);
// Joins with one backslash unless dir is empty or already ends in '\' or '/' or ':'.
std::string JoinPath(std::string_view dir, std::string_view name);
// base + "." + ext, or base alone when ext is empty.
std::string WithExtension(std::string_view base, std::string_view ext);

// fnsplit-style split. drive "C:" or ""; dir with trailing '\' or ""; name; ext with
// its leading '.' or "" (the last point of the last component, as DOS fnsplit).
struct PathParts {
  std::string drive, dir, name, ext;
};
PathParts SplitPath(std::string_view path);
std::string MergePath(const PathParts& parts);  // fnmerge
// Splits a file name at its FIRST point: base and the extension after it, cut to
// at most max_ext characters (0 = no limit).
void SplitAtFirstPoint(std::string_view name, std::string* base, std::string* ext, size_t max_ext = 3);

// Whether `name` is a file name DOS can hold: a base of one to eight characters and,
// after one point, an extension of up to three; letters, digits, the punctuation DOS
// allows in names and bytes above 127; no wildcard, control character, separator or
// blank, and not a device's name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, CLOCK$), with or
// without an extension.
bool IsDosFileName(std::string_view name);

}  // namespace dos
