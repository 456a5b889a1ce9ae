// The colours a new installation gives VFE and the installer's own colours, shown on a
// terminal without colours: every two roles that meet on a screen and differ in colour
// still differ in rendition.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/setup_record.h"
#include "common/window/mono_attributes.h"
#include "install/installer_session.h"

namespace installer {
namespace {

struct Role {
  const char* name;
  std::uint8_t attr;
};

// Each pair: two roles drawn next to each other (or one inside the other).
void ExpectApart(const Role& a, const Role& b) {
  if (a.attr == b.attr) return;  // the same on a colour screen too
  EXPECT_NE(win::MonoRenditionOf(a.attr), win::MonoRenditionOf(b.attr)) << a.name << " / " << b.name;
}

TEST(MonoDistinctions, VfeColourSetup) {
  const veldo::SetupRecord r = veldo::InstalledSetupRecord(true);
  const Role background{"background", r.colour_main_background};
  const Role message_bar{"message bar", r.colour_message_bar};
  const Role menu_frame{"menu frame", r.colour_menu_frame};
  const Role menu_text{"menu text", r.colour_menu_text};
  const Role letter{"selection letter", r.colour_menu_selection_letter};
  const Role bar{"menu bar", r.colour_menu_bar};
  const Role message_frame{"message frame", r.colour_message_frame};
  const Role message_text{"message text", r.colour_message_text};
  const Role help_frame{"help frame", r.colour_help_frame};
  const Role help_text{"help text", r.colour_help_text};
  const Role help_bar{"help bar", r.colour_help_bar};
  ExpectApart(menu_text, letter);
  ExpectApart(menu_text, bar);
  ExpectApart(letter, bar);
  ExpectApart(menu_frame, bar);
  ExpectApart(background, message_bar);
  ExpectApart(background, menu_frame);
  ExpectApart(background, message_frame);
  ExpectApart(background, help_frame);
  ExpectApart(message_frame, message_text);
  ExpectApart(help_frame, help_text);
  ExpectApart(help_text, help_bar);
  ExpectApart(help_frame, help_bar);
  // The bars are lit fields, as on the colour screen.
  EXPECT_TRUE(win::MonoRenditionOf(bar.attr).reverse);
  EXPECT_TRUE(win::MonoRenditionOf(message_bar.attr).reverse);
  EXPECT_TRUE(win::MonoRenditionOf(help_bar.attr).reverse);
}

TEST(MonoDistinctions, InstallerColourSet) {
  auto role = [](const char* name, int which) { return Role{name, kInstallerColourSet[which]}; };
  const Role desktop = role("desktop", kColDesktop);
  const Role bars = role("top and bottom bars", kColBars);
  const Role border = role("border", kColBorder);
  const Role text = role("text", kColText);
  const Role field = role("field and selection letter", kColField);
  const Role active = role("active field", kColActiveField);
  const Role title = role("title", kColTitle);
  const Role centred = role("centred text", kColCentred);
  const Role help_border = role("help border", kColHelpBorder);
  const Role help_text = role("help text", kColHelpText);
  const Role help_selection = role("help selection", kColHelpSelection);
  const Role menu_bar = role("menu bar", kColMenuBar);
  ExpectApart(text, field);
  ExpectApart(text, active);
  ExpectApart(field, active);
  ExpectApart(text, menu_bar);
  ExpectApart(field, menu_bar);
  ExpectApart(border, title);
  ExpectApart(centred, title);
  ExpectApart(desktop, bars);
  ExpectApart(desktop, border);
  ExpectApart(help_border, help_text);
  ExpectApart(help_text, help_selection);
  EXPECT_TRUE(win::MonoRenditionOf(menu_bar.attr).reverse);
  EXPECT_TRUE(win::MonoRenditionOf(active.attr).reverse);
  EXPECT_TRUE(win::MonoRenditionOf(help_selection.attr).reverse);
}

// The monochrome sets keep their plain, bold and reverse renditions.
TEST(MonoDistinctions, MonochromeSetsAsBefore) {
  for (std::uint8_t a : kInstallerMonochromeSet) {
    win::MonoRendition r = win::MonoRenditionOf(a);
    EXPECT_FALSE(r.underline) << int(a);
    EXPECT_EQ(r.reverse, a == 0x70) << int(a);
    EXPECT_EQ(r.bold, a == 0x0F) << int(a);
  }
  const veldo::SetupRecord m = veldo::InstalledSetupRecord(false);
  EXPECT_TRUE(win::MonoRenditionOf(m.colour_menu_bar).reverse);
  EXPECT_TRUE(win::MonoRenditionOf(m.colour_menu_selection_letter).bold);
  EXPECT_EQ(win::MonoRenditionOf(m.colour_menu_text), win::MonoRendition{});
}

}  // namespace
}  // namespace installer
