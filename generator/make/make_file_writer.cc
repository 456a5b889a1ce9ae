/*
 * Composes the text of a make file from the setup record, the saved tool macros, the template and
 * the picked files, and puts it in place of the old one only when it is complete. WriteMakeFile
 * reads the macros before it opens the output, gathers what the section writers share in a
 * Derived, and then calls them in the order their sections stand in the file. LanguagesUsed has to
 * fill Derived::used before the macro definitions and compiler blocks are written, since both skip
 * the slots it leaves unmarked. All text passes through a MakeOutput, whose error state is
 * complete only after a last Flush.
 */
#include "generator/make/make_file_writer.h"

#include <iterator>
#include <optional>
#include <utility>

#include "common/dos/file.h"
#include "common/dos/read_caps.h"
#include "common/dos/paths.h"
#include "common/lastmacs_file.h"
#include "common/make_dialect.h"
#include "generator/make/picked_objects.h"

namespace veldo {

namespace {

// One macro of a slot.
const std::string& Macro(const WriterMacros& macros, int slot, MacroField field) {
  return macros[slot][FieldIndex(field)];
}

// The fields that become option macros, compile_only_cmd .. flags2, and their macro
// names by slot (the linker and the librarian share the LN names: only one of them is
// in a make file).
constexpr int kFirstOption = FieldIndex(MacroField::compile_only_cmd);
constexpr int kLastOption = FieldIndex(MacroField::flags2);
// Both tables are indexed without a range check, by slot and by field minus kFirstOption, so a new
// slot or option field has to extend them too.
static_assert(dialect::kOptionMacros.size() == kToolSlotCount, "option macro names for every tool slot");
static_assert(dialect::kOptionMacroCount == kLastOption - kFirstOption + 1, "an option macro for every option field");

// The make file is composed here and handed to the file in large writes.
class MakeOutput {
 public:
  // The room above kChunk is there because a piece is appended before the size is tested: the
  // append that crosses the threshold usually fits without a reallocation.
  explicit MakeOutput(dos::File* file) : file_(file) { buffer_.reserve(kChunk + 4096); }
  MakeOutput& operator<<(std::string_view text) {
    buffer_.append(text);
    // kChunk is a threshold and not a limit. A piece is never split, so one write may be somewhat
    // larger.
    if (buffer_.size() >= kChunk) Flush();
    return *this;
  }
  MakeOutput& operator<<(char c) {
    buffer_ += c;
    return *this;
  }
  void Flush() {
    // Write stands to the left of && so that it runs even after an earlier failure, while ok_ can
    // only go from true to false.
    if (!buffer_.empty()) ok_ = file_->Write(buffer_) && ok_;
    // The text is dropped even when the write failed, so ok() is the only trace of the loss.
    buffer_.clear();
  }
  // Speaks only for text already flushed; call Flush first for an answer about the whole file.
  bool ok() const { return ok_; }

