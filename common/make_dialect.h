// The words of the make file's dialect: its statements, the response-file lines, the
// macro names and the few fixed words of its action blocks. The writers of the
// generator and the make tool vfmake both take them from here, so that what one
// writes the other reads.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace veldo::dialect {

// Statements before "#endstatements"; the writer puts a value after a blank.
inline constexpr std::string_view kTemplateStatement = "*TEMPLATE";          // + " ext"
inline constexpr std::string_view kBuildLibResStatement = "*BUILD_LIB_RES";
inline constexpr std::string_view kCompilerResponseStatement = "*COMPILER_RESPONSE_";  // + digit
inline constexpr std::string_view kLibAppendStatement = "*LIBAPPEND_";      // + three letters
inline constexpr std::string_view kLibrarianCommandStatement = "*LCMND IS";  // + " command"
inline constexpr std::string_view kEndStatements = "#endstatements";
// Statements after it.
inline constexpr std::string_view kObjectPathStatement = "*OPATH IS";      // + " directory"
inline constexpr std::string_view kExecutablePathStatement = "*EPATH IS";  // + " directory"

// Response-file information lines: "!E   name", "!M   name", "!D   name", "!LFm lib".
inline constexpr std::string_view kExeLine = "!E   ";
inline constexpr std::string_view kMapLine = "!M   ";
inline constexpr std::string_view kDefLine = "!D   ";
inline constexpr std::string_view kLibraryLine = "!LF";  // + model digit + " " + name

// Macro definitions are "NAME = value"; a value that goes on is continued on the next
// lines, each but the last ending in this character.
inline constexpr std::string_view kDefines = " = ";
inline constexpr char kContinuation = '&';
inline constexpr char kComment = ';';

// Macros with a meaning of their own.
inline constexpr std::string_view kTargetNames = "TNAMES";  // the link step's dependents
inline constexpr std::string_view kLibraryName = "LIBNAME";  // the library's base name
// A reference: "$(NAME)"; "$(*NAME)" adds the memory model's letter of *LIBAPPEND.
inline constexpr std::string_view kReferenceOpen = "$(";
inline constexpr char kReferenceClose = ')';
inline constexpr char kModelLetterMark = '*';
// The dependent of a special block that always runs and makes no file.
inline constexpr std::string_view kPlacebo = "placebo";
// The extension of the link step's response file.
inline constexpr std::string_view kLinkResponseExt = ".LNK";

// The option macros of a tool slot (compile_only_cmd .. flags2) and its command macro,
// by slot: 0..2 the languages, 3 the linker, 4 the librarian (which share the LN
// names: only one of them is in a make file).
inline constexpr int kOptionMacroCount = 8;
inline constexpr std::array<std::array<std::string_view, kOptionMacroCount>, 5> kOptionMacros = {{
    {"L1CO", "L1M1", "L1M2", "L1M3", "L1ND", "L1D", "L1F1", "L1F2"},
    {"L2CO", "L2M1", "L2M2", "L2M3", "L2ND", "L2D", "L2F1", "L2F2"},
    {"L3CO", "L3M1", "L3M2", "L3M3", "L3ND", "L3D", "L3F1", "L3F2"},
    {"LNCO", "LNM1", "LNM2", "LNM3", "LNND", "LND", "LNF1", "LNF2"},
    {"LNCO", "LNM1", "LNM2", "LNM3", "LNND", "LND", "LNF1", "LNF2"},
}};
inline constexpr std::array<std::string_view, 5> kCommandMacros = {"L1CC", "L2CC", "L3CC", "LNCC", "LNCC"};
// The slot's options together, "L1" .. "L3" and "LN": what $(L1) names.
inline constexpr std::array<std::string_view, 5> kSlotMacros = {"L1", "L2", "L3", "LN", "LN"};
// Positions within kOptionMacros' rows.
inline constexpr int kCompileOnlyOption = 0;
inline constexpr int kFirstModelOption = 1;  // models 1..3 at 1..3
inline constexpr int kNoDebugOption = 4;
inline constexpr int kDebugOption = 5;
inline constexpr int kFlags1Option = 6;
inline constexpr int kFlags2Option = 7;

// "$(NAME)" and "$(*NAME)".
inline std::string Reference(std::string_view name) {
  std::string out(kReferenceOpen);
  out += name;
  out += kReferenceClose;
  return out;
}
inline std::string ModelReference(std::string_view name) {
  std::string out(kReferenceOpen);
  out += kModelLetterMark;
  out += name;
  out += kReferenceClose;
  return out;
}

}  // namespace veldo::dialect
