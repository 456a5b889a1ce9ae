/*
 * Compares names with case folded and uses that order to find where a new name goes in a list that
 * is already sorted.
 */
#include "generator/selection_data/name_order.h"

#include <algorithm>

namespace veldo {

namespace {

unsigned char FoldLower(char c) {
  // Unsigned bytes put characters above 127 after the letters; as signed values they would sort
  // first.
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

}  // namespace

bool LessNoCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return FoldLower(x) < FoldLower(y); });
}

void InsertSortedNoCase(std::vector<std::string>& names, std::string name, size_t first) {
  // A start past the end becomes the end, so the name is appended.
  first = std::min(first, names.size());
  auto at = std::upper_bound(names.begin() + static_cast<std::ptrdiff_t>(first), names.end(), name,
                             [](const std::string& x, const std::string& y) { return LessNoCase(x, y); });
  names.insert(at, std::move(name));
}

}  // namespace veldo
