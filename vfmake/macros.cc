/*
 * Macro references in a text are replaced by their values, to any nesting up to a fixed depth.
 * ExpandAt finds the references and asks Value for each, and Value calls ExpandAt again on the
 * definition it finds. Names the manifest does not define may still be option macros, whose value
 * is put together from the chosen model and debug setting. The first failure is passed up
 * unchanged and ends the whole expansion.
 */
#include "vfmake/macros.h"

#include "common/dos/paths.h"
#include "common/make_dialect.h"

namespace vfmake {

namespace {

namespace dialect = veldo::dialect;

// Bounds the recursion: with X defined as $(X) each round adds one to the depth until Value
// refuses it.
constexpr int kMaxDepth = 32;

// The slot of "L1", "L2", "L3" or "LN" (3 for LN); -1 for another name.
int SlotOf(std::string_view name) {
  for (int slot = 0; slot < 4; ++slot) {
    if (dos::EqualsNoCase(name, dialect::kSlotMacros[slot])) return slot;
  }
  return -1;
}

}  // namespace

char Macros::ModelLetter() const {
  const std::string& letters = manifest_.lib_append;
  // Models count from 1, so with the letters " M" model 1 has none and model 2 has M. A model of 0
  // wraps to a huge index and also yields no letter.
  const size_t i = static_cast<size_t>(choice_.model - 1);
  if (i >= letters.size() || letters[i] == ' ') return 0;
  return letters[i];
}

veldo::Result<std::string> Macros::Value(std::string_view name, int depth) const {
  if (depth > kMaxDepth) return veldo::Outcome::Failure("$(" + std::string(name) + ") refers to itself");
  // The manifest is asked first, so a definition there replaces the joined options of the same
  // name.
  if (auto it = manifest_.macros.find(dos::ToUpper(name)); it != manifest_.macros.end())
    return ExpandAt(it->second, depth + 1);
  const int slot = SlotOf(name);
  if (slot < 0) return veldo::Outcome::Failure("undefined macro $(" + std::string(name) + ")");
  // The options in a fixed order: compile-only, model, debug or no-debug, the flags.
  const auto& names = dialect::kOptionMacros[slot];
  // Model 2 takes the entry one after kFirstModelOption; the compile-only and flag options are
  // taken for every choice.
  const int picked[] = {dialect::kCompileOnlyOption, dialect::kFirstModelOption + choice_.model - 1,
                        choice_.debug ? dialect::kDebugOption : dialect::kNoDebugOption, dialect::kFlags1Option,
                        dialect::kFlags2Option};
  std::string joined;
  for (int option : picked) {
    auto it = manifest_.macros.find(std::string(names[option]));
    // Options that are undefined or blank are left out, so the result has no doubled blanks.
    if (it == manifest_.macros.end()) continue;
    veldo::Result<std::string> value = ExpandAt(it->second, depth + 1);
    if (!value) return value;
    const std::string text = dos::Trim(*value);
    if (text.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += text;
  }
  return joined;
}

veldo::Result<std::string> Macros::ExpandAt(std::string_view text, int depth) const {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = text.find(dialect::kReferenceOpen, pos);
    if (open == std::string_view::npos) break;
    out.append(text.substr(pos, open - pos));
    const size_t start = open + dialect::kReferenceOpen.size();
    const size_t close = text.find(dialect::kReferenceClose, start);
    if (close == std::string_view::npos)
      return veldo::Outcome::Failure("a macro reference without its \")\": " + std::string(text.substr(open)));
    std::string_view name = text.substr(start, close - start);
    // The mark is no part of the macro's name and must go before the lookup; the letter is added
    // after the value.
    const bool with_letter = !name.empty() && name[0] == dialect::kModelLetterMark;
    if (with_letter) name.remove_prefix(1);
    veldo::Result<std::string> value = Value(name, depth);
    if (!value) return value;
    // The value is already fully expanded and is not scanned again.
    out += *value;
    if (with_letter && ModelLetter() != 0) out += ModelLetter();
    pos = close + 1;
  }
  // Copies what follows the last reference, or the whole text when it has none.
  if (pos < text.size()) out.append(text.substr(pos));
  return out;
}

veldo::Result<std::string> Macros::Expand(std::string_view text) const { return ExpandAt(text, 0); }

}  // namespace vfmake
