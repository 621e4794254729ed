// The program's seven settings (and the colour scheme's and the History
// list's), their defaults, and how they are read from
// and written to the settings file (section "Settings" of lexvra.ini).
// Platform-free; nothing throws.
#pragma once

#include "app/core/SettingsFile.h"
#include "presentation/Palette.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lexvra {

// A rectangle by its edges, in screen pixels: right and bottom lie one past
// the last pixel, as the window's outer rectangle is given.
struct ScreenRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

inline bool operator==(const ScreenRect& a, const ScreenRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

constexpr char kSettingsSection[] = "Settings";
constexpr char kDefaultLastPosition[] = "10 10 750 550";

// Colours are colour values 0x00BBGGRR; a flag is on when it is not 0. A
// flag keeps the value read (5 stays 5) until the user toggles it.
struct Settings {
  int32_t hoverColour = 0xFFFFFF;  // read and written back; nothing draws with it
  int32_t selectColour = int32_t(kDefaultSelectColour);  // the list's cursor row
  int32_t stayOnTop = 1;
  int32_t quickLookup = 1;
  int32_t blueBackground = 1;
  int32_t instantEntryDisplay = 1;
  // "Colour scheme": ColourSchemeChoice (app/core/ColourScheme.h), 0 follow
  // the desktop, 1 light, 2 dark; any other value follows the desktop and
  // is written back as read until the user chooses. Not one of the seven
  // settings above; written only when it is not 0 or the file holds it
  // already.
  int32_t colourScheme = 0;
  // "Keep history": the History list is recorded and kept across runs
  // (app/core/BrowseHistory.h). Not one of the seven settings above; written
  // only when it is off or the file holds it already.
  int32_t keepHistory = 1;
  // The width of the headword list in pixels (0: the first width) and the
  // text size (0 normal, 1 large) when the window last closed. Like Keep
  // history, written only when they are not their defaults or the file
  // holds them already.
  int32_t listWidth = 0;
  int32_t textSize = 0;
  // The window's outer rectangle at the last shutdown. Valid only when
  // hasLastPosition: the value was not empty and held four numbers.
  bool hasLastPosition = true;
  ScreenRect lastPosition{10, 10, 750, 550};
};

// Reads the keys in the program's order; each missing key gives its
// default, each malformed one reads as the profile functions read it.
Settings ReadSettings(const SettingsFile& file);

// Writes every key back in the program's order, replacing the old values
// and keeping every other line. position is the window's outer rectangle,
// or null when the window is minimised (the old position then stays).
void WriteSettings(const Settings& settings, const ScreenRect* position, SettingsFile* file);

// The settings of the file at path (every default when it is missing or
// cannot be read; *problem, when given, then says why, as SettingsFile::Load).
Settings LoadSettings(const std::string& path, std::string* problem = nullptr);

// Writes the settings into the file at path as it is now (read again, so
// that lines edited by hand while the program ran are kept), atomically.
// position as for WriteSettings. False when the file cannot be written, or
// is there but cannot be read (it is never replaced then); the values are
// then lost, the old file stays as it was, and *problem says why.
bool SaveSettings(const std::string& path, const Settings& settings, const ScreenRect* position,
                  std::string* problem = nullptr);

// "Last Position" text: at most 31 characters are read, then four
// whitespace-separated decimal integers (each clamped to 32 bits). False
// when the text is empty or fewer than four numbers parse.
bool ParseLastPosition(const std::string& text, ScreenRect* rect);

// The "Last position" text written for rect: the four numbers, each cut to
// -999,999 to 999,999 when they would not otherwise fit the 31 characters
// read back, so the value read is always the value written.
std::string LastPositionText(const ScreenRect& rect);

// A flag toggled as the Options dialog does: 1 when it was 0, else 0.
inline int32_t ToggledFlag(int32_t flag) {
  return flag == 0 ? 1 : 0;
}

}  // namespace lexvra
