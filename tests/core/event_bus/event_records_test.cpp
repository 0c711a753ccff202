/*
 * Checks at compile time that each listed event record carries exactly one of the two marker bases
 * and can be copied trivially, then checks at run time that a few value-initialized records start
 * zeroed. A new record has to be added to the tuple of its kind, and the total changes with it.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <type_traits>

#include "core/event_bus/bus_events.h"
#include "core/event_bus/damage_events.h"
#include "core/event_bus/gun_events.h"
#include "core/event_bus/score_events.h"
#include "core/event_bus/vfx_events.h"

namespace tarnwell::core {
namespace {

namespace ev = ecs::events;

using Singletons =
    std::tuple<ev::CreatePlayerEvent, ev::CutsceneEndEvent, ev::DeactivateBattleModeEvent,
               ev::GameOverEvent, ev::HealthChangeEvent, ev::InBattleModeEvent, ev::LeaveCarEvent,
               ev::NoAmmoEvent, ev::NotEnoughItemsEvent, ev::OutBattleModeEvent,
               ev::PlayerDeadEvent, ev::PlayerDistrictChangedEvent, ev::PlayerExpChangedEvent,
               ev::PlayerLevelUpEvent, ev::PlayerUpgradeEvent, ev::PlayerWantedEvent,
               ev::ShootingEvent, ecs::guns::GunDataUpdatedEvent, ecs::guns::RefillAmmoEvent,
               ecs::vulkrag::ScoreChangedEvent, ecs::vfx::PlayerPlayDamageEffectEvent>;
using Replicants = std::tuple<ev::DropCollectedEvent, ev::KilledEvent, ecs::damage::DamageEvent>;

// The unnamed tuple pointer serves to deduce Ts, so no tuple is built and null will do. Folding
// over an empty pack gives true, so an empty list would pass here and only the count would catch
// it.
template <class Marker, class Other, class... Ts>
constexpr bool AllOfKind(std::tuple<Ts...>*) {
  return ((std::is_base_of_v<Marker, Ts> && !std::is_base_of_v<Other, Ts> &&
           std::is_trivially_copyable_v<Ts>)&&...);
}

TEST(EventRecords, TwentyFourPlainRecordsOfTheirKind) {
  // 21 singletons and 3 replicants make 24.
  static_assert(std::tuple_size_v<Singletons> + std::tuple_size_v<Replicants> == 24);
  static_assert(AllOfKind<IEventSingleton, IEventReplicant>(static_cast<Singletons*>(nullptr)));
  static_assert(AllOfKind<IEventReplicant, IEventSingleton>(static_cast<Replicants*>(nullptr)));
  const ev::GameOverEvent gameOver{};
  EXPECT_FALSE(gameOver.IsWin);
  EXPECT_EQ(gameOver.Reward, 0);
  const ecs::damage::DamageEvent damage{};
  EXPECT_EQ(damage.dealerId, 0);
  EXPECT_EQ(damage.damage, 0);
  EXPECT_EQ(ecs::guns::GunDataUpdatedEvent{}.GunConfig, nullptr);
  EXPECT_EQ(static_cast<int>(ev::NotEnoughItemsEvent{}.ItemType), 0);
}

}  // namespace
}  // namespace tarnwell::core
