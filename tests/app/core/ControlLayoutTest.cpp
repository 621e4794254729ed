/*
 * Checks the main window's layout arithmetic without creating a window. A LayoutInput with the
 * client size and a few measured heights goes into LayOutControls, and the resulting rectangles
 * are looked up by control number and compared as left, top, width and height. The tests cover
 * controls that stay put, controls tied to the right or bottom edge, and client areas too small
 * for the pane.
 */
#include "app/core/ControlLayout.h"

#include <gtest/gtest.h>

namespace lexvra {
namespace {

constexpr int kPaneTop = 75;
constexpr int kCountHeight = 13;

// The button height of 32 is behind the 22 in the expected pane heights: the pane ends at the
// client height less 32 plus 10.
ControlLayout At(int w, int h) {
  LayoutInput in;
  in.clientWidth = w;
  in.clientHeight = h;
  in.textSizeButtonHeight = 32;
  in.paneTop = kPaneTop;
  in.countTextHeight = kCountHeight;
  return LayOutControls(in);
}

TEST(ControlLayoutTest, FixedControlsKeepTheirPlacesAtEverySize) {
  const struct {
    int control;
    ControlRect rect;
  } fixed[] = {
      {1011, {6, 5, 32, 32}},    {1009, {38, 5, 32, 32}},   {3, {70, 5, 32, 32}},
      {1021, {102, 5, 32, 32}},  {1025, {158, 5, 32, 32}},  {1024, {190, 5, 32, 32}},
      {1022, {222, 5, 32, 32}},  {1057, {6, 39, 32, 32}},   {1056, {6, 39, 32, 32}},
      {1033, {40, 44, 110, 21}}, {1062, {154, 40, 60, 30}}, {1034, {220, 44, 110, 21}},
      {1038, {334, 39, 32, 32}},
  };
  // The smallest client area (a 400 x 190 window less its frame) and a large one.
  for (const auto& size : {std::pair{384, 151}, std::pair{740, 540}, std::pair{1900, 1000}}) {
    const ControlLayout layout = At(size.first, size.second);
    for (const auto& f : fixed) {
      const ControlRect* r = layout.Find(f.control);
      // ASSERT ends the test here, because the next line dereferences the pointer.
      ASSERT_NE(r, nullptr) << f.control;
      EXPECT_EQ(*r, f.rect) << "control " << f.control << " at width " << size.first;
    }
  }
}

// Offsets from the edges stay constant. The pane is 22 narrower than the client area (740 gives
// 718, 384 gives 362), the logo starts 133 from the right edge, and the progress bar starts 20
// above the bottom.
TEST(ControlLayoutTest, EdgeControlsFollowTheClientArea) {
  const struct {
    int w, h;
    ControlRect pane, logo, count, progress;
  } cases[] = {
      {740,
       540,
       {11, kPaneTop, 718, 540 - 22 - kPaneTop},
       {607, 4, 129, 35},
       {35, 540 - 5 - kCountHeight, 200, kCountHeight},
       {35, 520, 50, 16}},
      {384,
       151,
       {11, kPaneTop, 362, 151 - 22 - kPaneTop},
       {251, 4, 129, 35},
       {35, 151 - 5 - kCountHeight, 200, kCountHeight},
       {35, 131, 50, 16}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    const ControlLayout layout = At(c.w, c.h);
    EXPECT_EQ(*layout.Find(1008), c.pane);
    EXPECT_EQ(*layout.Find(1049), c.logo);
    EXPECT_EQ(*layout.Find(1044), c.count);
    EXPECT_EQ(*layout.Find(1013), c.progress);
  }
  // 740 wide: the logo's left edge at 607, the pane area's right edge at 729.
  EXPECT_EQ(At(740, 540).Find(1049)->left, 607);
  // right() is left plus width, 11 + 718, so it lies one past the last pixel column.
  EXPECT_EQ(At(740, 540).Find(1008)->right(), 729);
}

TEST(ControlLayoutTest, PaneBottomFollowsTheTextSizeButtonAndNeverInverts) {
  LayoutInput in;
  in.clientWidth = 500;
  in.clientHeight = 300;
  in.paneTop = kPaneTop;
  in.textSizeButtonHeight = 20;  // before the first layout the button may differ
  EXPECT_EQ(LayOutControls(in).Find(1008)->bottom(), 300 - 20 + 10);
  // Here the bottom would be 10 - 20 + 10 = 0, above the top at 75, and the width 5 - 22 = -17.
  // Both sizes must come out as 0 instead of negative.
  in.clientHeight = 10;
  in.clientWidth = 5;
  const ControlRect pane = *LayOutControls(in).Find(1008);
  EXPECT_EQ(pane.width, 0);
  EXPECT_EQ(pane.height, 0);
  EXPECT_EQ(LayOutControls(in).Find(4242), nullptr);
}

}  // namespace
}  // namespace lexvra
