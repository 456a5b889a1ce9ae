// Whole-screen golden tests: the headless backend's last flushed screen as a text a
// person can read (every row of characters, code page 437 shown as UTF-8 so that box
// lines read as boxes, then every row of attributes, one letter per attribute byte with
// a legend), compared with a file under tests/data/golden/.
//
//   std::string grid;
//   screen.QueueCall([&] { grid = ScreenGrid(screen); });
//   ...run the screen...
//   EXPECT_GOLDEN_SCREEN(grid, "vfe_make_menu");  // tests/data/golden/vfe_make_menu.txt
//
// On a mismatch the failure lists the rows that differ, expected above actual, with a
// line of carets under the differing columns, and writes the actual screen beside the
// build's other outputs (BUILD/golden/NAME.txt.actual) for a side-by-side look.
//
// To write or refresh goldens, run the tests with VELDO_UPDATE_GOLDEN=1 in the
// environment: each golden test then writes its file instead of comparing. Look at the
// new file (and at the program in a terminal) before committing it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/window/cp437.h"
#include "common/window/headless_backend.h"

namespace veldo::testing {

namespace grid_detail {

// The letters that stand for attribute bytes, in the order the bytes sort.
inline constexpr std::string_view kAttrLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

inline std::string Hex2(unsigned v) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[(v >> 4) & 0xF], kDigits[v & 0xF]};
}

// "   0         1 ..." and "   0123456789012..." above a section's rows.
inline std::string Ruler(int cols) {
  std::string tens = "    ", units = "    ";
  for (int c = 0; c < cols; ++c) {
    tens += c % 10 == 0 ? static_cast<char>('0' + (c / 10) % 10) : ' ';
    units += static_cast<char>('0' + c % 10);
  }
  while (!tens.empty() && tens.back() == ' ') tens.pop_back();
  return tens + "\n" + units + "\n";
}

inline std::string RowLabel(int row) {
  std::string n = std::to_string(row);
  return std::string(n.size() < 2 ? 2 - n.size() : 0, ' ') + n + " |";
}

// The glyphs of a row: each UTF-8 sequence is one cell.
inline std::vector<std::string> Glyphs(std::string_view row) {
  std::vector<std::string> out;
  for (char c : row) {
    if (out.empty() || (static_cast<unsigned char>(c) & 0xC0) != 0x80) out.emplace_back();
    out.back() += c;
  }
  return out;
}

// A golden text read back: its header, its rows of glyphs and its rows of attribute
// bytes (-1 where a letter is not in the legend).
struct ParsedGrid {
  std::string header;
  std::vector<std::vector<std::string>> text;
  std::vector<std::vector<int>> attrs;
  std::string legend;
  std::map<int, char> letter_of;  // the legend backwards
};

inline std::optional<ParsedGrid> ParseGrid(const std::string& golden) {
  ParsedGrid g;
  std::istringstream in(golden);
  std::string line;
  enum { kHeader, kText, kAttrs } part = kHeader;
  std::map<char, int> byte_of;
  while (std::getline(in, line)) {
    if (part == kHeader) {
      g.header = line;
      part = kText;
      continue;
    }
    if (line.rfind("attributes:", 0) == 0) {
      part = kAttrs;
      g.legend = line;
      std::istringstream entries(line.substr(11));
      std::string entry;
      while (entries >> entry) {
        if (entry.size() != 4 || entry[1] != '=') continue;
        const int byte = static_cast<int>(std::strtol(entry.substr(2).c_str(), nullptr, 16));
        byte_of[entry[0]] = byte;
        g.letter_of[byte] = entry[0];
      }
      continue;
    }
    // A row: two columns of row number, " |", the cells, "|".
    if (line.size() < 5 || line.compare(2, 2, " |") != 0 || line.back() != '|') continue;
    const std::string cells = line.substr(4, line.size() - 5);
    if (part == kText) {
      g.text.push_back(Glyphs(cells));
    } else {
      std::vector<int> row;
      for (char c : cells) {
        auto it = byte_of.find(c);
        row.push_back(it == byte_of.end() ? -1 : it->second);
      }
      g.attrs.push_back(std::move(row));
    }
  }
  if (g.text.empty()) return std::nullopt;
  return g;
}

