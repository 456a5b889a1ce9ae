#include "generator/ui/setup_fields.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/dos/paths.h"

namespace veldo {

namespace {

std::string FlagText(uint16_t flag) { return flag == 1 ? "Y" : "N"; }
uint16_t FlagValue(const std::string& text) { return !text.empty() && text[0] == 'Y' ? 1 : 0; }

// The decimal value of a text as the C library's atoi reads it (blanks, a sign, digits;
// 0 when there are no digits), kept inside the 16-bit field.
int16_t DecimalValue(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 100000) break;
  }
  if (negative) value = -value;
  if (value > INT16_MAX) value = INT16_MAX;
  if (value < INT16_MIN) value = INT16_MIN;
  return static_cast<int16_t>(value);
}

// A string slot, trimmed when taken back.
template <auto Slot>
constexpr SetupFieldAccess TextSlot() {
  return {[](const SetupRecord& r) { return SlotText(r.*Slot); },
          [](SetupRecord& r, const std::string& typed) { SetSlot(r.*Slot, dos::Trim(typed)); }};
}

// A yes/no flag of the record at its byte offset: the record is packed, so its 16-bit
// words are read and written as bytes (a member pointer would take them as aligned).
template <size_t Offset>
uint16_t Flag(const SetupRecord& r) {
  uint16_t value;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(&r) + Offset, sizeof value);
  return value;
}
template <size_t Offset>
void SetFlag(SetupRecord& r, uint16_t value) {
  std::memcpy(reinterpret_cast<unsigned char*>(&r) + Offset, &value, sizeof value);
}

// "Y" for 1, "N" otherwise; back, 1 for "Y" (or also "y" when any_case), else 0.
template <size_t Offset, bool any_case = false>
constexpr SetupFieldAccess YesNo() {
  return {[](const SetupRecord& r) { return FlagText(Flag<Offset>(r)); },
          [](SetupRecord& r, const std::string& typed) {
            SetFlag<Offset>(r, FlagValue(any_case ? dos::ToUpper(typed) : typed));
          },
          [](const SetupRecord& r) { return static_cast<int>(Flag<Offset>(r)); }};
}

// The definition files' extension: "VF" when left empty.
constexpr SetupFieldAccess kDefExt = {
    [](const SetupRecord& r) { return SlotText(r.def_ext); },
    [](SetupRecord& r, const std::string& typed) {
      const std::string ext = dos::Trim(typed);
      SetSlot(r.def_ext, ext.empty() ? "VF" : ext);
    }};

// 1, 2 or 3 as its digit, anything else as "N"; back, the digit or 0.
constexpr SetupFieldAccess kCompilerRes = {
    [](const SetupRecord& r) {
      const uint16_t v = r.compiler_res;
      return v >= 1 && v <= 3 ? std::string(1, static_cast<char>('0' + v)) : std::string("N");
    },
    [](SetupRecord& r, const std::string& typed) {
      const bool digit = !typed.empty() && typed[0] >= '1' && typed[0] <= '3';
      r.compiler_res = digit ? static_cast<uint16_t>(typed[0] - '0') : 0;
    }};

constexpr SetupFieldAccess kMaxIncludeLines = {
    [](const SetupRecord& r) { return std::to_string(r.max_include_lines); },
    [](SetupRecord& r, const std::string& typed) { r.max_include_lines = DecimalValue(typed); }};

constexpr std::string_view kPathPicture = "***********************************";
constexpr std::string_view kCodeDirPicture = "***************";
static_assert(kPathPicture.size() == 35 && kCodeDirPicture.size() == 15);

const std::array<SetupField, 19> kFields = {{
    // row, label column, label, field column, picture, help, access[, upper case[, review]]
    {1, 5, "Text Editor:", 20, kPathPicture, 331, TextSlot<&SetupRecord::text_editor>()},
    {2, 5, "Object Files:", 20, kPathPicture, 332, TextSlot<&SetupRecord::obj_dir>()},
    {3, 5, "EXE Files:", 20, kPathPicture, 333, TextSlot<&SetupRecord::exe_dir>()},
    {5, 5, "All Directories?:", 25, "Y", 334, YesNo<offsetof(SetupRecord, all_dirs)>(), true,
     {13, 0, "", 50, "View ALL Directories", " View One Directory"}},
    {6, 5, "All Files?:", 25, "Y", 335, YesNo<offsetof(SetupRecord, all_files)>(), true,
     {14, 0, "", 50, "   View ALL Files   ", "View CODE Files Only"}},
    {6, 30, "Use Def Files?", 50, "Y", 3322, TextSlot<&SetupRecord::use_def_files>()},
    {7, 5, "Code Directory:", 20, kCodeDirPicture, 336, TextSlot<&SetupRecord::code_dir>()},
    {9, 5, "Backups?:", 25, "Y", 3310, YesNo<offsetof(SetupRecord, backups)>(), true,
     {12, 30, "Backups:", 42, "On", "Off"}},
    {9, 30, "\";\" For Assembler?", 50, "Y", 3311, YesNo<offsetof(SetupRecord, asm_semicolon)>()},
    {10, 5, "Sound:", 25, "Y", 3312, YesNo<offsetof(SetupRecord, sound)>(), true,
     {14, 8, "Sound: ", 21, "ON ", "OFF"}},
    {10, 30, "Lib Deps=OBJ?", 50, "Y", 3313, YesNo<offsetof(SetupRecord, lib_deps_obj)>(), true,
     {13, 30, "Lib DEPS:", 42, "OBJ", "Code"}},
    {11, 5, "Relative Paths:", 25, "Y", 3314, YesNo<offsetof(SetupRecord, relative_paths)>()},
    {11, 30, "Get Name from Code?", 50, "Y", 3316, YesNo<offsetof(SetupRecord, name_from_code)>(), true,
     {14, 30, "File Names:", 42, "Code", "Unique", true}},
    {12, 5, "VF File Extension:", 25, "??", 3317, kDefExt},
    {12, 30, "Compiler Res Files?", 50, "<Nn123>", 3318, kCompilerRes},
    {13, 5, "Get Multi Deps?", 25, "Y", 3315, YesNo<offsetof(SetupRecord, multi_deps), true>(), true,
     {13, 8, "Find Deps: ", 21, "ON ", "OFF"}},
    {13, 30, "Max Line # Search?", 50, "####", 3319, kMaxIncludeLines, false},
    {14, 5, "Make File Comments?", 25, "Y", 3320, YesNo<offsetof(SetupRecord, makefile_comments)>()},
    {14, 30, "Write Res Files?", 50, "Y", 3321, YesNo<offsetof(SetupRecord, write_res_files)>()},
}};

}  // namespace

std::span<const SetupField> SetupFields() { return kFields; }

std::string_view ReviewValueText(const SetupField& field, const SetupRecord& r) {
  const SetupFieldReview& review = field.review;
  const int value = field.access.value ? field.access.value(r) : 0;
  const bool on = review.on_unless_zero ? value != 0 : value == 1;
  return on ? review.on : review.off;
}

}  // namespace veldo
