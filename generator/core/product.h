// The product's name and version as the screens show them.
#pragma once

namespace veldo {

inline constexpr const char* kProductName = "VELDO-FORGE";
inline constexpr const char* kProductVersion = "3.00";
// The notice bar (Alt-C).
inline constexpr const char* kNoticeLine =
    "  VELDO-FORGE 3.00   Make files, response files and lint lists for DOS projects";

}  // namespace veldo
