#include "app/core/HistoryRing.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace lexvra {
namespace {

// The history as a browser keeps it, in a plain list: the entries settled
// on, oldest first, and the place reached; past 256 entries the oldest goes.
struct Model {
  std::vector<int32_t> entries;
  int at = -1;
  void Visit(int32_t e) {
    if (at >= 0 && entries[at] == e) return;
    entries.resize(at + 1);
    entries.push_back(e);
    if (entries.size() > HistoryRing::kSlots) entries.erase(entries.begin());
    at = int(entries.size()) - 1;
  }
  bool Back(int32_t* e) {
    if (at <= 0) return false;
    *e = entries[--at];
    return true;
  }
  bool Forward(int32_t* e) {
    if (at + 1 >= int(entries.size())) return false;
    *e = entries[++at];
    return true;
  }
};

TEST(HistoryRingTest, BackAndForwardWalkTheEntriesSettledOn) {
  constexpr int32_t kStart = 7;
  HistoryRing ring;
  EXPECT_EQ(ring.Current(), -1);
  int32_t e = 99;
  EXPECT_FALSE(ring.StepBack(&e));
  EXPECT_FALSE(ring.StepForward(&e));
  EXPECT_EQ(e, 99);

  for (int32_t visit : {kStart, 10, 10, 11, 13}) ring.Visit(visit);
  EXPECT_EQ(ring.Size(), 4);  // 10 twice in a row is stored once
  for (int32_t expected : {11, 10, kStart}) {
    ASSERT_TRUE(ring.StepBack(&e));
    EXPECT_EQ(e, expected);
  }
  EXPECT_FALSE(ring.CanStepBack());
  for (int32_t expected : {10, 11}) {
    ASSERT_TRUE(ring.StepForward(&e));
    EXPECT_EQ(e, expected);
  }
  // Settling on the current entry keeps what lies ahead; another entry
  // drops it.
  ring.Visit(11);
  EXPECT_TRUE(ring.CanStepForward());
  ring.Visit(30);
  EXPECT_FALSE(ring.CanStepForward());
  EXPECT_EQ(ring.Current(), 30);
  ASSERT_TRUE(ring.StepBack(&e));
  EXPECT_EQ(e, 11);
}

TEST(HistoryRingTest, BackReaches255EntriesOfAFullRing) {
  HistoryRing ring;
  for (int32_t e = 0; e < 300; ++e) ring.Visit(e);
  EXPECT_EQ(ring.Size(), HistoryRing::kSlots);
  int backs = 0;
  int32_t e = -1;
  int32_t expected = 298;
  while (ring.StepBack(&e)) {
    ASSERT_EQ(e, expected--);
    ++backs;
  }
  EXPECT_EQ(backs, 255);
  EXPECT_EQ(e, 44);  // the oldest kept
}

// Seeded random visits, Backs and Forwards against the model, across many
// wraps of the ring.
TEST(HistoryRingTest, AgreesWithAPlainListUnderRandomUse) {
  std::mt19937 random(20);
  HistoryRing ring;
  Model model;
  for (int step = 0; step < 20000; ++step) {
    const int act = int(random() % 10);
    if (act < 5) {
      const int32_t e = int32_t(random() % 40);
      ring.Visit(e);
      model.Visit(e);
    } else {
      int32_t got = -1, want = -1;
      const bool back = act < 8;
      const bool ok = back ? ring.StepBack(&got) : ring.StepForward(&got);
      const bool modelOk = back ? model.Back(&want) : model.Forward(&want);
      ASSERT_EQ(ok, modelOk) << "step " << step;
      ASSERT_EQ(got, want) << "step " << step;
    }
    ASSERT_EQ(ring.Size(), int(model.entries.size()));
    ASSERT_EQ(ring.Current(), model.entries[model.at]);
  }
}

TEST(HistoryRingTest, ClearForgetsEveryEntry) {
  HistoryRing ring;
  ring.Visit(5);
  ring.Visit(6);
  ring.Clear();
  EXPECT_TRUE(ring.Empty());
  EXPECT_EQ(ring.Current(), -1);
  // Cleared slots hold -1, never an entry: visiting 6 again stores it.
  EXPECT_TRUE(ring.Visit(6));
  EXPECT_EQ(ring.Size(), 1);
}

}  // namespace
}  // namespace lexvra
