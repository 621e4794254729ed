// The game clock: what the bar shows from the start through the ticks to
// the end, with a clock the test sets.
#include "games/GameClock.h"

#include <gtest/gtest.h>

namespace lexvra::games {
namespace {

TEST(GameClock, FormatsMinutesAndSeconds) {
  const struct {
    int seconds;
    const char* text;
  } cases[] = {{180, "3:00"}, {60, "1:00"}, {59, "0:59"}, {30, "0:30"}, {0, "0:00"}, {-3, "0:00"}};
  for (const auto& c : cases) EXPECT_EQ(FormatClock(c.seconds), c.text) << c.seconds;
}

TEST(GameClock, CountsDownOneSecondPerNewSecondSeen) {
  GameClock clock;
  clock.Start(60, 1000);
  EXPECT_TRUE(clock.Running());
  EXPECT_EQ(clock.Text(), "1:00");
  EXPECT_EQ(clock.Position(), 0);
  // Ticks inside the same second, or with a clock set back, change nothing.
  EXPECT_EQ(clock.Tick(1000), GameClock::TickResult::kNone);
  EXPECT_EQ(clock.Tick(999), GameClock::TickResult::kNone);
  EXPECT_EQ(clock.Tick(1001), GameClock::TickResult::kStep);
  EXPECT_EQ(clock.Text(), "0:59");
  EXPECT_EQ(clock.Position(), 1);
  // Five seconds passed at once still count as one on the bar.
  EXPECT_EQ(clock.Tick(1006), GameClock::TickResult::kStep);
  EXPECT_EQ(clock.Text(), "0:58");
  EXPECT_EQ(clock.Remaining(), 58);
  EXPECT_EQ(clock.Position(), 2);
}

TEST(GameClock, EndsAtTheEndTimeWithTheBarFull) {
  GameClock clock;
  clock.Start(30, 0);
  for (int t = 1; t < 30; ++t) ASSERT_EQ(clock.Tick(t), GameClock::TickResult::kStep) << t;
  EXPECT_EQ(clock.Text(), "0:01");
  EXPECT_EQ(clock.Tick(30), GameClock::TickResult::kTimeUp);
  EXPECT_FALSE(clock.Running());
  EXPECT_EQ(clock.Text(), "Time's up!");
  EXPECT_EQ(clock.Position(), 30);
  EXPECT_EQ(clock.Tick(31), GameClock::TickResult::kNone);
  EXPECT_FALSE(clock.Stop());
  EXPECT_EQ(clock.Text(), "Time's up!");
}

TEST(GameClock, ALateTickEndsTheGameEarlyOnTheBar) {
  GameClock clock;
  clock.Start(60, 0);
  ASSERT_EQ(clock.Tick(1), GameClock::TickResult::kStep);
  EXPECT_EQ(clock.Tick(75), GameClock::TickResult::kTimeUp);
  EXPECT_EQ(clock.Remaining(), 58);
  EXPECT_EQ(clock.Position(), 60);
}

TEST(GameClock, StopAndResetShowTheirTexts) {
  GameClock clock;
  clock.Reset(180);
  EXPECT_FALSE(clock.Running());
  EXPECT_EQ(clock.Text(), "Timer stopped");
  EXPECT_EQ(clock.Position(), 180);
  EXPECT_FALSE(clock.Stop());

  clock.Start(180, 50);
  ASSERT_EQ(clock.Tick(51), GameClock::TickResult::kStep);
  EXPECT_TRUE(clock.Stop());
  EXPECT_EQ(clock.Text(), "Game stopped");
  EXPECT_EQ(clock.Position(), 180);
  EXPECT_EQ(clock.Tick(52), GameClock::TickResult::kNone);

  // A new layout during a game abandons it without an end.
  clock.Start(60, 0);
  clock.Reset(60);
  EXPECT_EQ(clock.Tick(100), GameClock::TickResult::kNone);
  EXPECT_EQ(clock.Text(), "Timer stopped");
}

}  // namespace
}  // namespace lexvra::games
