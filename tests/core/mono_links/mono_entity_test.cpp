/*
 * Checks when a MonoEntity gets its ECS entity, what its links add to it and when it may delete
 * it. There are two ways in: autoMake, which waits until a world is registered and then creates an
 * entity there, and Make, where the caller hands over a world and an existing entity. Only the
 * first gives the object a world of its own, and with it the right to delete the entity. Entity
 * ids are reused, so several tests check that a stale object leaves the new holder of its id
 * alone. Destroy takes effect during the next Frame, which the order of calls relies on.
 */
#include "core/mono_links/mono_entity.h"

#include <gtest/gtest.h>

#include "core/common/common_components.h"
#include "core/common/common_links.h"
#include "core/mono_links/animation_event_control.h"
#include "core/mono_links/mono_entity_extensions.h"
#include "core/mono_links/mono_link.h"
#include "game_world_fixture.h"

namespace tarnwell::core::ecs::mono_links {
namespace {

using common::GameObjectComp;
using common::HumanComp;
using common::HumanLink;
using engine::scene::GameObject;
using engine::scene::Ref;

// A small component with a link of its own, used to tell a value that was added from one that was
// kept.
struct ScoreComp {
  int Score = 0;
};
class ScoreLink final : public MonoLink<ScoreComp> {};

class MonoEntityTest : public testing::GameWorldTest {
 protected:
  // A scene object with an entity component and a human link.
  Ref<MonoEntity> Place(const char* name, bool autoMake, float panic = 0.5f) {
    auto go = GameObject::Create(scene, name);
    // Kept inactive while it is built. With a world registered, activation makes the entity at
    // once, and links added after that would come too late for it.
    go->SetActive(false);
    auto entity = go->AddComponent<MonoEntity>();
    entity->autoMake = autoMake;
    go->AddComponent<HumanLink>()->Value.PanicProbability = panic;
    go->SetActive(true);
    return entity;
  }
  engine::ecs::EcsPool<HumanComp>& Humans() { return ecs->GetPool<HumanComp>(); }
};

TEST_F(MonoEntityTest, SceneObjectsMakeTheirEntityInTheFirstFrameTheWorldIsThere) {
  auto a = Place("A", true, 0.25f);
  auto b = Place("B", true, 0.75f);
  auto doomed = Place("Doomed", true);
  // No world is registered yet, so this frame leaves all three waiting instead of failing.
  Frame();
  EXPECT_FALSE(a->Made());
  EXPECT_EQ(ecs->GetEntitiesCount(), 0);
  // Destroyed while still waiting. The frame below must drop it, or the count would be 3.
  engine::scene::Object::Destroy(Ref<engine::scene::Object>(&doomed->GetGameObject()));
  RegisterWorld();
  Frame();
  ASSERT_TRUE(a->Made() && a->Alive() && b->Made());
  EXPECT_EQ(ecs->GetEntitiesCount(), 2) << "the destroyed object made nothing";
  EXPECT_FLOAT_EQ(Humans().Get(a->Entity()).PanicProbability, 0.25f);
  EXPECT_FLOAT_EQ(Humans().Get(b->Entity()).PanicProbability, 0.75f);
  const GameObjectComp& record = ecs->GetPool<GameObjectComp>().Get(a->Entity());
  EXPECT_EQ(record.GameObject.Get(), &a->GetGameObject());
  EXPECT_EQ(record.Transform.Get(), &a->GetTransform());
  EXPECT_EQ(record.MonoEntity, a);
  EXPECT_FALSE(record.UsePooling);
  EXPECT_EQ(a->World(), ecs.get());
}

TEST_F(MonoEntityTest, ObjectMadeAfterRegistrationIsMadeOnceDuringCreation) {
  RegisterWorld();
  auto go = GameObject::Create(scene, "Late");
  go->SetActive(false);
  auto entity = go->AddComponent<MonoEntity>();
  entity->autoMake = true;
  go->SetActive(true);
  EXPECT_TRUE(entity->Made()) << "made inside the creation step";
  const int first = entity->Entity();
  // Being enabled again does not make a second entity while the first is alive, so both the id and
  // the count stay.
  go->SetActive(false);
  go->SetActive(true);
  Frame();
  EXPECT_EQ(entity->Entity(), first);
  EXPECT_EQ(ecs->GetEntitiesCount(), 1);
}

TEST_F(MonoEntityTest, FirstOfTwoLinksOfOneTypeWins) {
  RegisterWorld();
  auto go = GameObject::Create(scene, "Twice");
  go->SetActive(false);
  auto entity = go->AddComponent<MonoEntity>();
  entity->autoMake = true;
  // Both links target the same component type. The first adds ScoreComp with 1 and the second
  // finds it present, so 2 is not written.
  go->AddComponent<ScoreLink>()->Value.Score = 1;
  go->AddComponent<ScoreLink>()->Value.Score = 2;
  go->SetActive(true);
  EXPECT_EQ(ecs->GetPool<ScoreComp>().Get(entity->Entity()).Score, 1);
  EXPECT_EQ(entity->MonoLinks().size(), 3u) << "the entity component and both links";
}

TEST_F(MonoEntityTest, MakeKeepsValuesAReusedEntityHasAndIgnoresASecondMake) {
  auto entity = Place("Reused", false, 0.5f);
  entity->GetGameObject().AddComponent<ScoreLink>()->Value.Score = 7;
  const int reused = ecs->NewEntity();
  // The entity already has HumanComp but no ScoreComp. Make must leave the 0.9 in place over the
  // link's 0.5, yet add the score of 7.
  Humans().Add(reused).PanicProbability = 0.9f;
  entity->Make(*ecs, reused);
  EXPECT_FLOAT_EQ(Humans().Get(reused).PanicProbability, 0.9f) << "kept";
  EXPECT_EQ(ecs->GetPool<ScoreComp>().Get(reused).Score, 7) << "added";
  const int other = ecs->NewEntity();
  // The object is already bound, so this call neither moves it to the other entity nor adds
  // anything there.
  entity->Make(*ecs, other);
  EXPECT_EQ(entity->Entity(), reused);
  EXPECT_FALSE(Humans().Has(other));
  EXPECT_EQ(entity->World(), nullptr) << "factory-made objects know no world of their own";
  EXPECT_FALSE(entity->DeleteEntity()) << "so they never delete";
  EXPECT_TRUE(ecs->IsEntityAlive(reused));
}

TEST_F(MonoEntityTest, MakeWithADeadEntityIsRefused) {
  auto entity = Place("Dead", false);
  const int gone = ecs->NewEntity();
  ecs->DelEntity(gone);
  // Refused with one logged error, and the object stays unbound, so a later Make with a live
  // entity is not ruled out by this state.
  entity->Make(*ecs, gone);
  EXPECT_FALSE(entity->Made());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("not alive"), std::string::npos);
}

TEST_F(MonoEntityTest, AutoMakeOnAnObjectAlreadyMadeByTheFactoryMakesNothing) {
  auto entity = Place("Early", true);  // waiting for the world
  const int given = ecs->NewEntity();
  // Bound by hand while the automatic path is still waiting. When the world appears, that path has
  // to notice the binding and create nothing.
  entity->Make(*ecs, given);
  RegisterWorld();
  Frame();
  EXPECT_EQ(entity->Entity(), given);
  EXPECT_EQ(ecs->GetEntitiesCount(), 1) << "no second entity with only its object record";
  // A direct call must hold to the same rule as the waiting path.
  entity->AutoMake(*ecs);
  EXPECT_EQ(ecs->GetEntitiesCount(), 1);
}

TEST_F(MonoEntityTest, DestroyingTheObjectDeletesItsOwnEntityOnly) {
  RegisterWorld();
  auto kept = Place("Kept", true);
  auto torn = Place("Torn", true);
  Frame();
  const int tornEntity = torn->Entity();
  // Level teardown deletes the entity behind the object; the id goes to a new entity.
  ecs->DelEntity(tornEntity);
  const int newcomer = ecs->NewEntity();
  // The test depends on the world handing out the freed id again; with a different id the checks
  // below would prove nothing about reuse.
  ASSERT_EQ(newcomer, tornEntity);
  ecs->GetPool<ScoreComp>().Add(newcomer);
  engine::scene::Object::Destroy(Ref<engine::scene::Object>(&torn->GetGameObject()));
  engine::scene::Object::Destroy(Ref<engine::scene::Object>(&kept->GetGameObject()));
  // Read after Destroy but before the frame that carries it out, while the component can still be
  // asked.
  const int keptEntity = kept->Entity();
  Frame();
  EXPECT_TRUE(ecs->IsEntityAlive(newcomer)) << "the reused id names another entity now";
  EXPECT_FALSE(ecs->IsEntityAlive(keptEntity)) << "an object deletes its own entity";
}

// An object that outlives the registry's world (its scene unloaded after the services were
// cleared) leaves that world alone.
TEST_F(MonoEntityTest, AnObjectOutlivingTheRegisteredWorldLeavesItAlone) {
  RegisterWorld();
  auto late = Place("Late", true);
  Frame();
  const int entity = late->Entity();
  // The services are cleared before the frame that destroys the object. The object remembers a
  // world that is no longer registered, and must not delete through it.
  core::ServiceLocator::Clear();
  engine::scene::Object::Destroy(Ref<engine::scene::Object>(&late->GetGameObject()));
  Frame();
  EXPECT_TRUE(ecs->IsEntityAlive(entity));
}

TEST_F(MonoEntityTest, ChildOfAReleasedObjectIsMadeAgainWhenEnabled) {
  RegisterWorld();
  auto parent = Place("Parent", false);
  auto childObject = GameObject::Create(parent->GetTransform(), "Child");
  childObject->SetActive(false);
  auto child = childObject->AddComponent<MonoEntity>();
  child->autoMake = true;
  childObject->AddComponent<HumanLink>()->Value.PanicTime = 3.0f;
  childObject->SetActive(true);
  ASSERT_TRUE(child->Made());
  const int first = child->Entity();
  // Changed away from the link's 3 so that the final check can tell a newly made entity from the
  // old one.
  Humans().Get(first).PanicTime = 1.0f;
  // Succeeds because the child was made by autoMake and so knows its world. It is now unbound,
  // though its object still exists.
  EXPECT_TRUE(child->DeleteEntity());
  EXPECT_FALSE(ecs->IsEntityAlive(first));
  // Switching the parent off and on enables the child again. Unlike an object whose entity is
  // alive, this one is unbound and makes a new entity.
  parent->GetGameObject().SetActive(false);
  parent->GetGameObject().SetActive(true);
  ASSERT_TRUE(child->Made());
  EXPECT_FLOAT_EQ(Humans().Get(child->Entity()).PanicTime, 3.0f) << "fresh link values";
}

TEST_F(MonoEntityTest, IsValidNeedsALiveComponentWithABoundEntity) {
  RegisterWorld();
  EXPECT_FALSE(IsValid(Ref<MonoEntity>()));
  auto released = Place("Released", true);
  auto destroyed = Place("Destroyed", true);
  auto live = Place("Live", true);
  EXPECT_TRUE(IsValid(live));
  // Unbinds the entity while the component itself lives on, so IsValid has to check more than the
  // reference.
  released->Destroyed();
  EXPECT_FALSE(IsValid(released));
  // Here the component is gone as well, and IsValid must find that out before asking it for an
  // entity.
  engine::scene::Object::DestroyImmediate(Ref<engine::scene::Object>(&destroyed->GetGameObject()));
  EXPECT_FALSE(IsValid(destroyed));
}

TEST_F(MonoEntityTest, PoolableDestroyEndsTheObject) {
  auto entity = Place("Pooled", false);
  // No pool is involved here, so the call ends in ordinary destruction and the reference reads as
  // empty after the frame.
  entity->Destroy();
  Frame();
  EXPECT_FALSE(entity);
}

struct WeaponVfxComp {};
// The control is a template over its component types, so these local structs are enough to drive
// it. The three fields have the names it expects.
struct ActiveRagDollComp {
  float Time = 0.0f;
  glm::vec3 Direction{0.0f};
  float Impulse = 0.0f;
};
using AnimationEventControl = AnimationEventControlOf<WeaponVfxComp, ActiveRagDollComp>;

TEST_F(MonoEntityTest, AnimationEventsActOnlyOnAValidCharacter) {
  auto character = Place("Npc", false);
  auto control = character->GetGameObject().AddComponent<AnimationEventControl>();
  control->monoEntity = character;
  const int entity = ecs->NewEntity();
  // Make binds the character but registers nothing, so the control has no world to act on until
  // RegisterWorld and the frame after it.
  character->Make(*ecs, entity);
  Frame();
  control->ActivateRagDoll();  // the world is not found yet
  EXPECT_EQ(ecs->GetPool<ActiveRagDollComp>().GetCount(), 0);

  RegisterWorld();
  Frame();
  ASSERT_EQ(control->World(), ecs.get());
  control->ActivateRagDoll();
  control->SpawnWeaponVfx();
  EXPECT_FLOAT_EQ(ecs->GetPool<ActiveRagDollComp>().Get(entity).Time, 2.0f);
  EXPECT_TRUE(ecs->GetPool<WeaponVfxComp>().Has(entity));
  // Lowered from the 2 that the first call set. A second call that added or reset the component
  // would bring 2 back.
  ecs->GetPool<ActiveRagDollComp>().Get(entity).Time = 0.5f;
  control->ActivateRagDoll();
  EXPECT_FLOAT_EQ(ecs->GetPool<ActiveRagDollComp>().Get(entity).Time, 0.5f) << "left unchanged";

  // Released character: its id may already name someone else.
  character->Destroyed();
  ecs->DelEntity(entity);
  const int other = ecs->NewEntity();
  control->ActivateRagDoll();
  control->SpawnWeaponVfx();
  EXPECT_FALSE(ecs->GetPool<ActiveRagDollComp>().Has(other));
  EXPECT_FALSE(ecs->GetPool<WeaponVfxComp>().Has(other));
}

}  // namespace
}  // namespace tarnwell::core::ecs::mono_links
