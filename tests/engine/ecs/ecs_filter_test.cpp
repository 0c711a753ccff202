/*
 * Checks filters, the lists of entities that hold certain component types and lack others, by
 * changing components through pools and comparing the ids that a walk returns, order included. The
 * fixture tests share one world layout with three pools; they build a filter, change membership
 * and walk it again. Several of them change the filter from inside its own walk, where a change
 * shows in the counts at once but reaches the list only when the outermost walk ends. The last two
 * tests walk one filter while their loop body fills another, so later passes of the loop must see
 * what earlier ones made.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/ecs/ecs_world.h"

namespace engine::ecs {
namespace {

struct AComp {
  int Value = 0;
};
struct BComp {};
struct SleepComp {};

// Uses the same range-for a system would use, so the ids come in the order a system sees them. The
// walk has ended by the time the vector is returned, so a caller can change the filter freely
// afterwards.
template <class Filter>
std::vector<int> Walk(const Filter& filter) {
  std::vector<int> seen;
  for (int entity : filter) seen.push_back(entity);
  return seen;
}

class EcsFilterTest : public ::testing::Test {
 protected:
  int Make() {
    const int e = world.NewEntity();
    bs.Add(e);  // keeps entities alive when A comes and goes
    return e;
  }

  // Must stay above the pool references: members are initialised in declaration order, and the
  // references are taken from this world.
  EcsWorld world;
  EcsPool<AComp>& as = world.GetPool<AComp>();
  EcsPool<BComp>& bs = world.GetPool<BComp>();
  EcsPool<SleepComp>& sleeps = world.GetPool<SleepComp>();
};

TEST_F(EcsFilterTest, OrderIsEntryOrderWithTheLastMovedIntoALeaversPlace) {
  auto filter = world.Filter<Inc<AComp>>();
  const int e0 = Make(), e1 = Make(), e2 = Make(), e3 = Make();
  as.Add(e2);
  as.Add(e0);
  as.Add(e3);
  as.Add(e1);
  EXPECT_EQ(Walk(filter), (std::vector<int>{e2, e0, e3, e1}));
  // The list is [e2, e0, e3, e1]; e2 leaves place 0 and the last one, e1, moves there, giving [e1,
  // e0, e3]. Adding e2 again appends it, since its old place is not remembered.
  as.Del(e2);
  EXPECT_EQ(Walk(filter), (std::vector<int>{e1, e0, e3}));
  as.Add(e2);
  EXPECT_EQ(Walk(filter), (std::vector<int>{e1, e0, e3, e2}));
  // Deleting the entity takes the same path as losing the component: e0 leaves place 1 and the
  // last one, e2, fills it.
  world.DelEntity(e0);
  EXPECT_EQ(Walk(filter), (std::vector<int>{e1, e2, e3}));
}

TEST_F(EcsFilterTest, ExcludedTypesKeepEntitiesOutAndLetThemBackIn) {
  auto awake = world.Filter<Inc<AComp, BComp>, Exc<SleepComp>>();
  const int e0 = Make(), e1 = Make();
  as.Add(e0);
  as.Add(e1);
  EXPECT_EQ(Walk(awake), (std::vector<int>{e0, e1}));
  sleeps.Add(e0);
  EXPECT_EQ(Walk(awake), (std::vector<int>{e1}));
  EXPECT_FALSE(awake.Core().Contains(e0));
  // Losing an excluded type is an entry like any other, so e0 comes back behind e1 and not at its
  // former first place.
  sleeps.Del(e0);
  EXPECT_EQ(Walk(awake), (std::vector<int>{e1, e0}));
  // e1 still holds AComp and stays alive; it leaves because one of the two included types is gone.
  bs.Del(e1);
  EXPECT_EQ(Walk(awake), (std::vector<int>{e0}));
  EXPECT_EQ(awake.Get<AComp>(e0).Value, 0);
}

TEST_F(EcsFilterTest, AFilterMadeLaterHoldsExistingEntitiesByIdAndIsShared) {
  const int e0 = Make(), e1 = Make(), e2 = Make();
  as.Add(e2);
  as.Add(e0);
  sleeps.Add(e1);
  as.Add(e1);
  // Built after the components were added, so there is no entry order to follow: e2 got AComp
  // before e0, yet the list is [e0, e2]. e1 holds both included types but is kept out by
  // SleepComp.
  auto filter = world.Filter<Inc<BComp, AComp>, Exc<SleepComp>>();
  EXPECT_EQ(Walk(filter), (std::vector<int>{e0, e2}));
  auto same = world.Filter<Inc<AComp, BComp>, Exc<SleepComp>>();
  // The order of types inside Inc does not make a different filter, so both handles lead to the
  // same core and see the same list.
  EXPECT_EQ(&same.Core(), &filter.Core());
  EXPECT_NE(&world.Filter<Inc<AComp>>().Core(), &filter.Core());
  // A type both required and excluded could match no entity, so the request is refused with an
  // error.
  EXPECT_THROW((world.Filter<Inc<AComp>, Exc<AComp>>()), EcsError);
}

TEST_F(EcsFilterTest, ChangesToTheWalkedFilterApplyAfterTheWalk) {
  auto filter = world.Filter<Inc<AComp>>();
  const int e0 = Make(), e1 = Make(), e2 = Make(), e3 = Make();
  for (int e : {e0, e1, e2, e3}) as.Add(e);
  const int late = Make();

  std::vector<int> seen;
  int first = -1;
  for (int e : filter) {
    seen.push_back(e);
    if (e == e0) {
      as.Del(e0);    // the current one leaves: the walk goes on
      as.Del(e2);    // a later one leaves: it is not visited
      as.Add(late);  // one enters: not visited in this walk
      // The count already includes the waiting changes: four members, less e0 and e2, plus late,
      // make 3, although late is not visited in this walk.
      EXPECT_EQ(filter.GetEntitiesCount(), 3);
      EXPECT_TRUE(filter.TryGetFirst(first));
      EXPECT_EQ(first, e1) << "e0 has left: the first one still in the filter";
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{e0, e1, e3}));
  // Applied in order: e0 leaves (e3 takes its place), e2 leaves, late enters.
  EXPECT_EQ(Walk(filter), (std::vector<int>{e3, e1, late}));
  while (filter.TryGetFirst(first)) world.DelEntity(first);
  // The loop above ends when TryGetFirst finds nothing, and that failing call also writes -1 into
  // its output.
  EXPECT_EQ(first, -1);
}

TEST_F(EcsFilterTest, AReusedIdDuringAWalkIsANewMember) {
  auto filter = world.Filter<Inc<AComp>>();
  const int e0 = Make(), e1 = Make(), e2 = Make();
  for (int e : {e0, e1, e2}) as.Add(e);
  std::vector<int> seen;
  for (int e : filter) {
    seen.push_back(e);
    if (e == e0) {
      // e1 is ahead of the walk and its removal is still waiting, so its old place is in the list
      // when the same id comes back to life. The walk must not take the new entity for the old one
      // at that place.
      world.DelEntity(e1);
      const int reused = world.NewEntity();
      ASSERT_EQ(reused, e1);
      as.Add(reused).Value = 5;
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{e0, e2}));
  // The waiting changes are replayed as a leave and then an entry: [e0, e1, e2] becomes [e0, e2],
  // then e1 goes to the end.
  EXPECT_EQ(Walk(filter), (std::vector<int>{e0, e2, e1}));
  EXPECT_EQ(as.Get(e1).Value, 5);
}

TEST_F(EcsFilterTest, NestedWalksApplyChangesWhenTheOutermostEnds) {
  auto filter = world.Filter<Inc<AComp>>();
  const int e0 = Make(), e1 = Make(), e2 = Make();
  for (int e : {e0, e1, e2}) as.Add(e);
  int outer = 0;
  for (int e : filter) {
    ++outer;
    std::vector<int> inner;
    for (int other : filter) {
      inner.push_back(other);
      // Happens two walks deep. The inner walk skips e2 from here on, and so does the outer one,
      // which is why it counts 2 and not 3.
      if (e == e0 && other == e1) as.Del(e2);
    }
    if (e == e0) {
      EXPECT_EQ(inner, (std::vector<int>{e0, e1}));
    }
    // The inner walk has ended here but the outer one has not; unlocking at the inner end would
    // move entities under the outer loop.
    EXPECT_TRUE(filter.Core().IsLocked());
  }
  EXPECT_EQ(outer, 2);
  EXPECT_FALSE(filter.Core().IsLocked());
  EXPECT_EQ(Walk(filter), (std::vector<int>{e0, e1}));
}

TEST_F(EcsFilterTest, AThrowingWalkStillAppliesItsChanges) {
  auto filter = world.Filter<Inc<AComp>>();
  const int e0 = Make(), e1 = Make();
  as.Add(e0);
  as.Add(e1);
  EXPECT_THROW(
      {
        for (int e : filter) {
          // The removal is still waiting when the exception leaves the loop. Unwinding has to end
          // the walk, or the filter would stay locked and e0 would remain listed.
          as.Del(e);
          throw std::runtime_error("system failed");
        }
      },
      std::runtime_error);
  EXPECT_FALSE(filter.Core().IsLocked());
  EXPECT_EQ(Walk(filter), (std::vector<int>{e1}));
}

// Requests retarget the one easing record if there is one, else make it: a record made for the
// first request of a pass must be seen by the second (the later request wins).
struct ChangeTimeSpeedComp {
  float TimeScale = 0;
  float ChangeSpeed = 0;
};
struct TimeControlComp {
  float TargetTimeScale = 0;
  float ChangeSpeed = 0;
};

TEST(EcsFilterSamePass, ARecordAddedEarlierInThePassIsSeenLaterInIt) {
  EcsWorld world;
  auto requests = world.Filter<Inc<ChangeTimeSpeedComp>>();
  auto controls = world.Filter<Inc<TimeControlComp>>();
  auto& requestPool = world.GetPool<ChangeTimeSpeedComp>();
  auto& controlPool = world.GetPool<TimeControlComp>();
  requestPool.Add(world.NewEntity()) = {0.05f, 1.0f};
  requestPool.Add(world.NewEntity()) = {1.0f, 2.0f};

  for (int request : requests) {
    // A copy, because the request's component is deleted at the end of this pass while the values
    // are still being handed on.
    const ChangeTimeSpeedComp wanted = requestPool.Get(request);
    if (!controls.IsEmpty()) {
      for (int control : controls)
        controlPool.Get(control) = {wanted.TimeScale, wanted.ChangeSpeed};
    } else {
      // Only the requests filter is being walked here, so the new record enters controls at once.
      // The first request makes {0.05, 1}; the second finds it and overwrites it with {1, 2}.
      controlPool.Add(world.NewEntity()) = {wanted.TimeScale, wanted.ChangeSpeed};
    }
    // The component is the entity's only one, so the entity goes with it; of three entities made
    // in all, the control record alone is left.
    requestPool.Del(request);
  }

  EXPECT_TRUE(requests.IsEmpty());
  ASSERT_EQ(controls.GetEntitiesCount(), 1);
  for (int control : controls) {
    EXPECT_EQ(controlPool.Get(control).TargetTimeScale, 1.0f);
    EXPECT_EQ(controlPool.Get(control).ChangeSpeed, 2.0f);
  }
  EXPECT_EQ(world.GetEntitiesCount(), 1) << "served requests leave no entity behind";
}

// Pick-ups of one pass are summed into the buffer the first of them made.
struct PickupComp {
  int Amount = 0;
  float Position = 0;
};
struct BufferComp {
  int TotalAmount = 0;
  float Position = 0;
};

TEST(EcsFilterSamePass, BuffersMadeInThePassCollectTheRestOfIt) {
  EcsWorld world;
  auto pickups = world.Filter<Inc<PickupComp>>();
  auto buffers = world.Filter<Inc<BufferComp>>();
  auto& pickupPool = world.GetPool<PickupComp>();
  auto& bufferPool = world.GetPool<BufferComp>();
  pickupPool.Add(world.NewEntity()) = {5, 1.0f};
  pickupPool.Add(world.NewEntity()) = {10, 2.0f};
  pickupPool.Add(world.NewEntity()) = {20, 3.0f};

  for (int pickup : pickups) {
    const PickupComp got = pickupPool.Get(pickup);
    bool merged = false;
    // Empty for the first pick-up, which therefore makes the buffer with 5. The next two find it
    // and add 10 and 20, giving 35, while Position is overwritten each time and ends at 3.
    for (int buffer : buffers) {
      bufferPool.Get(buffer).TotalAmount += got.Amount;
      bufferPool.Get(buffer).Position = got.Position;
      merged = true;
    }
    if (!merged) bufferPool.Add(world.NewEntity()) = {got.Amount, got.Position};
    pickupPool.Del(pickup);
  }

  ASSERT_EQ(buffers.GetEntitiesCount(), 1);
  const int buffer = buffers.Core().GetRawEntities().front();
  EXPECT_EQ(bufferPool.Get(buffer).TotalAmount, 35);
  EXPECT_EQ(bufferPool.Get(buffer).Position, 3.0f);
}

}  // namespace
}  // namespace engine::ecs
