/*
 * Checks how the stored colour scheme number and the desktop's preference together give a palette,
 * and how that number survives a trip through the settings file. The first test goes through the
 * choice as a table. The second parses settings text, reads it into Settings, writes it back to
 * the same SettingsFile and looks at the key that results.
 */
#include "app/core/ColourScheme.h"

#include "app/core/Settings.h"
#include "app/core/SettingsFile.h"

#include <gtest/gtest.h>

#include <string>

namespace lexvra {
namespace {

// A desktop without a preference gives Light, but only when the stored value follows the desktop.
TEST(ColourSchemeTest, TheSettingAndTheDesktopChooseThePalette) {
  const struct {
    int32_t stored;
    DesktopScheme desktop;
    PaletteKind palette;
  } cases[] = {
      {0, DesktopScheme::PreferDark, PaletteKind::Dark},
      {0, DesktopScheme::PreferLight, PaletteKind::Light},
      {0, DesktopScheme::NoPreference, PaletteKind::Light},
      {1, DesktopScheme::PreferDark, PaletteKind::Light},  // chosen, whatever the desktop says
      {2, DesktopScheme::PreferLight, PaletteKind::Dark},
      {2, DesktopScheme::NoPreference, PaletteKind::Dark},
      {7, DesktopScheme::PreferDark, PaletteKind::Dark},  // a value of no meaning follows
      {-1, DesktopScheme::PreferLight, PaletteKind::Light},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(ChoosePalette(c.stored, c.desktop), c.palette);
  }
}

TEST(ColourSchemeTest, TheSettingIsReadAndWrittenBackAsItStands) {
  // Even 7, which names no scheme, must be kept. Values are compared as numbers, since 0x1 may
  // come back spelled differently.
  for (const char* value : {"2", "7", "0x1"}) {
    SCOPED_TRACE(value);
    SettingsFile f;
    // The key's odd capitals check that names match regardless of case.
    f.Parse(std::string("[Settings]\ncolour SCHEME=") + value + "\n");
    const Settings s = ReadSettings(f);
    WriteSettings(s, nullptr, &f);
    std::string written;
    ASSERT_TRUE(f.GetString("Settings", "Colour scheme", &written));
    EXPECT_EQ(ParseProfileInt(written), ParseProfileInt(value));
  }
  // Missing, it follows the desktop, and a file without it stays without it
  // until the user chooses.
  SettingsFile none;
  none.Parse("[Settings]\nStay on top=0\n");
  Settings s = ReadSettings(none);
  EXPECT_EQ(ColourSchemeChoiceOf(s.colourScheme), ColourSchemeChoice::FollowDesktop);
  WriteSettings(s, nullptr, &none);
  std::string written;
  EXPECT_FALSE(none.GetString("Settings", "Colour scheme", &written));
  s.colourScheme = int32_t(ColourSchemeChoice::Light);
  WriteSettings(s, nullptr, &none);
  ASSERT_TRUE(none.GetString("Settings", "Colour scheme", &written));
  EXPECT_EQ(written, "1");
}

}  // namespace
}  // namespace lexvra
