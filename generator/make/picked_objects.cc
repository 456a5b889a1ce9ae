#include "generator/make/picked_objects.h"

#include "common/dos/paths.h"

namespace veldo {

namespace {

std::string WithoutTrailingBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

std::string ShortExtension(std::string_view name) {
  const size_t point = name.find('.');
  if (point == std::string_view::npos) return "";
  return std::string(name.substr(point + 1, 3));
}

std::optional<int> CompilingSlot(const ToolMacros& macros, std::string_view name) {
  const std::string ext = ShortExtension(name);
  for (int slot = 0; slot < kCompilerSlotCount; ++slot) {
    const std::string dep_ext = WithoutTrailingBlanks(macros[slot][FieldIndex(MacroField::dep_ext)]);
    if (!dep_ext.empty() && dos::EqualsNoCase(ext, dep_ext)) return slot;
  }
  return std::nullopt;
}

std::string ObjectName(const ToolMacros& macros, int slot, std::string_view name) {
  return WithoutTrailingBlanks(dos::CutAtFirstPoint(name) + "." +
                               macros[slot][FieldIndex(MacroField::target_ext)]);
}

std::vector<SameObject> SameObjectSources(const ToolMacros& macros, const PickedFileList& picked) {
  std::vector<SameObject> pairs;
  struct Made {
    std::string object;
    const PickedFile* source;
  };
  std::vector<Made> made;
  for (const PickedFile& file : picked) {
    const std::optional<int> slot = CompilingSlot(macros, file.name);
    if (!slot) continue;
    std::string object = ObjectName(macros, *slot, file.name);
    bool twice = false;
    for (const Made& m : made) {
      if (dos::EqualsNoCase(m.object, object)) {
        pairs.push_back({object, m.source->path, file.path});
        twice = true;
        break;
      }
    }
    if (!twice) made.push_back({std::move(object), &file});
  }
  return pairs;
}

std::optional<std::string> LastGivesAnEarlierObject(const ToolMacros& macros, const PickedFileList& picked) {
  if (picked.files.empty()) return std::nullopt;
  const PickedFile& last = picked.files.back();
  const std::optional<int> slot = CompilingSlot(macros, last.name);
  if (!slot) return std::nullopt;
  std::string object = ObjectName(macros, *slot, last.name);
  for (size_t i = 0; i + 1 < picked.files.size(); ++i) {
    const std::optional<int> other = CompilingSlot(macros, picked.files[i].name);
    if (other && dos::EqualsNoCase(ObjectName(macros, *other, picked.files[i].name), object)) return object;
  }
  return std::nullopt;
}

std::string SameObjectMessage(std::string_view object) {
  static constexpr std::string_view kBefore = "Two sources make ";
  static constexpr std::string_view kAfter = "; only one is built.";
  // What the status line shows of a message after its help-bar prefix.
  static constexpr size_t kWidth = kSameObjectMessageWidth;
  const size_t room = kWidth - kBefore.size() - kAfter.size();
  std::string shown(object);
  if (shown.size() > room) shown = "..." + shown.substr(shown.size() - (room - 3));
  return std::string(kBefore) + shown + std::string(kAfter);
}

}  // namespace veldo
