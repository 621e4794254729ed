// Where the windows go: the main window's saved or first place kept inside a
// screen's available area with its frame, and the games window beside the
// main window on the side with room.
#include "app/core/WindowPlacement.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace lexvra {
namespace {

constexpr int32_t kMinW = 400, kMinH = 190;
constexpr int32_t kFirstW = 442, kFirstH = 240;
const FrameMargins kFrame{4, 24, 4, 4};

// Two screens side by side, the second with a panel at its top.
const std::vector<ScreenRect> kScreens{{0, 0, 1920, 1080}, {1920, 30, 3200, 1024}};
// One screen at twice the pixel ratio: 1920 x 1080 pixels are 960 x 540.
const std::vector<ScreenRect> kScaled{{0, 0, 960, 540}};

ScreenRect Place(const ScreenRect& saved, const std::vector<ScreenRect>& screens = kScreens,
                 bool read = true) {
  Settings s;
  s.hasLastPosition = read;
  s.lastPosition = saved;
  return PlaceMainWindow(s, screens, 0, kFrame, kFirstW, kFirstH, kMinW, kMinH);
}

bool FrameInside(const ScreenRect& client, const ScreenRect& area) {
  return client.left - kFrame.left >= area.left && client.top - kFrame.top >= area.top &&
         client.right + kFrame.right <= area.right && client.bottom + kFrame.bottom <= area.bottom;
}

TEST(WindowPlacementTest, TheSavedWindowStaysWhereItFitsAndIsClampedWhereItDoesNot) {
  const struct {
    const char* name;
    ScreenRect saved;   // the frame's corner, the client's size
    ScreenRect placed;  // the client rectangle
  } cases[] = {
      {"where it was", {20, 30, 820, 630}, {24, 54, 824, 654}},
      {"on the second screen", {2000, 100, 2500, 500}, {2004, 124, 2504, 524}},
      {"partly off the first screen's top left", {-700, -500, 40, 50}, {4, 24, 744, 574}},
      {"under the second screen's panel", {2000, 0, 2600, 400}, {2004, 54, 2604, 454}},
      {"taller than the screen", {10, 10, 750, 2010}, {14, 24, 754, 1076}},
      {"huge: the screen's size", {10, 10, INT32_MAX, INT32_MAX}, {4, 24, 1916, 1076}},
      // Off every screen: centred on the primary screen at its saved size.
      {"right of every screen", {3200, 0, 3900, 500}, {610, 300, 1310, 800}},
      {"far away", {-30000, -30000, -29000, -29500}, {460, 300, 1460, 800}},
      // Nothing usable: the first size, centred.
      {"empty rectangle", {100, 100, 100, 400}, {739, 430, 1181, 670}},
      {"inverted", {800, 600, 100, 100}, {739, 430, 1181, 670}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScreenRect placed = Place(c.saved);
    EXPECT_EQ(placed, c.placed);
  }
  EXPECT_EQ(Place({20, 30, 820, 630}, kScreens, false), (ScreenRect{739, 430, 1181, 670}));
}

// The first position (10, 10) and size (740 x 540) at twice the pixel ratio:
// the window fits the screen, frame and all, keeping its width.
TEST(WindowPlacementTest, TheDefaultWindowFitsAScaledScreen) {
  const ScreenRect placed = Place({10, 10, 750, 550}, kScaled);
  EXPECT_TRUE(FrameInside(placed, kScaled[0]));
  EXPECT_EQ(placed.right - placed.left, 740);
  EXPECT_EQ(placed.bottom - placed.top, 540 - kFrame.top - kFrame.bottom);
  // A screen smaller than the smallest window: the minimum at its corner.
  const ScreenRect tiny = Place({10, 10, 750, 550}, {{0, 0, 300, 150}});
  EXPECT_EQ(tiny, (ScreenRect{4, 24, 4 + kMinW, 24 + kMinH}));
  EXPECT_EQ(PlaceMainWindow(Settings{}, {}, 0, kFrame, kFirstW, kFirstH, kMinW, kMinH),
            (ScreenRect{0, 0, kFirstW, kFirstH}));
}

TEST(WindowPlacementTest, TheGamesWindowGoesBesideTheMainWindowOnTheSideWithRoom) {
  const std::vector<ScreenRect> screen{{0, 0, 1920, 1080}};
  constexpr int32_t w = 520, h = 320, gap = 8;
  const struct {
    const char* name;
    ScreenRect main;
    WindowPoint at;
  } cases[] = {
      {"right", {100, 100, 900, 700}, {908, 100}},
      {"left when the right has no room", {1000, 200, 1800, 800}, {472, 200}},
      {"below when neither side has", {300, 50, 1700, 600}, {300, 608}},
      {"above when only that has", {300, 500, 1700, 1070}, {300, 172}},
      {"level but inside the screen", {100, 900, 900, 1060}, {908, 760}},
      // A main window as large as the screen: the side with the most room.
      {"no side has room", {100, 0, 1920, 1080}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowPoint at = PlaceBeside(c.main, w, h, screen, gap);
    EXPECT_EQ(at.x, c.at.x);
    EXPECT_EQ(at.y, c.at.y);
    // Wherever there is room, it covers nothing of the main window.
    if (std::string(c.name) != "no side has room") {
      const bool apart = at.x >= c.main.right || at.x + w <= c.main.left || at.y >= c.main.bottom ||
                         at.y + h <= c.main.top;
      EXPECT_TRUE(apart);
    }
  }
  // On the second of two screens, beside the main window there.
  const WindowPoint second = PlaceBeside({2000, 100, 2600, 600}, w, h, kScreens, gap);
  EXPECT_EQ(second.x, 2608);
  EXPECT_EQ(second.y, 100);
}

}  // namespace
}  // namespace lexvra