 private:
  static constexpr size_t kChunk = 256 * 1024;
  dos::File* file_;
  std::string buffer_;
  bool ok_ = true;
};

void TrimTrailingBlanks(std::string* s) {
  while (!s->empty() && s->back() == ' ') s->pop_back();
}

// Also removes tabs and other control characters, not just blanks. The cast keeps bytes from 128
// up from counting as negative where char is signed, which would trim accented letters too.
void TrimTrailingBelowBang(std::string* s) {
  while (!s->empty() && static_cast<unsigned char>(s->back()) < 33) s->pop_back();
}

// Only blanks go, tabs stay. Text made of blanks alone gives an empty string, because the second
// loop stops where the first one ended.
std::string TrimBlanks(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return std::string(s.substr(b, e - b));
}

// Takes its argument by value, so a macro passed in keeps its trailing blanks.
std::string WithoutTrailingBlanks(std::string s) {
  TrimTrailingBlanks(&s);
  return s;
}

// The first three characters of a dependency extension, ended by a blank.
std::string ShortDependencyExtension(std::string_view dep_ext) {
  // "for77" gives "for", and "c  " gives "c". An empty extension stays empty and then matches no
  // file.
  std::string s(dep_ext.substr(0, 3));
  size_t blank = s.find(' ');
  if (blank != std::string::npos) s.resize(blank);
  return s;
}

// A slot with no dependency extension compiles nothing: an empty extension matches
// no file, also not one without a point.
bool ExtensionMatches(std::string_view file_ext, std::string_view slot_ext) {
  return !slot_ext.empty() && dos::EqualsNoCase(file_ext, slot_ext);
}

std::string Base(std::string_view name) { return dos::CutAtFirstPoint(name); }

// Every kind other than 2 gets the linker slot, so the result is a valid index for unknown kinds
// as well.
int LinkSlot(int target_kind) { return target_kind == 2 ? kLibrarianSlot : kLinkerSlot; }

// The whole field has to be the word, in either case: "LAN2" sets *slot to 1, "LAN2 NAME" does not
// match. *slot is left alone when the answer is false.
bool IsLanguageWord(std::string_view field, int* slot) {
  static constexpr const char* kWords[] = {"LAN1", "LAN2", "LAN3"};
  static_assert(std::size(kWords) == kCompilerSlotCount, "a word for every compiler slot");
  for (int i = 0; i < kCompilerSlotCount; ++i) {
    if (dos::EqualsNoCase(field, kWords[i])) {
      *slot = i;
      return true;
    }
  }
  return false;
}

// Walks the template's section for the target kind: `visit` sees every directive
// inside a *LINKON (executables) or *LIBON (libraries) section.
template <typename Visit>
void WalkTargetSection(const TemplateList& list, int target_kind, Visit visit) {
  const DirectiveKind on = target_kind == 1 ? DirectiveKind::LinkOn : DirectiveKind::LibOn;
  const DirectiveKind off = target_kind == 1 ? DirectiveKind::LinkOff : DirectiveKind::LibOff;
  if (target_kind != 1 && target_kind != 2) return;
  // The directives that open and close a section are not visited. Several sections of the same
  // kind are all walked, and one without a closing directive runs to the end of the list.
  bool inside = false;
  for (const TemplateDirective& d : list) {
    if (!inside) {
      inside = d.kind == on;
    } else if (d.kind == off) {
      inside = false;
    } else {
      visit(d);
    }
  }
}

// What the section writers share for one run. The first four members are references, so the
// objects behind them have to outlive it, and the member order matters because WriteMakeFile fills
// it by position.
struct Derived {
  const SetupRecord& setup;
  const WriterMacros& macros;
  const OutputNames& names;
  const TemplateState& tmpl;
  // 1 is an executable and 2 a library; the code tests for these two values.
  int target_kind;
  int link_slot;
  bool comments;
  std::string exe_base;
  std::string make_base;
  std::string library_target;
  // All false at first; set from LanguagesUsed once the rest is in place.
  std::array<bool, kToolSlotCount> used{};
};

// `model` counts from 0. String 0 of a model is its name, and the strings after it are its
// libraries.
std::string ModelName(const SetupRecord& setup, int model) { return SlotText(setup.model_libs[model][0]); }

// --- The statements --------------------------------------------------------------

void WriteStatements(const Derived& d, bool omit_opath, bool omit_epath, MakeOutput& out) {
  const SetupRecord& s = d.setup;
  const std::string def_ext = SlotText(s.def_ext);
  // VF in either case gets no statement; only another template extension has to be named.
  if (!dos::EqualsNoCase(def_ext, "VF")) {
    if (d.comments) out << ";TEMPLATE sets the file extension for your Template file.\n";
    out << dialect::kTemplateStatement << ' ' << def_ext << '\n';
  }
  if (d.target_kind == 2) {
    if (d.comments) out << "; BUILD_LIB_RES tells VF to build LIB response files on the fly.\n";
    out << dialect::kBuildLibResStatement << '\n';
  }
  // The range test protects both the index into kComments and the single digit written: 2 picks
  // the second comment and writes '2'.
  if (s.compiler_res >= 1 && s.compiler_res <= 3) {
    static constexpr const char* kComments[3] = {
        "; Use compiler response files for language 1.\n",
        "; Use compiler respnse files for language 2.\n",
        "; Use compiler response files for language 3.\n",
    };
    if (d.comments) out << kComments[s.compiler_res - 1];
    out << dialect::kCompilerResponseStatement << static_cast<char>('0' + s.compiler_res) << '\n';
  }
  if (s.model_letters == 1) {
    if (d.comments) out << "; Tell VF what mem model letters to append to library names.\n";
    // Models named SMALL, nothing and LARGE, in that order, give "S L" here, followed by the four
    // closing blanks.
    out << dialect::kLibAppendStatement;
    // A model without a name has no letter; a blank keeps the other two in place.
    for (int m = 0; m < kModelCount; ++m) {
      std::string name = ModelName(s, m);
      out << (name.empty() ? ' ' : name[0]);
    }
    out << "    \n";
  }
  // The same condition under which WriteCompilerBlocks makes the library itself the target of each
  // source; the two have to change together.
  if (s.lib_deps_obj == 0 && d.target_kind == 2) {
    if (d.comments) out << "; Tell VF what your librarian command is when using non OBJ targets.\n";
    out << dialect::kLibrarianCommandStatement << ' ' << Macro(d.macros, kLibrarianSlot, MacroField::compile_cmd) << "   \n";
  }
  out << "\n";
  if (d.comments) out << "; This keeps VF from reading the whole make file twice.\n";
  out << dialect::kEndStatements << '\n';
  const std::string obj_dir = SlotText(s.obj_dir);
  if (!obj_dir.empty() && !omit_opath) {
    if (d.comments) out << "; OPATH sets the directory to keep OBJs in.\n";
    out << dialect::kObjectPathStatement << ' ' << obj_dir << '\n';
  }
  const std::string exe_dir = SlotText(s.exe_dir);
  if (!exe_dir.empty() && !omit_epath) {
    if (d.comments) out << "; EPATH sets the directory to keep EXEs and LIBs in.\n";
    out << dialect::kExecutablePathStatement << ' ' << exe_dir << '\n';
  }
  if (d.target_kind == 2 && d.comments) out << "; This is the name of the library.\n";
}

// --- Response-file information ---------------------------------------------------

// SPECLIBS lines: at most 99 characters per read, trimmed; every line counts, a blank
// one included.
// The scanner, when there is one, answers the lookup from the listing its scan reuses.
std::vector<std::string> ReadSpecialLibraries(const std::string& path, DependencyScanner* scanner) {
  std::vector<std::string> lines;
  dos::File f = scanner ? scanner->OpenForReading(path)
                        : dos::File::Open(path, dos::OpenMode::Read, dos::FileKind::Binary);
  // A file that can't be opened is no error: the list stays empty and no special library lines are
  // written.
  if (!f) return lines;
  f.LimitReads(dos::read_cap::kMakeFile);
  std::string piece;
  while (f.Gets(&piece, 100)) lines.push_back(dos::Trim(piece));
  f.Close();
  return lines;
}

// Puts the first letter of the model name at the end of the base, within eight characters:
// "GRAPHICS.LIB" for model LARGE is cut to "GRAPHIC" and becomes "GRAPHICL.LIB", while "MATH.LIB"
// becomes "MATHL.LIB".
std::string WithModelLetter(std::string_view line, std::string_view model_name) {
  std::string base, ext;
  dos::SplitAtFirstPoint(line, &base, &ext, 3);
  if (base.size() >= 8) base.resize(7);
  if (!model_name.empty()) base += model_name[0];
  if (!ext.empty()) base += "." + ext;
  return base;
}

void WriteResponseInformation(const Derived& d, const std::vector<std::string>& special_libs, MakeOutput& out) {
  const SetupRecord& s = d.setup;
  const OutputNames& n = d.names;
  if (d.comments) out << "; EXE name for linker response file.\n";
  out << dialect::kExeLine << n.exe_name << '\n';
  // An empty name and the word NONE both mean that there is no map file; the definitions file
  // below follows the same rule.
  if (!n.map_name.empty() && !dos::EqualsNoCase(n.map_name, "NONE")) {
    if (d.comments) out << "; Name of map file for linker response file.\n";
    out << dialect::kMapLine << n.map_name << '\n';
  }
  if (!n.def_name.empty() && !dos::EqualsNoCase(n.def_name, "NONE")) {
    if (d.comments) out << "; Name of definitions file for linker response file.\n";
    if (dos::ToUpper(SlotText(s.use_def_files)) == "Y") out << dialect::kDefLine << n.def_name << '\n';
  }
  // Models are numbered from 1 in the make file but from 0 in the setup record, hence the m - 1
  // below.
  for (int m = 1; m <= kModelCount; ++m) {
    const char digit = static_cast<char>('0' + m);
    if (d.comments) out << "; Library names for linker response file: mem model " << digit << ".\n";
    // Starts at 1 because string 0 is the model's name and not a library.
    for (int e = 1; e < kModelStrings; ++e) {
      std::string lib = SlotText(s.model_libs[m - 1][e]);
      if (!lib.empty()) out << dialect::kLibraryLine << digit << ' ' << lib << '\n';
    }
    const std::string model_name = ModelName(s, m - 1);
    // The special libraries are repeated under every model digit, after that model's own
    // libraries, so that each model's list is complete.
    for (const std::string& line : special_libs) {
      out << dialect::kLibraryLine << digit << ' ' << (s.model_letters ? WithModelLetter(line, model_name) : line) << '\n';
    }
  }
  out << "\n";
}

// --- Macro definitions -----------------------------------------------------------

void WriteMacroDefinitions(const Derived& d, MakeOutput& out) {
  if (d.comments) out << "\n; Define your macros.\n";
  if (d.target_kind == 2) {
    if (d.comments) out << "\n; Define your library name macro.\n";
    out << dialect::kLibraryName << dialect::kDefines << d.exe_base << '\n';
  }
  // The linker and librarian slots write the same macro names. No name is defined twice because
  // LanguagesUsed marks at most one of them, by target kind.
  for (int slot = 0; slot < kToolSlotCount; ++slot) {
    if (!d.used[slot]) continue;
    for (int f = kFirstOption; f <= kLastOption; ++f)
      out << dialect::kOptionMacros[slot][f - kFirstOption] << dialect::kDefines << d.macros[slot][f] << '\n';
    out << dialect::kCommandMacros[slot] << dialect::kDefines << Macro(d.macros, slot, MacroField::compile_cmd) << '\n';
  }
}

// --- Dependents of the link step -------------------------------------------------

void WriteDependents(const Derived& d, const PickedFileList& picked, MakeOutput& out) {
  if (d.comments) out << "\n; The dependents for the linker or librarian.\n";
  out << dialect::kTargetNames << dialect::kDefines << '\n';
  // The link step depends on what the compilers make: with "obj" here, a picked main.c is listed
  // as main.obj.
  const std::string& dep_ext = Macro(d.macros, d.link_slot, MacroField::dep_ext);
  for (size_t i = 0; i < picked.Count(); ++i) {
    // A prebuilt object or a library is linked as it was picked: its directory and its
    // own extension.
    const PickedFile& file = picked.files()[i];
    std::string line = "        " + (LinkedByPath(d.macros, file.name) ? file.path : Base(file.name) + "." + dep_ext);
    // Has to come before the continuation mark is added, as the extension macro may end in blanks.
    TrimTrailingBelowBang(&line);
    // The last file gets no continuation mark, which ends the macro there.
    if (i + 1 < picked.Count()) line += dialect::kContinuation;
    out << line << '\n';
  }
  out << "\n\n";
}

// --- Compiler action blocks ------------------------------------------------------

void WriteCompilerBlocks(const Derived& d, const PickedFileList& picked, DependencyScanner* scanner,
                         MakeFileProgress* progress, MakeOutput& out) {
  // Writes a block for each pair of compiler slot and picked file whose extension matches, so a
  // file whose extension serves two slots gets two blocks. With target extension "obj", SRC\main.c
  // gives "main.obj: SRC\main.c": the target loses the directory and the source keeps it.
  if (d.comments) out << "; Compiler Action Blocks.\n\n";
  const SetupRecord& s = d.setup;
  const bool library_targets = s.lib_deps_obj == 0 && d.target_kind == 2;
  std::string line;
  for (int slot = 0; slot < kCompilerSlotCount; ++slot) {
    if (!d.used[slot]) continue;
    const std::string& target_ext = Macro(d.macros, slot, MacroField::target_ext);
    // Trimmed for the comparison only. The source name below takes the macro as it stands and is
    // trimmed once it is in the line.
    const std::string dep_ext = WithoutTrailingBlanks(Macro(d.macros, slot, MacroField::dep_ext));
    const bool semicolon = s.asm_semicolon == 1 && dos::EqualsNoCase(dep_ext, "asm");
    for (const PickedFile& file : picked) {
      if (!ExtensionMatches(ShortExtension(file.name), dep_ext)) continue;
      // Cut at the file name's extension: a point in a directory name stays.
      const std::string source = dos::CutNameAtFirstPoint(file.path) + "." + Macro(d.macros, slot, MacroField::dep_ext);
      // Assigned in place, so that the line keeps the room the dependency items need.
      if (library_targets) {
        line.assign(d.library_target);
      } else {
        line.assign(Base(file.name));
        line += '.';
        line += target_ext;
      }
      // The target extension may end in blanks, which have to go before the colon is added.
      TrimTrailingBlanks(&line);
      line += ": ";
      line += source;
      TrimTrailingBlanks(&line);
      // Without a scanner the source is the only dependency. With one, the scan appends the
      // headers to this same line, so it has to run before the line is written.
      if (scanner != nullptr) {
        if (progress) progress->CompilingSource(file.path);
        scanner->ScanDependencies(file.path, &line);
      }
      out << line << '\n';

      line = "         ";
      line += dialect::Reference(dialect::kCommandMacros[slot]);
      line += ' ';
      // The template's two action words decide the order of options and source on the command
      // line. A word that is neither Mac nor Name adds nothing.
      for (int w = 0; w < 2; ++w) {
        switch (d.tmpl.action_words[slot][w]) {
          case TemplateKeyword::Mac:
            line += dialect::Reference(dialect::kSlotMacros[slot]);
            line += "  ";
            break;
          case TemplateKeyword::Name:
            line += source;
            // Added straight after the source name, so the semicolon follows it even when the
            // options come last.
            if (semicolon) line += " ;";
            TrimTrailingBlanks(&line);
            line += ' ';
            break;
          default:
            break;
        }
      }
      out << line << '\n' << "\n";
    }
  }
}

// --- Special action blocks (before and after the link block) ---------------------

// A word of a special block's command that contains NAME: "NAME" before the first
// point is the block's base; after it EXTT, EXTD and EXTC stand for fields 3, 4, 5.
std::string ExpandNameWord(std::string_view word, std::string_view base, const TemplateDirective& block) {
  // With base "DEMO" and fields[2] "EXE", "NAME.EXTT" gives "DEMO.EXE". "MYNAME.C" stays as it is,
  // because NAME has to be the whole text before the point. Without a point only the prefix is
  // returned.
  size_t point = word.find('.');
  std::string_view prefix = word.substr(0, point);
  std::string out = dos::EqualsNoCase(prefix, "NAME") ? std::string(base) : std::string(prefix);
  if (point == std::string_view::npos) return out;
  std::string_view suffix = word.substr(point + 1);
  const std::string trimmed = TrimBlanks(suffix);
  out += '.';
  if (dos::EqualsNoCase(trimmed, "EXTT"))
    out += block.fields[2];
  else if (dos::EqualsNoCase(trimmed, "EXTD"))
    out += block.fields[3];
  else if (dos::EqualsNoCase(trimmed, "EXTC"))
    out += block.fields[4];
  else
    out += suffix;
  return out;
}

// A field that begins with "." loses it (the point becomes a blank and the field is
// trimmed), as the block's dependency line uses it after the base and its own ".".
void DropLeadingPoint(std::string* field) {
  if (!field->empty() && (*field)[0] == '.') {
    (*field)[0] = ' ';
    *field = TrimBlanks(*field);
  }
}

// Writes a block for each directive of the given kind in the target's section. It is called twice,
// with AB before the link block and with AA after it, which sets the order in the make file.
void WriteSpecialBlocks(const Derived& d, DirectiveKind kind, MakeOutput& out) {
  WalkTargetSection(d.tmpl.list, d.target_kind, [&](const TemplateDirective& directive) {
    if (directive.kind != kind) return;
    // A copy, since DropLeadingPoint edits its fields and the template has to stay unchanged. f1
    // refers to the copy's field 0, which is not edited.
    TemplateDirective block = directive;
    const std::string& f1 = block.fields[0];
    if (d.comments) {
      out << (kind == DirectiveKind::AB ? "\n; Special Action Block Before Link/Lib Action Block.\n\n"
                                        : "\n; Special Action Block After Link/Lib Action Block.\n\n");
    }
    // Counts from 1, with 0 for no language, so the slot is language - 1. When several words occur
    // the highest wins: "LAN1 LAN3" gives 3.
    int language = 0;
    if (f1.find("LAN1") != std::string::npos) language = 1;
    if (f1.find("LAN2") != std::string::npos) language = 2;
    if (f1.find("LAN3") != std::string::npos) language = 3;
    // The keyword NAME in the second field stands for the make file's base name; other text is
    // used itself, up to its first point.
    const std::string base =
        Base(ClassifyKeyword(block.fields[1]) == TemplateKeyword::Name ? d.make_base : block.fields[1]);

    std::string line = base + ".";
    // A block tied to a language takes its extensions from that compiler's macros, other blocks
    // from their own fields 3 and 4.
    if (language > 0) {
      line += Macro(d.macros, language - 1, MacroField::target_ext);
    } else {
      DropLeadingPoint(&block.fields[2]);
      line += block.fields[2];
    }
    TrimTrailingBlanks(&line);
    line += ":  ";
    // A placebo takes the place of the whole dependency, base name included.
    if (ClassifyKeyword(block.fields[3]) == TemplateKeyword::Placebo) {
      line += dialect::kPlacebo;
    } else {
      line += base + ".";
      if (language > 0) {
        line += Macro(d.macros, language - 1, MacroField::dep_ext);
      } else {
        DropLeadingPoint(&block.fields[3]);
        line += block.fields[3];
      }
    }
    TrimTrailingBlanks(&line);
    out << line << '\n';

    line = "        ";
    size_t start = 0;
    // Splits the command at single blanks and puts one before each word. Two blanks in a row give
    // an empty word that adds only its blank, so the spacing of the template survives. For base
    // DEMO and fields[2] "EXE", "COPY NAME.EXTT" becomes "COPY DEMO.EXE" after the indent.
    while (true) {
      size_t blank = f1.find(' ', start);
      // For the last word the count is npos, which takes the rest of the field.
      std::string_view word = std::string_view(f1).substr(start, blank == std::string::npos ? blank : blank - start);
      line += ' ';
      int slot = 0;
      if (word.find("NAME") != std::string_view::npos) {
        // Without a language, fields 3 and 4 have lost their leading point by now, so the point
        // that ExpandNameWord adds is not doubled.
        line += ExpandNameWord(word, base, block);
      } else if (IsLanguageWord(word, &slot)) {
        line += ' ';
        line += dialect::Reference(dialect::kSlotMacros[slot]);
      } else {
        line += word;
      }
      if (blank == std::string::npos) break;
      start = blank + 1;
    }
    out << line << '\n' << "\n";
  });
}

// --- The link or librarian block -------------------------------------------------

void WriteLinkBlock(const Derived& d, MakeOutput& out) {
  const bool library = d.target_kind == 2;
  if (d.comments) out << "\n; " << (library ? "Librarian" : "Linker") << " action block.\n\n";
  // A library is named through its macro, which WriteMacroDefinitions defines for this target kind
  // only; an executable is named directly.
  const std::string target = library ? dialect::ModelReference(dialect::kLibraryName) : d.exe_base;
  std::string line = target + "." + Macro(d.macros, d.link_slot, MacroField::target_ext);
  TrimTrailingBlanks(&line);
  out << line << ": " << dialect::Reference(dialect::kTargetNames) << '\n';

  line = "         " + dialect::Reference(dialect::kCommandMacros[kLinkerSlot]) + " ";
  // Entries 0 to 2 hold the compilers' words, 3 the linker's and 4 the librarian's.
  const ActionWordEntry& words = d.tmpl.action_words[library ? 4 : 3];
  for (TemplateKeyword w : words) {
    switch (w) {
      case TemplateKeyword::Name:
        line += target + " ";
        break;
      case TemplateKeyword::Mac:
        line += " " + dialect::Reference(dialect::kSlotMacros[kLinkerSlot]) + "  ";
        break;
      case TemplateKeyword::Res:
        line += d.tmpl.response_marker;
        // The librarian's response file is named after the target, the linker's after the make
        // file.
        line += library ? target + d.tmpl.lib_response_ext : d.names.make_name + std::string(dialect::kLinkResponseExt);
        line += ' ';
        break;
      default:
        // Other words leave a blank in their place; those at the end of the line are trimmed
        // below.
        line += ' ';
        break;
    }
  }
  TrimTrailingBlanks(&line);
  out << line << '\n' << "\n";
}

}  // namespace

// Fills the fields in order, slot by slot. A field ends at a newline or when it reaches
// kWriterMacroWidth characters, whichever comes first, so a full field needs no newline after it.
// Fields the text doesn't reach stay empty.
WriterMacros ParseWriterMacros(std::string_view text) {
  WriterMacros macros;
  int slot = 0, field = 0;
  std::string current;
  auto store = [&] {
    macros[slot][field] = std::move(current);
    // A string that was moved from has no certain content, so it is emptied before the next field
    // is collected.
    current.clear();
    if (++field == kMacroFieldCount) {
      field = 0;
      ++slot;
    }
  };
  for (char c : text) {
    // Ignores text after the last field, and keeps store from writing past the last slot.
    if (slot == kToolSlotCount) return macros;
    if (c == '\n') {
      store();
      continue;
    }
    current += c;
    if (current.size() == kWriterMacroWidth) store();
  }
  // Stores a last field that has no newline. After a closing newline this stores an empty string
  // in a field that is empty anyway.
  if (slot < kToolSlotCount) store();
  return macros;
}

std::string WriterMacroPath(const SetupRecord& setup, std::string_view veldo_dir) {
  // Spelled as the macro screens save it, so that finding it needs no listing.
  const std::string name = dos::ToUpper(dos::WithExtension(kLastmacsBaseName, SlotText(setup.def_ext)));
  // Without a program directory, or with the local setup chosen, the bare name is looked up in the
  // current directory.
  if (veldo_dir.empty() || setup.use_local_setup == 1) return name;
  return dos::JoinPath(veldo_dir, name);
}

// Unlike WriterMacroPath, this goes by the flag the caller passes and not by the setup record's
// use_local_setup.
std::string SpecialLibrariesPath(const SetupRecord& setup, bool local_setup_active, std::string_view veldo_dir) {
  const std::string name = dos::WithExtension("speclibs", SlotText(setup.def_ext));
  if (local_setup_active) return name;
  return dos::JoinPath(veldo_dir, name);
}

std::array<bool, kToolSlotCount> LanguagesUsed(const WriterMacros& macros, const PickedFileList& picked,
                                             const TemplateList& list, int target_kind) {
  std::array<bool, kToolSlotCount> used{};
  std::array<std::string, kCompilerSlotCount> short_ext;
  for (int s = 0; s < kCompilerSlotCount; ++s) short_ext[s] = ShortDependencyExtension(Macro(macros, s, MacroField::dep_ext));
  for (const PickedFile& file : picked) {
    const std::string ext = ShortExtension(file.name);
    for (int s = 0; s < kCompilerSlotCount; ++s)
      if (ExtensionMatches(ext, short_ext[s])) used[s] = true;
    // The link slot is marked inside the file loop, so an empty pick list marks neither the linker
    // nor the librarian.
    if (target_kind == 1) used[kLinkerSlot] = true;
    if (target_kind == 2) used[kLibrarianSlot] = true;
  }
  // A special block that names a language refers to that compiler's option macros. They have to be
  // defined even when no picked file uses the compiler, so its slot is marked here.
  WalkTargetSection(list, target_kind, [&](const TemplateDirective& d) {
    int slot = 0;
    if ((d.kind == DirectiveKind::AB || d.kind == DirectiveKind::AA) && IsLanguageWord(d.fields[0], &slot))
      used[slot] = true;
  });
  return used;
}

// With directory C:\OUT and extension LIB, a library gives C:\OUT\, the reference to the library
// name macro, and ".LIB". A directory that already ends in a backslash gets no second one.
std::string LibraryTarget(const SetupRecord& setup, const WriterMacros& macros, const OutputNames& names,
                          bool omit_epath) {
  std::string target;
  const std::string exe_dir = SlotText(setup.exe_dir);
  if (!exe_dir.empty() && !omit_epath) {
    target = dos::Trim(exe_dir);
    if (target.empty() || target.back() != '\\') target += '\\';
  }
  const int target_kind = setup.target_kind;
  target += target_kind == 2 ? dialect::ModelReference(dialect::kLibraryName) : Base(names.exe_name);
  target += ".";
  target += Macro(macros, LinkSlot(target_kind), MacroField::target_ext);
  return target;
}

MakeFileResult WriteMakeFile(const ProjectInputs& in, MakeFileProgress* progress) {
  MakeFileResult result;
  const SetupRecord& setup = *in.setup;
  const OutputNames& names = *in.names;
  const TemplateState& tmpl = *in.template_state;
  const PickedFileList& picked = *in.picked;

  if (names.exe_name.empty()) {
    result.outcome = Outcome::Failure(kMakeNoNameMessage);
    return result;
  }
  std::string macro_text;
  // Read before the output is opened, so that a missing macro file fails without starting a new
  // make file.
  if (!dos::ReadWholeFile(WriterMacroPath(setup, in.veldo_dir), dos::FileKind::Text, &macro_text,
                          dos::read_cap::kWriterMacros)) {
    result.outcome = Outcome::Failure(kMakeMacroFileMessage);
    return result;
  }
  const WriterMacros macros = ParseWriterMacros(macro_text);

  // The values follow the member order of Derived. It keeps a reference to the local macros, so it
  // must not outlive this call.
  Derived d{setup, macros, names, tmpl, setup.target_kind, LinkSlot(setup.target_kind),
            setup.makefile_comments == 1, Base(names.exe_name), Base(names.make_name),
            LibraryTarget(setup, macros, names, in.omit.omit_epath), {}};
  d.used = LanguagesUsed(macros, picked, tmpl.list, d.target_kind);

  const std::string file_name = MakeFileOutputName(names);
  dos::File file = dos::File::Open(file_name, dos::OpenMode::Write, dos::FileKind::Text);
  if (!file) {
    result.outcome = Outcome::Failure(kMakeOpenMessage);
    return result;
  }

  // Stays empty for other values of multi_deps; the writers then get a null scanner and list no
  // headers.
  std::optional<DependencyScanner> scanner;
  if (setup.multi_deps == 1 || setup.multi_deps == 2) {
    ScanSettings settings{tmpl.include_dir, setup.max_include_lines};
    scanner.emplace(std::move(settings), progress, in.scan_method, in.listings);
  }

  std::vector<std::string> special_libs;
  // The same condition guards WriteResponseInformation below, the only user of this list.
  if (d.target_kind == 1 && setup.write_res_files == 0)
    special_libs = ReadSpecialLibraries(SpecialLibrariesPath(setup, in.local_setup_active, in.veldo_dir),
                                        scanner ? &*scanner : nullptr);

  MakeOutput out(&file);
  WriteStatements(d, in.omit.omit_opath, in.omit.omit_epath, out);
  if (d.target_kind == 1 && setup.write_res_files == 0) WriteResponseInformation(d, special_libs, out);
  WriteMacroDefinitions(d, out);
  WriteDependents(d, picked, out);
  WriteCompilerBlocks(d, picked, scanner ? &*scanner : nullptr, progress, out);
  WriteSpecialBlocks(d, DirectiveKind::AB, out);
  WriteLinkBlock(d, out);
  WriteSpecialBlocks(d, DirectiveKind::AA, out);
  // Writes out the last part of the buffer; before this, ok() would not cover it.
  out.Flush();

  if (scanner) {
    // The flush comes before the results are collected, so that a failure in writing the list
    // shows in missing_list_failed.
    scanner->FlushMissingList();
    result.missing_headers = scanner->missing_headers();
    result.missing_list_failed = scanner->missing_list_failed();
    result.notices = scanner->notices();
  }
  // Only a complete file replaces the old one; the backup is made just before.
  if (!out.ok() || !file.Flush()) {
    // The missing headers and notices collected above are still returned along with the failure.
    result.outcome = Outcome::Failure(kMakeWriteMessage);
    return result;  // the file's destructor discards what was written
  }
  if (!BackUpAndMoveIntoPlace(&file, file_name, setup)) result.outcome = Outcome::Failure(kMakeWriteMessage);
  return result;
}

}  // namespace veldo
