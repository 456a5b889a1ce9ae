#include "generator/make/dependency_scanner.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <utility>

#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/dos/host_file_reader.h"
#include "common/dos/paths.h"
#include "generator/make/directory_index.h"
#include "generator/make/output_names.h"
#include "generator/make/piece_reader.h"
#include "generator/make/string_map.h"

namespace veldo {

namespace {

constexpr const char* kMissingListName = kMissingHeadersFile;

bool BelowBang(char c) { return static_cast<unsigned char>(c) < 33; }

char Fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool ContainsInclude(std::string_view s) {
  static constexpr std::string_view kWord = "INCLUDE";
  if (s.size() < kWord.size()) return false;
  // Most often the word follows the "#" at once: look there first.
  if (s.size() > kWord.size()) {
    size_t k = 0;
    while (k < kWord.size() && Fold(s[1 + k]) == kWord[k]) ++k;
    if (k == kWord.size()) return true;
  }
  for (size_t i = 0; i + kWord.size() <= s.size(); ++i) {
    size_t k = 0;
    while (k < kWord.size() && Fold(s[i + k]) == kWord[k]) ++k;
    if (k == kWord.size()) return true;
  }
  return false;
}

// A name that says where it is (a drive, or a leading separator) is looked up as it
// is, never beside the including file.
bool NamesItsPlace(std::string_view name) {
  return dos::HasDriveLetter(name) || (!name.empty() && dos::IsPathSeparator(name[0]));
}

// The including file's directory + "\" + name, "." and ".." resolved: where a quoted
// or INCLUDE line of a file outside the current directory looks first, and how a
// header found there is written.
std::string BesidePath(std::string_view dir, std::string_view name) {
  return dos::ResolveDots(dos::JoinPath(dir, name));
}

std::string MissingLine(std::string_view formed, std::string_view scanned) {
  std::string line;
  line.reserve(formed.size() + scanned.size() + 18);
  line.append(formed);
  line.append(" is missing from ");
  line.append(scanned);
  line += '\n';
  return line;
}

// False when the list cannot be opened or a write fails.
bool AppendToMissingList(std::string_view text) {
  dos::File f = dos::File::Open(kMissingListName, dos::OpenMode::Append, dos::FileKind::Text);
  if (!f) return false;
  const bool written = f.Write(text);
  return f.Close() && written;
}

// The ordinary-file test of the plain scan: a directory is not a header.
bool IsOrdinaryFile(std::string_view path) { return dos::Exists(path) && !dos::IsDirectory(path); }

// The plain scan's items: the whole list, while the line has room.
// True when the line became full.
bool WriteItems(const HeaderList& list, size_t running_length, std::string* line) {
  for (const HeaderEntry& e : list) {
    running_length += e.name.size() + (e.kind == IncludeKind::Quoted ? 1 : 3);
    if (running_length >= kDependencyLineLimit) return true;
    *line += ' ';
    if (e.kind == IncludeKind::Quoted) {
      *line += e.name;
    } else {
      *line += '<';
      *line += e.name;
      *line += '>';
    }
  }
  return false;
}

}  // namespace

namespace {

// The include line of today's assemblers: "%include" (any case), then after blanks a
// name in double quotes, in single quotes or in angle brackets, up to its closing
// mark. `s` begins with the "%" and ends before any NUL byte.
bool RecognisePercentInclude(std::string_view s, std::string_view* name, IncludeKind* kind) {
  static constexpr std::string_view kWord = "%INCLUDE";
  if (s.size() < kWord.size()) return false;
  for (size_t k = 1; k < kWord.size(); ++k)
    if (Fold(s[k]) != kWord[k]) return false;
  size_t open = kWord.size();
  while (open < s.size() && BelowBang(s[open])) ++open;
  if (open == s.size()) return false;
  char close;
  switch (s[open]) {
    case '"': close = '"'; break;
    case '\'': close = '\''; break;
    case '<': close = '>'; break;
    default: return false;
  }
  const size_t end = s.find(close, open + 1);
  if (end == std::string_view::npos) return false;
  *name = s.substr(open + 1, end - open - 1);
  *kind = IncludeKind::Assembler;
  return !name->empty();
}

// The name and kind of an include line; the name is a view into the piece.
// `percent` tells a "%include" line, which is never looked up beside its file.
bool RecogniseInclude(std::string_view piece, std::string_view* name, IncludeKind* kind, bool* percent) {
  *percent = false;
  // A piece is a C string as the line reader hands it over: a NUL byte ends it.
  size_t start = 0;
  while (start < piece.size() && BelowBang(piece[start])) {
    if (piece[start] == '\0') return false;
    ++start;
  }
  // Only a line that begins with "#", with the word INCLUDE or with "%include" can be
  // an include line; most lines are turned away here, before anything else is looked
  // at. (A NUL byte is no letter of the word, so the word can be looked for before
  // the cut at one.)
  static constexpr std::string_view kWord = "INCLUDE";
  if (start == piece.size()) return false;
  if (piece[start] == '%') {
    *percent = true;
    std::string_view s = piece.substr(start);
    return RecognisePercentInclude(s.substr(0, s.find('\0')), name, kind);
  }
  if (piece[start] != '#') {
    if (piece.size() - start < kWord.size()) return false;
    for (size_t k = 0; k < kWord.size(); ++k)
      if (Fold(piece[start + k]) != kWord[k]) return false;
  }
  std::string_view s = piece.substr(start);
  s = s.substr(0, s.find('\0'));
  if (s[0] == '#' && !ContainsInclude(s)) return false;

  if (s[0] == '#') {
    size_t open = s.find('<');
    if (open != std::string_view::npos) {
      size_t close = s.find('>', open + 1);
      if (close == std::string_view::npos) return false;
      *name = s.substr(open + 1, close - open - 1);
      *kind = IncludeKind::Angle;
    } else {
      size_t first = s.find('"');
      size_t last = s.rfind('"');
      if (first == std::string_view::npos || first == last) return false;
      *name = s.substr(first + 1, last - first - 1);
      *kind = IncludeKind::Quoted;
    }
  } else {
    // The line begins with the word (see above). The first eight characters count as
    // blanks; the name is the first word after, or, in double quotes, single quotes or
    // angle brackets, the text up to the closing mark (without it: no include line).
    std::string_view rest = s.size() > 8 ? s.substr(8) : std::string_view();
    size_t b = 0;
    while (b < rest.size() && BelowBang(rest[b])) ++b;
    const char open = b < rest.size() ? rest[b] : '\0';
    if (open == '"' || open == '\'' || open == '<') {
      const size_t close = rest.find(open == '<' ? '>' : open, b + 1);
      if (close == std::string_view::npos) return false;
      *name = rest.substr(b + 1, close - b - 1);
    } else {
      size_t e = b;
      while (e < rest.size() && !BelowBang(rest[e])) ++e;
      *name = rest.substr(b, e - b);
    }
    *kind = IncludeKind::Assembler;
  }
  return !name->empty();
}

}  // namespace

std::optional<HeaderEntry> ParseIncludeLine(std::string_view piece) {
  std::string_view name;
  IncludeKind kind;
  bool percent;
  if (!RecogniseInclude(piece, &name, &kind, &percent)) return std::nullopt;
  return HeaderEntry{std::string(name), kind};
}

// ---------------------------------------------------------------------------------
// Where a file's include lines look.
//
// A quoted or INCLUDE line of a file outside the current directory (a source, or a
// header found beside one or found by a name with a directory) looks first in that
// file's directory: a header found there is written by its path (the including file's
// directory as written, "\", the name, dots resolved), whatever its kind, and its own
// lines look beside it in turn. Then, as for every other line, the current directory
// and the include directories in order. A header found through an include directory
// looks in the current directory and the include directories only.

std::string IncludeDirPath(std::string_view include_dir, std::string_view name) {
  std::string path;
  path.reserve(include_dir.size() + 1 + name.size());
  path.append(include_dir);
  if (path.empty() || path.back() != '\\') path += '\\';
  path.append(name);
  return dos::ToUpper(path);
}

std::vector<std::string> IncludeDirectories(std::string_view include_dir) {
  std::vector<std::string> dirs;
  size_t start = 0;
  while (start <= include_dir.size()) {
    size_t end = include_dir.find(';', start);
    if (end == std::string_view::npos) end = include_dir.size();
    std::string dir = dos::Trim(include_dir.substr(start, end - start));
    if (!dir.empty()) dirs.push_back(std::move(dir));
    start = end + 1;
  }
  if (dirs.empty()) dirs.emplace_back();
  return dirs;
}

namespace {

// The directory a file's quoted and INCLUDE lines look at first: its own directory as
// its path is written, when that is not the current directory.
std::optional<std::string> BesideDirectory(std::string_view path, std::string_view current_dir) {
  const std::string_view dir = dos::DirectoryPart(path);
  if (dir.empty()) return std::nullopt;
  const std::optional<std::string> absolute = dos::AbsolutePath(dir);
  if (absolute && dos::EqualsNoCase(*absolute, current_dir)) return std::nullopt;
  return std::string(dir);
}

// Whether an include line looks beside its file: quoted and INCLUDE lines do, angle
// and "%include" lines do not.
bool LooksBeside(IncludeKind kind, bool percent, std::string_view name) {
  return kind != IncludeKind::Angle && !percent && !NamesItsPlace(name);
}

}  // namespace

// ---------------------------------------------------------------------------------
// The plain scan: every file read each time a source reaches it.

struct DependencyScanner::Plain {
  bool missing = false;
};

// ---------------------------------------------------------------------------------
// The memoised scan.
//
// Names are interned; each exact spelling knows its case-folded id (for the duplicate
// test, a stamp per folded id), where a lookup by it in the current directory and the
// include directories finds it and which path is scanned for it. Each path scanned is
// a node: it knows the file it opened, its include lines with their lookups done (a
// lookup beside the file depends on the path), and the nodes those reach. Each file
// (by its host path) knows the include lines of its first pieces, read once.
//
// A node is "quiet" when nothing it reaches, itself included, records a MISSING.VF
// line or a notice. Once a dependency line is full, scanning the rest of the list only
// matters for the nodes that are not quiet; quiet ones are left out. (A quiet node
// only ever adds quiet headers, so leaving it out changes neither the order of the
// others nor their duplicate tests.) So a project without missing headers costs about
// one line's worth of work per source, whatever the number of headers behind it.

struct DependencyScanner::Memo {
  struct Name {
    std::string text;
    uint32_t folded = 0;
    bool resolved = false;
    bool in_current_dir = false;
    bool found = false;
    int8_t is_file = -1;  // a path looked at beside a file: whether it is a header
    std::string formed;   // the last include-directory path tried, when not in the current directory
    std::vector<std::string> tried;  // the include-directory paths tried, in order
    int scan_path = -1;   // the path scanned for this header when found
    // The name's items as written on a dependency line (" <name>" and " name"), kept
    // in one small arena that the hot loop reads.
    uint32_t angle_item = 0, quoted_item = 0;
  };
  struct Include {  // an include line as read
    uint32_t name;
    IncludeKind kind;
    bool beside;  // looks beside its file first (when the file is outside the current directory)
  };
  struct Step {  // an include line with its lookup done: what a replay needs, packed
    uint32_t name;  // as written: the name, or its path when found beside the file
    uint32_t folded;
    int path;  // the path scanned for the header; -1 when it is missing
    uint32_t item;  // offset of its item in the arena
    uint16_t item_length;
    IncludeKind kind;
    bool in_current_dir;
    bool found_beside;
    int32_t beside;      // the path looked at beside the file (a name), -1 when none
    uint32_t looked_up;  // the name as read, looked up in the current and include directories
  };
  struct Entry {  // an entry of the header list
    uint32_t name;
    int path;
    uint32_t item;
    uint16_t item_length;
    IncludeKind kind;
  };
  // Slices of the run's pools (one vector each for include lines, steps and
  // children), so that a file costs no allocations of its own.
  struct Slice {
    uint32_t begin = 0, count = 0;
  };
  struct Content {
    bool opened = false;
    Slice includes;
  };
  struct PathRecord {
    std::string path;
    bool plain = false;  // found through an include directory: never looks beside itself
    int content = -1;  // -1 until read
    bool beside_known = false;
    std::optional<std::string> beside_dir;
    bool steps_ready = false;
    Slice steps;
    // The graph of found includes, and whether the node is quiet (see above).
    bool edges_ready = false;
    bool records_something = false;  // itself: cannot be opened, or a missing include
    Slice children;
    bool noisy_known = false;
    bool noisy = false;
    int order = -1, low = 0;  // strongly connected components, found once per run
    bool on_stack = false;
  };

