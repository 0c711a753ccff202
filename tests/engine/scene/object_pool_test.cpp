/*
 * Checks a pool of ints whose four callbacks count and record what the pool does, so that a test
 * can compare the whole sequence of calls as text. Items are numbered in the order they are made,
 * which lets the trace show which one was reused, kept or destroyed.
 */
#include "engine/scene/object_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::scene {
namespace {

struct PoolTest : ::testing::Test {
  // The trace and the counter are declared before the pool because its callbacks use them: members
  // are built in this order and destroyed in reverse.
  std::vector<std::string> trace;
  int made = 0;
  ObjectPool<int> pool{[this] { return ++made; },
                       [this](int& i) { trace.push_back("get " + std::to_string(i)); },
                       [this](int& i) { trace.push_back("release " + std::to_string(i)); },
                       [this](int& i) { trace.push_back("destroy " + std::to_string(i)); },
                       true,
                       4,
                       2};
};

TEST_F(PoolTest, ReusesTheLastReturnedAndDestroysBeyondTheLimit) {
  const int a = pool.Get(), b = pool.Get(), c = pool.Get();
  pool.Release(a);
  pool.Release(b);
  // The release callback runs even for an item that is not kept, and the destroy callback follows
  // it.
  pool.Release(c);  // two are idle already
  EXPECT_EQ(pool.CountInactive(), 2);
  EXPECT_EQ(pool.CountAll(), 2);
  // Idle items come back last in, first out: 1 and 2 are waiting, so 2 is handed out and no fourth
  // item is made.
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(made, 3);
  EXPECT_EQ(trace, (std::vector<std::string>{"get 1", "get 2", "get 3", "release 1", "release 2",
                                             "release 3", "destroy 3", "get 2"}));
}

TEST_F(PoolTest, ReturningAnIdleItemIsRefused) {
  const int a = pool.Get();
  pool.Release(a);
  EXPECT_THROW(pool.Release(a), std::logic_error);
  EXPECT_EQ(pool.CountInactive(), 1);
  // With the check turned off, the same double return is accepted. Null callbacks are allowed for
  // everything but the factory here.
  ObjectPool<int> unchecked([] { return 7; }, nullptr, nullptr, nullptr, false, 1, 5);
  unchecked.Release(unchecked.Get());
  EXPECT_NO_THROW(unchecked.Release(7));
}

TEST_F(PoolTest, ClearDestroysTheIdleOnly) {
  const int a = pool.Get();
  pool.Get();
  pool.Release(a);
  trace.clear();
  pool.Clear();
  EXPECT_EQ(trace, (std::vector<std::string>{"destroy 1"}));
  // Two were made and one destroyed; the item still in use keeps being counted.
  EXPECT_EQ(pool.CountAll(), 1);
  EXPECT_EQ(pool.CountActive(), 1);
}

}  // namespace
}  // namespace engine::scene
