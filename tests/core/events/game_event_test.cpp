/*
 * Checks that GameEvent calls its subscribers in order and that Singletone makes one instance on
 * demand, both through their public calls. The event tests let lambdas write into a local vector
 * or counter and compare it after Invoke. The Singletone test needs a type whose instance no
 * earlier code has made, so it uses a struct local to this file.
 */
#include "core/events/game_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/singletone.h"

namespace tarnwell::events {
namespace {

TEST(GameEvent, InvokeWithoutSubscribersDoesNothing) {
  GameEvent<> none;
  none.Invoke();
  GameEvent<int, std::string> two;
  two.Invoke(1, "x");
  EXPECT_EQ(two.SubscriberCount(), 0u);
}

TEST(GameEvent, CallbacksRunInSubscriptionOrderWithTheArguments) {
  std::vector<std::string> calls;
  GameEvent<int, std::string> changed;
  changed.Subscribe(
      [&](int count, std::string name) { calls.push_back("a" + name + std::to_string(count)); });
  changed.Subscribe(
      [&](int count, std::string name) { calls.push_back("b" + name + std::to_string(count)); });
  changed.Invoke(3, ":");
  EXPECT_EQ(calls, (std::vector<std::string>{"a:3", "b:3"}));
}

TEST(GameEvent, TwiceSubscribedRunsTwiceAndOneUnsubscribeLeavesOne) {
  int calls = 0;
  GameEvent<int> event;
  const auto add = [&](int value) { calls += value; };
  // The same lambda is subscribed twice, so removal has to go by the returned handle: calls rises
  // from 0 to 2 with two entries, then to 3 with one left.
  const auto first = event.Subscribe(add);
  event.Subscribe(add);
  event.Invoke(1);
  EXPECT_EQ(calls, 2);
  event.Unsubscribe(first);
  event.Unsubscribe(first);  // gone already: ignored
  event.Invoke(1);
  EXPECT_EQ(calls, 3);
}

TEST(GameEvent, ChangesDuringInvokeApplyToLaterInvocations) {
  std::vector<std::string> calls;
  GameEvent<> event;
  // Declared ahead of the first lambda, which captures it by reference and reads the handle when
  // it runs, after the second Subscribe has set it.
  GameEvent<>::Subscription second = 0;
  event.Subscribe([&] {
    calls.push_back("first");
    event.Unsubscribe(second);
    event.Subscribe([&] { calls.push_back("added"); });
  });
  second = event.Subscribe([&] { calls.push_back("second"); });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  // The first callback subscribes once more here, but that entry waits for a third pass, so
  // "added" appears once.
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

struct Counter {
  int Value = 0;
};

TEST(Singletone, IsMadeOnFirstUseAndStaysTheSame) {
  EXPECT_FALSE(Singletone<Counter>::IsInstanceExists());
  Counter& first = Singletone<Counter>::Instance();
  EXPECT_TRUE(Singletone<Counter>::IsInstanceExists());
  first.Value = 4;
  EXPECT_EQ(&Singletone<Counter>::EnsureInstanceCreated(), &first);
  EXPECT_EQ(Singletone<Counter>::Instance().Value, 4);
}

}  // namespace
}  // namespace tarnwell::events
