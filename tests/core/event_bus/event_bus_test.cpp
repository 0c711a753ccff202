/*
 * Exercises an event bus that keeps events as entities in a private world and also delivers them
 * to subscribers. Events are raised on the bus, an invoke system dispatches the registered types
 * in registration order, and a destroy system deletes its own registered types afterwards. The two
 * lists are independent, so a type may be dispatched without being deleted or deleted without
 * being dispatched. The Send tests skip the systems and check how the subscriber walk copes with
 * subscriptions that come and go while it is on.
 */
#include "core/event_bus/event_bus.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/event_bus/bus_events.h"
#include "core/event_bus/damage_events.h"

namespace tarnwell::core {
namespace {

using ecs::damage::DamageEvent;
using ecs::events::CreatePlayerEvent;
using ecs::events::DropCollectedEvent;
using ecs::events::GameOverEvent;
using ecs::events::HealthChangeEvent;
using ecs::events::LeaveCarEvent;
using ecs::events::PlayerDeadEvent;
using engine::ecs::EcsSystems;
using engine::ecs::EcsWorld;

TEST(EventBus, ASingletonRaisedTwiceIsOneEventWithTheLastWrites) {
  EventBus bus;
  HealthChangeEvent& first = bus.NewEventSingleton<HealthChangeEvent>();
  first.Health = 10;
  first.MaxHealth = 100;
  HealthChangeEvent& second = bus.NewEventSingleton<HealthChangeEvent>();
  // Comparing addresses shows that the second call returned the live event itself and not an equal
  // copy.
  EXPECT_EQ(&first, &second);
  second.Health = 5;
  HealthChangeEvent body;
  ASSERT_TRUE(bus.HasEventSingleton<HealthChangeEvent>(body));
  EXPECT_EQ(body.Health, 5);
  EXPECT_EQ(body.MaxHealth, 100) << "a field the second raiser leaves keeps the first's value";
  EXPECT_EQ(bus.GetEventsWorld().GetEntitiesCount(), 1);

  bus.DestroyEventSingleton<HealthChangeEvent>();
  bus.DestroyEventSingleton<HealthChangeEvent>();  // none: nothing happens
  EXPECT_FALSE(bus.HasEventSingleton<HealthChangeEvent>(body));
  // The query overwrites its output even when it returns false, so the 100 read earlier does not
  // linger in body.
  EXPECT_EQ(body.MaxHealth, 0) << "zeroed when none lives";
  EXPECT_THROW(bus.GetEventBodySingleton<HealthChangeEvent>(), std::out_of_range);
  EXPECT_EQ(bus.NewEventSingleton<HealthChangeEvent>().MaxHealth, 0) << "a new one starts zeroed";
}

TEST(EventBus, AnUnhandledSingletonStaysLiveAndIsReused) {
  EventBus bus;
  auto invoke = bus.NewInvokeSystem();
  auto destroy = bus.GetDestroyEventsSystem(16);
  // Only GameOverEvent is registered for deletion. LeaveCarEvent is in neither list, so both
  // frames leave it alone.
  destroy->IncSingleton<GameOverEvent>();
  EcsWorld world;
  EcsSystems systems(world);
  systems.Add(std::move(invoke)).Add(std::move(destroy));
  systems.Init();
  LeaveCarEvent& raised = bus.NewEventSingleton<LeaveCarEvent>();
  systems.Run();
  systems.Run();
  EXPECT_TRUE(bus.HasEventSingleton<LeaveCarEvent>());
  EXPECT_EQ(&bus.NewEventSingleton<LeaveCarEvent>(), &raised);
}

// The frame's end as a systems group has it: a polling system, then dispatch, then deletion.
class PollingSystem : public engine::ecs::IEcsRunSystem {
 public:
  explicit PollingSystem(EventBus& bus) : bus_(&bus) {}
  // Adds one entry per frame, so the index in seen is the frame number.
  void Run(EcsSystems&) override { seen.push_back(bus_->HasEventSingleton<GameOverEvent>()); }
  std::vector<bool> seen;

