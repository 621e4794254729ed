// A press on the window's bare background: a drag moves the window once the
// pointer has moved, a double click maximises or restores it before any move
// starts, the corner resizes.
#include "app/core/BackgroundGesture.h"

#include <gtest/gtest.h>

namespace lexvra {
namespace {

using Act = BackgroundGesture::Act;

TEST(BackgroundGestureTest, ADoubleClickIsSeenBeforeAnyMoveStarts) {
  BackgroundGesture g;
  // The first click of a double click: no move starts, so a window manager
  // that takes the pointer for a move cannot swallow the second.
  EXPECT_EQ(g.Press(100, 100, false, false), Act::None);
  EXPECT_EQ(g.Move(101, 101, 4), Act::None);  // a tremble is no drag
  g.Release();
  EXPECT_EQ(g.DoubleClick(false), Act::ToggleMaximised);
  EXPECT_EQ(g.Move(140, 100, 4), Act::None);  // nothing pressed to drag
  // Maximised: the double click restores; no drag moves it.
  EXPECT_EQ(g.Press(100, 100, false, true), Act::None);
  EXPECT_EQ(g.Move(200, 200, 4), Act::None);
  EXPECT_EQ(g.DoubleClick(false), Act::ToggleMaximised);
}

TEST(BackgroundGestureTest, ADragMovesOnceAndTheCornerResizes) {
  BackgroundGesture g;
  EXPECT_EQ(g.Press(100, 100, false, false), Act::None);
  EXPECT_EQ(g.Move(102, 101, 4), Act::None);
  EXPECT_EQ(g.Move(103, 101, 4), Act::StartMove);
  EXPECT_EQ(g.Move(150, 101, 4), Act::None);  // the move has started
  EXPECT_EQ(g.Press(5, 5, true, false), Act::StartResize);
  EXPECT_EQ(g.Move(50, 50, 4), Act::None);
  EXPECT_EQ(g.DoubleClick(true), Act::None);
  EXPECT_EQ(g.Press(5, 5, true, true), Act::None);  // maximised: no resize
}

}  // namespace
}  // namespace lexvra
