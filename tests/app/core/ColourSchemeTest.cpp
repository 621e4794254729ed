#include "app/core/ColourScheme.h"

#include "app/core/Settings.h"
#include "app/core/SettingsFile.h"

#include <gtest/gtest.h>

#include <string>

namespace lexvra {
namespace {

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
  for (const char* value : {"2", "7", "0x1"}) {
    SCOPED_TRACE(value);
    SettingsFile f;
    f.Parse(std::string("[Settings]\ncolour SCHEME=") + value + "\n");
    const Settings s = ReadSettings(f);
    WriteSettings(s, nullptr, &f);
    std::string written;
    ASSERT_TRUE(f.GetString("Settings", "Colour scheme", &written));
    EXPECT_EQ(ParseProfileInt(written), ParseProfileInt(value));
  }
  SettingsFile none;
  none.Parse("");
  EXPECT_EQ(ColourSchemeChoiceOf(ReadSettings(none).colourScheme),
            ColourSchemeChoice::FollowDesktop);
}

}  // namespace
}  // namespace lexvra