 private:
  EventBus* bus_;
};

class EventBusFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto poll = std::make_unique<PollingSystem>(bus);
    // The raw pointer is taken before ownership moves into systems, and it stays valid as long as
    // systems keeps the object.
    polling = poll.get();
    auto invoke = bus.NewInvokeSystem();
    // This order is the dispatch order within a frame, and the tests below depend on it.
    invoke->IncSingleton<GameOverEvent>()
        .IncSingleton<PlayerDeadEvent>()
        .IncSingleton<CreatePlayerEvent>()
        .IncReplicant<DropCollectedEvent>();
    auto destroy = bus.GetDestroyEventsSystem(16);
    // PlayerDeadEvent is left out, so it outlives the frame until someone deletes it. DamageEvent
    // is the reverse case: deleted here but not dispatched above.
    destroy->IncSingleton<GameOverEvent>()
        .IncSingleton<CreatePlayerEvent>()
        .IncReplicant<DropCollectedEvent>()
        .IncReplicant<DamageEvent>();
    systems.Add(std::move(poll)).Add(std::move(invoke)).Add(std::move(destroy));
    systems.Init();
  }

  // Members are destroyed in reverse order, so systems goes before the world and the bus it works
  // on.
  EventBus bus;
  EcsWorld world;
  EcsSystems systems{world};
  PollingSystem* polling = nullptr;
};

TEST_F(EventBusFrameTest, AnEventRaisedBetweenFramesIsSeenDispatchedOnceAndDeleted) {
  std::vector<GameOverEvent> received;
  auto subscription =
      bus.SubSingleton<GameOverEvent>([&](GameOverEvent event) { received.push_back(event); });
  bus.NewEventSingleton<GameOverEvent>().IsWin = true;
  systems.Run();
  systems.Run();
  // The polling system runs first, so it sees the event in frame one. The deletion at the end of
  // that frame makes the second answer false.
  EXPECT_EQ(polling->seen, (std::vector<bool>{true, false}));
  ASSERT_EQ(received.size(), 1u);
  EXPECT_TRUE(received[0].IsWin);
  EXPECT_FALSE(bus.HasEventSingleton<GameOverEvent>());
}

TEST_F(EventBusFrameTest, EventsWithoutSubscribersAreStillDeleted) {
  bus.NewEventSingleton<CreatePlayerEvent>();
  bus.NewEvent<DamageEvent>().damage = 3;
  bus.NewEvent<DamageEvent>();
  EXPECT_TRUE(bus.HasEvents<DamageEvent>());
  systems.Run();
  EXPECT_FALSE(bus.HasEventSingleton<CreatePlayerEvent>());
  EXPECT_FALSE(bus.HasEvents<DamageEvent>());
  EXPECT_EQ(bus.GetEventsWorld().GetEntitiesCount(), 0);
}

TEST_F(EventBusFrameTest, ReplicantsReachEachSubscriberOncePerEventInFilterOrder) {
  std::vector<std::string> calls;
  auto first = bus.Sub<DropCollectedEvent>([&](DropCollectedEvent event) {
    calls.push_back("first " + std::to_string(event.EntityId));
    // Deletes 7 and 9 during the dispatch of 7. The second subscriber still gets 7, as callbacks
    // take the event by value, but 9 is gone before its turn.
    bus.DestroyEvents<DropCollectedEvent>();  // the others still get their copies
  });
  auto second = bus.Sub<DropCollectedEvent>([&](DropCollectedEvent event) {
    calls.push_back("second " + std::to_string(event.EntityId));
  });
  bus.NewEvent<DropCollectedEvent>().EntityId = 7;
  bus.NewEvent<DropCollectedEvent>().EntityId = 9;
  systems.Run();
  EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "second 7"}))
      << "the first subscriber deleted the second event before its dispatch";

  calls.clear();
  first.Dispose();
  bus.NewEvent<DropCollectedEvent>().EntityId = 7;
  bus.NewEvent<DropCollectedEvent>().EntityId = 9;
  systems.Run();
  EXPECT_EQ(calls, (std::vector<std::string>{"second 7", "second 9"}));
}

