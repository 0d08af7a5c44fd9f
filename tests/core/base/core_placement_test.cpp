// Moving a thread off a shared core: it moves, and it is left free to run on every core
// it could use before, the render threads included.
#include "base/core_placement.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <mutex>
#include <thread>
#include <vector>

#include "base/parallel_render.h"

namespace lumi {
namespace {

cpu_set_t AllowedCores() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  EXPECT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  return allowed;
}

TEST(CorePlacementTest, AThreadLeavesItsCoreAndKeepsEveryCoreItMayUse) {
  const cpu_set_t before = AllowedCores();
  if (CPU_COUNT(&before) < 2) GTEST_SKIP() << "one core only";
  // The kernel may move the thread itself between two looks at its core, so a few tries
  // are allowed; a thread that never moves fails all of them.
  bool seen_elsewhere = false;
  for (int attempt = 0; attempt < 20 && !seen_elsewhere; ++attempt) {
    const int core = CurrentCore();
    if (!LeaveCore(core)) continue;
    seen_elsewhere = CurrentCore() != core;
    cpu_set_t after = AllowedCores();
    ASSERT_TRUE(CPU_EQUAL(&after, &before)) << "left bound to fewer cores";
  }
  EXPECT_TRUE(seen_elsewhere);
}

TEST(CorePlacementTest, NothingMovesForAnotherCoreOrNone) {
  const cpu_set_t before = AllowedCores();
  EXPECT_FALSE(LeaveCore(-1));
  const int core = CurrentCore();
  const int other = core == 0 ? 1 : 0;
  // Unless the kernel happens to move the thread onto `other` in between, which it may.
  if (CurrentCore() == core) {
    EXPECT_FALSE(LeaveCore(other));
  }
  cpu_set_t after = AllowedCores();
  EXPECT_TRUE(CPU_EQUAL(&after, &before));
}

TEST(CorePlacementTest, RenderThreadsMayUseEveryCoreAfterTheyStart) {
  const cpu_set_t before = AllowedCores();
  SetRenderThreadCount(2);
  std::mutex mutex;
  std::vector<cpu_set_t> seen;
  ParallelFor(64, [&](std::size_t) {
    cpu_set_t mine;
    CPU_ZERO(&mine);
    sched_getaffinity(0, sizeof mine, &mine);
    std::this_thread::yield();
    const std::lock_guard lock(mutex);
    seen.push_back(mine);
  });
  SetRenderThreadCount(0);
  ASSERT_FALSE(seen.empty());
  for (const cpu_set_t& mine : seen) EXPECT_TRUE(CPU_EQUAL(&mine, &before));
}

}  // namespace
}  // namespace lumi
