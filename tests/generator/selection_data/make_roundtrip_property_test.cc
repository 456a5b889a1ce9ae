// Properties over random projects (seeded, so a failure repeats):
//  - the make file written for any picked files, macros, template settings and setup
//    reads back, through the reopen reader, to the compiled sources in the order the
//    make file builds them (by language, and within a language in picking order);
//  - the memoised header scan writes the same dependency lines, the same MISSING.VF
//    and the same notices as the plain scan on random trees of headers.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/dos/paths.h"
#include "generator/make/dependency_scanner.h"
#include "generator/make/make_file_writer.h"
#include "generator/make/template_script.h"
#include "generator/selection_data/make_file_names.h"
#include "support/sample_project.h"
#include "support/test_drive.h"

namespace veldo {
namespace {

using testing::TestDrive;

class Random {
 public:
  explicit Random(unsigned seed) : gen_(seed) {}
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
  bool Chance(int percent) { return Int(1, 100) <= percent; }
  template <class T>
  const T& Pick(const std::vector<T>& items) { return items[static_cast<size_t>(Int(0, static_cast<int>(items.size()) - 1))]; }
  std::string Name(int max_len = 8) {
    static const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";
    std::string s;
    for (int i = Int(1, max_len); i > 0; --i) s += chars[static_cast<size_t>(Int(0, static_cast<int>(chars.size()) - 1))];
    return s;
  }
  // Macro text: words of option-like characters, now and then a ':' or '='.
  std::string Words() {
    std::string s;
    for (int i = Int(0, 3); i > 0; --i) {
      if (!s.empty()) s += ' ';
      s += Pick(std::vector<std::string>{"/", "-", ""}) + Name(5);
      if (Chance(10)) s += Pick(std::vector<std::string>{":", "=", ": x", "$(X)"});
    }
    return s;
  }

