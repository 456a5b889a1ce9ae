// Macro references of the make file expanded for one build: "$(NAME)" a defined
// macro; "$(L1)" .. "$(L3)" and "$(LN)" the slot's options for the chosen memory model
// and debug state; "$(*NAME)" the value with the model's letter of *LIBAPPEND added.
#pragma once

#include <string>
#include <string_view>

#include "common/dos/outcome.h"
#include "vfmake/manifest.h"

namespace vfmake {

// What the command line chooses: memory model 1..3, debug or no-debug switches.
struct BuildChoice {
  int model = 1;
  bool debug = false;
};

class Macros {
 public:
  Macros(const Manifest& manifest, BuildChoice choice) : manifest_(manifest), choice_(choice) {}

  // The text with every reference expanded (values are expanded in turn). Fails on an
  // unknown macro, an unclosed reference or a macro that refers to itself.
  veldo::Result<std::string> Expand(std::string_view text) const;
  // The letter *LIBAPPEND gives the chosen model; 0 when there is none.
  char ModelLetter() const;
  const BuildChoice& choice() const { return choice_; }

 private:
  veldo::Result<std::string> ExpandAt(std::string_view text, int depth) const;
  veldo::Result<std::string> Value(std::string_view name, int depth) const;
  const Manifest& manifest_;
  BuildChoice choice_;
};

}  // namespace vfmake
