// The colours of the windows in Qt's terms: a settings file's colour value,
// and the palette the standard controls take from a table of
// presentation/Palette.h.
#pragma once

#include "presentation/Palette.h"

#include <QColor>
#include <QPalette>

#include <cstdint>

namespace lexvra {

// A colour value 0x00BBGGRR as the settings file holds it.
inline QColor ColourFromValue(uint32_t bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// The standard controls' palette under `colours`: `system` itself where the
// table leaves them to the desktop (the light design), else the table's
// control colours in every role the styles draw with.
QPalette ControlPalette(const Palette& colours, const QPalette& system);

}  // namespace lexvra