  ScanSettings settings;
  std::vector<std::string> include_dirs;
  std::string current_dir;
  DirectoryIndex own_index;
  DirectoryIndex& index;
  explicit Memo(DirectoryIndex* listings) : index(listings ? *listings : own_index) {}

  std::deque<Name> names;
  StringMap<uint32_t> name_ids;
  StringMap<uint32_t> folded_ids;
  std::vector<uint32_t> folded_stamp;
  uint32_t stamp = 0;

  std::deque<PathRecord> paths;  // stable: records are added while others are in use
  std::vector<int> path_content;  // each path's content, -1 until read (as in its record)
  StringMap<int> path_ids;
  std::string path_key;
  std::vector<Content> contents;
  std::vector<int> content_of_file;  // by the file's number in the index; -1 until read
  std::vector<Include> include_pool;
  static constexpr size_t kItemSlack = 16;
  std::string item_arena = std::string(kItemSlack, ' ');
  std::vector<Step> step_pool;
  std::vector<int> child_pool;
  int next_order = 0;

  std::vector<Entry> list;  // the header list of the source being scanned
  std::vector<std::string>* notices = nullptr;
  // The latest rows, for an observer that does not want every report.
  static constexpr int kReplaysPerShow = 256;
  bool every_report = true;
  int latest_file = -1;
  int latest_lookup_path = -1;  // the latest path replayed that had a lookup
  int replays_since_shown = 0;
  std::string pending_missing;
  bool missing = false;
  PieceReader reader;
  std::string host_path;  // of the file OpenForReading opens
  // The walk of Noisy, kept from one call to the next.
  struct Frame {
    int node;
    size_t next;
  };
  std::vector<Frame> frames;
  std::vector<int> stack;

