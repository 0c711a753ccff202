/*
 * Loads small inline JSON scene texts into a real world and checks what the physics components
 * make of them. Load sends the text through the type registry, then attaches the resulting roots
 * to the active scene, and the tests read the components back. The first test also queries and
 * ticks the simulation, so it covers more than field parsing. The second listens to the log and
 * checks that bad input is reported and leaves a usable state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/physics_registration.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"

namespace engine::physics {
namespace {

class PhysicsFiles : public ::testing::Test {
 protected:
  // Runs before any Load, so the world's physics system is in place and the registry knows names
  // such as "Rigidbody" when the text is read.
  PhysicsFiles() {
    PhysicsSystem::For(world_);
    RegisterPhysicsTypes(registry_);
  }
  std::vector<scene::Ref<scene::GameObject>> Load(const std::string& text) {
    auto roots = serial::ReadObjects(world_, registry_, text, "test.prefab.json");
    const scene::Scene active(&world_, world_.Scenes().EnsureActive());
    // The tests index the returned roots in file order, so this loop must not reorder them.
    for (auto& root : roots) world_.AttachToScene(*root, active);
    return roots;
  }

  scene::World world_;
  serial::TypeRegistry registry_;
};

TEST_F(PhysicsFiles, ComponentsReadTheirFieldsFromSceneFiles) {
  // Enums are written as numbers: 112, 1 and 3 must read back as FreezeRotation, Interpolate and
  // Maximum. The joint's ref 2 points at the id of the anchor's Rigidbody, in another object.
  const auto roots = Load(R"({"objects": [
    {"id": 1, "name": "Anchor", "transform": {"position": [0, 5, 0]},
     "components": [{"type": "Rigidbody", "id": 2, "isKinematic": true},
                    {"type": "SphereCollider", "radius": 0.25, "isTrigger": true}]},
    {"name": "Car", "layer": "Traffic", "transform": {"position": [3, 5, 0]},
     "components": [
       {"type": "Rigidbody", "mass": 2.5, "drag": 0.5, "useGravity": false, "constraints": 112,
        "interpolation": 1},
       {"type": "BoxCollider", "size": [2, 1, 4], "center": [0, 0.5, 0],
        "material": {"bounciness": 0.5, "bounceCombine": 3}, "hasModifiableContacts": true},
       {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "direction": 2},
       {"type": "MeshCollider", "convex": true},
       {"type": "FixedJoint", "connectedBody": {"ref": 2}, "breakForce": 1000}]}]})");
  ASSERT_EQ(roots.size(), 2u);
  auto anchor = roots[0]->GetComponent<Rigidbody>();
  EXPECT_TRUE(anchor->IsKinematic());
  EXPECT_TRUE(roots[0]->GetComponent<SphereCollider>()->IsTrigger());
  auto car = roots[1];
  auto body = car->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(body->Mass(), 2.5f);
  EXPECT_FLOAT_EQ(body->Drag(), 0.5f);
  EXPECT_FALSE(body->UseGravity());
  EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(body->Interpolation(), RigidbodyInterpolation::Interpolate);
  auto box = car->GetComponent<BoxCollider>();
  EXPECT_EQ(box->Size(), glm::vec3(2, 1, 4));
  EXPECT_FLOAT_EQ(box->Material().bounciness, 0.5f);
  EXPECT_EQ(box->Material().bounceCombine, PhysicMaterialCombine::Maximum);
  EXPECT_TRUE(box->HasModifiableContacts());
  EXPECT_EQ(car->GetComponent<CapsuleCollider>()->Direction(), 2);
  EXPECT_TRUE(car->GetComponent<MeshCollider>()->Convex());
  auto joint = car->GetComponent<FixedJoint>();
  // Compares pointers: the reference must lead to the anchor's own component, not to an equal one.
  EXPECT_EQ(joint->ConnectedBody().Get(), anchor.Get());
  EXPECT_FLOAT_EQ(joint->BreakForce(), 1000.0f);
  // The box is in the world, on its layer, with its size and centre.
  const auto found = Physics::OverlapSphere(glm::vec3(3.0f, 5.5f, 1.9f), 0.05f,
                                            1u << scene::LayerMask::NameToLayer("Traffic"));
  // The box is centred at (3, 5.5, 0) and is 4 long, so it ends at z = 2 and holds the probe at
  // 1.9. A box of size 1 would end at 0.5 and be missed.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Get(), box.Get());
  world_.Tick(0.02);
  EXPECT_TRUE(joint->IsHolding());
}

TEST_F(PhysicsFiles, BadValuesAreReportedWithTheObjectAndReplaced) {
  std::vector<std::string> errors;
  // Subscribed before Load so that errors raised while loading are caught. Other log types are
  // dropped and can't upset the count.
  auto sub = scene::SubscribeLog([&](const scene::LogMessage& m) {
    if (m.type == scene::LogType::Error) errors.push_back(m.message);
  });
  const auto roots = Load(R"({"objects": [
    {"name": "Crate", "components": [{"type": "Rigidbody", "mass": -3},
                                     {"type": "CapsuleCollider", "direction": 5}]}]})");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Rigidbody on 'Crate': mass -3"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("CapsuleCollider on 'Crate'"), std::string::npos) << errors[1];
  // The bad mass falls back to 1, while the capsule with direction 5 stays as a component but has
  // no core.
  EXPECT_FLOAT_EQ(roots[0]->GetComponent<Rigidbody>()->Mass(), 1.0f);
  EXPECT_EQ(roots[0]->GetComponent<CapsuleCollider>()->Core(), nullptr);
}

}  // namespace
}  // namespace engine::physics
