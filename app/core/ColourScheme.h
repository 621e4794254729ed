// Which palette the windows draw with: the "Colour scheme" setting (Follow
// the desktop, Light, Dark) and the desktop's preference, as the desktop
// portal reports it. Platform-free; nothing throws.
#pragma once

#include "presentation/Palette.h"

#include <cstdint>

namespace lexvra {

// The desktop's preference as the settings portal gives it
// (org.freedesktop.appearance color-scheme): 0 no preference, 1 prefer
// dark, 2 prefer light.
enum class DesktopScheme { NoPreference = 0, PreferDark = 1, PreferLight = 2 };

// The setting's values as the settings file holds them.
enum class ColourSchemeChoice : int32_t { FollowDesktop = 0, Light = 1, Dark = 2 };

// The choice a stored value stands for: a value other than 1 and 2 (a
// hand-edited file) follows the desktop.
ColourSchemeChoice ColourSchemeChoiceOf(int32_t stored);

// The palette for the stored setting under the desktop's preference:
// Light and Dark as chosen; following the desktop, dark only when it
// prefers dark.
PaletteKind ChoosePalette(int32_t stored, DesktopScheme desktop);

}  // namespace lexvra
