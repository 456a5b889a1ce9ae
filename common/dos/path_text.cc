/*
 * Takes DOS names and paths apart and puts them together as bytes, keeping no state between calls.
 * Both '\' and '/' are read as separators, but a separator that has to be added is '\'. Where a
 * name is cut depends on the caller's need: SplitPath cuts at the last point and keeps it in the
 * extension, so that MergePath can restore the text, while SplitAtFirstPoint and IsDosFileName cut
 * at the first and drop it.
 */
#include "common/dos/path_text.h"

#include <vector>

namespace dos {

std::string Trim(std::string_view s) {
  // Bytes are compared unsigned: where char is signed, one above 127 would be negative and trimmed
  // as a blank.
  size_t begin = 0, end = s.size();
  while (begin < end && static_cast<unsigned char>(s[begin]) < 33) ++begin;
  while (end > begin && static_cast<unsigned char>(s[end - 1]) < 33) --end;
  return std::string(s.substr(begin, end - begin));
}

std::string ToUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = FoldLetter(c);
  return out;
}

void ToUpperInto(std::string_view s, std::string* out) {
  out->assign(s);
  for (char& c : *out) c = FoldLetter(c);
}

std::string ToLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldLetter(a[i]) != FoldLetter(b[i])) return false;
  return true;
}

// Without a point, find gives npos and substr then takes the whole text.
std::string CutAtFirstPoint(std::string_view s) { return std::string(s.substr(0, s.find('.'))); }

std::string CutNameAtFirstPoint(std::string_view path) {
  const size_t last_sep = path.find_last_of("\\/:");
  const size_t name_start = last_sep == std::string_view::npos ? 0 : last_sep + 1;
  const size_t point = path.find('.', name_start);
  return std::string(path.substr(0, point));
}

// The result is a view into the caller's text and must not outlive it.
std::string_view DirectoryPart(std::string_view path) {
  const size_t last_sep = path.find_last_of("\\/");
  if (last_sep == std::string_view::npos) return HasDriveLetter(path) ? path.substr(0, 2) : std::string_view();
  // The separator of a root stays: "\" and "C:\" are directories, "" and "C:" are not.
  const size_t root = HasDriveLetter(path) ? 2 : 0;
  // For C:\X.C the last separator is at 2, equal to root, so three bytes stay; for C:\A\X.C it is
  // at 4 and C:\A is left.
  return path.substr(0, last_sep == root ? last_sep + 1 : last_sep);
}

std::string ResolveDots(std::string_view path) {
  std::string out;
  if (HasDriveLetter(path)) {
    out = std::string(path.substr(0, 2));
    path.remove_prefix(2);
  }
  const bool rooted = !path.empty() && IsPathSeparator(path[0]);
  if (rooted) out += '\\';
  // The length of drive and root, so that the joining loop puts '\' only between components and
  // C:A does not become C:\A.
  const size_t prefix = out.size();
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") {
      // A ".." removes only a real name. In A\..\..\B the first cancels A, the second finds
      // nothing to cancel and is kept, giving ..\B. A relative path that cancels out entirely,
      // such as A\.., gives an empty string.
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!rooted) {
        parts.push_back(part);
      }
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  for (std::string_view part : parts) {
    if (out.size() > prefix) out += '\\';
    out.append(part);
  }
  return out;
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  std::string out(dir);
  // After ':' nothing is added: "C:" and "X" give C:X, still relative to the drive's current
  // directory, where C:\X would name the root.
  if (!out.empty() && out.back() != '\\' && out.back() != '/' && out.back() != ':') out += '\\';
  out += name;
  return out;
}

std::string WithExtension(std::string_view base, std::string_view ext) {
  std::string out(base);
  if (!ext.empty()) {
    out += '.';
    out += ext;
  }
  return out;
}

PathParts SplitPath(std::string_view path) {
  PathParts parts;
  if (HasDriveLetter(path)) {
    parts.drive = std::string(path.substr(0, 2));
    path.remove_prefix(2);
  }
  size_t last_sep = path.find_last_of("\\/");
  if (last_sep != std::string_view::npos) {
    parts.dir = std::string(path.substr(0, last_sep + 1));
    path.remove_prefix(last_sep + 1);
  }
  // "." and ".." are names, not extensions.
  size_t point = path.rfind('.');
  if (point == std::string_view::npos || path == "." || path == "..") {
    parts.name = std::string(path);
  } else {
    // A.B.C gives the name A.B and the extension .C; a name that begins with its only point, such
    // as .C, is all extension.
    parts.name = std::string(path.substr(0, point));
    parts.ext = std::string(path.substr(point));
  }
  return parts;
}

std::string MergePath(const PathParts& parts) {
  std::string out = parts.drive;
  out += parts.dir;
  // Parts filled in by hand may lack the separator after dir or the point before ext; those from
  // SplitPath have both and pass unchanged.
  if (!parts.dir.empty() && !IsPathSeparator(parts.dir.back())) out += '\\';
  out += parts.name;
  if (!parts.ext.empty()) {
    if (parts.ext[0] != '.') out += '.';
    out += parts.ext;
  }
  return out;
}

// The name must not be a view of *base, which is overwritten before the extension is read. With
// the default limit MAIN.HTML gives MAIN and HTM.
void SplitAtFirstPoint(std::string_view name, std::string* base, std::string* ext, size_t max_ext) {
  size_t point = name.find('.');
  if (point == std::string_view::npos) {
    *base = std::string(name);
    ext->clear();
    return;
  }
  *base = std::string(name.substr(0, point));
  std::string_view e = name.substr(point + 1);
  if (max_ext != 0 && e.size() > max_ext) e = e.substr(0, max_ext);
  *ext = std::string(e);
}

namespace {

bool IsDosNameChar(unsigned char c) {
  if (c >= 128) return true;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsDeviceName(std::string_view base) {
  const std::string upper = ToUpper(base);
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CLOCK$"})
    if (upper == device) return true;
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' &&
         upper[3] <= '9';
}

}  // namespace

bool IsDosFileName(std::string_view name) {
  const size_t point = name.find('.');
  const std::string_view base = name.substr(0, point);
  // A second point lands in the extension: A.B.C gives B.C, short enough at three characters, but
  // refused below because '.' is no name character.
  const std::string_view ext = point == std::string_view::npos ? std::string_view() : name.substr(point + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  for (std::string_view part : {base, ext})
    for (char c : part)
      if (!IsDosNameChar(static_cast<unsigned char>(c))) return false;
  return !IsDeviceName(base);
}

}  // namespace dos