  uint32_t InternName(std::string_view text) {
    if (const uint32_t* known = name_ids.find(text)) return *known;
    const auto id = static_cast<uint32_t>(names.size());
    Name n;
    n.text = std::string(text);
    const auto [folded, inserted] = folded_ids.try_emplace(dos::ToUpper(text), static_cast<uint32_t>(folded_ids.size()));
    if (inserted) folded_stamp.push_back(0);
    n.folded = *folded;
    // The arena ends in kItemSlack bytes of padding, so that a short item can be copied
    // as one fixed-size block.
    item_arena.resize(item_arena.size() - kItemSlack);
    n.angle_item = static_cast<uint32_t>(item_arena.size());
    item_arena.append(" <").append(text).append(">");
    n.quoted_item = static_cast<uint32_t>(item_arena.size());
    item_arena.append(" ").append(text);
    item_arena.append(kItemSlack, ' ');
    names.push_back(std::move(n));
    name_ids.try_emplace(text, id);
    return id;
  }

  // A path found through an include directory is another node than the same text
  // found otherwise: it never looks beside itself.
  int InternPath(std::string_view path, bool plain = false) {
    path_key.assign(plain ? "\x01" : "");
    path_key.append(path);
    if (const int* known = path_ids.find(path_key)) return *known;
    const int id = static_cast<int>(paths.size());
    PathRecord rec;
    rec.path = std::string(path);
    rec.plain = plain;
    paths.push_back(std::move(rec));
    path_content.push_back(-1);
    path_ids.try_emplace(path_key, id);
    return id;
  }

