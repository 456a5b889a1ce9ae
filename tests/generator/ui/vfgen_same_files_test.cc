// The same projects written twice, once through VFE's screens (picking in the drive
// menu, the directory list and the file views, Default Names or the unique-names form,
// MAKE / "VELDO-FORGE===>") and once by the vfgen program from the command line: every
// file of the project directory must come out byte for byte the same, and vfgen's
// result lines must be the window's.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/dos/paths.h"
#include "common/window/keys.h"
#include "generator/core/reload.h"
#include "generator/core/setup_file.h"
#include "generator/core/start_directory.h"
#include "generator/selection/file_view.h"
#include "generator/selection/pick_files.h"
#include "generator/selection/reopen_make_file.h"
#include "generator/ui/name_screens.h"
#include "generator/ui/write_files.h"
#include "support/write_faults.h"
#include "support/sample_project.h"
#include "tests/generator/core/core_fixture.h"
#include "tests/generator/make/make_file_writer_traced_example.h"

namespace veldo::testing {
namespace {

namespace fs = std::filesystem;
using faults::Tree;

constexpr int kWindowInside = 5;  // screen row of the progress window's inside row 0

std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

struct Generated {
  int status = -1;
  std::string out, err;
};

class SameFilesTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    if (HasFatalFailure()) return;
    record_ = SampleInstalledSetup();
    record_.sound = 0;
    PutSampleSources(root_, "");  // the template names no include directory: the drive's root
    PutSampleMacros(root_);
  }

  // What VFE does before its menu: the setup, the start directory, the project macros
  // and the template.
  void StartVfe() {
    PutGlobal(record_);
    initial_ = faults::Snapshot(Host("PROJ"));
    ScreenUp(record_);
    LoadSetup(session);
    RememberStartDirectory(session.setup);
    ReloadProjectMacros(session);
    ReloadTemplate(session);
  }
  void Keys(std::initializer_list<win::KeyCode> keys) { screen_->QueueKeys(keys); }
  void Text(std::string_view text) { screen_->QueueText(text); }

  // MAKE / "VELDO-FORGE===>": the window's result lines as the last key wait shows them.
  std::vector<std::string> WriteThroughVfe() {
    std::vector<std::string> rows;
    for (int wait = 0; wait < 8; ++wait) {
      screen_->QueueCall([this, &rows] {
        rows.clear();
        for (int r = 0; r < 15; ++r) rows.push_back(Inside(r));
      });
      screen_->QueueKey(win::kEnter);
    }
    WriteAllFiles(session);
    std::vector<std::string> results;
    const int first = session.setup.record.multi_deps > 0 ? 7 : 3;
    for (size_t r = first; r < rows.size() && !rows[r].empty(); ++r) results.push_back(rows[r]);
    return results;
  }

  // The project directory as it was before VFE wrote into it.
  void RestoreProject() {
    for (const auto& entry : fs::directory_iterator(Host("PROJ"))) fs::remove_all(entry.path());
    for (const auto& [rel, bytes] : initial_) {
      if (!rel.empty() && rel.back() == '/') {
        fs::create_directories(Host("PROJ/" + rel));
      } else {
        Put("PROJ/" + rel, bytes);
      }
    }
  }

