// The order of the file and directory lists: byte by byte with the letters A to Z
// folded to lower case, as the C library's case-blind compare does (so "\" sorts before
// every drive letter). Lists are kept in order by inserting each new name at its place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldo {

// True when a comes before b without regard to case.
bool LessNoCase(std::string_view a, std::string_view b);

// Inserts `name` into the sorted range [first, names.end()) of `names`, after any
// entry that compares equal to it (so equal names keep the order they came in).
// Entries before `first` are not looked at.
void InsertSortedNoCase(std::vector<std::string>& names, std::string name, size_t first = 0);

}  // namespace veldo
