// The number of workers follows the processors the process may run on (its
// affinity mask), not the number the machine has.
#include "tools/common/Processors.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <vector>

namespace lexvra {
namespace {

TEST(UsableProcessorsTest, FollowsTheAffinityMask) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &all)) allowed.push_back(cpu);
  ASSERT_FALSE(allowed.empty());
  EXPECT_EQ(UsableProcessors(), int(allowed.size()));

  // Narrowed to one processor, then to two where there are two (as taskset
  // -c does), and back.
  for (std::size_t n : {std::size_t(1), std::size_t(2)}) {
    if (n > allowed.size()) break;
    cpu_set_t some;
    CPU_ZERO(&some);
    for (std::size_t i = 0; i < n; ++i) CPU_SET(allowed[i], &some);
    ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
    EXPECT_EQ(UsableProcessors(), int(n));
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

}  // namespace
}  // namespace lexvra
