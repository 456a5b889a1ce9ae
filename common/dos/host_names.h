// Small helpers over host paths shared by the DOS layer's sources.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// "dir/name", with no doubled '/' when dir is the host root.
std::string HostJoin(std::string_view dir, std::string_view name);
// Whether host path `path` is `root` or lies below it (whole components only).
bool HostPathWithin(std::string_view path, std::string_view root);
// Whether the host path names a directory (through symbolic links).
bool IsHostDirectory(const std::string& path);

}  // namespace dos
