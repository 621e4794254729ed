// Where the program's windows go on the screens: the main window at
// start-up (its saved place and size, or the first size, kept inside the
// available area of a screen whatever the scale), and the games window
// beside the main window on the side with room. Rectangles are in the
// screens' logical pixels, right and bottom one past the last pixel.
// Platform-free.
#pragma once

#include "app/core/Settings.h"

#include <cstdint>
#include <vector>

namespace lexvra {

// How far the window manager's frame reaches beyond a window's client area
// on each side.
struct FrameMargins {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct WindowPoint {
  int32_t x = 0;
  int32_t y = 0;
};

// The client rectangle that keeps the window with its frame inside area:
// the size cut to what fits (never below minimum), then the frame moved in
// from whichever edge it crossed. An area smaller than the minimum keeps the
// frame's top left corner in it.
ScreenRect ClampIntoArea(const ScreenRect& client, const FrameMargins& frame,
                         const ScreenRect& area, int32_t minimumWidth, int32_t minimumHeight);

// The main window's client rectangle at start-up. The saved "Last Position"
// gives the frame's top left corner and the client's size; it goes inside
// the available area it lies most on (or, off every screen, centred on the
// primary one), keeping its size where that fits. Without a usable saved
// position (none read, no width or height) the first size is centred on the
// primary screen. areas: the screens' available areas; primary: the index
// of the primary screen among them.
ScreenRect PlaceMainWindow(const Settings& settings, const std::vector<ScreenRect>& areas,
                           std::size_t primary, const FrameMargins& frame, int32_t firstWidth,
                           int32_t firstHeight, int32_t minimumWidth, int32_t minimumHeight);

// Where a window whose frame is width x height goes beside the main window's
// frame, gap pixels apart, within the available area the main window is on:
// to its right when there is room, else to its left, else below, else above,
// level with it; when no side has room, on the side with the most, as far
// from the main window as the area allows. Returns the frame's top left.
WindowPoint PlaceBeside(const ScreenRect& mainFrame, int32_t width, int32_t height,
                        const std::vector<ScreenRect>& areas, int32_t gap);

}  // namespace lexvra
