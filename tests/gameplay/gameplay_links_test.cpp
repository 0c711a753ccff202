/*
 * Reads link components from JSON text, clones the objects and checks that the clones' entities
 * carry the values written in the text. Data goes from the text through the type registry into
 * scene objects, and from there into the component pools once an object is instantiated in a
 * registered world. The second test stops at the reading step, where a bad value has to throw.
 */
#include <gtest/gtest.h>

#include "../core/mono_links/game_world_fixture.h"
#include "core/mono_links/mono_entity.h"
#include "core/mono_links/mono_links_types.h"
#include "engine/scene/game_object.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "gameplay/combat/combat_links.h"
#include "gameplay/monster/monster_links.h"
#include "gameplay/movement/movement_links.h"
#include "gameplay/vehicles/vehicle_links.h"

namespace tarnwell::core::ecs {
namespace {

class GameplayLinksTest : public testing::GameWorldTest {
 protected:
  // The text names its components by type, so the registry must know the link types before
  // ReadObjects is called. Filling it in the constructor has it ready for both tests.
  GameplayLinksTest() {
    mono_links::RegisterMonoLinkTypes(registry);
    movement::RegisterMovementTypes(registry);
    car::RegisterVehicleTypes(registry);
    battle::RegisterCombatTypes(registry);
    player::RegisterMonsterTypes(registry);
  }
  engine::serial::TypeRegistry registry;
};

TEST_F(GameplayLinksTest, LinksAddTheirEditorValuesAndTheFirstOfTwoWins) {
  // Two kinds of reference are used here. The follow link points to component 10 on Leader,
  // outside Gangster's own object, while the target mark points to object 1, which is Gangster
  // itself. Gangster also carries two AgentLinks to show which one counts.
  const char* text = R"({ "objects": [
    { "name": "Leader", "id": 9, "components": [ { "type": "MonoEntity", "id": 10 } ] },
    { "name": "Gangster", "id": 1,
      "components": [
        { "type": "MonoEntity", "id": 2, "autoMake": true },
        { "type": "AgentLink", "Value": { "speed": 1.5, "stopDistance": 2 } },
        { "type": "AgentLink", "Value": { "speed": 9 } },
        { "type": "AgentFollowLink", "Value": { "FollowSpeed": 3 }, "followEntity": { "ref": 10 } },
        { "type": "FractionLink", "Value": { "fraction": "Enemies" } },
        { "type": "BattleModeLink", "Value": { "timeToReset": 4 } },
        { "type": "TargetMarkLink",
          "Value": { "markObject": { "ref": 1 }, "hasPossibleMark": true, "activateMark": [] } },
        { "type": "AutoShootLink" },
        { "type": "RagDollLink", "Value": { "StandUpFaceUpAnimName": "StandUp" } },
        { "type": "DamageLink", "Value": { "damage": 12, "removeOnDamage": true } } ] },
    { "name": "Car", "components": [
        { "type": "MonoEntity", "autoMake": true },
        { "type": "CarLink", "Value": { "PrefabIndex": 3, "HasFlashLight": true } },
        { "type": "AiCarLink", "Value": { "AngleNormalizer": 45, "UpdateDelay": 1 } },
        { "type": "BlockedCarLink", "Value": { "Time": 5 } },
        { "type": "ScoreLink", "Value": { "Score": 40 } },
        { "type": "DamageSizeRequirementLink", "Value": { "Size": 2.5 } },
        { "type": "DestructionSizeRequirementLink", "Value": { "Size": 6 } },
        { "type": "InitSizeLink", "Value": { "Size": 2 } } ] }
  ] })";
  // Roots come back in the order of the text: 0 is Leader, 1 is Gangster, 2 is Car. Leader is not
  // cloned; it serves only as the target of a reference.
  auto roots = engine::serial::ReadObjects(scene, registry, text, "links.prefab.json");
  ASSERT_EQ(roots.size(), 3u);
  // Done after reading and before cloning, so a world is there when the copies make their
  // entities. No frame runs in between: the entities are read straight after Instantiate.
  RegisterWorld();
  auto gangster = engine::scene::Instantiate(roots[1]);
  auto car = engine::scene::Instantiate(roots[2]);
  const int g = gangster->GetComponent<mono_links::MonoEntity>()->Entity();
  const int c = car->GetComponent<mono_links::MonoEntity>()->Entity();

  const auto& agent = ecs->GetPool<movement::AgentComp>().Get(g);
  // The second AgentLink says speed 9 and leaves out stopDistance. Finding 1.5 and 2 shows that it
  // neither overwrites nor merges with the first.
  EXPECT_FLOAT_EQ(agent.speed, 1.5f);
  EXPECT_FLOAT_EQ(agent.stopDistance, 2.0f);
  EXPECT_FLOAT_EQ(ecs->GetPool<movement::AgentFollowComp>().Get(g).FollowSpeed, 3.0f);
  // One link fills two components, the follow speed and the followed entity. As Leader lies
  // outside the cloned object, the reference still leads to the original in roots[0].
  EXPECT_EQ(ecs->GetPool<movement::AgentFollowTargetMonoEntityComp>().Get(g).MonoEntity,
            roots[0]->GetComponent<mono_links::MonoEntity>());
  EXPECT_EQ(ecs->GetPool<shoot::FractionComp>().Get(g).fraction, shoot::Fraction::Enemies);
  EXPECT_FLOAT_EQ(ecs->GetPool<battle::BattleModeComp>().Get(g).timeToReset, 4.0f);
  const auto& mark = ecs->GetPool<battle::TargetMarkComp>().Get(g);
  // A reference to the object itself follows the copy: it must name the clone and not roots[1], or
  // the mark would act on the template.
  EXPECT_EQ(mark.markObject.Get(), gangster.Get());
  EXPECT_TRUE(mark.hasPossibleMark);
  EXPECT_TRUE(ecs->GetPool<shoot::AutoShootComp>().Has(g));
  EXPECT_EQ(ecs->GetPool<rag_doll::RagDollComp>().Get(g).StandUpFaceUpAnimName, "StandUp");
  EXPECT_FLOAT_EQ(ecs->GetPool<damage::DamageComp>().Get(g).damage, 12.0f);
  EXPECT_EQ(ecs->GetPool<car::CarComp>().Get(c).PrefabIndex, 3);
  EXPECT_TRUE(ecs->GetPool<car::CarComp>().Get(c).HasFlashLight);
  EXPECT_FLOAT_EQ(ecs->GetPool<car::ai::AiCarComp>().Get(c).AngleNormalizer, 45.0f);
  EXPECT_FLOAT_EQ(ecs->GetPool<car::theft::BlockedCarComp>().Get(c).Time, 5.0f);
  EXPECT_EQ(ecs->GetPool<vulkrag::ScoreComp>().Get(c).Score, 40);
  EXPECT_FLOAT_EQ(ecs->GetPool<vulkrag::DamageSizeRequirementComp>().Get(c).Size, 2.5f);
  EXPECT_FLOAT_EQ(ecs->GetPool<vulkrag::DestructionSizeRequirementComp>().Get(c).Size, 6.0f);
  EXPECT_FLOAT_EQ(ecs->GetPool<vulkrag::InitSizeComp>().Get(c).Size, 2.0f);
  // Dropping the second AgentLink is silent; it does not count as an error.
  EXPECT_TRUE(errors.empty());
}

TEST_F(GameplayLinksTest, AWrongValueIsAnErrorNamingTheLink) {
  // The fraction is given as the number 7 where the reader knows names such as Enemies.
  const char* text = R"({ "objects": [ { "name": "X", "components": [
      { "type": "FractionLink", "Value": { "fraction": 7 } } ] } ] })";
  try {
    engine::serial::ReadObjects(scene, registry, text, "bad.prefab.json");
    // Reached only if reading did not throw. Without it the test would pass with no check run.
    FAIL() << "read";
  } catch (const std::exception& e) {
    // The message must carry both the rejected value and the file name passed to ReadObjects, so
    // that the faulty entry can be found.
    EXPECT_NE(std::string(e.what()).find("unknown fraction 7"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("bad.prefab.json"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace tarnwell::core::ecs
