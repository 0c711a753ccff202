#include "app/police_report.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/event_bus/bus_events.h"
#include "core/event_bus/event_bus.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/world.h"
#include "gameplay/combat/damage_components.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/police/helicopter_components.h"
#include "gameplay/police/police_components.h"
#include "gameplay/vehicles/car_components.h"

namespace tarnwell::app {
namespace {

using namespace tarnwell::core::ecs;

class PoliceReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.Scenes().CreateScene("Level");
    core::ServiceLocator::Reg(ecs_);
    core::ServiceLocator::Reg(bus_);
  }
  void TearDown() override { core::ServiceLocator::Clear(); }
  template <class... Kinds>
  int Unit() {
    const int e = ecs_->NewEntity();
    ecs_->GetPool<police::PoliceUnitComp>().Add(e);
    (ecs_->GetPool<Kinds>().Add(e), ...);
    return e;
  }
  // The monster loses `damage` this frame, last hurt by `dealer`.
  void Hurt(int monster, int dealer, float damage) {
    ecs_->GetPool<health::HealthComp>().Get(monster).Health -= damage;
    ecs_->GetPool<damage::LastDamageComp>().GetOrAdd(monster).DealerEntity =
        ecs_->PackEntity(dealer);
  }
  void Frame() { world_.Tick(1.0 / 60.0); }

  engine::scene::World world_;
  std::shared_ptr<engine::ecs::EcsWorld> ecs_ = std::make_shared<engine::ecs::EcsWorld>();
  std::shared_ptr<core::EventBus> bus_ = std::make_shared<core::EventBus>();
};

// Each unit counts once by its kind while it stays; a frame in which the monster loses health to
// a police unit is one hit, other harm is not counted; a lost attempt stamps the game over.
TEST_F(PoliceReportTest, CountsUnitsByKindPoliceHitsAndTheGameOver) {
  PoliceReport report(world_);
  const int monster = ecs_->NewEntity();
  ecs_->GetPool<player::PlayerComp>().Add(monster);
  ecs_->GetPool<health::HealthComp>().Add(monster) = {100, 100};
  const int officer = Unit<>();
  Unit<car::CarComp>();
  Frame();
  EXPECT_EQ(report.SummaryLine(),
            "tarnwell: police: spawned 2 (officers 1, cars 1, helicopters 0), hits on the monster "
            "0, damage taken 0.0, game over: none");

  Unit<helicopter::HelicopterComp>();
  Hurt(monster, officer, 2.5f);
  Frame();
  Frame();  // nothing lost: no hit
  const int passer = ecs_->NewEntity();
  ecs_->GetPool<shoot::FractionComp>().Add(passer);
  Hurt(monster, passer, 10);
  Frame();
  Hurt(monster, officer, 1.5f);
  Frame();
  bus_->Send(events::GameOverEvent{});
  Frame();
  EXPECT_EQ(report.Hits(), 2);
  const std::string line = report.SummaryLine();
  EXPECT_NE(line.find("spawned 3 (officers 1, cars 1, helicopters 1), hits on the monster 2, "
                      "damage taken 4.0, game over at "),
            std::string::npos)
      << line;
}

}  // namespace
}  // namespace tarnwell::app