  // The lookup by name in the current directory, then in the include directories.
  Name& Resolve(uint32_t id) {
    Name& n = names[id];
    if (n.resolved) return n;
    n.resolved = true;
    if (index.IsOrdinaryFile(n.text)) {
      n.in_current_dir = true;
      n.found = true;
      n.scan_path = InternPath(n.text);
      return n;
    }
    for (const std::string& dir : include_dirs) {
      n.tried.push_back(IncludeDirPath(dir, n.text));
      if (index.IsOrdinaryFile(n.tried.back())) {
        n.found = true;
        n.scan_path = InternPath(n.tried.back(), true);
        break;
      }
    }
    n.formed = n.tried.back();
    return n;
  }

  const std::optional<std::string>& BesideDirOf(int path_id) {
    PathRecord& rec = paths[path_id];
    if (!rec.beside_known) {
      rec.beside_known = true;
      if (!rec.plain) rec.beside_dir = BesideDirectory(rec.path, current_dir);
    }
    return rec.beside_dir;
  }

  // The include lines of an open file's first pieces, added to the pool. False when
  // nothing could be read at all (it became a directory since it was listed): then
  // the file counts as not opened.
  template <typename Source>
  bool ReadIncludes(Source& file) {
    reader.Start(&file);
    std::string_view piece;
    int examined = 0;
    while (examined < settings.max_include_lines && reader.Next(&piece)) {
      ++examined;
      std::string_view name;
      IncludeKind kind;
      bool percent;
      // Most lines are ruled out by their first byte after the blanks (neither "#",
      // the I of INCLUDE nor the "%" of "%include", or a NUL byte, which ends the
      // line): they are passed over here, before anything else is looked at.
      const char* p = piece.data();
      const char* const end = p + piece.size();
      while (p != end && BelowBang(*p) && *p != '\0') ++p;
      if (p == end) continue;
      const auto lead = static_cast<unsigned char>(*p);
      if (lead != '#' && (lead | 0x20) != 'i' && lead != '%') continue;
      if (RecogniseInclude(piece, &name, &kind, &percent))
        include_pool.push_back({InternName(name), kind, LooksBeside(kind, percent, name)});
    }
    reader.Stop();
    return !(examined == 0 && file.Failed());
  }

