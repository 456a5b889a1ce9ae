// What each picked file becomes at the link: a compiled source its object (its name
// without extension, ".", the target extension of the language that compiles it); a
// file no language compiles (a prebuilt object, a library) itself, by the path it was
// picked from. And the pairs of sources that give one object, which a make file can
// only build once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/tool_slots.h"
#include "generator/definitions/picked_files.h"

namespace veldo {

// The up to three characters after the first "." of a file name; "" without a point.
std::string ShortExtension(std::string_view name);

// The language slot (0..2) whose dependency extension (trailing blanks removed) the
// name's extension equals without regard to case, the first in slot order; nullopt
// for a file no language compiles. A slot without a dependency extension compiles
// nothing.
std::optional<int> CompilingSlot(const ToolMacros& macros, std::string_view name);

// Whether a picked file goes to the link by the path it was picked from and its own
// extension: a file no language compiles whose extension is the linker's or the
// librarian's dependency extension (a prebuilt object) or the librarian's target
// extension (a library). Any other file no language compiles, such as a header picked
// for the lint list, is listed as before: its name's base and the link slot's
// dependency extension.
bool LinkedByPath(const ToolMacros& macros, std::string_view name);

// The object a compiled source gives: its name cut at the first ".", ".", the
// slot's target extension (trailing blanks removed).
std::string ObjectName(const ToolMacros& macros, int slot, std::string_view name);

struct SameObject {
  std::string object;  // as the second source gives it
  std::string first, second;  // the two sources' paths as picked
};

// Each compiled source whose object an earlier compiled source gives too (names
// compared without regard to case), with the first such source, in list order.
std::vector<SameObject> SameObjectSources(const ToolMacros& macros, const PickedFileList& picked);

// The objects the picked sources give, counted, so that each mark and unmark of a
// list of any length is told at once whether another source gives its object.
class ObjectCounts {
 public:
  // The objects of the files picked so far. `macros` must outlive the counts.
  ObjectCounts(const ToolMacros& macros, const PickedFileList& picked);
  // Counts the object of a file just picked (by its name); the object when another
  // picked source gives it too, nullopt otherwise (also for a file not compiled).
  std::optional<std::string> Add(std::string_view name);
  // A picked file has been removed.
  void Remove(std::string_view name);

 private:
  std::optional<std::string> ObjectOf(std::string_view name) const;
  const ToolMacros& macros_;
  std::unordered_map<std::string, int> counts_;  // by the object's name in upper case
};

// The status-line text when a marked source gives the object of another one; it fits
// the 59 characters the status line shows after its help-bar prefix (a long object
// name is cut at its start).
inline constexpr size_t kSameObjectMessageWidth = 59;
std::string SameObjectMessage(std::string_view object);

}  // namespace veldo