  // The vfgen program in the project directory, with the drive and shared directory
  // the test gave VFE.
  Generated RunVfgen(const std::vector<std::string>& args) {
    const std::string program = std::string(VELDO_BINARY_DIR) + "/bin/vfgen";
    const std::string out_path = Host("vfgen.out"), err_path = Host("vfgen.err");
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(120);
      if (chdir(Host("PROJ").c_str()) != 0) _exit(121);
      setenv("VELDO_DRIVES", drive_.DriveMap().c_str(), 1);
      setenv("VELDOFILES", "C:\\SHARED", 1);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(122);
    }
    Generated g;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) g.status = WEXITSTATUS(status);
    g.out = Get("vfgen.out");
    g.err = Get("vfgen.err");
    return g;
  }

  // Runs vfgen on the project as it was and compares it with what VFE wrote.
  Generated ExpectSameFiles(const std::vector<std::string>& vfe_lines, const std::vector<std::string>& args) {
    const Tree vfe = faults::Snapshot(Host("PROJ"));
    RestoreProject();
    Generated g = RunVfgen(args);
    const Tree gen = faults::Snapshot(Host("PROJ"));
    EXPECT_EQ(gen.size(), vfe.size());
    for (const auto& [rel, bytes] : vfe) {
      auto it = gen.find(rel);
      if (it == gen.end()) {
        ADD_FAILURE() << "vfgen did not write " << rel;
      } else {
        EXPECT_EQ(it->second, bytes) << rel;
      }
    }
    for (const auto& [rel, bytes] : gen) {
      if (!vfe.count(rel)) ADD_FAILURE() << "vfgen wrote " << rel << ", VFE did not";
    }
    std::vector<std::string> printed;
    for (const std::string& line : Lines(g.out)) {
      if (line.rfind("MISSING.VF: ", 0) != 0) printed.push_back(line);
    }
    EXPECT_EQ(printed, vfe_lines) << g.err;
    return g;
  }

  // The directory list's rows, by the entries a scan of drive C: gives.
  void ChooseDirectory(int downs) {
    for (int i = 0; i < downs; ++i) Keys({win::kDown});
    Keys({win::kEnter});
  }

  std::string Inside(int row) {
    const std::string text = Row(kWindowInside + row);
    const size_t left = text.find('\xBA'), right = text.rfind('\xBA');
    if (left == std::string::npos || right <= left) return "?";
    return dos::Trim(text.substr(left + 1, right - left - 1));
  }

  SetupRecord record_;
  Tree initial_;
};

TEST_F(SameFilesTest, TracedExample) {
  StartVfe();
  // Drive C: (the only one), then C:\PROJ ("\", C:\PROJ, C:\SHARED after the command
  // entry); its view lists FAST.ASM, MAIN.C, UTIL.C: MAIN.C, UTIL.C, FAST.ASM are
  // marked in that order. Esc leaves the view, the list and the drive menu, and the
  // chooser's Enter names the project after the first picked file.
  Keys({win::kEnter});
  ChooseDirectory(2);
  Keys({win::kDown});
  Text("+++");
  Keys({win::kEsc, win::kEsc, win::kEsc, win::kEnter});
  EXPECT_EQ(PickFiles(session), AfterPick::kDone);
  ASSERT_EQ(session.names.names.make_name, "MAIN");
  const std::vector<std::string> lines = WriteThroughVfe();
  EXPECT_EQ(Get("PROJ/MAIN.VFF"), CrLf(veldo::test::kTracedLines));
  EXPECT_FALSE(Has("PROJ/MISSING.VF"));

  const Generated g = ExpectSameFiles(lines, {"MAIN.C", "UTIL.C", "FAST.ASM"});
  EXPECT_EQ(g.status, 0) << g.err;
  EXPECT_EQ(lines, (std::vector<std::string>{"VELDO-FORGE Make File Written!", "PC-Lint \".lnt\" File Written!",
                                             "Clear+ List File Written!"}));
}

TEST_F(SameFilesTest, LibraryBuildWithRelativePathsAndResponseFilesAsked) {
  record_.target_kind = 2;
  record_.write_res_files = 1;  // a library build still gets no response files
  record_.relative_paths = 1;
  Put("PROJ/SRC/LIST.C", "#include \"list.h\"\r\n");
  Put("PROJ/SRC/list.h", "");
  Put("PROJ/SRC/TREE.C", "int tree;\r\n");
  StartVfe();
  // The list: "\", CURRENT (C:\PROJ), SRC (C:\PROJ\SRC), C:\SHARED. In SRC both files
  // are marked, then in CURRENT only UTIL.C (its view: FAST.ASM, MAIN.C, UTIL.C).
  Keys({win::kEnter});
  ChooseDirectory(3);
  Text("++");
  Keys({win::kEsc, win::kUp, win::kEnter, win::kUp});
  Text("+");
  Keys({win::kEsc, win::kEsc, win::kEsc, win::kEnter});
  PickFiles(session);
  ASSERT_EQ(session.picked_files.Count(), 3u);
  EXPECT_EQ(session.picked_files.files()[0].path, "C:\\PROJ\\SRC\\LIST.C");
  EXPECT_EQ(session.picked_files.files()[2].path, "UTIL.C");
  const std::vector<std::string> lines = WriteThroughVfe();
  EXPECT_TRUE(Has("PROJ/LIST.VFF"));
  EXPECT_FALSE(Has("PROJ/LIST.LR1"));

  const Generated g = ExpectSameFiles(lines, {"SRC/LIST.C", "C:\\PROJ\\SRC\\TREE.C", "UTIL.C"});
  EXPECT_EQ(g.status, 0) << g.err;
}

