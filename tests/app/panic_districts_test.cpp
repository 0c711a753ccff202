#include <gtest/gtest.h>

#include "app/panic_report.h"
#include "core/common/common_components.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/npc/panic_components.h"
#include "gameplay/world/district_components.h"
#include "tests/app/shipped_game.h"

namespace tarnwell::app {
namespace {

namespace ce = core::ecs;
using ce::district::District;

// The shipped city's districts and people with the whole systems runner.
class PanicDistricts : public testing::ShippedGame {
 protected:
  PanicDistricts() : ShippedGame("panic_districts") {}

  engine::ecs::EcsWorld& Ecs() { return *GameEcs(); }
  // The monster's tracker, once it has come into the level.
  ce::district::InDistrictComp* Tracker() {
    if (!GameEcs()) return nullptr;
    auto trackers =
        Ecs().Filter<engine::ecs::Inc<ce::player::PlayerComp, ce::district::InDistrictComp>>();
    for (int e : trackers) return &trackers.Pool<ce::district::InDistrictComp>().Get(e);
    return nullptr;
  }
  engine::scene::Transform* DistrictObject(District which) {
    auto districts =
        Ecs().Filter<engine::ecs::Inc<ce::district::DistrictComp, ce::common::GameObjectComp>>();
    for (int e : districts) {
      if (districts.Pool<ce::district::DistrictComp>().Get(e).district == which) {
        return districts.Pool<ce::common::GameObjectComp>().Get(e).Transform.Get();
      }
    }
    return nullptr;
  }
  int Pedestrian() {
    auto people = Ecs()
                      .Filter<engine::ecs::Inc<ce::common::HumanComp, ce::movement::AgentComp,
                                               ce::common::GameObjectComp>,
                              engine::ecs::Exc<ce::player::PlayerComp>>();
    for (int e : people) return e;
    return -1;
  }
  void Wait(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }
  // Frames until the monster's next district check (open windows may slow the game's time).
  void NextCheck() {
    for (int i = 0; i < 20 * 60; ++i) {
      const float before = Tracker()->updateDelay;
      Frame();
      if (Tracker()->updateDelay > before) return;
    }
    FAIL() << "no district check";
  }
};

TEST_F(PanicDistricts, TheMonsterStartsInTheYardAndAFrightenedPedestrianRuns) {
  const PanicReport report(*world_);
  for (int i = 0; i < 120 && !Tracker(); ++i) Frame();
  ASSERT_NE(Tracker(), nullptr);
  // Found during the intro; staying in the first district tried gives no further report.
  NextCheck();
  EXPECT_EQ(Tracker()->district, District::StartYard);
  NextCheck();
  EXPECT_EQ(report.DistrictReports(), 0);

  // With the yard moved off, the monster stands in the city's west half, the second district
  // tried: reported at every check, for the yard and for its own.
  engine::scene::Transform* yard = DistrictObject(District::StartYard);
  ASSERT_NE(yard, nullptr);
  yard->SetPosition(yard->Position() + glm::vec3(0, 500, 0));
  NextCheck();  // the yard's record was the monster's: First only
  EXPECT_EQ(Tracker()->district, District::First);
  EXPECT_EQ(report.DistrictReports(), 1);
  NextCheck();
  EXPECT_EQ(report.DistrictReports(), 3);

  const int walker = Pedestrian();
  ASSERT_GE(walker, 0);
  const glm::vec3 at =
      Ecs().GetPool<ce::common::GameObjectComp>().Get(walker).Transform->Position();
  Ecs().GetPool<ce::movement::PanicCommandComp>().Add(Ecs().NewEntity()) = {at, 1.5f};
  Wait(2);
  ASSERT_TRUE(Ecs().GetPool<ce::npc::PanicComp>().Has(walker));
  EXPECT_FLOAT_EQ(Ecs().GetPool<ce::movement::AgentComp>().Get(walker).speed, 5.0f);
  EXPECT_GE(report.Started(), 1);
  EXPECT_NE(report.SummaryLine().find("monster in First"), std::string::npos)
      << report.SummaryLine();
}

}  // namespace
}  // namespace tarnwell::app
