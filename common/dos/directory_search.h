// DOS directory search: a wildcard pattern and an attribute selection.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

enum Attribute : uint8_t {
  kAttrReadOnly = 0x01,
  kAttrHidden = 0x02,
  kAttrSystem = 0x04,
  kAttrVolume = 0x08,
  kAttrDirectory = 0x10,
  kAttrArchive = 0x20,
};

struct DirEntry {
  std::string name;  // host name as it is on disk (case kept, long names whole)
  uint8_t attrib = 0;
  uint32_t size = 0;
  uint16_t date = 0, time = 0;
};

// DOS wildcard match of a name ("*.*", "MAIN?.C", "SAMPLE*.*"), without regard to
// case, with DOS semantics ("*" stops at the point, "*.*" matches names without one).
// Name and pattern split at their last point; "*" takes any run within its part, "?"
// one character or none at the end of its part.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// findfirst/findnext over a pattern with an optional drive and directory
// ("C:\SRC\*.C"). Ordinary files always; hidden ('.'-names), system and directory
// entries only when their bits are in `attrib`. "." and ".." come first for a
// subdirectory when directories are asked for. Results sorted by name (byte order)
// so that every run lists the same order.
std::vector<DirEntry> FindFiles(std::string_view dos_pattern, uint8_t attrib);

}  // namespace dos
