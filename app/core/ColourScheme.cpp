/*
 * Maps the stored setting to a choice and the choice to a palette; the desktop's preference counts
 * only when the choice is to follow it.
 */
#include "app/core/ColourScheme.h"

namespace lexvra {

ColourSchemeChoice ColourSchemeChoiceOf(int32_t stored) {
  switch (stored) {
    case int32_t(ColourSchemeChoice::Light):
      return ColourSchemeChoice::Light;
    case int32_t(ColourSchemeChoice::Dark):
      return ColourSchemeChoice::Dark;
    default:
      return ColourSchemeChoice::FollowDesktop;
  }
}

PaletteKind ChoosePalette(int32_t stored, DesktopScheme desktop) {
  switch (ColourSchemeChoiceOf(stored)) {
    case ColourSchemeChoice::Light:
      return PaletteKind::Light;
    case ColourSchemeChoice::Dark:
      return PaletteKind::Dark;
    case ColourSchemeChoice::FollowDesktop:
      break;
  }
  // Reached only when following the desktop, where no preference gives the light palette.
  return desktop == DesktopScheme::PreferDark ? PaletteKind::Dark : PaletteKind::Light;
}

}  // namespace lexvra