  // The file a path names, read on first use.
  int Load(int path_id) {
    if (path_content[path_id] >= 0) return path_content[path_id];
    PathRecord& rec = paths[path_id];
    const DirectoryIndex::Located where = index.Locate(rec.path);
    if (where.found) {
      if (content_of_file.size() <= where.file_id) content_of_file.resize(where.file_id + 1, -1);
      const int known = content_of_file[where.file_id];
      if (known >= 0) return rec.content = path_content[path_id] = known;
    }
    Content content;
    content.includes.begin = static_cast<uint32_t>(include_pool.size());
    // A file the listing knows is opened by name in its directory and read with plain
    // system calls; a directory does not open, as with dos::File::Open.
    if (!where.found) {
      dos::File f = dos::File::Open(rec.path, dos::OpenMode::Read, dos::FileKind::Binary);
      if (f) content.opened = ReadIncludes(f);
    } else if (!where.is_dir) {
      dos::HostFileReader f = index.OpenFound(where);
      if (f) content.opened = ReadIncludes(f);
    }
    content.includes.count = static_cast<uint32_t>(include_pool.size()) - content.includes.begin;
    const int cid = static_cast<int>(contents.size());
    contents.push_back(content);
    if (where.found) content_of_file[where.file_id] = cid;
    paths[path_id].content = path_content[path_id] = cid;
    return cid;
  }

  void PrepareSteps(int path_id) {
    PathRecord& rec = paths[path_id];
    if (rec.steps_ready) return;
    rec.steps_ready = true;
    const Slice includes = contents[Load(path_id)].includes;
    const std::optional<std::string>& beside_dir = BesideDirOf(path_id);
    Slice steps{static_cast<uint32_t>(step_pool.size()), includes.count};
    for (uint32_t k = 0; k < includes.count; ++k) {
      const Include inc = include_pool[includes.begin + k];
      int32_t beside = -1;
      if (beside_dir && inc.beside) {
        const auto id = InternName(BesidePath(*beside_dir, names[inc.name].text));
        Name& b = names[id];
        if (b.is_file < 0) b.is_file = index.IsOrdinaryFile(b.text) ? 1 : 0;
        if (b.is_file == 1) {
          if (b.scan_path < 0) b.scan_path = InternPath(b.text);
          // Its path may be long, but far below what 16 bits hold.
          step_pool.push_back(Step{id, b.folded, b.scan_path, b.quoted_item, static_cast<uint16_t>(b.text.size() + 1),
                                   IncludeKind::Quoted, true, true, static_cast<int32_t>(id), inc.name});
          continue;
        }
        beside = static_cast<int32_t>(id);
      }
      const Name& n = Resolve(inc.name);
      const bool quoted = inc.kind == IncludeKind::Quoted;
      // Pieces are at most 253 bytes, so an item's length fits.
      const auto length = static_cast<uint16_t>(n.text.size() + (quoted ? 1 : 3));
      step_pool.push_back(Step{inc.name, n.folded, n.found ? n.scan_path : -1, quoted ? n.quoted_item : n.angle_item,
                               length, inc.kind, n.in_current_dir, false, beside, inc.name});
    }
    paths[path_id].steps = steps;
  }

  void PrepareEdges(int v) {
    if (paths[v].edges_ready) return;
    paths[v].edges_ready = true;
    if (!contents[Load(v)].opened) {
      paths[v].records_something = true;
      return;
    }
    PrepareSteps(v);
    const Slice steps = paths[v].steps;
    const auto begin = static_cast<uint32_t>(child_pool.size());
    for (uint32_t k = 0; k < steps.count; ++k) {
      const int path = step_pool[steps.begin + k].path;
      if (path < 0) {
        paths[v].records_something = true;
        continue;
      }
      child_pool.push_back(path);
    }
    paths[v].children = Slice{begin, static_cast<uint32_t>(child_pool.size()) - begin};
  }

