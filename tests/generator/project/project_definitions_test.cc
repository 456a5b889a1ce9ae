#include "generator/project/project_definitions.h"

#include <string>
#include <vector>

#include "support/sample_project.h"

namespace veldo::testing {
namespace {

class ProjectDefinitionsTest : public SampleDrive {
 protected:
  void SetUp() override {
    SampleDrive::SetUp();
    SetSlot(setup_.def_ext, "VF");
  }
  // A template whose one *T line names where it lies.
  void PutTemplate(const std::string& dir) { Put(dir + "/TEMPLATE.VF", "*T |" + dir + "|\r\n"); }

  SetupRecord setup_ = EmptySetupRecord();
  MacroTable macros_;
  TemplateState tmpl_;
};

// The macros and the template come from the place the setup is in force: the shared
// directory for the global setup, the current directory for a local one.
TEST_F(ProjectDefinitionsTest, BothFromThePlaceInForce) {
  struct Case {
    bool local;
    const char* dir;
  };
  for (const Case c : {Case{false, "SHARED"}, Case{true, "PROJ"}}) {
    SCOPED_TRACE(c.dir);
    PutTemplate(c.dir);
    PutSampleMacros(root_, c.dir);
    const TemplateReadResult r = LoadProjectDefinitions(&macros_, &tmpl_, &setup_, c.local, "C:\\SHARED");
    EXPECT_TRUE(r.outcome.ok()) << r.outcome.message();
    EXPECT_TRUE(r.redraw_bar);
    ASSERT_EQ(tmpl_.list.size(), 1u);
    EXPECT_EQ(tmpl_.list[0].fields[0], c.dir);
    EXPECT_EQ(macros_.Get(0, 0), "cl");
    // The code-file extensions follow the macros.
    EXPECT_STREQ(setup_.source_ext_2, "asm");
    std::filesystem::remove(Host(std::string(c.dir) + "/TEMPLATE.VF"));
    std::filesystem::remove(Host(std::string(c.dir) + "/LASTMACS.VF"));
  }
}

// No template where the setup is in force: the one elsewhere is not read, the built-in
// script stands (the earlier script cleared) and the message to show comes back.
TEST_F(ProjectDefinitionsTest, MissingTemplateGivesTheBuiltInScriptAndItsMessage) {
  PutTemplate("SHARED");
  ASSERT_TRUE(LoadTemplateInForce(&tmpl_, &setup_, false, "C:\\SHARED").outcome.ok());
  TemplateState built_in;
  LoadDefaultTemplate(&built_in);
  ASSERT_NE(tmpl_.list, built_in.list);

  const TemplateReadResult r = LoadTemplateInForce(&tmpl_, &setup_, true, "C:\\SHARED");
  EXPECT_FALSE(r.outcome.ok());
  EXPECT_EQ(r.outcome.message(), kTemplateMissingMessage);
  EXPECT_FALSE(r.redraw_bar);
  EXPECT_EQ(tmpl_.list, built_in.list);
}

}  // namespace
}  // namespace veldo::testing