TEST_F(SameFilesTest, HeadersMissingFromOneDirectoryWithBackups) {
  record_.all_dirs = 0;  // the file view of the code directory (none set: the start directory)
  std::remove(Host("STDIO.H").c_str());
  Put("PROJ/UTIL.C", "#include \"gone.h\"\r\n#include <absent.h>\r\n");
  Put("PROJ/MAIN.VFF", "OLD MAKE FILE\r\n");
  Put("PROJ/MAIN.lnt", "OLD LIST\r\n");
  StartVfe();
  Keys({win::kDown});
  Text("+++");
  Keys({win::kEsc});
  PickFiles(session);
  Keys({win::kEnter});
  ChooseMakeFileName(session);
  const std::vector<std::string> lines = WriteThroughVfe();
  ASSERT_TRUE(Has("PROJ/MISSING.VF"));
  EXPECT_EQ(Get("PROJ/MAIN.b-s"), "OLD MAKE FILE\r\n");

  const Generated g = ExpectSameFiles(lines, {"MAIN.C", "UTIL.C", "FAST.ASM"});
  EXPECT_EQ(g.status, 0) << g.err;
  const size_t missing = Lines(Get("PROJ/MISSING.VF")).size();
  EXPECT_NE(g.out.find("MISSING.VF: " + std::to_string(missing) + " lines"), std::string::npos) << g.out;
  EXPECT_NE(g.err.find("Can't find some headers."), std::string::npos) << g.err;
}

TEST_F(SameFilesTest, ReopenedMakeFile) {
  Put("PROJ/SRC/PARSE.C", "#include \"util.h\"\r\n");
  // An old make file without OPATH and EPATH statements, naming a source twice.
  Put("PROJ/OLD.VFF", CrLf({"#endstatements", "MAIN.obj: MAIN.C <stdio.h>", "         $(L1CC) MAIN.C", "",
                            "PARSE.obj: C:\\PROJ\\SRC\\PARSE.C", "         $(L1CC) C:\\PROJ\\SRC\\PARSE.C", "",
                            "AGAIN.obj: MAIN.C", "   cc", "", "FAST.obj: FAST.ASM", "   ml",
                            "OLD.exe: $(TNAMES)", "         $(LNCC) @OLD.LNK"}));
  SetSlot(record_.obj_dir, "OBJ");
  SetSlot(record_.exe_dir, "BIN");
  StartVfe();
  // "Edit Old File": the name typed, the mark list left as it is; then the
  // unique-names form accepted as it opens.
  Keys({win::kCtrlY});
  Text("old");
  Keys({win::kEnter, win::kEsc});
  ReopenMakeFile(session);
  ASSERT_EQ(session.picked_files.Count(), 3u);
  Keys({win::kCtrlEnter});
  ChooseUniqueNames(session);
  const std::vector<std::string> lines = WriteThroughVfe();
  EXPECT_EQ(Get("PROJ/OLD.VFF").find("*OPATH IS"), std::string::npos);
  EXPECT_TRUE(Has("PROJ/OLD.b-s"));

  // The dialog's field turns typed letters to upper case; the command line does not.
  const Generated g = ExpectSameFiles(lines, {"--reopen", "OLD"});
  EXPECT_EQ(g.status, 0) << g.err;
}

}  // namespace
}  // namespace veldo::testing
