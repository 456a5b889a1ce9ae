// The rewriting of AUTOEXEC.BAT that adds the product directory to the PATH and a
// "SET VELDOFILES=" command: plain functions over the file's text as text mode reads
// it (lines end in '\n'). The screens around it live in autoexec_screen.cc.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace installer {

// The class of one line, decided on the line trimmed of bytes below '!' at both ends.
// Its head is its first 8 characters when it begins with 'e', 'E' or '@', else its
// first 4, compared without regard to case: "PATH" is a PATH line, "SET " a SET line,
// "ECHO OFF" or "@ECHO OF" an ECHO line.
enum class AutoexecLineClass { Other, Path, Set, Echo };
AutoexecLineClass ClassifyAutoexecLine(std::string_view line);

// Which classes the file holds. A file with a PATH line counts neither its SET nor its
// ECHO lines: the PATH lines then carry the additions.
struct AutoexecClasses {
  bool path = false, set = false, echo = false;
  bool Any() const { return path || set || echo; }
};
AutoexecClasses ClassifyAutoexec(std::string_view text);

// Where the PATH question is asked while the file is shown: just after the line feed
// that ends the line holding the first "path" (any case, anywhere, also inside
// CLASSPATH). nullopt when the file holds no "path", or when the first one stands on a
// last line without a line feed (the question is then not asked).
std::optional<size_t> PathQuestionOffset(std::string_view text);

struct AutoexecAnswers {
  bool change_path = false;  // add the product directory to the PATH
  bool add_set = false;      // add SET VELDOFILES=
};

// The new file. Lines of any length are kept whole; a line counts as the file's last
// only when no line feed ends it, and the rewritten file keeps that. A file without a
// PATH, SET or ECHO OFF line gets the new commands at its top, followed by its own
// text unchanged.
std::string RewriteAutoexec(std::string_view text, std::string_view autoexec_dir,
                            std::string_view product_dir, AutoexecAnswers answers);

}  // namespace installer
