#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>

#include "app/component_types.h"
#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/mono_links/mono_entity.h"
#include "core/services/service_locator.h"
#include "engine/anim/animator_controller.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/material_asset.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"
#include "tests/app/template_world.h"
#include "engine/traffic/car.h"
#include "gameplay/combat/battle_components.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/combat/gun.h"
#include "gameplay/combat/load_gun_system.h"
#include "gameplay/monster/ragdoll_components.h"
#include "gameplay/movement/nav_components.h"
#include "gameplay/police/police_systems.h"
#include "gameplay/police/retreat_components.h"

namespace tarnwell::app {
namespace {

using namespace tarnwell::core::ecs;
using engine::scene::GameObject;
using engine::scene::Ref;

// The shipped police templates instantiated in an empty level, with gun loading and the police
// systems run after each frame as the runner runs them.
class ShippedPolice : public TemplateWorld {
 protected:
  void SetUp() override {
    MakeWorld();
    MakeEcs();
    systems_->Add<guns::LoadGunSystem>()
        .Add<police::PoliceCarSystem>()
        .Add<police::PoliceManSystem>();
    systems_->Inject(&config_, &world_->GetTime(), world_.get());
    systems_->Init();
  }
  Ref<GameObject> Spawn(const char* path) {
    auto tmpl = world_->GetResources().Load<GameObject>(path);
    EXPECT_TRUE(tmpl) << path;
    return tmpl ? world_->Instantiate(*tmpl) : Ref<GameObject>();
  }
  int EntityOf(const Ref<GameObject>& object) {
    auto mono = object->GetComponent<core::ecs::mono_links::MonoEntity>();
    return mono ? mono->Entity() : -1;
  }
  template <class T>
  bool Has(int entity) {
    return ecs_->GetPool<T>().Has(entity);
  }
  template <class T>
  T& Get(int entity) {
    return ecs_->GetPool<T>().Get(entity);
  }

  core::configs::GameConfig config_;
};

// An officer is a police-side person with its pistol in hand, always in battle, an automatic
// holder with its detection sphere, on an agent, with health, bar and ragdoll; in the police
// systems it runs at the player at chase speed and counts the player among its targets' sides.
TEST_F(ShippedPolice, AnOfficerIsAnArmedPoliceUnitThatChasesThePlayer) {
  auto officer = Spawn("Prefabs/Police/PoliceOfficer");
  ASSERT_TRUE(officer);
  officer->GetTransform().SetPosition({10, 0, 0});
  const int player = ecs_->NewEntity();
  ecs_->GetPool<player::PlayerComp>().Add(player);
  auto body = GameObject::Create(*world_, "Monster");
  ecs_->GetPool<common::GameObjectComp>().Add(player).Transform =
      Ref<engine::scene::Transform>(&body->GetTransform());
  Frames(3);

  const int e = EntityOf(officer);
  ASSERT_GE(e, 0);
  EXPECT_TRUE(Has<police::PoliceUnitComp>(e));
  EXPECT_TRUE(Has<common::HumanComp>(e));
  EXPECT_FLOAT_EQ(Get<common::HumanComp>(e).PanicProbability, 0);
  EXPECT_EQ(Get<shoot::FractionComp>(e).fraction, shoot::Fraction::Police);
  EXPECT_TRUE(Has<shoot::AutoShootComp>(e));
  ASSERT_TRUE(Has<battle::BattleModeComp>(e));
  EXPECT_TRUE(Get<battle::BattleModeComp>(e).alwaysOn);
  EXPECT_TRUE(Has<shoot::AttackableComp>(e));
  EXPECT_TRUE(Has<health::HealthComp>(e));
  EXPECT_TRUE(Has<health::health_bar::HpBarComp>(e));
  EXPECT_TRUE(Has<rag_doll::RagDollComp>(e));
  EXPECT_TRUE(Has<movement::NavAgentComp>(e));
  const shoot::GunHolderComp& holder = Get<shoot::GunHolderComp>(e);
  ASSERT_TRUE(holder.sphereCollider);
  EXPECT_TRUE(holder.sphereCollider->IsTrigger());
  EXPECT_TRUE(holder.gun);
  ASSERT_TRUE(holder.gunConfig);
  EXPECT_EQ(holder.gunConfig->title, "Police Pistol");
  ASSERT_TRUE(holder.autoAttackFractions.has_value());
  EXPECT_TRUE(holder.autoAttackFractions->count(shoot::Fraction::Player));
  const movement::AgentComp& agent = Get<movement::AgentComp>(e);
  EXPECT_TRUE(agent.hasTarget);
  EXPECT_EQ(agent.targetPoint, glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(agent.speed, police::kChaseSpeed);
  // It has somewhere to step back to while it reloads.
  ASSERT_TRUE(Has<enemies::RetreatToComp>(e));
  const auto& points = Get<enemies::RetreatToComp>(e).nextPoints;
  ASSERT_EQ(points.size(), 2u);
  for (const auto& point : points) {
    ASSERT_TRUE(point);
    EXPECT_GT(glm::length(point->Position() - officer->GetTransform().Position()), 4.0f);
  }
}

// A police car is the police-coloured car with its light on duty and two officers aboard.
TEST_F(ShippedPolice, APoliceCarCarriesTwoOfficersAndLightsUpOnDuty) {
  auto car = Spawn("Prefabs/Police/PoliceCar");
  ASSERT_TRUE(car);
  Frames(2);
  const int e = EntityOf(car);
  ASSERT_GE(e, 0);
  ASSERT_TRUE(Has<police::PoliceUnitComp>(e));
  EXPECT_GT(Get<police::PoliceUnitComp>(e).InsaneCarProbability, 0.0f);
  const car::CarComp& record = Get<car::CarComp>(e);
  EXPECT_TRUE(record.Car);
  ASSERT_TRUE(record.HasFlashLight);
  EXPECT_TRUE(record.FlashLight->ActiveSelf());
  EXPECT_TRUE(Has<car::ai::AiCarComp>(e));
  const auto& passengers = Get<car::passengers::CarPassengersComp>(e);
  EXPECT_EQ(passengers.count, 2);
  ASSERT_EQ(passengers.prefabs.size(), 2u);
  for (const auto& prefab : passengers.prefabs) {
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->Name(), "PoliceOfficer");
  }
}

}  // namespace
}  // namespace tarnwell::app
