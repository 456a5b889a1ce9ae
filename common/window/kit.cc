/*
 * Ties the screen's life to the Kit's, and ends the process through an optional handler followed
 * by the default exit.
 */
#include "common/window/kit.h"

#include <cstdio>
#include <cstdlib>

#include "common/window/internal.h"
#include "common/window/screen.h"

namespace win {

Kit::Kit() : state_(std::make_unique<internal::KitState>()) {}

// The delegated constructor makes state_ first; StartScreen needs it.
Kit::Kit(std::unique_ptr<Backend> backend) : Kit() { StartScreen(*this, std::move(backend)); }

Kit::~Kit() { EndScreen(*this); }

void SetEndHandler(Kit& kit, std::function<void(const ProgramEnd&)> handler) {
  kit.state().fatal.handler = std::move(handler);
}

void EndProgram(Kit& kit, const ProgramEnd& end) {
  // A copy, so that the handler may replace itself while it runs.
  if (auto handler = kit.state().fatal.handler) handler(end);
  internal::DefaultEnd(end);
}

namespace internal {
void DefaultEnd(const ProgramEnd& end) {
  std::FILE* out = end.stream == ProgramEnd::Stream::kStandardOutput ? stdout : stderr;
  std::fwrite(end.text.data(), 1, end.text.size(), out);
  std::fflush(out);
  if (!end.note.empty()) {
    std::fwrite(end.note.data(), 1, end.note.size(), stderr);
    std::fflush(stderr);
  }
  // _Exit may leave streams unflushed, hence the fflush calls above.
  if (end.at_once) std::_Exit(end.status);
  std::exit(end.status);
}
}  // namespace internal

}  // namespace win
