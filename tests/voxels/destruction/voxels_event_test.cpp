/*
 * Checks that the subscriber list can change while the event fires, also across a nested firing,
 * and that a copied event starts with no subscribers.
 */
#include "voxels/engine/destruction/voxels_event.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quillast::voxel_engine {
namespace {

TEST(VoxelsEvent, HandlersMayUnsubscribeThemselvesOrOthersWhileItFires) {
  VoxelsEvent<int> event;
  std::vector<std::string> calls;
  // The ids exist before the handlers because the first handler captures them by reference; it
  // reads them when fired, after both Subscribe calls have assigned them.
  VoxelsEvent<int>::Subscription second = 0, self = 0;
  self = event.Subscribe([&](int v) {
    calls.push_back("first " + std::to_string(v));
    event.Unsubscribe(self);
    event.Unsubscribe(second);
  });
  second = event.Subscribe([&](int) { calls.push_back("second"); });
  event.Subscribe([&](int v) {
    calls.push_back("third " + std::to_string(v));
    if (v == 1) event.Invoke(2);  // nested firing sees the handlers left
  });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1", "third 2"}));
  EXPECT_EQ(event.Count(), 1u);
  event.Unsubscribe(12345);  // unknown: nothing happens
}

TEST(VoxelsEvent, CopiesStartWithoutSubscribers) {
  VoxelsEvent<> event;
  event.Subscribe([] {});
  const VoxelsEvent<> copy = event;
  EXPECT_EQ(copy.Count(), 0u);
}

}  // namespace
}  // namespace quillast::voxel_engine
