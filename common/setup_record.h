// The configuration record, stored byte for byte as veldo.ini (1810 bytes, little
// endian, no header). String slots are NUL-terminated inside their width; the bytes
// after the NUL are kept as read.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/tool_slots.h"

namespace veldo {

static_assert(std::endian::native == std::endian::little, "veldo.ini is little endian");

constexpr size_t kSetupRecordSize = 1810;
constexpr int kModelCount = 3;
constexpr int kModelStrings = 12;  // string 0: model name; 1..11: libraries
constexpr int kModelStringWidth = 30;

#pragma pack(push, 1)
struct SetupRecord {
  uint8_t colour_main_background;        // 0
  uint8_t colour_message_bar;            // 1
  uint8_t colour_menu_frame;             // 2
  uint8_t colour_menu_window;            // 3
  uint8_t colour_menu_text;              // 4
  uint8_t colour_menu_selection_letter;  // 5
  uint8_t colour_menu_bar;               // 6
  uint8_t colour_message_frame;          // 7
  uint8_t colour_message_text;           // 8
  uint8_t colour_help_frame;             // 9
  uint8_t colour_help_text;              // 10
  uint8_t colour_help_bar;               // 11
  char code_dir[17];                     // 12
  char source_ext_1[17];                 // 29
  char reserved_46[17];                  // 46
  char source_ext_2[17];                 // 63
  char source_ext_3[17];                 // 80
  char spare_97[17];                     // 97
  char default_def_name[50];             // 114
  char default_map_name[50];             // 164
  char spare_214[50];                    // 214
  char spare_264[50];                    // 264
  char extra_ext[50];                    // 314
  char spare_364[50];                    // 364
  char spare_414[50];                    // 414
  char obj_dir[50];                      // 464
  char exe_dir[50];                      // 514
  char build_make[3];                    // 564
  char spare_567[3];                     // 567
  char build_response[3];                // 570
  char build_lib_response[3];            // 573
  char build_map[3];                     // 576
  char build_lint[3];                    // 579
  char build_clear[3];                   // 582
  char response_prefix[3];               // 585
  char def_ext[3];                       // 588
  char use_def_files[3];                 // 591
  char spare_594[15];                    // 594
  char model_libs[kModelCount][kModelStrings][kModelStringWidth];  // 609
  uint8_t pad_1689;                      // 1689
  uint16_t multi_deps;                   // 1690
  uint16_t name_from_code;               // 1692
  uint16_t target_kind;                  // 1694: 1 executables, 2 libraries
  uint16_t asm_semicolon;                // 1696
  uint16_t spare_1698;                   // 1698: 0..5
  uint16_t all_dirs;                     // 1700
  uint16_t all_files;                    // 1702
  uint16_t compiler_res;                 // 1704: 0..3
  uint16_t lib_deps_obj;                 // 1706
  uint16_t makefile_comments;            // 1708
  uint16_t use_local_setup;              // 1710
  uint16_t backups;                      // 1712
  uint16_t model_letters;                // 1714
  uint16_t relative_paths;               // 1716
  int16_t max_include_lines;             // 1718
  uint16_t write_res_files;              // 1720
  uint16_t background_char;              // 1722: sign-extended byte (0xFFB0 ...)
  uint16_t spare_1724[9];                // 1724
  uint8_t reserved_1742[2];              // 1742
  uint16_t sound;                        // 1744
  uint16_t template_sets[5];             // 1746
  uint16_t spare_1756[2];                // 1756
  char text_editor[50];                  // 1760
};
#pragma pack(pop)

static_assert(sizeof(SetupRecord) == kSetupRecordSize);
static_assert(offsetof(SetupRecord, model_libs) == 609);
static_assert(offsetof(SetupRecord, multi_deps) == 1690);
static_assert(offsetof(SetupRecord, background_char) == 1722);
static_assert(offsetof(SetupRecord, sound) == 1744);
static_assert(offsetof(SetupRecord, text_editor) == 1760);
// One word of template_sets for each tool slot; another slot would need a spare word.
static_assert(std::extent_v<decltype(SetupRecord::template_sets)> == kToolSlotCount);

// A zeroed record with def_ext "VF": the state before anything is loaded.
SetupRecord EmptySetupRecord();

// The record a new installation writes: the product's defaults, with the colour set of
// attributes for a colour screen or the monochrome one; every other byte zero.
SetupRecord InstalledSetupRecord(bool colour_screen);

// Slot helpers: the text up to the NUL (or the whole width), and storing a text cut
// to width-1 bytes and NUL-terminated (bytes after the NUL are left as they were).
template <size_t N>
std::string SlotText(const char (&slot)[N]) {
  size_t n = 0;
  while (n < N && slot[n] != '\0') ++n;
  return std::string(slot, n);
}
void StoreSlot(char* slot, size_t width, std::string_view text);
template <size_t N>
void SetSlot(char (&slot)[N], std::string_view text) {
  StoreSlot(slot, N, text);
}
inline bool IsYes(const char (&slot)[3]) { return slot[0] == 'Y'; }

// Byte image of a record and back. FromBytes copies min(size, 1810) bytes over `into`
// (a short read leaves the rest as it was).
std::string SetupToBytes(const SetupRecord& r);
void SetupFromBytes(std::string_view bytes, SetupRecord* into);

}  // namespace veldo
