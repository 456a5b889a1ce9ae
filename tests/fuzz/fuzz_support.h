// Shared set-up of the fuzz targets: a private drive C: in a temporary directory, so a
// reader under test opens its input through the DOS layer as it does in the programs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Host directory mapped as C:\ (made once per process) and made current.
const std::string& Drive();
// Writes bytes to C:\<name> (binary) and returns the DOS path.
std::string PutFile(std::string_view name, const uint8_t* data, size_t size);
std::string PutFile(std::string_view name, std::string_view data);
// Splits fuzz input into up to `parts` pieces at 0xFF 0x00 separators (for targets
// that need several files, such as a source and its headers).
std::vector<std::string> SplitInput(const uint8_t* data, size_t size, size_t parts);

}  // namespace fuzz
