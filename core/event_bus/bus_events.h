/*
 * Plain records that gameplay code raises on the event bus. The marker base decides how the bus
 * stores a type: raising a singleton again while one lives returns the same record, whereas each
 * raise of a replicant adds a record on its own entity. A type without fields says all it has to
 * say by being present.
 */
#pragma once

#include <cstdint>

#include "core/event_bus/event_markers.h"

namespace tarnwell::core::items {
enum class ItemType : std::int32_t;
}

namespace tarnwell::core::ecs::events {

struct CreatePlayerEvent : IEventSingleton {};
struct CutsceneEndEvent : IEventSingleton {};
struct DeactivateBattleModeEvent : IEventSingleton {};
struct DropCollectedEvent : IEventReplicant {
  std::int32_t EntityId = 0;  // the collected drop
};
struct GameOverEvent : IEventSingleton {
  bool IsWin = false;
  std::int32_t Reward = 0;  // money earned in the attempt
};
struct HealthChangeEvent : IEventSingleton {
  float Health = 0;
  float MaxHealth = 0;
};
struct InBattleModeEvent : IEventSingleton {};
struct KilledEvent : IEventReplicant {
  std::int32_t EntityId = 0;
};
struct LeaveCarEvent : IEventSingleton {};
struct NoAmmoEvent : IEventSingleton {};
struct NotEnoughItemsEvent : IEventSingleton {
  core::items::ItemType ItemType{};
};
struct OutBattleModeEvent : IEventSingleton {};
struct PlayerDeadEvent : IEventSingleton {};
struct PlayerDistrictChangedEvent : IEventSingleton {};
struct PlayerExpChangedEvent : IEventSingleton {
  bool NewLevel = false;
};
struct PlayerLevelUpEvent : IEventSingleton {};
struct PlayerUpgradeEvent : IEventSingleton {};
// A second raise before deletion writes over the first: going 1 to 2 and then 2 to 3 leaves Before
// = 2, After = 3.
struct PlayerWantedEvent : IEventSingleton {
  std::int32_t Before = 0;
  std::int32_t After = 0;
};
struct ShootingEvent : IEventSingleton {
  bool IsShooting = false;
};

}  // namespace tarnwell::core::ecs::events
