// The benchmarks' generated project: N sources in PROJ and N/10 headers; each source
// includes 10 headers chosen at random, each header 3 others (any others, or only
// later ones for a tree without include cycles); every fourth header lies only in the
// include directory INC. LASTMACS.VF holds a compiler and a linker. The same project
// for every benchmark that writes a project's files, so their times stand side by
// side; bench_tree writes it for the whole-process comparison.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/setup_file_io.h"
#include "common/setup_record.h"
#include "generator/definitions/picked_files.h"
#include "generator/make/output_names.h"

namespace bench {

struct SyntheticProject {
  int sources = 0;
  std::string root;                     // host directory, to be mapped as C:
  std::vector<std::string> host_files;  // every source and header
  std::vector<std::string> source_names;
};

namespace synthetic {

constexpr int kIncludesPerSource = 10;
constexpr int kIncludesPerHeader = 3;

inline std::string Pad(int value, int width) {
  std::string s = std::to_string(value);
  return std::string(width > static_cast<int>(s.size()) ? width - s.size() : 0, '0') + s;
}

inline std::string HeaderName(int i) { return "h" + Pad(i, 4) + ".h"; }
inline bool InIncludeDir(int i) { return i % 4 == 0; }

// `count` distinct numbers from `from` to range - 1, `except` left out.
inline std::vector<int> Distinct(std::mt19937& rng, int count, int range, int except, int from = 0) {
  std::vector<int> out;
  const int choices = range - from - (except >= from && except < range ? 1 : 0);
  while (static_cast<int>(out.size()) < count && static_cast<int>(out.size()) < choices) {
    int v = from + static_cast<int>(rng() % static_cast<unsigned>(range - from));
    if (v == except || std::find(out.begin(), out.end(), v) != out.end()) continue;
    out.push_back(v);
  }
  return out;
}

inline std::string IncludeLine(int header) {
  return InIncludeDir(header) ? "#include <" + HeaderName(header) + ">\r\n"
                              : "#include \"" + HeaderName(header) + "\"\r\n";
}

}  // namespace synthetic

inline void WriteHostFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The 55 lines of a LASTMACS.VF with a compiler in slot 1 and a linker.
inline std::string SyntheticLastmacs() {
  std::vector<std::string> macros(55);
  const char* lang1[11] = {"cl", "cl /c", "/AS", "/AM", "/AL", "", "/Zi", "/W3", "", "obj", "c"};
  const char* linker[11] = {"link", "", "", "", "", "", "/CO", "/NOI", "", "exe", "obj"};
  for (int f = 0; f < 11; ++f) {
    macros[f] = lang1[f];
    macros[33 + f] = linker[f];
  }
  std::string text;
  for (const std::string& m : macros) text += m + "\r\n";
  return text;
}

enum class HeaderIncludes { kAny, kLaterOnly };

// Writes the project into the host directory `root`; LASTMACS.VF goes into
// `lastmacs_dir` (a directory of the root: "PROJ", "SHARED").
// With `per_directory` above 0 the sources go into subdirectories of PROJ of that many
// each (D000, D001...), as a file view lists at most 1,000 names; their names are then
// "D000\\S00000.C".
inline std::unique_ptr<SyntheticProject> WriteSyntheticProject(const std::string& root, int sources,
                                                               const std::string& lastmacs_dir = "PROJ",
                                                               HeaderIncludes includes = HeaderIncludes::kAny,
                                                               int per_directory = 0) {
  using namespace synthetic;
  namespace fs = std::filesystem;
  auto p = std::make_unique<SyntheticProject>();
  p->sources = sources;
  p->root = fs::canonical(root).string();
  for (const char* d : {"/PROJ", "/INC"}) fs::create_directories(p->root + d);
  fs::create_directories(p->root + "/" + lastmacs_dir);
  std::mt19937 rng(static_cast<unsigned>(sources));
  const int headers = std::max(kIncludesPerSource + 1, sources / 10);

  for (int h = 0; h < headers; ++h) {
    const std::string guard = "H" + Pad(h, 4) + "_H";
    std::string text = "#ifndef " + guard + "\r\n#define " + guard + "\r\n";
    const int from = includes == HeaderIncludes::kLaterOnly ? h + 1 : 0;
    for (int inc : Distinct(rng, kIncludesPerHeader, headers, h, from)) text += IncludeLine(inc);
    for (int k = 0; k < 12; ++k)
      text += "extern int value_" + Pad(h, 4) + "_" + std::to_string(k) + "(int a, int b);\r\n";
    text += "#endif\r\n";
    const std::string path = p->root + (InIncludeDir(h) ? "/INC/" : "/PROJ/") + HeaderName(h);
    WriteHostFile(path, text);
    p->host_files.push_back(path);
  }
  for (int s = 0; s < sources; ++s) {
    std::string text = "/* Source file " + std::to_string(s) + " of the benchmark project. */\r\n";
    for (int inc : Distinct(rng, kIncludesPerSource, headers, -1)) text += IncludeLine(inc);
    text += "\r\nstatic int table[16];\r\n\r\n";
    for (int k = 0; k < 6; ++k) {
      text += "int function_" + std::to_string(s) + "_" + std::to_string(k) + "(int a, int b)\r\n{\r\n";
      text += "    int c = a * " + std::to_string(k + 1) + " + b;\r\n    table[c & 15] += c;\r\n";
      text += "    return c;\r\n}\r\n\r\n";
    }
    std::string dir, name = "S" + Pad(s, 5) + ".C";
    if (per_directory > 0) {
      dir = "D" + Pad(s / per_directory, 3);
      fs::create_directories(p->root + "/PROJ/" + dir);
    }
    const std::string host = p->root + "/PROJ/" + (dir.empty() ? name : dir + "/" + name);
    WriteHostFile(host, text);
    p->host_files.push_back(host);
    p->source_names.push_back(dir.empty() ? name : dir + "\\" + name);
  }
  WriteHostFile(p->root + "/" + lastmacs_dir + "/LASTMACS.VF", SyntheticLastmacs());
  return p;
}

// Makes the project in a new directory under /tmp whose name begins with `prefix`.
inline std::unique_ptr<SyntheticProject> GenerateSyntheticProject(int sources, const std::string& prefix,
                                                                  const std::string& lastmacs_dir = "PROJ") {
  std::string tmpl = "/tmp/" + prefix + "_XXXXXX";
  if (mkdtemp(tmpl.data()) == nullptr) std::abort();
  return WriteSyntheticProject(tmpl, sources, lastmacs_dir);
}

// The installed setup, as the runs on the project ask for it, without sound.
// What every run on the project asks of a setup: an executable, the headers scanned
// (150 lines a file), no definitions file, the make file and both lists.
inline void AskForTheProjectFiles(veldo::SetupRecord& s) {
  s.target_kind = 1;
  s.multi_deps = 1;
  s.max_include_lines = 150;
  veldo::SetSlot(s.use_def_files, "N");
  veldo::SetSlot(s.build_make, "Y");
  veldo::SetSlot(s.build_lint, "Y");
  veldo::SetSlot(s.build_clear, "Y");
}

inline veldo::SetupRecord SyntheticSetup() {
  veldo::SetupRecord s = veldo::InstalledSetupRecord(true);
  AskForTheProjectFiles(s);
  s.sound = 0;
  return s;
}

// The shared directory SHARED of a project whose LASTMACS.VF is there: the setup and
// a template naming C:\INC as the include directory.
inline void WriteSyntheticShared(const SyntheticProject& p) {
  WriteHostFile(p.root + "/SHARED/TEMPLATE.VF", "*B |VELDO-FORGE|\r\n*INCLUDE |C:\\INC|\r\n");
  WriteHostFile(p.root + "/SHARED/veldo.ini", veldo::SetupToBytes(SyntheticSetup()));
}

// The project's sources picked in C:\PROJ, in order, as the writers read them.
inline veldo::PickedFileList SyntheticPicked(const SyntheticProject& p) {
  veldo::PickedFileList picked;
  for (const std::string& name : p.source_names) {
    const std::string path = "C:\\PROJ\\" + name;
    picked.Append({path, veldo::PickedFileName(path)});
  }
  return picked;
}

// Every output name BENCH (no definitions file).
inline veldo::OutputNames SyntheticNames() {
  veldo::OutputNames n;
  n.make_name = n.exe_name = n.map_name = n.link_response_name = n.lib_response_name = "BENCH";
  n.lint_name = n.clear_name = "BENCH";
  return n;
}

}  // namespace bench
