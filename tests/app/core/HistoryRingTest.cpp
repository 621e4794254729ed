#include "app/core/HistoryRing.h"

#include <gtest/gtest.h>

#include <vector>

namespace lexvra {
namespace {

// The entry pane and Back as the window drives them: showing an entry
// records the one it leaves, Back shows the stepped-back entry without
// recording.
struct Viewer {
  HistoryRing ring;
  int32_t shown;
  explicit Viewer(int32_t start) : shown(start) {}
  void Show(int32_t e) {
    ring.Record(shown);
    shown = e;
  }
  bool Back() {
    int32_t e = -1;
    if (!ring.StepBack(&e)) return false;
    shown = e;
    return true;
  }
};

constexpr int32_t kStart = 7;

struct BackCase {
  const char* name;
  std::vector<int32_t> shows;  // entries shown after the start entry
  std::vector<int32_t> backs;  // what each Back shows; -2: Back does nothing
};

TEST(HistoryRingTest, BackReturnsEntriesNewestFirst) {
  const BackCase cases[] = {
      {"three entries", {10, 11, 13}, {11, 10, kStart, -2}},
      {"empty history", {}, {-2, -2}},
      {"same entry twice in a row stored once", {10, 10, 11}, {10, kStart, -2}},
      {"start entry only", {10}, {kStart, -2}},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    Viewer v(kStart);
    for (int32_t e : c.shows) v.Show(e);
    for (int32_t expected : c.backs) {
      const int32_t before = v.shown;
      if (expected == -2) {
        EXPECT_FALSE(v.Back());
        EXPECT_EQ(v.shown, before);
      } else {
        EXPECT_TRUE(v.Back());
        EXPECT_EQ(v.shown, expected);
      }
    }
  }
}

TEST(HistoryRingTest, BackDoesNotRecordTheEntryItLeaves) {
  Viewer v(kStart);
  v.Show(20);  // A
  v.Show(21);  // B
  ASSERT_TRUE(v.Back());
  EXPECT_EQ(v.shown, 20);
  ASSERT_TRUE(v.Back());
  EXPECT_EQ(v.shown, kStart);  // the entry before A, not B
  EXPECT_TRUE(v.ring.Empty());
  // A new display after going back overwrites the stepped-back slots.
  v.Show(30);
  ASSERT_TRUE(v.Back());
  EXPECT_EQ(v.shown, kStart);
  EXPECT_FALSE(v.Back());
}

TEST(HistoryRingTest, HoldsAtMost255Entries) {
  Viewer v(0);
  for (int32_t e = 1; e <= 300; ++e) v.Show(e);
  EXPECT_EQ(v.ring.Size(), 255);
  int backs = 0;
  int32_t expected = 299;
  while (v.Back()) {
    ASSERT_EQ(v.shown, expected--);
    ++backs;
  }
  EXPECT_EQ(backs, 255);
  EXPECT_EQ(v.shown, 45);  // the oldest kept: 300 shows, the newest 255 left
}

TEST(HistoryRingTest, ClearEmptiesAndForgetsEveryEntry) {
  HistoryRing ring;
  ring.Record(5);
  ring.Record(6);
  ring.Clear();
  EXPECT_TRUE(ring.Empty());
  int32_t e = 99;
  EXPECT_FALSE(ring.StepBack(&e));
  EXPECT_EQ(e, 99);
  // Cleared slots hold -1, never an entry: recording 6 again stores it.
  ring.Record(6);
  EXPECT_EQ(ring.Size(), 1);
}

}  // namespace
}  // namespace lexvra