  // Whether anything reachable from node `root` records a line or a notice. Tarjan's
  // algorithm without recursion: components complete children first, so each
  // component takes its answer from its own members and components already known.
  bool Noisy(int root) {
    if (paths[root].noisy_known) return paths[root].noisy;
    frames.clear();
    stack.clear();
    auto enter = [&](int v) {
      PrepareEdges(v);
      paths[v].order = paths[v].low = next_order++;
      paths[v].on_stack = true;
      stack.push_back(v);
      frames.push_back({v, 0});
    };
    enter(root);
    while (!frames.empty()) {
      const int v = frames.back().node;
      if (frames.back().next < paths[v].children.count) {
        const int w = child_pool[paths[v].children.begin + frames.back().next++];
        if (paths[w].noisy_known) continue;
        if (paths[w].order < 0) {
          enter(w);
        } else if (paths[w].on_stack) {
          paths[v].low = std::min(paths[v].low, paths[w].order);
        }
        continue;
      }
      frames.pop_back();
      if (!frames.empty()) {
        const int u = frames.back().node;
        paths[u].low = std::min(paths[u].low, paths[v].low);
      }
      if (paths[v].low != paths[v].order) continue;
      size_t first = stack.size();
      while (stack[first - 1] != v) --first;
      --first;
      bool noisy = false;
      for (size_t i = first; i < stack.size() && !noisy; ++i) {
        const PathRecord& m = paths[stack[i]];
        if (m.records_something) noisy = true;
        for (uint32_t k = 0; k < m.children.count; ++k) {
          const int w = child_pool[m.children.begin + k];
          if (paths[w].noisy_known && paths[w].noisy) noisy = true;
        }
      }
      for (size_t i = first; i < stack.size(); ++i) {
        paths[stack[i]].on_stack = false;
        paths[stack[i]].noisy_known = true;
        paths[stack[i]].noisy = noisy;
      }
      stack.resize(first);
    }
    return paths[root].noisy;
  }

  // The lookups of one step as the plain scan reports them.
  void ReportLookups(const Step& step, ScanObserver* observer) const {
    if (step.beside >= 0) observer->LookingUp(names[step.beside].text);
    if (step.found_beside) return;
    const Name& n = names[step.looked_up];
    observer->LookingUp(n.text);
    if (!step.in_current_dir)
      for (const std::string& t : n.tried) observer->LookingUp(t);
  }

  // What ScanFileForIncludes does for one file, from the memo.
  // With an observer that only shows the latest rows, the replay just notes which they
  // are (two numbers per file) and ShowLatestRows hands them over now and then.
  void Replay(int path_id, ScanObserver* observer) {
    const int c = path_content[path_id] >= 0 ? path_content[path_id] : Load(path_id);
    if (!contents[c].opened) {
      notices->push_back(std::string(kCantOpenFilePrefix) + paths[path_id].path);
      if (observer) observer->Notice(notices->back());
      return;
    }
    if (!paths[path_id].steps_ready) PrepareSteps(path_id);
    const Slice steps = paths[path_id].steps;
    const Step* const first = step_pool.data() + steps.begin;
    const Step* const end = first + steps.count;
    if (observer != nullptr && every_report) {
      observer->ScanningFile(paths[path_id].path);
      for (const Step* step = first; step != end; ++step) {
        ReportLookups(*step, observer);
        Take(*step, path_id);
      }
      return;
    }
    // The latest rows are only noted here; ShowLatestRows hands them over now and then.
    latest_file = path_id;
    if (steps.count > 0) latest_lookup_path = path_id;
    if (observer && ++replays_since_shown >= kReplaysPerShow) ShowLatestRows(observer);
    for (const Step* step = first; step != end; ++step) Take(*step, path_id);
  }

  // One include line of a replay: a missing header's line, or a new entry of the list.
  void Take(const Step& step, int path_id) {
    if (step.path < 0) {
      pending_missing += MissingLine(names[step.looked_up].formed, paths[path_id].path);
      missing = true;
      return;
    }
    if (folded_stamp[step.folded] == stamp) return;
    folded_stamp[step.folded] = stamp;
    list.push_back(Entry{step.name, step.path, step.item, step.item_length, step.kind});
  }

