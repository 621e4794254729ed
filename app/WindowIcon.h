// The program's icon for its windows (the application's window icon), from
// the program's own resources: the sizes the icon theme installs
// (desktop/), drawn from the same SVG by the same build step and kept as raw
// pixels, so that the start neither searches the icon theme (which parses
// its index of thousands of lines) nor decodes images. Where the build had
// no rsvg-convert, the SVG itself, drawn by Qt at the sizes asked for.
#pragma once

#include <QIcon>
#include <QList>

namespace lexvra {

QIcon WindowIcon();

// The sizes WindowIcon() holds as pixels (empty: the SVG alone).
QList<int> WindowIconSizes();

}  // namespace lexvra
