/*
 * Reads two objects with link components from scene text, instantiates them and checks that the
 * entity of each holds the matching ECS components with the values from the text. The path runs
 * from the type registry through the reader and the instantiated copy to the entity made by
 * MonoEntity.
 */
#include "voxels/destruction/destruction_links.h"

#include <gtest/gtest.h>

#include "core/mono_links/mono_entity.h"
#include "core/mono_links/mono_links_types.h"
#include "engine/scene/game_object.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "tests/core/mono_links/game_world_fixture.h"

namespace tarnwell::core::ecs::destruction {
namespace {

class DestructionLinksTest : public testing::GameWorldTest {
 protected:
  DestructionLinksTest() {
    // Both sets are needed: the text names MonoEntity next to the destruction links, and the
    // reader finds component types by name in this registry.
    mono_links::RegisterMonoLinkTypes(registry);
    RegisterDestructionTypes(registry);
  }
  engine::serial::TypeRegistry registry;
};

TEST_F(DestructionLinksTest, LinksAddTheirEditorValues) {
  const char* text = R"({ "objects": [
    { "name": "Building", "id": 1, "components": [
        { "type": "MonoEntity", "autoMake": true },
        { "type": "FractureLink" },
        { "type": "IgnoreFractureCollisionLink" },
        { "type": "SpawnOnDestructionLink",
          "Value": { "threshold": 0.3, "transform": { "ref": 1 } } },
        { "type": "DestructibleLink",
          "Value": { "OverrideGlobal": true, "DestroyOnDestructionTime": 2 } } ] },
    { "name": "Monster", "components": [
        { "type": "MonoEntity", "autoMake": true },
        { "type": "FractureDestructorLink", "Value": { "Radius": 1.5 } },
        { "type": "PhysicsTriggerLink" },
        { "type": "SpawnOnTriggerLink" } ] }
  ] })";
  auto roots = engine::serial::ReadObjects(scene, registry, text, "links.prefab.json");
  ASSERT_EQ(roots.size(), 2u);
  // The world has to be registered before the copies are made, because the autoMake entities are
  // read straight after Instantiate.
  RegisterWorld();
  auto building = engine::scene::Instantiate(roots[0]);
  auto monster = engine::scene::Instantiate(roots[1]);
  const int b = building->GetComponent<mono_links::MonoEntity>()->Entity();
  const int m = monster->GetComponent<mono_links::MonoEntity>()->Entity();
  EXPECT_TRUE(ecs->GetPool<FractureComp>().Has(b));
  EXPECT_TRUE(ecs->GetPool<IgnoreFractureCollisionComp>().Has(b));
  EXPECT_FLOAT_EQ(ecs->GetPool<SpawnOnDestructionComp>().Get(b).threshold, 0.3f);
  // The text refers to id 1, the building itself. In the copy that reference has to lead to the
  // copy's own transform, not to that of the object it was made from.
  EXPECT_EQ(ecs->GetPool<SpawnOnDestructionComp>().Get(b).transform.Get(),
            &building->GetTransform());
  EXPECT_TRUE(ecs->GetPool<DestructibleComp>().Get(b).OverrideGlobal);
  EXPECT_FLOAT_EQ(ecs->GetPool<DestructibleComp>().Get(b).DestroyOnDestructionTime, 2.0f);
  EXPECT_FLOAT_EQ(ecs->GetPool<FractureDestructorComp>().Get(m).Radius, 1.5f);
  EXPECT_TRUE(ecs->GetPool<PhysicsTriggerComp>().Has(m));
  EXPECT_TRUE(ecs->GetPool<SpawnOnTriggerComp>().Has(m));
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace tarnwell::core::ecs::destruction
