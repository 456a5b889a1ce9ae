/*
 * Turns the outcome of an unpack into the lines the user reads. UnpackFailureLines decides whether
 * there is anything to say, quotes the end of the program's output where that helps, and adds one
 * line with the reason. UnpackReason picks that reason from the full-disk flag, the program's exit
 * code or the system error, in that order of choice.
 */
#include "install/unpack_message.h"

#include <cerrno>
#include <cstring>

#include "common/dos/paths.h"

namespace installer {
namespace {

// How many of the unpacking program's last lines are shown, and how wide.
constexpr size_t kProgramLines = 4;
constexpr size_t kLineWidth = 78;

std::string ProgramReason(int code) {
  switch (code) {
    case 1:
      return "Not Every File Could Be Unpacked";
    case 2:
    case 3:
    case 51:
      return "Archive Damaged";
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
      return "Not Enough Memory";
    case 9:
      return "Archive Not Found";
    case 80:
      return "Interrupted";
    case 82:
      return "Wrong Password";
    default:
      return "Error " + std::to_string(code);
  }
}

std::string ErrorReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "Access Denied";
    case EROFS:
      return "Disk Write-Protected";
    case ENOTDIR:
      return "A File Of That Name Is In The Way";
    case EISDIR:
      return "A Directory Of That Name Is In The Way";
    default:
      return std::strerror(error);
  }
}

// The last non-empty lines of the program's output, trimmed and cut to the screen.
std::vector<std::string> LastLines(const std::string& output) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < output.size()) {
    size_t end = output.find('\n', pos);
    if (end == std::string::npos) end = output.size();
    // Trimming comes before the empty test, so a line of blanks does not use up one of the four
    // places, and before the cut, so leading blanks do not count towards the 78 characters.
    std::string line = dos::Trim(std::string_view(output).substr(pos, end - pos));
    if (!line.empty()) lines.push_back(line.substr(0, kLineWidth));
    pos = end + 1;
  }
  // With six lines the first two go. The size test is needed because end() - 4 would lie before
  // begin() in a shorter list.
  if (lines.size() > kProgramLines) lines.erase(lines.begin(), lines.end() - kProgramLines);
  return lines;
}

}  // namespace

std::string UnpackReason(const dos::UnpackResult& result) {
  // A full disk is named even when the failure also carries an exit code or an error number.
  if (result.disk_full) return "Disk Full";
  if (result.failure == dos::UnpackFailure::kProgram) return ProgramReason(result.code);
  return ErrorReason(result.error);
}

std::vector<std::string> UnpackFailureLines(const dos::CommandReport& report) {
  std::vector<std::string> lines;
  const dos::UnpackResult& r = report.unpack;
  if (!report.unpacked || r.failure == dos::UnpackFailure::kNone ||
      r.failure == dos::UnpackFailure::kNothingMatched) {
    return lines;
  }
  // This assignment replaces the whole vector, so it has to come before the lines added below. On
  // a full disk the program's own output is left out.
  if (r.failure == dos::UnpackFailure::kProgram && !r.disk_full) lines = LastLines(r.output);
  lines.push_back("VFERR: Can't Unpack " + report.archive + ": " + UnpackReason(r) + ".");
  if (!r.kept_stage.empty()) {
    // A place that has no DOS path is shown by its host path instead.
    const std::string kept = dos::ToDosPath(r.kept_stage).value_or(r.kept_stage);
    lines.push_back("VFERR: The Previous Files Are Kept In " + kept + ".");
  }
  return lines;
}

}  // namespace installer
