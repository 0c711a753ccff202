/*
 * Places people with colliders around a panic command, runs one frame and checks who received
 * AddPanicComp. A person is found through physics, so each needs a collider, a layer and a link
 * from the collider back to its entity; the entity's components then decide whether it is asked.
 * The command is an entity of its own, used up by the frame that handles it.
 */
#include "gameplay/movement/panic_commands_system.h"

#include <gtest/gtest.h>

#include "../ecs_scene_fixture.h"
#include "core/mono_links/collider_mono_entity.h"
#include "core/mono_links/mono_entity.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"

namespace {

using namespace tarnwell::core::ecs;
using npc::AddPanicComp;

class PanicCommandsTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    engine::physics::PhysicsSystem::For(scene_);
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<movement::ProcessPanicCommandsSystem>().Inject(&scene_);
    systems_->Init();
  }
  // A person whose body collider, on `layer`, traces back to its entity.
  int Person(const glm::vec3& at, float probability, const char* layer = "NPC") {
    const int e = NewObjectEntity(at, "Person");
    auto& go = TransformOf(e).GetGameObject();
    go.SetLayer(engine::scene::LayerMask::NameToLayer(layer));
    auto mono = go.AddComponent<mono_links::MonoEntity>();
    mono->Make(ecs_, e);
    go.AddComponent<engine::physics::SphereCollider>()->SetRadius(0.3f);
    // Without this link a collider found in the sphere could not be traced to the entity that
    // holds the HumanComp.
    go.AddComponent<mono_links::ColliderMonoEntity>()->MonoEntity = mono;
    Add<common::HumanComp>(e).PanicProbability = probability;
    return e;
  }
  int Command(const glm::vec3& at, float radius) {
    const int e = ecs_.NewEntity();
    Add<movement::PanicCommandComp>(e) = {at, radius};
    return e;
  }
};

// Probabilities of 1 and 0 leave nothing to chance. Each person who must not be asked differs from
// the sure one in a single respect: probability, distance, layer, being the player or being
// police.
TEST_F(PanicCommandsTest, HumansInTheSphereAreAskedToPanicByTheirProbability) {
  const int sure = Person({1, 0, 0}, 1.0f);
  const int never = Person({-1, 0, 0}, 0.0f);
  const int outside = Person({20, 0, 0}, 1.0f);
  const int otherLayer = Person({0, 0, 1}, 1.0f, "Default");
  const int monster = Person({0, 0, -1}, 1.0f);
  Add<player::PlayerComp>(monster);
  const int officer = Person({1, 0, 1}, 1.0f);
  Add<police::PoliceUnitComp>(officer);
  const int asked = Person({-1, 0, 1}, 1.0f);
  Add<AddPanicComp>(asked).Forced = true;
  const int command = Command({0, 0, 0}, 5.0f);
  Frame();
  EXPECT_TRUE(Has<AddPanicComp>(sure));
  EXPECT_FALSE(Get<AddPanicComp>(sure).Forced);
  EXPECT_TRUE(Get<AddPanicComp>(asked).Forced);  // left as it was
  for (int e : {never, outside, otherLayer, monster, officer})
    EXPECT_FALSE(Has<AddPanicComp>(e)) << e;
  EXPECT_FALSE(ecs_.IsEntityAlive(command));
}

// All eleven stand between x 0 and 1, well inside the radius of 3, and have probability 1, so only
// the limit can leave one out. Which one it is isn't checked.
TEST_F(PanicCommandsTest, AtMostTenPeopleOfOneCommandAreConsidered) {
  std::vector<int> crowd;
  for (int i = 0; i < 11; ++i) crowd.push_back(Person({0.1f * static_cast<float>(i), 0, 0}, 1.0f));
  Command({0, 0, 0}, 3.0f);
  Frame();
  int asked = 0;
  for (int e : crowd) asked += Has<AddPanicComp>(e) ? 1 : 0;
  EXPECT_EQ(asked, 10);
}

}  // namespace
