// The dialect as the generator writes it: make files written by the writer itself
// (through vfgen) for the traced example, a library build, object and executable
// directories and special blocks, read by vfmake and shown with -n.
#include <gtest/gtest.h>

#include "common/dos/file.h"
#include "tests/vfmake/vfmake_fixture.h"
#include "vfmake/graph.h"
#include "vfmake/manifest.h"
#include "vfmake/response_file.h"

namespace vfmake::test {
namespace {

using DialectTest = VfmakeProject;

// A helper that returns a value cannot use ASSERT, so a text that does not parse is recorded as a
// failure and the caller goes on with an empty Manifest. The file name is passed along for the
// messages; nothing is read from disk here.
Manifest Parsed(const std::string& text) {
  veldo::Result<Manifest> m = ParseManifest("MAIN.VFF", text);
  EXPECT_TRUE(m.ok()) << m.message();
  return m.ok() ? *m : Manifest{};
}

// The name is relative, so this reads the make file of the current DOS directory and must come
// after Generate.
std::string MakeFileText() {
  std::string text;
  EXPECT_TRUE(dos::ReadWholeFile("MAIN.VFF", dos::FileKind::Text, &text));
  return text;
}

// Each case goes through the whole chain: change the setup record, write the template, generate
// the make file, then let vfmake print its commands. A mismatch also prints the make file, which
// shows whether the writer or the reader went astray.
TEST_F(DialectTest, EachWrittenMakeFileGivesItsCommands) {
  struct Case {
    std::string name;
    // Edits the record before Generate. Cases with nothing to change still pass an empty lambda,
    // since calling an empty std::function throws.
    std::function<void(veldo::SetupRecord&)> setup;
    std::string template_extra;
    std::vector<std::string> args;
    std::vector<std::string> commands;
  };
  // Model 2 with debug turns /AS into /AM and M_I86SM into M_I86MM, puts "/Zi /Od" in place of /Ox
  // and adds /CO to the link. The model is given both as "-m", "2" and as "-m3", so both spellings
  // must be accepted.
  const std::vector<Case> cases = {
      {"traced example, model 1 without debug", [](veldo::SetupRecord&) {}, "", {"-n"},
       {"cl /c /AS /Ox /W3 /G2 C:\\PROJ\\MAIN.c", "cl /c /AS /Ox /W3 /G2 C:\\PROJ\\UTIL.c",
        "masm /DM_I86SM /Mx /W2 C:\\PROJ\\FAST.asm ;", "link /NOI /NOE /MAP @MAIN.LNK"}},
      {"model 2 with debug", [](veldo::SetupRecord&) {}, "", {"-n", "-m", "2", "-g"},
       {"cl /c /AM /Zi /Od /W3 /G2 C:\\PROJ\\MAIN.c", "cl /c /AM /Zi /Od /W3 /G2 C:\\PROJ\\UTIL.c",
        "masm /DM_I86MM /Zi /Mx /W2 C:\\PROJ\\FAST.asm ;", "link /CO /NOI /NOE /MAP @MAIN.LNK"}},
      {"comments on: the same commands",
       [](veldo::SetupRecord& s) { s.makefile_comments = 1; }, "", {"-n", "-m3"},
       {"cl /c /AL /Ox /W3 /G2 C:\\PROJ\\MAIN.c", "cl /c /AL /Ox /W3 /G2 C:\\PROJ\\UTIL.c",
        "masm /DM_I86LM /Mx /W2 C:\\PROJ\\FAST.asm ;", "link /NOI /NOE /MAP @MAIN.LNK"}},
      {"library build: objects into the library, $(*LIBNAME) with the model letter",
       [](veldo::SetupRecord& s) {
         // Kind 2 ends the build with lib instead of link, and the response file becomes
         // MAINS.LNK: the base name with model 1's letter S.
         s.target_kind = 2;
         s.lib_deps_obj = 0;
         veldo::SetSlot(s.exe_dir, "C:\\LIB");
       },
       "", {"-n"},
       {"cl /c /AS /Ox /W3 /G2 C:\\PROJ\\MAIN.c", "cl /c /AS /Ox /W3 /G2 C:\\PROJ\\UTIL.c",
        "masm /DM_I86SM /Mx /W2 C:\\PROJ\\FAST.asm ;", "lib /NOI /PAGESIZE:32 @MAINS.LNK"}},
      {"special blocks before and after the link, one a placebo",
       [](veldo::SetupRecord&) {},
       "*LINKON\r\n*AB |stamp NAME.EXTT|STAMP|.TXT|.MAP|\r\n*AA |echo done NAME|NAME|DONE|PLACEBO|\r\n*LINKOFF\r\n",
       {"-n"},
       {"cl /c /AS /Ox /W3 /G2 C:\\PROJ\\MAIN.c", "cl /c /AS /Ox /W3 /G2 C:\\PROJ\\UTIL.c",
        "masm /DM_I86SM /Mx /W2 C:\\PROJ\\FAST.asm ;", "stamp STAMP.TXT", "link /NOI /NOE /MAP @MAIN.LNK",
        "echo done MAIN"}},
  };
  // The special block for STAMP.TXT depends on this file and no block makes it, so it has to be on
  // the disk before the run.
  Put("PROJ/STAMP.MAP", "map\r\n");
  // Setup changes from one case, such as the library build, would otherwise stay in force for the
  // next, so each case starts from this copy.
  const veldo::SetupRecord original = setup_;
  for (const Case& c : cases) {
    setup_ = original;
    c.setup(setup_);
    // Written anew each time, so the special blocks exist only in the case that asks for them.
    Put("SHARED/TEMPLATE.VF", TestTemplate(c.template_extra));
    Generate();
    const Ran ran = Vfmake(c.args);
    EXPECT_EQ(ran.status, kBuilt) << c.name << "\n" << ran.err;
    EXPECT_EQ(Lines(ran.out), c.commands) << c.name << "\n" << MakeFileText();
    // -n writes nothing: no response file, no object.
    EXPECT_FALSE(Has("PROJ/MAIN.LNK")) << c.name;
    // The library case would write its response file under this name, so checking MAIN.LNK alone
    // would miss it.
    EXPECT_FALSE(Has("PROJ/MAINS.LNK")) << c.name;
  }
}

// Follows one make file through three stages: the parsed manifest, the graph built from it, and
// the text of the link's response file. Later checks use block and edge numbers, which rest on the
// order MAIN, UTIL, FAST, link.
TEST_F(DialectTest, StatementsAndResponseLinesAreRead) {
  setup_.compiler_res = 2;
  // The shared files are looked up by this extension, which is why LASTMACS, TEMPLATE and SPECLIBS
  // are put in place as .BC before Generate.
  veldo::SetSlot(setup_.def_ext, "BC");
  veldo::SetSlot(setup_.obj_dir, "C:\\OBJ");
  veldo::SetSlot(setup_.exe_dir, "C:\\EXE");
  // The first index is the model counted from 0. Slots 1 and 3 are filled, not neighbouring ones,
  // so the writer has to go past the gap and still list MYLIB and OTHER one after the other.
  veldo::SetSlot(setup_.model_libs[0][1], "MYLIB");
  veldo::SetSlot(setup_.model_libs[0][3], "OTHER");
  // The BC macros are a copy of the MS6 set, which is where the expected /Ox and "/Zi /Od" come
  // from.
  Put("SHARED/LASTMACS.BC", HostFileBytes(VELDO_SOURCE_DIR "/data/configs/MS6/LASTMACS.MS6"));
  Put("SHARED/TEMPLATE.BC", TestTemplate());
  Put("SHARED/SPECLIBS.BC", "EXTRA.LIB\r\n");
  Generate();
  const Manifest m = Parsed(MakeFileText());
  EXPECT_EQ(m.template_ext, "BC");
  EXPECT_EQ(m.compiler_response, 2);
  // One letter for each model in order: EXTRA.LIB becomes EXTRAS.LIB for model 1 and EXTRAM.LIB
  // for model 2.
  EXPECT_EQ(m.lib_append, "SML");
  EXPECT_EQ(m.object_path, "C:\\OBJ");
  EXPECT_EQ(m.executable_path, "C:\\EXE");
  EXPECT_TRUE(m.has_exe_line);
  EXPECT_EQ(m.exe_name, "MAIN");
  EXPECT_EQ(m.map_name, "MAIN");
  // Every non-empty library entry, then SPECLIBS with the model's letter.
  EXPECT_EQ(m.libraries[0], (std::vector<std::string>{"MYLIB", "OTHER", "EXTRAS.LIB"}));
  EXPECT_EQ(m.libraries[1], (std::vector<std::string>{"EXTRAM.LIB"}));
  EXPECT_EQ(m.macros.at("TNAMES"), "MAIN.obj UTIL.obj FAST.obj");
  EXPECT_EQ(m.macros.at("L1ND"), "/Ox");
  // The macro has to be defined though it is empty: a reference to an undefined macro is an error,
  // one to an empty macro adds nothing.
  EXPECT_EQ(m.macros.at("L2CO"), "");
  EXPECT_EQ(m.macros.at("L1D"), "/Zi /Od");
  // An ASSERT, since blocks up to index 3 are read below.
  ASSERT_EQ(m.blocks.size(), 4u);
  EXPECT_EQ(m.blocks[0].target, "MAIN.obj");
  EXPECT_EQ(m.blocks[0].dependents, (std::vector<std::string>{"C:\\PROJ\\MAIN.c", "<stdio.h>", "util.h"}));
  EXPECT_EQ(m.blocks[3].dependents, (std::vector<std::string>{"$(TNAMES)"}));

  // Objects under *OPATH, the executable under *EPATH; headers where the scanner found them.
  const Macros macros(m, BuildChoice{});
  veldo::Result<Graph> g = BuildGraph(m, macros, GraphSettings{"C:\\INC"});
  ASSERT_TRUE(g.ok()) << g.message();
  EXPECT_EQ(g->nodes[g->edges[0].target].paths.front(), "C:\\OBJ\\MAIN.obj");
  EXPECT_EQ(g->nodes[g->edges[3].target].paths.front(), "C:\\EXE\\MAIN.exe");
  // A node keeps its candidate paths in search order. A header in angle brackets tries the include
  // directory first, a plain name such as util.h tries the project first.
  EXPECT_EQ(g->nodes[g->edges[0].inputs[1]].paths, (std::vector<std::string>{"C:\\INC\\STDIO.H", "C:\\PROJ\\stdio.h"}));
  EXPECT_EQ(g->nodes[g->edges[0].inputs[2]].paths, (std::vector<std::string>{"C:\\PROJ\\util.h", "C:\\INC\\UTIL.H"}));
  // $(TNAMES) expands to the very nodes the first three blocks make, not to copies; this is what
  // ties the link to the compiles.
  EXPECT_EQ(g->edges[3].inputs, (std::vector<int>{g->edges[0].target, g->edges[1].target, g->edges[2].target}));

  // The link's response file in the *LINKON layout: objects under *OPATH joined by
  // "+", the executable under *EPATH, the map, the model's libraries, nul.def.
  veldo::TemplateState tmpl;
  veldo::LoadDefaultTemplate(&tmpl);
  veldo::Result<std::vector<ResponseFile>> files = ResponseFilesFor(*g, 3, m, macros, tmpl);
  ASSERT_TRUE(files.ok()) << files.message();
  ASSERT_EQ(files->size(), 1u);
  EXPECT_EQ((*files)[0].name, "MAIN.LNK");
  EXPECT_EQ((*files)[0].text,
            "C:\\OBJ\\MAIN+\nC:\\OBJ\\UTIL+\nC:\\OBJ\\FAST\nC:\\EXE\\MAIN\nMAIN\nMYLIB+\nOTHER+\nEXTRAS.LIB\nnul.def\n");
  // The same manifest and graph serve another model. MYLIB and OTHER were entered for model 1
  // only, so just EXTRAM.LIB is left in the library part.
  const Macros model2(m, BuildChoice{2, false});
  files = ResponseFilesFor(*g, 3, m, model2, tmpl);
  ASSERT_TRUE(files.ok());
  EXPECT_EQ((*files)[0].text, "C:\\OBJ\\MAIN+\nC:\\OBJ\\UTIL+\nC:\\OBJ\\FAST\nC:\\EXE\\MAIN\nMAIN\nEXTRAM.LIB\nnul.def\n");
}

// The expected text is read back from the generator's own file instead of being spelled out. The
// template state is left as constructed, without LoadDefaultTemplate, because the text is copied
// and not laid out.
TEST_F(DialectTest, ResponseFileIsACopyOfTheModelsWhenTheGeneratorWroteThem) {
  setup_.write_res_files = 1;
  Generate();
  const Manifest m = Parsed(MakeFileText());
  EXPECT_FALSE(m.has_exe_line);
  // Model 3 selects MAIN.LR3, the file compared below.
  const Macros macros(m, BuildChoice{3, false});
  veldo::Result<Graph> g = BuildGraph(m, macros, GraphSettings{});
  ASSERT_TRUE(g.ok());
  veldo::TemplateState tmpl;
  veldo::Result<std::vector<ResponseFile>> files = ResponseFilesFor(*g, g->link, m, macros, tmpl);
  ASSERT_TRUE(files.ok()) << files.message();
  std::string lr3;
  ASSERT_TRUE(dos::ReadWholeFile("MAIN.LR3", dos::FileKind::Text, &lr3));
  EXPECT_EQ((*files)[0].text, lr3);
}

// The LIBNAME macro holds plain MAIN; the model letter is added only when the response file is
// made, giving MAINS.LNK and MAINS.LIB. The objects are joined by "&" here, where the linker's
// layout uses "+".
TEST_F(DialectTest, LibraryResponseFollowsTheLibrarianLayout) {
  setup_.target_kind = 2;
  Generate();
  const Manifest m = Parsed(MakeFileText());
  EXPECT_TRUE(m.build_lib_res);
  EXPECT_EQ(m.macros.at("LIBNAME"), "MAIN");
  const Macros macros(m, BuildChoice{});
  veldo::Result<Graph> g = BuildGraph(m, macros, GraphSettings{});
  ASSERT_TRUE(g.ok()) << g.message();
  veldo::TemplateState tmpl;
  veldo::LoadDefaultTemplate(&tmpl);
  veldo::Result<std::vector<ResponseFile>> files = ResponseFilesFor(*g, g->link, m, macros, tmpl);
  ASSERT_TRUE(files.ok()) << files.message();
  ASSERT_EQ(files->size(), 1u);
  EXPECT_EQ((*files)[0].name, "MAINS.LNK");
  EXPECT_EQ((*files)[0].text, "MAINS.LIB\nY\nMAIN&\nUTIL&\nFAST\nnul\n");
}

}  // namespace
}  // namespace vfmake::test
