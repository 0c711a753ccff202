/*
 * Checks that focus changes and quit requests reach handlers only while their subscriptions live,
 * and that a single refusal is enough to block quitting.
 */
#include "engine/scene/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::scene {
namespace {

TEST(Application, FocusAndQuitReachTheLiveSubscriptionsInOrder) {
  std::vector<std::string> seen;
  auto first = Application::OnFocusChanged(
      [&](bool focus) { seen.push_back(std::string("a:") + (focus ? "in" : "out")); });
  Application::Subscription second;
  // A handler that drops another subscription during the notification.
  second = Application::OnFocusChanged([&](bool) {
    seen.push_back("b");
    first.Reset();
  });
  // Both handlers hear the first call, but "b" then drops "a", so the second call reaches "b"
  // alone.
  Application::NotifyFocusChanged(false);
  Application::NotifyFocusChanged(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"a:out", "b", "b"}));

  int asked = 0;
  auto yes = Application::OnWantsToQuit([&] { return ++asked, true; });
  EXPECT_TRUE(Application::AskWantsToQuit());
  {
    auto no = Application::OnWantsToQuit([&] { return ++asked, false; });
    EXPECT_FALSE(Application::AskWantsToQuit());
  }
  EXPECT_TRUE(Application::AskWantsToQuit());
  // 1 + 2 + 1 calls: the first handler is still asked when the other one refuses.
  EXPECT_EQ(asked, 4);
}

}  // namespace
}  // namespace engine::scene
