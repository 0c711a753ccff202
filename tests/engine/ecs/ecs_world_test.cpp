/*
 * Checks the store underneath filters and systems: entity ids and their generations, component
 * pools, packed handles and the shutdown of a world. The tests make entities, delete them directly
 * or by removing their last component, and then look at what the reused id still carries. An id
 * alone does not identify an entity, because a deleted one is handed out again; the generation
 * tells the two lives apart, and packed handles depend on that.
 */
#include "engine/ecs/ecs_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::ecs {
namespace {

struct PositionComp {
  float X = 0, Y = 0;
};
// Count has no default on purpose: it reads as 0 after Add only if the pool value-initialises the
// record.
struct NameComp {
  std::string Name;
  int Count;
};
struct TagComp {};

TEST(EcsWorld, EntitiesReuseIdsWithNewGenerations) {
  EcsWorld world;
  const int a = world.NewEntity();
  const int b = world.NewEntity();
  EXPECT_NE(a, b);
  EXPECT_EQ(world.GetEntitiesCount(), 2);
  const int genA = world.GetEntityGen(a);
  EXPECT_GT(genA, 0);

  world.DelEntity(a);
  EXPECT_FALSE(world.IsEntityAlive(a));
  EXPECT_EQ(world.GetEntitiesCount(), 1);

  const int c = world.NewEntity();
  // The freed id comes back at the next request, with its generation one higher, so anything that
  // kept the old pair can notice the change.
  EXPECT_EQ(c, a);
  EXPECT_TRUE(world.IsEntityAlive(c));
  EXPECT_EQ(world.GetEntityGen(c), genA + 1);
}

TEST(EcsWorld, DeletingADeadOrUnknownEntityIsANoOp) {
  EcsWorld world;
  const int a = world.NewEntity();
  const int b = world.NewEntity();
  world.GetPool<TagComp>().Add(b);
  world.DelEntity(a);
  // Read after the first deletion, so the check below shows that the second one does not raise the
  // generation again.
  const int gen = world.GetEntityGen(a);
  world.DelEntity(a);
  world.DelEntity(-1);
  world.DelEntity(1000000);
  EXPECT_EQ(world.GetEntityGen(a), gen);
  EXPECT_EQ(world.GetEntitiesCount(), 1);
  // The id is handed out once only, even though it was deleted twice.
  EXPECT_EQ(world.NewEntity(), a);
  // Had the second deletion freed the id once more, this call would return it too and two live
  // entities would share it.
  EXPECT_NE(world.NewEntity(), a);
}

TEST(EcsWorld, AnEntityLeftWithNoComponentIsDeleted) {
  EcsWorld world;
  auto& positions = world.GetPool<PositionComp>();
  auto& tags = world.GetPool<TagComp>();
  const int e = world.NewEntity();
  positions.Add(e);
  tags.Add(e);
  EXPECT_EQ(world.GetComponentsCount(e), 2);
  positions.Del(e);
  EXPECT_TRUE(world.IsEntityAlive(e));
  EXPECT_EQ(world.GetComponentsCount(e), 1);
  // TagComp was the last component left, so deleting it deletes the entity as well. Code that
  // removes components must not count on the id afterwards.
  tags.Del(e);
  EXPECT_FALSE(world.IsEntityAlive(e));
  // A fresh entity without components lives until it is deleted or loses its last component.
  const int fresh = world.NewEntity();
  EXPECT_TRUE(world.IsEntityAlive(fresh));
  EXPECT_EQ(world.GetComponentsCount(fresh), 0);
}

TEST(EcsWorld, DeletingAnEntityRemovesItsComponents) {
  EcsWorld world;
  auto& positions = world.GetPool<PositionComp>();
  auto& names = world.GetPool<NameComp>();
  const int e = world.NewEntity();
  positions.Add(e).X = 3;
  names.Add(e).Name = "car";
  world.DelEntity(e);
  EXPECT_EQ(positions.GetCount(), 0);
  EXPECT_EQ(names.GetCount(), 0);
  // Takes the same id again, which is what makes the next checks meaningful: the old name "car"
  // must not show through in the new life.
  const int again = world.NewEntity();
  ASSERT_EQ(again, e);
  EXPECT_FALSE(positions.Has(again));
  // A reused slot starts from a value-initialised record.
  EXPECT_EQ(names.Add(again).Name, "");
}

TEST(EcsWorld, ListsLiveEntitiesByAscendingId) {
  EcsWorld world;
  for (int i = 0; i < 5; ++i) world.NewEntity();
  world.DelEntity(1);
  world.DelEntity(3);
  // Starts with a value that is no live entity, to show that the list is replaced and not appended
  // to.
  std::vector<int> all{99};
  EXPECT_EQ(world.GetAllEntities(all), 3);
  EXPECT_EQ(all, (std::vector<int>{0, 2, 4}));
}

TEST(EcsWorld, GrowsPastItsInitialCapacity) {
  EcsWorld world(EcsWorld::Config{.Entities = 16});
  auto& positions = world.GetPool<PositionComp>();
  // The pool and the filter exist before the world grows, so both have to follow it from 16
  // entities to 1000.
  auto filter = world.Filter<Inc<PositionComp>>();
  for (int i = 0; i < 1000; ++i) positions.Add(world.NewEntity()).X = static_cast<float>(i);
  EXPECT_EQ(filter.GetEntitiesCount(), 1000);
  // Nothing is deleted, so ids run from 0 to 999 and each entity holds its own id as X.
  EXPECT_EQ(positions.Get(999).X, 999.0f);
}

TEST(EcsPool, AddGetHasDel) {
  EcsWorld world;
  auto& names = world.GetPool<NameComp>();
  const int e = world.NewEntity();
  // A second component, without which deleting the name would delete the entity too and the last
  // check would fail.
  world.GetPool<TagComp>().Add(e);
  EXPECT_FALSE(names.Has(e));
  NameComp& added = names.Add(e);
  EXPECT_EQ(added.Count, 0);  // value-initialised
  added.Name = "tower";
  EXPECT_TRUE(names.Has(e));
  EXPECT_EQ(names.Get(e).Name, "tower");
  names.Del(e);
  EXPECT_FALSE(names.Has(e));
  names.Del(e);  // absent: nothing happens
  EXPECT_TRUE(world.IsEntityAlive(e));
}

TEST(EcsPool, MisuseIsAnError) {
  EcsWorld world;
  auto& positions = world.GetPool<PositionComp>();
  const int e = world.NewEntity();
  positions.Add(e);
  // Adding twice is an error and does not return the existing record; callers that are not sure
  // must ask Has first.
  EXPECT_THROW(positions.Add(e), EcsError);
  EXPECT_THROW(world.GetPool<TagComp>().Get(e), EcsError);
  EXPECT_THROW(positions.Get(-1), EcsError);
  world.DelEntity(e);
  // The same id was fine for Add before DelEntity, so the pool checks that the entity is alive and
  // not just that the number is in range.
  EXPECT_THROW(positions.Add(e), EcsError);
  try {
    // The message has to name the component type, which is what tells a reader which pool was
    // misused.
    world.GetPool<TagComp>().Get(world.NewEntity());
    FAIL();
  } catch (const EcsError& error) {
    EXPECT_NE(std::string(error.what()).find("TagComp"), std::string::npos) << error.what();
  }
}

TEST(EcsPool, ReferencesStayValidWhileOtherComponentsComeAndGo) {
  EcsWorld world;
  auto& positions = world.GetPool<PositionComp>();
  const int first = world.NewEntity();
  PositionComp& kept = positions.Add(first);
  kept.X = 7;
  for (int i = 0; i < 5000; ++i) positions.Add(world.NewEntity());
  // Deletes the odd ids; first has id 0, so its component survives while many others are freed.
  for (int i = 1; i < 5000; i += 2) world.DelEntity(i);
  // Written through the reference taken before 5000 additions. The pool may not move existing
  // records when it grows, or this would write to freed memory.
  kept.Y = 8;
  EXPECT_EQ(positions.Get(first).X, 7);
  EXPECT_EQ(positions.Get(first).Y, 8);
}

TEST(EcsPackedEntity, UnpacksOnlyWhileThatEntityLives) {
  EcsWorld world;
  const int e = world.NewEntity();
  world.GetPool<TagComp>().Add(e);
  const EcsPackedEntity packed = world.PackEntity(e);
  int unpacked = -1;
  EXPECT_TRUE(packed.Unpack(world, unpacked));
  EXPECT_EQ(unpacked, e);

  world.DelEntity(e);
  EXPECT_FALSE(packed.Unpack(world, unpacked));
  // A failed unpack overwrites the output with -1, so the id of the earlier success does not
  // linger.
  EXPECT_EQ(unpacked, -1);
  const int reused = world.NewEntity();
  ASSERT_EQ(reused, e);
  // The id is alive again but its generation is one higher than the packed one, so the old handle
  // stays dead.
  EXPECT_FALSE(packed.Unpack(world, unpacked)) << "a later entity with the same id";
  EXPECT_TRUE(world.PackEntity(reused).Unpack(world, unpacked));

  EXPECT_FALSE(EcsPackedEntity{}.Unpack(world, unpacked));
  // An id that was never handed out is refused by range and not looked up.
  EXPECT_FALSE((EcsPackedEntity{123456, 1}.Unpack(world, unpacked)));
  EXPECT_FALSE(world.PackEntity(reused).Unpack(nullptr, unpacked));
}

TEST(EcsWorld, DestroyDeletesEverythingAndRefusesNewEntities) {
  EcsWorld world;
  auto& positions = world.GetPool<PositionComp>();
  auto filter = world.Filter<Inc<PositionComp>>();
  const int e = world.NewEntity();
  positions.Add(e);
  const EcsPackedEntity packed = world.PackEntity(e);
  world.Destroy();
  // Destroy leaves the world object usable for questions: the counts, the filter and old handles
  // still answer, while making an entity throws.
  EXPECT_FALSE(world.IsAlive());
  EXPECT_EQ(world.GetEntitiesCount(), 0);
  EXPECT_TRUE(filter.IsEmpty());
  int unpacked;
  EXPECT_FALSE(packed.Unpack(world, unpacked));
  EXPECT_THROW(world.NewEntity(), EcsError);
}

}  // namespace
}  // namespace engine::ecs