  void ShowLatestRows(ScanObserver* observer) {
    replays_since_shown = 0;
    if (latest_file >= 0) observer->ScanningFile(paths[latest_file].path);
    // The latest lookup is the last one of the latest file that had any.
    if (latest_lookup_path >= 0) {
      const Slice steps = paths[latest_lookup_path].steps;
      const Step& last = step_pool[steps.begin + steps.count - 1];
      const Name& n = names[last.looked_up];
      observer->LookingUp(last.found_beside ? names[last.name].text : last.in_current_dir ? n.text : n.formed);
    }
  }

  void NewList() {
    list.clear();
    if (++stamp == 0) {  // wrapped: forget every stamp
      std::fill(folded_stamp.begin(), folded_stamp.end(), 0);
      stamp = 1;
    }
  }
};

DependencyScanner::DependencyScanner(ScanSettings settings, ScanObserver* observer, ScanMethod method,
                                     DirectoryIndex* listings)
    : settings_(std::move(settings)),
      include_dirs_(IncludeDirectories(settings_.include_dir)),
      current_dir_(dos::CurrentDirectoryFull()),
      observer_(observer) {
  if (method == ScanMethod::Plain) {
    plain_ = std::make_unique<Plain>();
  } else {
    memo_ = std::make_unique<Memo>(listings);
    memo_->settings = settings_;
    memo_->include_dirs = include_dirs_;
    memo_->current_dir = current_dir_;
    memo_->notices = &notices_;
    memo_->every_report = observer_ == nullptr || observer_->WantsEveryReport();
  }
}

DependencyScanner::~DependencyScanner() {
  observer_ = nullptr;  // the observer may be gone by now
  FlushMissingList();
}

void DependencyScanner::AppendMissing(std::string_view text) {
  if (AppendToMissingList(text) || missing_list_failed_) return;
  missing_list_failed_ = true;
  Note(std::string(kCantOpenFilePrefix) + kMissingListName);
}

void DependencyScanner::Note(std::string text) {
  notices_.push_back(std::move(text));
  if (observer_) observer_->Notice(notices_.back());
}

dos::File DependencyScanner::OpenForReading(std::string_view path) {
  if (!memo_) return dos::File::Open(std::string(path), dos::OpenMode::Read, dos::FileKind::Binary);
  std::string& host_path = memo_->host_path;
  const DirectoryIndex::Located where = memo_->index.Locate(path, &host_path);
  // A file the listing knows to be absent, or a directory, does not open.
  if (!where.found && !where.listed)
    return dos::File::Open(std::string(path), dos::OpenMode::Read, dos::FileKind::Binary);
  if (!where.found || where.is_dir) return dos::File();
  return dos::File::OpenHost(host_path, dos::FileKind::Binary);
}

void DeleteMissingList(DirectoryIndex* listings) {
  std::string host_path;
  const DirectoryIndex::Located where = listings->Locate(kMissingListName, &host_path);
  if (!where.listed) {
    dos::DeleteFile(kMissingListName);
    return;
  }
  if (!where.found || where.is_dir) return;
  const std::optional<std::string> spelled = dos::ToDosPath(host_path);
  if (spelled && dos::DeleteFile(*spelled)) listings->Forget(kMissingListName);
}

bool DependencyScanner::missing_headers() const { return plain_ ? plain_->missing : memo_->missing; }

void DependencyScanner::FlushMissingList() {
  if (!memo_ || memo_->pending_missing.empty()) return;
  AppendMissing(memo_->pending_missing);
  memo_->pending_missing.clear();
}

void DependencyScanner::ScanFileForIncludes(std::string_view path, HeaderList* list) {
  if (memo_) {
    memo_->NewList();
    for (const HeaderEntry& e : *list) {
      const Memo::Name& n = memo_->names[memo_->InternName(e.name)];
      memo_->folded_stamp[n.folded] = memo_->stamp;
    }
    memo_->Replay(memo_->InternPath(path), observer_);
    if (observer_ && !memo_->every_report) memo_->ShowLatestRows(observer_);
    for (const Memo::Entry& e : memo_->list) list->push_back({memo_->names[e.name].text, e.kind});
    memo_->list.clear();
    return;
  }

  PlainScan(path, false, list);
}

void DependencyScanner::PlainScan(std::string_view path, bool plain, HeaderList* list) {
  dos::File f = dos::File::Open(path, dos::OpenMode::Read, dos::FileKind::Binary);
  if (!f) {
    Note(std::string(kCantOpenFilePrefix) + std::string(path));
    return;
  }
  if (observer_) observer_->ScanningFile(path);
  const std::optional<std::string> beside_dir = plain ? std::nullopt : BesideDirectory(path, current_dir_);
  std::string piece;
  int examined = 0;
  while (examined < settings_.max_include_lines && f.Gets(&piece, kIncludePieceLength + 1)) {
    ++examined;
    std::string_view name;
    IncludeKind kind;
    bool percent;
    if (!RecogniseInclude(piece, &name, &kind, &percent)) continue;
    HeaderEntry found{std::string(name), kind};
    bool found_beside = false;
    if (beside_dir && LooksBeside(kind, percent, name)) {
      std::string beside = BesidePath(*beside_dir, name);
      if (observer_) observer_->LookingUp(beside);
      if (IsOrdinaryFile(beside)) {
        found = HeaderEntry{std::move(beside), IncludeKind::Quoted};
        found_beside = true;
      }
    }
    if (!found_beside) {
      if (observer_) observer_->LookingUp(name);
      if (!IsOrdinaryFile(found.name)) {
        std::string formed;
        bool in_include_dir = false;
        for (const std::string& dir : include_dirs_) {
          formed = IncludeDirPath(dir, name);
          if (observer_) observer_->LookingUp(formed);
          if ((in_include_dir = IsOrdinaryFile(formed))) break;
        }
        if (!in_include_dir) {
          AppendMissing(MissingLine(formed, path));
          plain_->missing = true;
          continue;
        }
      }
    }
    bool duplicate = false;
    for (const HeaderEntry& e : *list) {
      if (dos::EqualsNoCase(e.name, found.name)) {
        duplicate = true;
        break;
      }
    }
    if (!duplicate) list->push_back(std::move(found));
  }
  f.Close();
}

void DependencyScanner::ScanDependencies(std::string_view source_path, std::string* line) {
  if (memo_) {
    Memo& m = *memo_;
    m.NewList();
    const int source = m.InternPath(source_path);
    const bool noisy = m.Noisy(source);
    size_t running_length = source_path.size();
    size_t written = 0;
    bool full = false;
    // Items are written as the list grows; the order is the list's, as after the walk.
    // They go into room made once: the running length stays below the limit, so the
    // items together are shorter than it.
    const size_t line_start = line->size();
    line->resize(line_start + kDependencyLineLimit + Memo::kItemSlack);
    char* const items = line->data() + line_start;
    size_t items_length = 0;
    auto write_new_items = [&] {
      for (; written < m.list.size() && !full; ++written) {
        const Memo::Entry& e = m.list[written];
        running_length += e.item_length;
        if (running_length >= kDependencyLineLimit) {
          full = true;
          break;
        }
        // A short item goes as one block of kItemSlack bytes (the line has that much
        // room beyond the limit, the arena that much padding); only its length counts.
        if (e.item_length <= Memo::kItemSlack)
          std::memcpy(items + items_length, m.item_arena.data() + e.item, Memo::kItemSlack);
        else
          std::memcpy(items + items_length, m.item_arena.data() + e.item, e.item_length);
        items_length += e.item_length;
      }
    };
    m.Replay(source, observer_);
    write_new_items();
    // Entries appended during the walk are walked too: breadth-first.
    for (size_t i = 0; i < m.list.size(); ++i) {
      const int path = m.list[i].path;
      if (full && (!noisy || !m.Noisy(path))) {
        if (!noisy) break;
        continue;
      }
      m.Replay(path, observer_);
      write_new_items();
    }
    line->resize(line_start + items_length);
    if (observer_ && !m.every_report) m.ShowLatestRows(observer_);
    if (full) Note(kTooManyHeadersMessage);
    m.list.clear();
    return;
  }

  HeaderList list;
  PlainScan(source_path, false, &list);
  for (size_t i = 0; i < list.size(); ++i) {
    std::string name = list[i].name;  // the list may grow while this file is scanned
    // Found by its name (or its path beside a file): scanned there. Else the first
    // include directory that has it, whose headers look nowhere beside it.
    if (IsOrdinaryFile(name)) {
      PlainScan(name, false, &list);
      continue;
    }
    std::string path;
    for (const std::string& dir : include_dirs_) {
      path = IncludeDirPath(dir, name);
      if (IsOrdinaryFile(path)) break;
    }
    PlainScan(path, true, &list);
  }
  if (WriteItems(list, source_path.size(), line)) Note(kTooManyHeadersMessage);
}

}  // namespace veldo