TEST_F(EventBusFrameTest, EventsRaisedByASubscriberFollowTheDispatchOrder) {
  int created = 0, gameOvers = 0;
  auto onCreate = bus.SubSingleton<CreatePlayerEvent>([&](CreatePlayerEvent) { ++created; });
  auto onGameOver = bus.SubSingleton<GameOverEvent>([&](GameOverEvent) { ++gameOvers; });
  // Raised while PlayerDeadEvent is dispatched: CreatePlayerEvent comes later in the order,
  // GameOverEvent came earlier.
  auto onDead = bus.SubSingleton<PlayerDeadEvent>([&](PlayerDeadEvent) {
    bus.NewEventSingleton<CreatePlayerEvent>();
    bus.NewEventSingleton<GameOverEvent>();
  });
  // GameOverEvent's turn is over when the subscriber raises it, and the destroy system removes it
  // at the end of the same frame, so its subscriber is not called at all. CreatePlayerEvent is
  // still to come and arrives once.
  bus.NewEventSingleton<PlayerDeadEvent>();
  systems.Run();
  EXPECT_EQ(created, 1);
  EXPECT_EQ(gameOvers, 0);
  EXPECT_FALSE(bus.HasEventSingleton<GameOverEvent>()) << "deleted in the same frame";
  EXPECT_TRUE(bus.HasEventSingleton<PlayerDeadEvent>()) << "its raiser deletes it";
}

TEST_F(EventBusFrameTest, AFailingSubscriberEndsTheFrameAndTheEventsComeAgain) {
  bool fail = true;
  int calls = 0;
  auto failing = bus.SubSingleton<GameOverEvent>([&](GameOverEvent) {
    ++calls;
    if (fail) throw std::runtime_error("window failed");
  });
  bus.NewEventSingleton<GameOverEvent>();
  // The exception leaves Run before the destroy system gets its turn, which is why the event is
  // still there for the next frame.
  EXPECT_THROW(systems.Run(), std::runtime_error);
  EXPECT_TRUE(bus.HasEventSingleton<GameOverEvent>());
  fail = false;
  failing.Dispose();  // the walk that failed is over: the removal is immediate
  auto next = bus.SubSingleton<GameOverEvent>([&](GameOverEvent) { calls += 10; });
  systems.Run();
  // The failed call counted 1 and the new subscriber adds 10. A result of 12 would mean that the
  // disposed callback ran again.
  EXPECT_EQ(calls, 11);
  EXPECT_FALSE(bus.HasEventSingleton<GameOverEvent>());
}

// Each subscriber records its call; some dispose subscriptions while the walk is on.
TEST(EventBusSend, DisposalsDuringAWalkSkipNoStillSubscribedCallback) {
  EventBus bus;
  std::vector<std::string> calls;
  // Sized up front, so the callbacks can refer to handles by index while later ones are still
  // being filled in.
  std::vector<EventBus::ActionDisposable> subs(5);
  subs[0] = bus.SubSingleton<GameOverEvent>([&](GameOverEvent) {
    calls.push_back("a");
    subs[0].Dispose();  // itself: b behind it is still called
  });
  subs[1] = bus.SubSingleton<GameOverEvent>([&](GameOverEvent) {
    calls.push_back("b");
    subs[3].Dispose();  // a later one, before its turn: not called
    subs[0].Dispose();  // already disposed: nothing more
  });
  subs[2] = bus.SubSingleton<GameOverEvent>([&](GameOverEvent) {
    calls.push_back("c");
    subs[1].Dispose();  // an earlier one: the rest go on
  });
  subs[3] = bus.SubSingleton<GameOverEvent>([&](GameOverEvent) { calls.push_back("d"); });
  subs[4] = bus.SubSingleton<GameOverEvent>([&](GameOverEvent) { calls.push_back("e"); });

  bus.Send(GameOverEvent{});
  // In the first walk, a drops itself, b drops d before its turn, and c drops b after it has run.
  // That leaves c and e for the second walk.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "e"}));
  calls.clear();
  bus.Send(GameOverEvent{});
  EXPECT_EQ(calls, (std::vector<std::string>{"c", "e"}));
}

