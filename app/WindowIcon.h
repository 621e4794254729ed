// The program's icon for its windows (the application's window icon), from
// the program's own resources: the sizes the icon theme installs
// (desktop/) up to 128 pixels, drawn from the same SVG by the same build
// step and kept as raw pixels, so that the start neither searches the icon
// theme (which parses its index of thousands of lines) nor decodes images.
// Window managers, task bars and window switchers draw a window's own icon
// at 16 to 128 pixels; the 256-pixel picture (a quarter of a megabyte sent
// to the display with every new window, which the window manager reads
// back before it shows the window) stays in the icon theme, where launchers
// and Wayland compositors find it through the menu entry. Where the build
// had no rsvg-convert, the SVG itself, drawn by Qt at the sizes asked for.
#pragma once

#include <QIcon>
#include <QList>

namespace lexvra {

QIcon WindowIcon();

// The sizes WindowIcon() holds as pixels (empty: the SVG alone).
QList<int> WindowIconSizes();

}  // namespace lexvra