 private:
  std::mt19937 gen_;
};

const std::vector<std::string> kDepExts = {"c", "asm", "cpp"};

// LASTMACS lines shorter than the writer's 30-character read (a line that fills it
// runs on into the next field, as the file format has it).
std::string RandomMacros(Random& r) {
  std::string out;
  auto field = [](std::string text) { return text.substr(0, kWriterMacroWidth - 1) + "\r\n"; };
  const char* tools[5] = {"cl", "ml", "tcc", "link", "lib"};
  for (int slot = 0; slot < 5; ++slot) {
    out += field(std::string(tools[slot]) + " " + r.Words());     // compile command
    out += field(std::string(tools[slot]) + " /c " + r.Words());  // compile only
    for (int f = 0; f < 7; ++f) out += field(r.Words());          // models, debug, flags
    out += std::string(slot == 4 ? "lib" : slot == 3 ? "exe" : "obj") + "\r\n";
    out += (slot < 3 ? kDepExts[static_cast<size_t>(slot)] : std::string("obj")) + "\r\n";
  }
  return out;
}

// Lines that change the template's settings but add no make rules of their own.
void RandomTemplate(Random& r, SetupRecord* setup, TemplateState* tmpl) {
  LoadDefaultTemplate(tmpl);
  const std::vector<std::string> lines = {
      "*B |" + r.Name() + "|\n", "*R |" + r.Pick(std::vector<std::string>{"@", "<", ""}) + "|\n",
      "*AC1 |NAME|MAC|NO|\n", "*AC2 |MAC|NAME|NO|\n", "*AC3 |NO|NAME|NO|\n", "*AC4 |MAC|RES|NO|\n",
      "*INCLUDE |C:\\INC|\n", "*INCLUDE ||\n"};
  for (int i = r.Int(0, 4); i > 0; --i) ParseTemplateLine(r.Pick(lines), tmpl, setup);
}

void RandomSetup(Random& r, SetupRecord* s) {
  *s = EmptySetupRecord();
  s->target_kind = static_cast<uint16_t>(r.Int(1, 2));
  s->makefile_comments = static_cast<uint16_t>(r.Int(0, 1));
  s->multi_deps = static_cast<uint16_t>(r.Int(0, 2));
  s->asm_semicolon = static_cast<uint16_t>(r.Int(0, 1));
  s->lib_deps_obj = static_cast<uint16_t>(r.Int(0, 1));
  s->write_res_files = static_cast<uint16_t>(r.Int(0, 1));
  s->max_include_lines = static_cast<int16_t>(r.Int(0, 200));
  SetSlot(s->use_def_files, r.Chance(50) ? "N" : "Y");
  SetSlot(s->obj_dir, r.Pick(std::vector<std::string>{"", "C:\\OBJ", "OBJ\\", "D:\\BUILD\\OBJ"}));
  SetSlot(s->exe_dir, r.Pick(std::vector<std::string>{"", "C:\\BIN", "..\\LIB\\"}));
  for (int m = 0; m < 3; ++m)
    if (r.Chance(50)) SetSlot(s->model_libs[m][0], r.Name());
}

TEST(MakeFileRoundTripProperty, RandomProjectsReadBackToTheirCompiledSources) {
  for (unsigned seed = 1; seed <= 50; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random r(seed);
    TestDrive drives;
    drives.MakeDir("PROJ/SUB");
    drives.MakeDir("INC");
    drives.Put("PROJ/LASTMACS.VF", RandomMacros(r));
    ASSERT_TRUE(dos::ChangeDirectory("C:\\PROJ"));

    SetupRecord setup;
    RandomSetup(r, &setup);
    TemplateState tmpl;
    RandomTemplate(r, &setup, &tmpl);

    // Picked files: sources of the three languages in any case, and files no language
    // compiles; most exist and include headers, some of them missing.
    PickedFileList picked;
    const std::vector<std::string> exts = {"C", "c", "ASM", "Cpp", "H", "TXT", "CXX"};
    const std::vector<std::string> dirs = {"", "C:\\PROJ\\", "C:\\PROJ\\SUB\\", "SUB\\"};
    for (int i = r.Int(1, 14); i > 0; --i) {
      const std::string path = r.Pick(dirs) + r.Name() + "." + r.Pick(exts);
      AddPickedFile(picked, path, ViewedDirectory{});
      if (r.Chance(80)) {
        std::string text;
        for (int k = r.Int(0, 3); k > 0; --k) text += "#include \"" + r.Name() + ".H\"\r\n";
        dos::WriteWholeFile(path, dos::FileKind::Binary, text);
      }
    }
    const OutputNames names = testing::SampleNames("PROJECT");
    MakeFileResult written = WriteMakeFile(ProjectInputsOf(setup, false, "", picked, tmpl, names), nullptr);
    ASSERT_TRUE(written.outcome.ok()) << written.outcome.message();

    std::vector<std::string> expected;
    for (const std::string& dep : kDepExts)
      for (const PickedFile& f : picked) {
        const size_t point = f.name.find('.');
        if (point != std::string::npos && dos::EqualsNoCase(f.name.substr(point + 1, 3), dep))
          expected.push_back(dos::CutAtFirstPoint(f.path) + "." + dep);
      }
    MakeFileNames read = ReadMakeFileNames("C:\\PROJ\\PROJECT.VFF");
    ASSERT_EQ(read.result, ReopenResult::kDone);
    EXPECT_EQ(read.names, expected) << drives.Get("PROJ/PROJECT.VFF");
  }
}

// Notices and MISSING.VF of one scan, with the dependency line of every source.
struct ScanRecord : ScanObserver {
  std::vector<std::string> notices;
  void Notice(std::string_view text) override { notices.emplace_back(text); }
};

std::string ScanAll(ScanMethod method, const std::vector<std::string>& sources, const ScanSettings& settings,
                    std::string* missing) {
  dos::DeleteFile("MISSING.VF");
  ScanRecord record;
  std::string out;
  {
    DependencyScanner scanner(settings, &record, method);
    for (const std::string& source : sources) {
      std::string line = source;
      scanner.ScanDependencies(source, &line);
      out += line + "\n";
    }
    out += scanner.missing_headers() ? "missing\n" : "complete\n";
  }
  for (const std::string& n : record.notices) out += "notice " + n + "\n";
  missing->clear();
  dos::ReadWholeFile("MISSING.VF", dos::FileKind::Binary, missing);
  return out;
}

TEST(HeaderScanProperty, MemoisedScanWritesWhatThePlainScanWrites) {
  for (unsigned seed = 1; seed <= 50; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random r(seed * 7919);
    TestDrive drives;
    drives.MakeDir("PROJ/SUB");
    drives.MakeDir("INC/SYS");
    ASSERT_TRUE(dos::ChangeDirectory("C:\\PROJ"));

    // A pool of header names, most of which exist somewhere: beside the sources, in a
    // subdirectory, in the include directory, under another case.
    std::vector<std::string> pool;
    for (int i = r.Int(3, 12); i > 0; --i) pool.push_back(r.Name(6) + ".H");
    pool.push_back("SYS\\TYPES.H");
    pool.push_back("SUB\\LOCAL.H");
    auto include_line = [&r](const std::string& name) {
      switch (r.Int(0, 5)) {
        case 0: return "#include <" + name + ">\r\n";
        case 1: return "  #  include \"" + dos::ToLower(name) + "\"\r\n";
        case 2: return "\tINCLUDE " + name + "\r\n";
        case 3: return "#include \"" + name + "\" /* " + std::string(static_cast<size_t>(r.Int(0, 600)), '*') + " */\r\n";
        default: return "#include \"" + name + "\"\r\n";
      }
    };
    auto body = [&]() {
      std::string text;
      for (int k = r.Int(0, 6); k > 0; --k) {
        if (r.Chance(30)) text += "int filler" + std::to_string(k) + ";\r\n";
        text += include_line(r.Pick(pool));
      }
      return text;
    };
    for (const std::string& h : pool) {
      const int where = r.Int(0, 4);
      if (where == 0) continue;  // missing
      const std::string dir = where == 1 ? "PROJ/" : where == 2 ? "INC/" : where == 3 ? "PROJ/SUB/" : "INC/SYS/";
      std::string host = h;
      for (char& c : host) c = c == '\\' ? '/' : c;
      drives.Put(dir + (r.Chance(30) ? dos::ToLower(host) : host), body());
    }
    std::vector<std::string> sources;
    for (int i = r.Int(1, 6); i > 0; --i) {
      const std::string name = r.Name() + ".C";
      drives.Put("PROJ/" + name, body());
      sources.push_back(r.Chance(50) ? name : "C:\\PROJ\\" + name);
    }
    if (r.Chance(20)) sources.push_back("NOSUCH.C");

    ScanSettings settings;
    settings.include_dir = r.Pick(std::vector<std::string>{"C:\\INC", "\\INC", "", "C:\\NONE"});
    settings.max_include_lines = r.Int(0, 12) == 0 ? 0 : r.Int(1, 150);
    std::string plain_missing, memo_missing;
    const std::string plain = ScanAll(ScanMethod::Plain, sources, settings, &plain_missing);
    const std::string memo = ScanAll(ScanMethod::Memoised, sources, settings, &memo_missing);
    EXPECT_EQ(memo, plain);
    EXPECT_EQ(memo_missing, plain_missing);
  }
}

}  // namespace
}  // namespace veldo
