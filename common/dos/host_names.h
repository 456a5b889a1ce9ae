// Small helpers over host path text shared by the DOS layer's sources.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// "dir/name", with no doubled '/' when dir is the host root.
std::string HostJoin(std::string_view dir, std::string_view name);
// Whether host path `path` is `root` or lies below it (whole components only).
bool HostPathWithin(std::string_view path, std::string_view root);

}  // namespace dos
