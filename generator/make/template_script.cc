/*
 * Turns the lines of the template script into a list of kept directives and a few settings.
 * ReadTemplate resets the settings, opens the file and hands each piece it reads to
 * ParseTemplateLine, which takes the first matching entry of kPatterns, splits the line at its
 * bars, and either stores a setting or appends a directive. The *MACRO lines change the setup
 * record rather than the state, and the saves they call for are only counted here, so the caller
 * has to carry them out. LoadDefaultTemplate supplies a built-in list for when the file cannot be
 * opened.
 */
#include "generator/make/template_script.h"

#include <cstdint>

#include "common/dos/file.h"
#include "common/dos/read_caps.h"
#include "common/dos/paths.h"
#include "common/tool_slots.h"

namespace veldo {

namespace {

// What a recognised pattern does.
enum class Action {
  Banner,
  IncludeDir,
  ResponseMarker,
  // Appends a directive of the pattern's kind, with its five fields, to the list; no other action
  // adds to the list.
  Keep,
  MacroSlot,  // tool slot in `index` (1..kToolSlotCount)
  MacroAll,
  ActionEntry,  // entry in `index` (1..6)
  ActionAll,
};

// The text must be in upper case, since it is searched for in an upper-cased copy of the line. A
// blank at its end is part of the match: it keeps "*M " from matching "*MN ", and it means "*M|"
// is not recognised.
struct Pattern {
  std::string_view text;
  Action action;
  DirectiveKind kind = DirectiveKind::T;  // for Keep
  int index = 0;
};

// Searched for in this order; the first one found anywhere in the line decides.
constexpr Pattern kPatterns[] = {
    {"*B ", Action::Banner},
    {"*INCLUDE ", Action::IncludeDir},
    {"*R ", Action::ResponseMarker},
    {"*EN ", Action::Keep, DirectiveKind::EN},
    {"*E ", Action::Keep, DirectiveKind::E},
    {"*C ", Action::Keep, DirectiveKind::C},
    {"*MN ", Action::Keep, DirectiveKind::MN},
    {"*MACRO1", Action::MacroSlot, DirectiveKind::T, 1},
    {"*MACRO2", Action::MacroSlot, DirectiveKind::T, 2},
    {"*MACRO3", Action::MacroSlot, DirectiveKind::T, 3},
    {"*MACRO4", Action::MacroSlot, DirectiveKind::T, 4},
    {"*MACRO5", Action::MacroSlot, DirectiveKind::T, 5},
    {"*MACRO ", Action::MacroAll},
    {"*M ", Action::Keep, DirectiveKind::M},
    {"*LINKON", Action::Keep, DirectiveKind::LinkOn},
    {"*LINKOFF", Action::Keep, DirectiveKind::LinkOff},
    {"*LIBON", Action::Keep, DirectiveKind::LibOn},
    {"*LIBOFF", Action::Keep, DirectiveKind::LibOff},
    {"*LN ", Action::Keep, DirectiveKind::LN},
    {"*L ", Action::Keep, DirectiveKind::L},
    {"*DN ", Action::Keep, DirectiveKind::DN},
    {"*D ", Action::Keep, DirectiveKind::D},
    {"*TY ", Action::Keep, DirectiveKind::TY},
    {"*T ", Action::Keep, DirectiveKind::T},
    {"*AC1", Action::ActionEntry, DirectiveKind::T, 1},
    {"*AC2", Action::ActionEntry, DirectiveKind::T, 2},
    {"*AC3", Action::ActionEntry, DirectiveKind::T, 3},
    {"*AC4", Action::ActionEntry, DirectiveKind::T, 4},
    {"*AC5", Action::ActionEntry, DirectiveKind::T, 5},
    {"*AC6", Action::ActionEntry, DirectiveKind::T, 6},
    {"*AC ", Action::ActionAll},
    {"*AB ", Action::Keep, DirectiveKind::AB},
    {"*AA ", Action::Keep, DirectiveKind::AA},
};
// Adding or removing a pattern stops the build here until the count is changed too.
static_assert(std::size(kPatterns) == 33);

// One *MACROn pattern for each tool slot.
constexpr int MacroSlotPatterns() {
  int n = 0;
  for (const Pattern& p : kPatterns) n += p.action == Action::MacroSlot;
  return n;
}
// The pattern's index selects an element of template_sets, so a change in the number of tool slots
// must be matched by the *MACROn rows.
static_assert(MacroSlotPatterns() == kToolSlotCount);

// Line ends and form feeds become blanks, the ends are trimmed, and the line stops at
// its first character that is not printable ASCII (so a tab ends it).
std::string CleanLine(std::string_view line) {
  std::string s(line);
  for (char& c : s) {
    if (c == '\r' || c == '\n' || c == '\f') c = ' ';
  }
  // The trim runs before the cut below, so blanks that stand before a tab in mid-line stay at the
  // end of the result.
  s = dos::Trim(s);
  size_t end = 0;
  while (end < s.size()) {
    auto u = static_cast<unsigned char>(s[end]);
    if (u < 0x20 || u > 0x7E) break;
    ++end;
  }
  s.resize(end);
  return s;
}

// Field 1 starts after the first "|"; what precedes it is dropped. "*C ||NAME||+|ALLBUT" gives "",
// "NAME", "", "+", "ALLBUT". Absent fields stay empty, text from a sixth bar on is ignored, and
// blanks around a field are kept, so "NAME " is later classified as Text and not as Name.
std::array<std::string, kTemplateFieldCount> SplitFields(std::string_view cleaned) {
  std::array<std::string, kTemplateFieldCount> fields;
  size_t bar = cleaned.find('|');
  int n = 0;
  while (bar != std::string_view::npos && n < kTemplateFieldCount) {
    size_t next = cleaned.find('|', bar + 1);
    std::string_view text = cleaned.substr(
        bar + 1, next == std::string_view::npos ? std::string_view::npos : next - bar - 1);
    fields[n++] = std::string(text.substr(0, kTemplateFieldWidth));
    bar = next;
  }
  return fields;
}

// Digit d sets bit d, so "13" gives 2 + 8 = 10. Bit 0 is never set, digit 8 needs the ninth bit
// and so a 16-bit word, and other characters and repeated digits change nothing.
uint16_t DigitSet(std::string_view field) {
  uint16_t bits = 0;
  for (char c : field) {
    if (c >= '1' && c <= '8') bits |= static_cast<uint16_t>(1u << (c - '0'));
  }
  return bits;
}

TemplateDirective MakeDirective(DirectiveKind kind, std::array<std::string, 5> fields = {}) {
  TemplateDirective d;
  d.kind = kind;
  d.fields = std::move(fields);
  return d;
}

}  // namespace

std::string_view DirectiveName(DirectiveKind kind) {
  switch (kind) {
    case DirectiveKind::E: return "*E";
    case DirectiveKind::EN: return "*EN";
    case DirectiveKind::C: return "*C";
    case DirectiveKind::M: return "*M";
    case DirectiveKind::MN: return "*MN";
    case DirectiveKind::L: return "*L";
    case DirectiveKind::LN: return "*LN";
    case DirectiveKind::D: return "*D";
    case DirectiveKind::DN: return "*DN";
    case DirectiveKind::T: return "*T";
    case DirectiveKind::TY: return "*TY";
    case DirectiveKind::LinkOn: return "*LINKON";
    case DirectiveKind::LinkOff: return "*LINKOFF";
    case DirectiveKind::LibOn: return "*LIBON";
    case DirectiveKind::LibOff: return "*LIBOFF";
    case DirectiveKind::AB: return "*AB";
    case DirectiveKind::AA: return "*AA";
  }
  // Reached only by a value that is none of the enumerators, as every case above returns.
  return "";
}

TemplateKeyword ClassifyKeyword(std::string_view field) {
  struct Word {
    std::string_view text;
    TemplateKeyword keyword;
  };
  static constexpr Word kWords[] = {
      {"NAME", TemplateKeyword::Name},       {"NO", TemplateKeyword::None},
      {"ALL", TemplateKeyword::All},         {"MAC", TemplateKeyword::Mac},
      {"RES", TemplateKeyword::Res},         {"DEF", TemplateKeyword::Def},
      {"ALLBUT", TemplateKeyword::AllBut},   {"PLACEBO", TemplateKeyword::Placebo},
      {"LAN1", TemplateKeyword::Lan1},       {"LAN2", TemplateKeyword::Lan2},
      {"LAN3", TemplateKeyword::Lan3},
  };
  // An empty field counts as "NO", so a word left out of an *AC line becomes None and not Text.
  if (field.empty()) return TemplateKeyword::None;
  for (const Word& w : kWords) {
    if (dos::EqualsNoCase(field, w.text)) return w.keyword;
  }
  return TemplateKeyword::Text;
}

ActionWords DefaultActionWords() {
  using K = TemplateKeyword;
  const ActionWordEntry compile = {K::Mac, K::Name, K::None};
  const ActionWordEntry link = {K::Mac, K::Res, K::None};
  // In entry order: the three compile commands, the linker, the librarian, and the sixth entry,
  // which gets the compile words.
  return {compile, compile, compile, link, link, compile};
}

std::string TemplatePath(const SetupRecord& setup, bool local_setup_active,
                         std::string_view veldo_dir) {
  std::string name = dos::WithExtension("template", SlotText(setup.def_ext));
  return local_setup_active ? name : dos::JoinPath(veldo_dir, name);
}

TemplateLineEffect ParseTemplateLine(std::string_view line, TemplateState* state,
                                     SetupRecord* setup) {
  TemplateLineEffect effect;
  // The search copy is neither trimmed nor cut, so "*AB " still matches when its blank is the last
  // character before the line end. The fields come from the cleaned line instead, which keeps the
  // case they were typed in.
  const std::string copy = dos::ToUpper(line);
  const std::string cleaned = CleanLine(line);
  if (cleaned.empty() || cleaned[0] != '*') return effect;

  const Pattern* found = nullptr;
  // The position in the line does not count, only the order of the table: "*T |*E |" is taken as
  // *E, because that pattern is tried before "*T ".
  for (const Pattern& p : kPatterns) {
    if (copy.find(p.text) != std::string::npos) {
      found = &p;
      break;
    }
  }
  if (found == nullptr) return effect;
  effect.recognised = true;

  auto fields = SplitFields(cleaned);
  switch (found->action) {
    case Action::Banner:
      state->status_banner = fields[0].substr(0, kStatusBannerWidth);
      effect.banner_changed = true;
      break;
    case Action::IncludeDir:
      state->include_dir = dos::Trim(std::string_view(fields[0]).substr(0, kIncludeDirWidth));
      break;
    case Action::ResponseMarker:
      state->response_marker = fields[0];
      break;
    case Action::MacroSlot:
      // Patterns number the slots from 1, the array from 0. The new set replaces the old one, so
      // the last line for a slot wins.
      setup->template_sets[found->index - 1] = DigitSet(fields[0]);
      effect.setup_saves = 1;
      break;
    case Action::MacroAll:
      for (int slot = 0; slot < kToolSlotCount; ++slot) setup->template_sets[slot] = DigitSet(fields[0]);
      effect.setup_saves = kToolSlotCount;
      break;
    case Action::ActionEntry: {
      ActionWordEntry& entry = state->action_words[found->index - 1];
      // All three words are replaced, unlike *AC below, where the third word of each entry keeps
      // its value.
      for (int w = 0; w < 3; ++w) entry[w] = ClassifyKeyword(fields[w]);
      break;
    }
    case Action::ActionAll:
      // For example "*AC |MAC|NAME|RES" gives entries 1, 2, 3 and 6 the words Mac, Name and
      // entries 4 and 5 the words Mac, Res.
      for (int e = 0; e < 6; ++e) {
        ActionWordEntry& entry = state->action_words[e];
        entry[0] = ClassifyKeyword(fields[0]);
        // The linker and librarian entries take their second word from field 3.
        entry[1] = ClassifyKeyword((e == 3 || e == 4) ? fields[2] : fields[1]);
      }
      break;
    case Action::Keep:
      state->list.push_back(MakeDirective(found->kind, std::move(fields)));
      effect.kept = true;
      break;
  }
  return effect;
}

TemplateReadResult ReadTemplate(std::string_view dos_path, TemplateState* state,
                                SetupRecord* setup) {
  TemplateReadResult result;
  // The resets come before the open, so they hold even when the file is missing: the list is then
  // empty and the setup record has already been changed.
  state->response_marker = "@";
  state->lib_response_ext = ".LNK";
  state->action_words = DefaultActionWords();
  SetSlot(setup->response_prefix, "@");
  // A slot that no *MACRO line names is left with the empty set.
  for (uint16_t& word : setup->template_sets) word = 0;
  state->list.clear();

  dos::File file = dos::File::Open(dos_path, dos::OpenMode::Read, dos::FileKind::Text);
  if (!file) {
    result.outcome = Outcome::Failure(kTemplateMissingMessage);
    return result;
  }
  file.LimitReads(dos::read_cap::kTemplate);
  std::string line;
  // A line of more than 99 characters arrives in pieces, each parsed as a line of its own; a later
  // piece has an effect only if its cleaned text starts with "*".
  while (file.Gets(&line, 100)) {
    // Counts add up over the file: one *MACRO1 line and one "*MACRO " line ask for 1 + 5 = 6
    // saves.
    result.setup_saves += ParseTemplateLine(line, state, setup).setup_saves;
  }
  file.Close();
  result.redraw_bar = true;
  return result;
}

void LoadDefaultTemplate(TemplateState* state) {
  using K = DirectiveKind;
  state->status_banner = "VELDO-FORGE";
  // Entries are appended, so the list must be empty beforehand or the old directives stay in
  // front. The fields stand as SplitFields would deliver them, and the action words and response
  // marker are left alone.
  TemplateList& l = state->list;
  l.push_back(MakeDirective(K::LinkOn));
  l.push_back(MakeDirective(K::C, {"", "NAME", "", "+", "ALLBUT"}));
  l.push_back(MakeDirective(K::E, {"", "NAME", "", "", ""}));
  l.push_back(MakeDirective(K::M, {"", "NAME", "", "", ""}));
  l.push_back(MakeDirective(K::L, {"", "NAME", "", "+", "ALLBUT"}));
  l.push_back(MakeDirective(K::LN, {";", "", "", "", ""}));
  l.push_back(MakeDirective(K::D, {"nul.def", "", "", "", ""}));
  l.push_back(MakeDirective(K::LinkOff));
  l.push_back(MakeDirective(K::LibOn));
  l.push_back(MakeDirective(K::E, {"", "NAME", ".LIB", "", ""}));
  l.push_back(MakeDirective(K::T, {"Y", "", "", "", ""}));
  l.push_back(MakeDirective(K::C, {"", "NAME", "", "&", "ALLBUT"}));
  l.push_back(MakeDirective(K::T, {"nul", "", "", "", ""}));
  l.push_back(MakeDirective(K::LibOff));
}

void ClearTemplate(TemplateState* state) { state->list.clear(); }

}  // namespace veldo
