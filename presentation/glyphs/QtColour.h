// A colour of the palette or the markup tables (Rgb) as Qt draws it.
#pragma once

#include "presentation/MarkupTables.h"

#include <QColor>

namespace lexvra {

inline QColor ToQColor(Rgb rgb) {
  return QColor(rgb.r, rgb.g, rgb.b);
}

}  // namespace lexvra
