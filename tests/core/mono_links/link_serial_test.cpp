/*
 * Reads prefab text through the serial reader and checks that links, entity components and
 * references arrive with their values. The fixture registers four groups of types, then
 * ReadObjects turns the JSON into objects. The first test also instantiates the result with a game
 * world registered, following the values from JSON through the link into the entity's pools. The
 * second checks the error for a value of the wrong type.
 */
#include <gtest/gtest.h>

#include "core/common/common_components.h"
#include "core/common/common_links.h"
#include "core/common/common_types.h"
#include "core/mono_links/collider_mono_entity.h"
#include "core/mono_links/mono_entity.h"
#include "core/mono_links/mono_links_types.h"
#include "core/physics/physics_checkers.h"
#include "core/physics/physics_components.h"
#include "core/physics/physics_types.h"
#include "core/pooling/poolable_object_spawner.h"
#include "core/pooling/pooling_types.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/serial_error.h"
#include "engine/serial/type_registry.h"
#include "game_world_fixture.h"

namespace tarnwell::core::ecs::mono_links {
namespace {

using engine::scene::Ref;

class LinkSerialTest : public testing::GameWorldTest {
 protected:
  LinkSerialTest() {
    // These must come before ReadObjects, which looks up each "type" name of the text in this
    // registry.
    RegisterMonoLinkTypes(registry);
    common::RegisterCommonTypes(registry);
    pooling::RegisterPoolingTypes(registry);
    physics::RegisterPhysicsBridgeTypes(registry);
  }
  engine::serial::TypeRegistry registry;
};

TEST_F(LinkSerialTest, PrefabsCarryEntityComponentsAndLinkValues) {
  // The reference to 2 means the MonoEntity with that id. It is used by a sibling component inside
  // a link's Value and by components on the child object, so the reader has to resolve it across
  // objects. DieIfParentDeadLink has no Value at all, and ColliderLink holds an explicit null;
  // both must still be read.
  const char* text = R"({ "objects": [
    { "name": "Npc", "id": 1,
      "components": [
        { "type": "MonoEntity", "id": 2, "autoMake": true },
        { "type": "HumanLink", "Value": { "PanicProbability": 0.25, "PanicTime": 3 } },
        { "type": "LifetimeLink", "Value": { "lifetime": 7 } },
        { "type": "DieIfParentDeadLink" },
        { "type": "ConnectParentLink", "Value": { "parent": { "ref": 2 } } } ],
      "children": [
        { "name": "Body", "components": [
          { "type": "ColliderMonoEntity", "MonoEntity": { "ref": 2 }, "OriginalLayer": 9 },
          { "type": "OnCollisionEnterChecker", "_monoEntity": { "ref": 2 } },
          { "type": "ColliderLink", "Value": { "Collider": null } } ] } ] },
    { "name": "Spawner", "components": [ { "type": "PoolableObjectSpawner", "affectScale": true } ] }
  ] })";
  auto roots = engine::serial::ReadObjects(scene, registry, text, "npc.prefab.json");
  ASSERT_EQ(roots.size(), 2u);
  auto entity = roots[0]->GetComponent<MonoEntity>();
  ASSERT_TRUE(entity);
  EXPECT_TRUE(entity->autoMake);
  auto human = roots[0]->GetComponent<common::HumanLink>();
  EXPECT_FLOAT_EQ(human->Value.PanicProbability, 0.25f);
  EXPECT_FLOAT_EQ(human->Value.PanicTime, 3.0f);
  EXPECT_FLOAT_EQ(roots[0]->GetComponent<lifetime::LifetimeLink>()->Value.lifetime, 7.0f);
  // The id has become a reference to the very component read above, not to a second one.
  EXPECT_EQ(roots[0]->GetComponent<common::parent::ConnectParentLink>()->Value.parent, entity);
  auto collider = roots[0]->GetTransform().GetChild(0).GetComponent<ColliderMonoEntity>();
  EXPECT_EQ(collider->MonoEntity, entity);
  EXPECT_EQ(collider->OriginalLayer, 9);
  auto& body = roots[0]->GetTransform().GetChild(0).GetGameObject();
  EXPECT_EQ(body.GetComponent<physics::checkers::OnCollisionEnterChecker>()->_monoEntity, entity);
  EXPECT_TRUE(body.GetComponent<physics::components::ColliderLink>());
  EXPECT_TRUE(roots[1]->GetComponent<pooling::PoolableObjectSpawner>()->affectScale);

  // A copy placed in the level makes its entity with those values.
  RegisterWorld();
  auto copy = engine::scene::Instantiate(roots[0]);
  auto made = copy->GetComponent<MonoEntity>();
  ASSERT_TRUE(made->Made());
  // The 3 has gone from the text into HumanLink and from there into the pool of HumanComp when the
  // entity was made.
  EXPECT_FLOAT_EQ(ecs->GetPool<common::HumanComp>().Get(made->Entity()).PanicTime, 3.0f);
  EXPECT_TRUE(ecs->GetPool<common::parent::DieIfParentDeadComp>().Has(made->Entity()));
  // Compared with the copy's own component. Had the reference been copied as it stood, it would
  // still lead to the prefab's MonoEntity.
  EXPECT_EQ(ecs->GetPool<common::parent::ConnectParentComp>().Get(made->Entity()).parent, made)
      << "references inside values point into the copy";
}

TEST_F(LinkSerialTest, WrongValueTypesAreErrorsNamingTheField) {
  const char* text = R"({ "objects": [ { "components": [
      { "type": "HumanLink", "Value": { "PanicTime": "soon" } } ] } ] })";
  try {
    engine::serial::ReadObjects(scene, registry, text, "bad.prefab.json");
    // Reached only if the read succeeds; FAIL then ends the test, so a missing exception cannot
    // pass silently.
    FAIL() << "read a string as a number";
  } catch (const engine::serial::SerialError& e) {
    // The file name comes from the last argument of ReadObjects, which serves as a label here
    // since the text is passed in directly.
    EXPECT_NE(std::string(e.what()).find("bad.prefab.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Value"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace tarnwell::core::ecs::mono_links