TEST(EventBusSend, CallbacksSubscribedDuringAWalkAreCalledInIt) {
  EventBus bus;
  std::vector<std::string> calls;
  std::optional<EventBus::ActionDisposable> late;
  auto first = bus.SubSingleton<GameOverEvent>([&](GameOverEvent) {
    calls.push_back("first");
    // Subscribes just once. The handle is kept outside the callback, since letting it go would end
    // the subscription at once.
    if (!late) {
      late = bus.SubSingleton<GameOverEvent>([&](GameOverEvent) { calls.push_back("late"); });
    }
  });
  bus.Send(GameOverEvent{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(EventBusSend, EachCallbackGetsItsOwnCopy) {
  EventBus bus;
  std::vector<int> rewards;
  auto changer = bus.SubSingleton<GameOverEvent>([&](GameOverEvent event) {
    rewards.push_back(event.Reward);
    event.Reward = 99;
  });
  auto reader = bus.SubSingleton<GameOverEvent>(
      [&](GameOverEvent event) { rewards.push_back(event.Reward); });
  bus.NewEventSingleton<GameOverEvent>().Reward = 5;
  auto invoke = bus.NewInvokeSystem();
  invoke->IncSingleton<GameOverEvent>();
  EcsWorld world;
  EcsSystems systems(world);
  systems.Add(std::move(invoke));
  systems.Run();
  EXPECT_EQ(rewards, (std::vector<int>{5, 5}));
  // No destroy system is registered, so the event is still there to inspect. Its 5 shows that the
  // 99 went into the callback's copy and not into the stored event.
  EXPECT_EQ(bus.GetEventBodySingleton<GameOverEvent>().Reward, 5);
}

TEST(EventBusSend, TheSameCallbackTwiceIsTwoSubscriptions) {
  EventBus bus;
  int calls = 0;
  // A std::function cannot be compared with another, so a subscription is told apart by its handle
  // and not by its callback.
  const std::function<void(GameOverEvent)> count = [&](GameOverEvent) { ++calls; };
  auto one = bus.SubSingleton<GameOverEvent>(count);
  auto two = bus.SubSingleton<GameOverEvent>(count);
  bus.Send(GameOverEvent{});
  EXPECT_EQ(calls, 2);
  one.Dispose();
  one.Dispose();
  bus.Send(GameOverEvent{});
  // The second Dispose of the same handle must not take the other subscription with it: 2 calls
  // before plus 1 now make 3.
  EXPECT_EQ(calls, 3);
  { EventBus::ActionDisposable moved = std::move(two); }  // a subscription ends with its handle
  bus.Send(GameOverEvent{});
  EXPECT_EQ(calls, 3);
}

TEST(EventBusSend, ASubscriptionMayOutliveItsBus) {
  EventBus::ActionDisposable kept;
  {
    EventBus bus;
    kept = bus.SubSingleton<GameOverEvent>([](GameOverEvent) {});
  }
  // The handle is used after its bus is gone, so disposing must not reach into the bus without
  // knowing that it still exists.
  kept.Dispose();
}

TEST(EventBus, EventsLiveInThePrivateWorldOnly) {
  EventBus bus;
  bus.NewEvent<DamageEvent>();
  // Filled in by the call below, which returns the filter and hands out the matching pool through
  // this reference.
  engine::ecs::EcsPool<DamageEvent>* pool = nullptr;
  auto filter = bus.GetEventBodies<DamageEvent>(pool);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(&pool->GetWorld(), &bus.GetEventsWorld());
  EXPECT_EQ(filter.GetEntitiesCount(), 1);
  bus.Destroy();
  // The bus can still be queried after Destroy and answers that there are no events.
  EXPECT_FALSE(bus.HasEvents<DamageEvent>());
}

}  // namespace
}  // namespace tarnwell::core
