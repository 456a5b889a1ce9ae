// The drives of the drive menu: the cache file "drives" in the shared directory (one
// "C:" line per drive) and the probe of the letters A to S that rebuilds it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldo {

inline constexpr size_t kMaxDrives = 20;
inline constexpr char kFirstProbedDrive = 'A';
inline constexpr char kLastProbedDrive = 'S';

// "drives" in the shared directory.
std::string DriveCachePath(std::string_view veldo_dir);

// The drive names ("C:") of the cache, in file order, at most kMaxDrives. Only the
// first character of each line counts; a line that does not start with a letter
// (empty, or binary garbage) names no drive and is passed over, and a long line is
// one line however long it is. nullopt when the file cannot be opened.
std::optional<std::vector<std::string>> ReadDriveCache(std::string_view path);

// Writes one "C:" line (CR LF) per drive. False when the file cannot be written.
bool WriteDriveCache(std::string_view path, const std::vector<std::string>& drives);

// Probes A to S in order and returns the drives that answer ready. `on_probe` runs
// before each probe with the letter's number (A = 1), for the progress points.
std::vector<std::string> FindReadyDrives(const std::function<void(int number)>& on_probe = {});

}  // namespace veldo
