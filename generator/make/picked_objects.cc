/*
 * Decides which picked files are compiled and which object each one gives, by comparing short
 * extensions with the tool slots' macros. CompilingSlot is the base of the rest: LinkedByPath
 * starts from its refusal, while SameObjectSources and ObjectCounts go on from its slot to
 * ObjectName. Both of these key objects by upper-case name, the first in one pass over a list, the
 * second as files come and go.
 */
#include "generator/make/picked_objects.h"

#include <utility>

#include "common/dos/paths.h"

namespace veldo {

namespace {

std::string WithoutTrailingBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

std::string ShortExtension(std::string_view name) {
  // The first point counts, not the last: "MAIN.CPPX" gives "CPP" and "A.B.C" gives "B.C". A name
  // ending in its point gives "".
  const size_t point = name.find('.');
  if (point == std::string_view::npos) return "";
  return std::string(name.substr(point + 1, 3));
}

std::optional<int> CompilingSlot(const ToolMacros& macros, std::string_view name) {
  const std::string ext = ShortExtension(name);
  for (int slot = 0; slot < kCompilerSlotCount; ++slot) {
    const std::string dep_ext = WithoutTrailingBlanks(macros[slot][FieldIndex(MacroField::dep_ext)]);
    // An empty dependency extension must not match, or a file without an extension would count as
    // compiled by an unused slot.
    if (!dep_ext.empty() && dos::EqualsNoCase(ext, dep_ext)) return slot;
  }
  return std::nullopt;
}

bool LinkedByPath(const ToolMacros& macros, std::string_view name) {
  // Compilation wins: an extension that a language slot and the linker share makes the file a
  // source.
  if (CompilingSlot(macros, name)) return false;
  const std::string ext = ShortExtension(name);
  if (ext.empty()) return false;
  for (const auto& [slot, field] : {std::pair{kLinkerSlot, MacroField::dep_ext},
                                    std::pair{kLibrarianSlot, MacroField::dep_ext},
                                    std::pair{kLibrarianSlot, MacroField::target_ext}}) {
    const std::string known = WithoutTrailingBlanks(macros[slot][FieldIndex(field)]);
    if (!known.empty() && dos::EqualsNoCase(ext, known)) return true;
  }
  return false;
}

std::string ObjectName(const ToolMacros& macros, int slot, std::string_view name) {
  // The point is added even when the target extension is blank, so "MAIN.C" then gives "MAIN.".
  return WithoutTrailingBlanks(dos::CutAtFirstPoint(name) + "." +
                               macros[slot][FieldIndex(MacroField::target_ext)]);
}

std::vector<SameObject> SameObjectSources(const ToolMacros& macros, const PickedFileList& picked) {
  std::vector<SameObject> pairs;
  std::unordered_map<std::string, const PickedFile*> first_of;  // by the object's name in upper case
  for (const PickedFile& file : picked) {
    const std::optional<int> slot = CompilingSlot(macros, file.name);
    if (!slot) continue;
    std::string object = ObjectName(macros, *slot, file.name);
    // try_emplace keeps the first source, so with three sources of one object the second and the
    // third are each paired with the first. The stored pointers rely on the picked list staying
    // unchanged during the loop.
    const auto [first, fresh] = first_of.try_emplace(dos::ToUpper(object), &file);
    if (!fresh) pairs.push_back({std::move(object), first->second->path, file.path});
  }
  return pairs;
}

ObjectCounts::ObjectCounts(const ToolMacros& macros, const PickedFileList& picked) : macros_(macros) {
  for (const PickedFile& file : picked) Add(file.name);
}

std::optional<std::string> ObjectCounts::ObjectOf(std::string_view name) const {
  const std::optional<int> slot = CompilingSlot(macros_, name);
  if (!slot) return std::nullopt;
  return ObjectName(macros_, *slot, name);
}

std::optional<std::string> ObjectCounts::Add(std::string_view name) {
  std::optional<std::string> object = ObjectOf(name);
  if (!object) return std::nullopt;
  // The count before the increment decides: 0 means this source is the first to give the object,
  // and nothing is reported.
  if (counts_[dos::ToUpper(*object)]++ == 0) return std::nullopt;
  return object;
}

void ObjectCounts::Remove(std::string_view name) {
  const std::optional<std::string> object = ObjectOf(name);
  if (!object) return;
  const auto it = counts_.find(dos::ToUpper(*object));
  // Remove finds the object through the macros again, so they must give the same object as when
  // the file was added. A name never counted is ignored.
  if (it != counts_.end() && --it->second == 0) counts_.erase(it);
}

std::string SameObjectMessage(std::string_view object) {
  static constexpr std::string_view kBefore = "Two sources make ";
  static constexpr std::string_view kAfter = "; only one is built.";
  // What the status line shows of a message after its help-bar prefix.
  static constexpr size_t kWidth = kSameObjectMessageWidth;
  const size_t room = kWidth - kBefore.size() - kAfter.size();
  std::string shown(object);
  // The fixed words take 17 + 20 of the 59 characters, leaving 22: a longer name shows "..." and
  // its last 19 characters, which keeps the extension visible.
  if (shown.size() > room) shown = "..." + shown.substr(shown.size() - (room - 3));
  return std::string(kBefore) + shown + std::string(kAfter);
}

}  // namespace veldo
