// The session holds VFE's run-time state: a fresh one starts empty, and two sessions on
// two kits share nothing, neither their state nor the screen they draw on.
#include "generator/core/vfe_session.h"

#include <gtest/gtest.h>

#include <string>

#include "common/window/headless_backend.h"
#include "common/window/kit.h"
#include "common/window/screen.h"
#include "generator/core/help_bar.h"
#include "generator/definitions/picked_files.h"

namespace veldo {
namespace {

TEST(VfeSessionTest, AFreshSessionStartsEmpty) {
  win::Kit kit;
  VfeSession session(kit);
  EXPECT_EQ(&session.kit, &kit);
  EXPECT_TRUE(session.picked_files.Empty());
  EXPECT_EQ(session.names.names, OutputNames{});
  EXPECT_EQ(session.names.make_file_name, "");
  EXPECT_TRUE(session.template_script.list.empty());
  for (int slot = 0; slot < kToolSlotCount; ++slot) {
    for (int field = 0; field < kMacroFieldCount; ++field) EXPECT_EQ(session.macros.Get(slot, field), "");
  }
  // An index of -1 means that no directory is being viewed; 0 would already be a valid entry.
  EXPECT_EQ(session.selection.viewed.index, -1);
  EXPECT_FALSE(session.setup.setup_changed);
  EXPECT_FALSE(session.exit_question);
}

TEST(VfeSessionTest, TwoSessionsOnTwoKitsShareNothing) {
  win::Kit kit_one, kit_two;
  win::StartHeadlessScreen(kit_one, 25, 80);
  win::StartHeadlessScreen(kit_two, 25, 80);
  VfeSession one(kit_one), two(kit_two);
  // Both sessions get the same screen flag and colour, so the differences checked below can come
  // only from the calls made on the first one.
  for (VfeSession* s : {&one, &two}) {
    s->app.screen_up = true;
    s->setup.record.colour_message_text = 0x09;
  }
  AddPickedFile(one.picked_files, "MAIN.C", ViewedDirectory{});
  one.names.make_file_name = "MAIN.C";
  ShowBarMessage(one, "only on the first screen");
  ShowPickedCount(one);
  // The second count is drawn after the first, so a shared list would show 1 here as well, and a
  // shared screen would overwrite the first count with 0.
  ShowPickedCount(two);

  EXPECT_NE(win::ScreenRowText(kit_one, 24).find("only on the first screen"), std::string::npos);
  // The second session is marked as having a screen too, so its bottom row is blank because the
  // message went to the other kit, not because drawing was off.
  EXPECT_EQ(win::ScreenRowText(kit_two, 24), std::string(80, ' '));
  // The count stands left-aligned in a field of three columns, so 1 is followed by two blanks.
  EXPECT_EQ(win::ScreenRowText(kit_one, 1).substr(75, 3), "1  ");
  EXPECT_EQ(win::ScreenRowText(kit_two, 1).substr(75, 3), "0  ");
  EXPECT_TRUE(one.app.bar_message.shown());
  EXPECT_FALSE(two.app.bar_message.shown());
  EXPECT_TRUE(two.picked_files.Empty());
  EXPECT_EQ(two.names.make_file_name, "");
}

}  // namespace
}  // namespace veldo