// "^" under each column where the two rows differ, trimmed.
template <typename Cell>
std::string Carets(const std::vector<Cell>& a, const std::vector<Cell>& b) {
  std::string out;
  const size_t n = std::max(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    out += i < a.size() && i < b.size() && a[i] == b[i] ? ' ' : '^';
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

inline std::string Join(const std::vector<std::string>& glyphs) {
  std::string out;
  for (const std::string& g : glyphs) out += g;
  return out;
}

inline std::string AttrLetters(const std::vector<int>& row, const std::map<int, char>& letter_of) {
  std::string out;
  for (int a : row) {
    auto it = letter_of.find(a);
    out += it == letter_of.end() ? '?' : it->second;
  }
  return out;
}

// The readable difference between two golden texts.
inline std::string GridDiff(const std::string& expected_text, const std::string& actual_text) {
  const std::optional<ParsedGrid> expected = ParseGrid(expected_text);
  const std::optional<ParsedGrid> actual = ParseGrid(actual_text);
  if (!expected || !actual) return "the golden file is not a screen grid; the actual screen:\n" + actual_text;
  std::ostringstream out;
  if (expected->header != actual->header) {
    out << "header:\n  expected " << expected->header << "\n  actual   " << actual->header << "\n";
  }
  const size_t rows = std::max(expected->text.size(), actual->text.size());
  const std::vector<std::string> no_glyphs;
  for (size_t r = 0; r < rows; ++r) {
    const auto& e = r < expected->text.size() ? expected->text[r] : no_glyphs;
    const auto& a = r < actual->text.size() ? actual->text[r] : no_glyphs;
    if (e == a) continue;
    out << "text row " << r << ":\n"
        << "  expected |" << Join(e) << "|\n"
        << "  actual   |" << Join(a) << "|\n"
        << "            " << Carets(e, a) << "\n";
  }
  // Attributes are compared as bytes; each side is shown in its own letters.
  bool legends_shown = false;
  const size_t attr_rows = std::max(expected->attrs.size(), actual->attrs.size());
  const std::vector<int> no_attrs;
  for (size_t r = 0; r < attr_rows; ++r) {
    const auto& e = r < expected->attrs.size() ? expected->attrs[r] : no_attrs;
    const auto& a = r < actual->attrs.size() ? actual->attrs[r] : no_attrs;
    if (e == a) continue;
    if (!legends_shown) {
      const std::string e_legend = expected->legend.substr(std::min<size_t>(11, expected->legend.size()));
      const std::string a_legend = actual->legend.substr(std::min<size_t>(11, actual->legend.size()));
      if (e_legend == a_legend) {
        out << "attribute letters:" << a_legend << "\n";
      } else {
        out << "attribute letters:\n  expected" << e_legend << "\n  actual  " << a_legend << "\n";
      }
      legends_shown = true;
    }
    out << "attribute row " << r << ":\n"
        << "  expected |" << AttrLetters(e, expected->letter_of) << "|\n"
        << "  actual   |" << AttrLetters(a, actual->letter_of) << "|\n"
        << "            " << Carets(e, a) << "\n";
    // The runs of differing columns as bytes, for when letters alone mislead.
    const size_t n = std::max(e.size(), a.size());
    for (size_t c = 0; c < n;) {
      const int ev = c < e.size() ? e[c] : -1, av = c < a.size() ? a[c] : -1;
      if (ev == av) {
        ++c;
        continue;
      }
      size_t end = c;
      while (end + 1 < n && (end + 1 < e.size() ? e[end + 1] : -1) == ev &&
             (end + 1 < a.size() ? a[end + 1] : -1) == av)
        ++end;
      out << "    column" << (end > c ? "s " + std::to_string(c) + "-" + std::to_string(end)
                                        : " " + std::to_string(c))
          << ": expected " << (ev < 0 ? "??" : Hex2(static_cast<unsigned>(ev))) << ", actual "
          << (av < 0 ? "??" : Hex2(static_cast<unsigned>(av))) << "\n";
      c = end + 1;
    }
  }
  if (out.tellp() == 0) out << "every row is the same; the files differ around them (rulers, line ends)\n";
  return out.str();
}

inline std::string ReadFile(const std::filesystem::path& path, bool* found) {
  std::ifstream in(path, std::ios::binary);
  *found = static_cast<bool>(in);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace grid_detail

// The screen as a golden text: a header with the size and the caret, the rows of
// characters between bars, a legend that gives each attribute byte on the screen a
// letter (in the order of the bytes), and the rows of attribute letters.
inline std::string ScreenGrid(const win::HeadlessBackend& screen) {
  using grid_detail::Hex2;
  const int rows = screen.rows(), cols = screen.cols();
  std::ostringstream out;
  // Where a hidden caret stands shows nowhere, so only a shown one has a place.
  out << "screen " << cols << "x" << rows;
  if (screen.caret_visible()) {
    out << ", caret at row " << screen.caret_row() << " column " << screen.caret_col() << "\n";
  } else {
    out << ", caret hidden\n";
  }
  out << "text:\n" << grid_detail::Ruler(cols);
  std::array<bool, 256> used{};
  for (int r = 0; r < rows; ++r) {
    out << grid_detail::RowLabel(r);
    for (int c = 0; c < cols; ++c) {
      out << win::Cp437ToUtf8(screen.CharAt(r, c));
      used[screen.AttrAt(r, c)] = true;
    }
    out << "|\n";
  }
  std::array<char, 256> letter{};
  size_t next = 0;
  out << "attributes:";
  for (int a = 0; a < 256; ++a) {
    if (!used[a]) continue;
    // More distinct bytes than letters: the rest share '?' (no screen comes close).
    letter[a] = next < grid_detail::kAttrLetters.size() ? grid_detail::kAttrLetters[next++] : '?';
    out << " " << letter[a] << "=" << Hex2(static_cast<unsigned>(a));
  }
  out << "\n" << grid_detail::Ruler(cols);
  for (int r = 0; r < rows; ++r) {
    out << grid_detail::RowLabel(r);
    for (int c = 0; c < cols; ++c) out << letter[screen.AttrAt(r, c)];
    out << "|\n";
  }
  return out.str();
}

// Where the golden of this name lies.
inline std::filesystem::path GoldenPath(std::string_view name) {
  return std::filesystem::path(VELDO_TEST_DATA) / "golden" / (std::string(name) + ".txt");
}

// Compares the grid with its golden file; nullopt when they are the same (or when
// VELDO_UPDATE_GOLDEN=1 made the grid the golden), else the failure's text.
inline std::optional<std::string> GoldenMismatch(const std::string& grid, std::string_view name) {
  const std::filesystem::path golden = GoldenPath(name);
  if (grid.empty()) return "no screen was taken: the key script ended before the capture";
  const char* update = std::getenv("VELDO_UPDATE_GOLDEN");
  if (update != nullptr && std::string_view(update) == "1") {
    if (!grid_detail::WriteFile(golden, grid)) return "cannot write " + golden.string();
    std::fprintf(stderr, "wrote the golden screen %s\n", golden.string().c_str());
    return std::nullopt;
  }
  bool found = false;
  const std::string expected = grid_detail::ReadFile(golden, &found);
  if (found && expected == grid) return std::nullopt;

  const std::filesystem::path actual =
      std::filesystem::path(VELDO_BINARY_DIR) / "golden" / (std::string(name) + ".txt.actual");
  const bool written = grid_detail::WriteFile(actual, grid);
  std::ostringstream out;
  if (!found) {
    out << "no golden screen " << golden.string() << "; the screen:\n" << grid;
  } else {
    out << "the screen differs from " << golden.string() << "\n"
        << grid_detail::GridDiff(expected, grid);
  }
  out << (written ? "the actual screen is in " + actual.string() : "cannot write " + actual.string())
      << "\nrun with VELDO_UPDATE_GOLDEN=1 to make it the golden\n";
  return out.str();
}

}  // namespace veldo::testing

// Fails the test (and goes on) when the grid is not the golden screen NAME.
#define EXPECT_GOLDEN_SCREEN(grid, name)                                             \
  do {                                                                               \
    if (auto golden_mismatch = ::veldo::testing::GoldenMismatch((grid), (name)))     \
      ADD_FAILURE() << *golden_mismatch;                                             \
  } while (0)
