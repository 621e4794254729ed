// Colours of the windows, given as 0x00BBGGRR values.
#pragma once

#include <QColor>

#include <cstdint>

namespace lexvra {

inline QColor ColourFromValue(uint32_t bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

constexpr uint32_t kWindowColour = 0x680000;      // dark blue
constexpr uint32_t kStaticTextColour = 0xC0FFFF;  // pale yellow, Blue background on
constexpr uint32_t kStaticTextColourOff = 0x000000;

}  // namespace lexvra
