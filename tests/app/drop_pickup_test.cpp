/*
 * Follows one money drop through the running game, from a pedestrian's death to the credit on the
 * monster's inventory. The test marks the pedestrian dead by hand, counts frames until the drop
 * has an object, then places that object beside the monster. The same pickup is afterwards looked
 * for in each place it should reach: event, inventory, saved settings, haptics, floating number
 * and summary line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/drops_report.h"
#include "core/common/common_components.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/event_bus.h"
#include "core/services/service_locator.h"
#include "engine/haptics/haptics.h"
#include "engine/scene/settings_store.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/items/drop_components.h"
#include "gameplay/items/items_service.h"
#include "gameplay/items/player_items_data.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/vfx/number_view.h"
#include "tests/app/shipped_game.h"

namespace tarnwell::app {
namespace {

namespace ce = core::ecs;

class DropPickup : public testing::ShippedGame {
 protected:
  DropPickup() : ShippedGame("drop_pickup") {}

  // Gives the ids of the entities that carry every one of the listed components.
  template <class... Inc>
  std::vector<int> All() {
    return GameEcs()->Filter<engine::ecs::Inc<Inc...>>().Entities();
  }
  engine::scene::Transform& TransformOf(int entity) {
    return *GameEcs()->GetPool<ce::common::GameObjectComp>().Get(entity).Transform;
  }
};

// A pedestrian of the city dies; its money drop appears two frames later; once its second is
// over the monster reaches it, and the inventory, the saved record, the pickup event, the
// haptic and the floating number follow.
TEST_F(DropPickup, APedestriansMoneyIsPickedUpByTheMonster) {
  auto haptics = std::make_shared<engine::haptics::RecordingHapticsBackend>();
  // The backend is set through a static call and so outlasts this test, which is why the last line
  // resets it.
  engine::haptics::Haptics::SetBackend(haptics);
  engine::ecs::EcsWorld& ecs = *GameEcs();
  std::vector<int> monster;
  // The monster does not exist at once, so up to 120 frames are allowed for it to appear with its
  // object.
  for (int i = 0; i < 120 && monster.empty(); ++i) {
    Frame();
    monster = All<ce::player::PlayerComp, ce::common::GameObjectComp>();
  }
  ASSERT_FALSE(monster.empty());
  const auto people =
      All<ce::common::HumanComp, ce::items::DropRewardComp, ce::common::GameObjectComp>();
  ASSERT_FALSE(people.empty()) << "pedestrians carry their drops";
  const int person = people.front();
  auto* items = core::ServiceLocator::Get<core::items::ItemsService>();
  // Declared before the subscription that writes to it, so it is destroyed after it.
  std::vector<int> collected;
  auto* bus = core::ServiceLocator::Get<core::EventBus>();
  auto sub = bus->Sub<ce::events::DropCollectedEvent>(
      [&](ce::events::DropCollectedEvent e) { collected.push_back(e.EntityId); });

  // Adding the component directly brings about the death without any combat.
  ecs.GetPool<ce::death::DeadComp>().Add(person);
  Frame();
  // The reward is used up with the first drop, so the same body cannot pay twice.
  EXPECT_FALSE(ecs.GetPool<ce::items::DropRewardComp>().Has(person));
  auto drops = All<ce::items::DropItemComp>();
  ASSERT_EQ(drops.size(), 1u);
  const int drop = drops.front();
  const int amount = ecs.GetPool<ce::items::DropItemComp>().Get(drop).Amount;
  EXPECT_TRUE(amount == 5 || amount == 10 || amount == 20) << amount;
  Frame();
  // The drop's entity comes first and its object later: still absent here, present after the next
  // frame.
  EXPECT_FALSE(ecs.GetPool<ce::common::GameObjectComp>().Has(drop));
  Frame();
  ASSERT_TRUE(ecs.GetPool<ce::common::GameObjectComp>().Has(drop)) << "two frames after";
  EXPECT_TRUE(ecs.GetPool<ce::items::PropComp>().Has(drop));
  // Held back for a second even with the monster on it.
  const glm::vec3 body = TransformOf(monster.front()).Position();
  TransformOf(drop).SetPosition(body + glm::vec3(0.5f, 0.0f, 0.0f));
  // 50 frames stay below the 60 of the one-second hold, so nothing may be collected yet.
  for (int i = 0; i < 50; ++i) Frame();
  EXPECT_TRUE(collected.empty());
  // Taken now: the monster's first steps can already have smashed a prop for money.
  const int before = items->GetAmount(core::items::ItemType::Money);
  for (int i = 0; i < 15 && collected.empty(); ++i) {
    // The monster moves, so the drop is put beside it again before every frame. With the 50 frames
    // above, the 15 allowed here carry the run past the hold.
    TransformOf(drop).SetPosition(TransformOf(monster.front()).Position() + glm::vec3(0.5f, 0, 0));
    Frame();
  }
  ASSERT_EQ(collected, std::vector<int>{drop});
  EXPECT_EQ(items->GetAmount(core::items::ItemType::Money), before + amount);
  const std::string saved =
      engine::scene::SettingsStore::Main().GetString(items->Data().PrefsKey());
  // The saved text must hold the new total, not just the amount picked up: 30 before and a drop of
  // 10 would be looked for as 40.
  EXPECT_NE(saved.find("\"count\":" + std::to_string(before + amount)), std::string::npos) << saved;
  EXPECT_TRUE(std::any_of(haptics->Entries().begin(), haptics->Entries().end(), [](auto& e) {
    return e.preset == engine::haptics::HapticPreset::LightImpact;
  }));
  // Leaves time for the floating number to appear.
  for (int i = 0; i < 20; ++i) Frame();
  const auto numbers = world_->FindObjectsOfType<ce::vfx::NumberView>();
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0]->text->GetText(), "+" + std::to_string(amount));
  EXPECT_NE(DropsSummaryLine(*world_).find("collected 1,"), std::string::npos);
  engine::haptics::Haptics::Reset();
}

}  // namespace
}  // namespace tarnwell::app
