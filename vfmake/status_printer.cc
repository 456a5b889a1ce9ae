/*
 * Writes the build's text to two streams and flushes after each piece, so it appears while
 * commands still run. Command and Message convert text for their stream; Output passes bytes
 * through unchanged.
 */
#include "vfmake/status_printer.h"

#include "common/dos/terminal_text.h"

namespace vfmake {

void StatusPrinter::Command(std::string_view text) {
  std::fputs(dos::TextForStream(out_, text).c_str(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

void StatusPrinter::Output(std::string_view text) {
  // Needed before back(), which is undefined on an empty view.
  if (text.empty()) return;
  std::fwrite(text.data(), 1, text.size(), out_);
  if (text.back() != '\n') std::fputc('\n', out_);
  std::fflush(out_);
}

void StatusPrinter::Message(std::string_view text) {
  // Keeps earlier output ahead of the message when both streams share a terminal.
  std::fflush(out_);
  std::fputs(dos::TextForStream(err_, "vfmake: " + std::string(text)).c_str(), err_);
  std::fputc('\n', err_);
  std::fflush(err_);
}

std::string StatusPrinter::Where(std::string_view file, int line) {
  return "(" + std::string(file) + ", line " + std::to_string(line) + ")";
}

void StatusPrinter::NothingToDo() {
  std::fputs("vfmake: nothing to do: everything is up to date\n", out_);
  std::fflush(out_);
}

}  // namespace vfmake
