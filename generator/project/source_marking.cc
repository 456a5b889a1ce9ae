#include "generator/project/source_marking.h"

#include <filesystem>
#include <system_error>

#include "common/dos/file.h"
#include "common/dos/paths.h"
#include "generator/selection_data/directory_list.h"
#include "generator/selection_data/file_lists.h"

namespace veldo {

namespace {

// The source as a DOS path: a DOS path as given, a host path through the drive table
// (relative to the working directory, links kept as named).
std::optional<std::string> SourceDosPath(std::string_view source, MarkingLookups& lookups) {
  if (dos::LooksLikeDosPath(source)) return dos::AbsolutePath(source);
  std::filesystem::path host{std::string(source)};
  if (host.is_relative()) {
    if (!lookups.host_cwd) {
      std::error_code ec;
      const std::filesystem::path cwd = std::filesystem::current_path(ec);
      if (ec) return std::nullopt;
      lookups.host_cwd = cwd.string();
    }
    host = std::filesystem::path(*lookups.host_cwd) / host;
  }
  return dos::ToDosPath(host.lexically_normal().string());
}

Outcome Refused(std::string_view source, std::string_view why) {
  return Outcome::Failure(std::string(source) + ": " + std::string(why));
}

}  // namespace

ViewedDirectory CodeDirectoryView(const SetupRecord& setup) {
  ViewedDirectory view;
  view.index = 0;
  view.dir = SlotText(setup.code_dir).substr(0, kDirectoryWidth);
  return view;
}

ViewedDirectory ListedDirectoryView(std::string_view entry, int index, std::string_view start_dir) {
  ViewedDirectory view;
  view.index = index;
  view.dir = DirectoryPathOf(entry, start_dir);
  return view;
}

std::string DirectoryListEntry(std::string_view dos_dir, const SetupRecord& setup,
                               std::string_view start_dir) {
  // The list has two entries because ApplyRelativePaths skips entry 0. The size test catches a
  // root: "C:\" has 3 characters and becomes "\". With relative paths on and start_dir "C:\SRC",
  // "C:\SRC\LIB" comes back as "LIB".
  DirectoryList list;
  list.entries.emplace_back(kRereadEntry);
  list.entries.emplace_back(dos_dir.size() <= 3 ? std::string("\\") : std::string(dos_dir));
  if (setup.relative_paths) ApplyRelativePaths(list, start_dir);
  return list.entries[1];
}

namespace {

// What the listings know of a path: nullopt when they cannot answer it (a drive's
// root, which no directory lists), and the lookup goes to the disk.
struct Found {
  bool exists = false, is_dir = false, is_regular = false;
  std::string dos;  // the absolute path in its spelling on disk, when it exists
};
std::optional<Found> FromListings(DirectoryIndex& listings, std::string_view dos_path) {
  const DirectoryIndex::Located where = listings.Locate(dos_path);
  if (!where.listed) return std::nullopt;
  Found f;
  f.exists = where.found;
  f.is_dir = where.is_dir;
  f.is_regular = where.is_regular;
  if (f.exists) f.dos = listings.DosPathOf(where);
  return f;
}

// The same from the disk; nullopt when the drive is not mapped.
std::optional<Found> FromDisk(std::string_view dos_path) {
  const std::optional<dos::ResolvedPath> resolved = dos::ResolvePath(dos_path);
  if (!resolved) return std::nullopt;
  Found f;
  f.exists = resolved->exists;
  if (f.exists) {
    f.dos = resolved->dos;
    f.is_dir = dos::IsDirectory(f.dos);
    f.is_regular = dos::IsRegularFile(f.dos);
  }
  return f;
}

// A path the listings do not hold is asked of the disk as well, so that what is
// refused is told as before (a symbolic link that points nowhere is in no listing):
// only a refused source costs the second look.
std::optional<Found> Look(DirectoryIndex& listings, std::string_view dos_path) {
  if (std::optional<Found> known = FromListings(listings, dos_path); known && known->exists) return known;
  return FromDisk(dos_path);
}

}  // namespace

Outcome MarkSource(PickedFileList& list, std::string_view source, const SetupRecord& setup,
                   std::string_view start_dir, MarkingLookups* lookups) {
  MarkingLookups own;
  MarkingLookups& run = lookups ? *lookups : own;
  DirectoryIndex& index = run.listings;
  const std::optional<std::string> dos_path = SourceDosPath(source, run);
  if (!dos_path) return Refused(source, "not on a mapped drive");
  const std::optional<Found> resolved = Look(index, *dos_path);
  if (!resolved) return Refused(source, "not on a mapped drive");
  if (!resolved->exists) return Refused(source, "no such file");
  if (resolved->is_dir) return Refused(source, "a directory, not a file");
  if (!resolved->is_regular) return Refused(source, "not a regular file");

  const size_t cut = resolved->dos.rfind('\\');
  const std::string name = resolved->dos.substr(cut + 1);
  // "C:\" for a file in the root, else "C:\DIR\SUB".
  const std::string dir = resolved->dos.substr(0, cut == 2 ? 3 : cut);
  if (!name.empty() && name[0] == '.') return Refused(source, "a hidden file, which no file view lists");

  ViewedDirectory view;
  if (!setup.all_dirs) {
    view = CodeDirectoryView(setup);
    // The directory the view lists: the code directory reached from the start
    // directory, or the start directory itself when none is set.
    std::optional<std::string> code = view.dir.empty() ? std::optional<std::string>(std::string(start_dir))
                                                       : dos::AbsolutePath(view.dir);
    std::optional<Found> code_dir = code ? Look(index, *code) : std::nullopt;
    if (!code_dir || !code_dir->exists || !code_dir->is_dir) {
      return Refused(source, "the code directory " + view.dir + " is not found");
    }
    if (!dos::EqualsNoCase(code_dir->dos, dir)) {
      return Refused(source, "not in the code directory " + (view.dir.empty() ? code_dir->dos : view.dir) +
                                 " (the setup picks from one directory only)");
    }
  } else {
    if (dir.size() > kDirectoryWidth) {
      return Refused(source, "its directory is longer than the directory list's " +
                                 std::to_string(kDirectoryWidth) + " characters");
    }
    view = ListedDirectoryView(DirectoryListEntry(dir, setup, start_dir), 1, start_dir);
  }
  if (AddListedFile(list, name, view) == AddResult::kNoMemory) {
    return Refused(source, std::string(kMemoryLimitMessage));
  }
  return Outcome::Ok();
}

std::string DefaultNameSource(const PickedFileList& list, const SetupRecord& setup) {
  // Only the first kMaxNameChoices paths are looked at; a code file further down the list does not
  // win over the first path.
  const std::vector<std::string> offered = FirstPickedPaths(list, kMaxNameChoices);
  for (const std::string& path : offered) {
    if (IsCodeFile(PickedFileName(path), SlotText(setup.source_ext_1), SlotText(setup.source_ext_2),
                   SlotText(setup.source_ext_3))) {
      return path;
    }
  }
  return offered.empty() ? std::string() : offered.front();
}

}  // namespace veldo
