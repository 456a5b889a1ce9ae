// The help text of a tool as the macro editor shows it beside the macros: the lines of
// the definition file after its eleven definition lines, wrapped into rows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace veldo {

// Each line of `text` starts a row; a row that reaches `width` characters continues on
// the next row (so a line of exactly `width` characters is followed by an empty row);
// the last line counts without a line end. At most `max_rows` rows. Control bytes
// other than the line feed are shown as blanks.
std::vector<std::string> WrapToolHelp(std::string_view text, size_t width, size_t max_rows);

}  // namespace veldo
