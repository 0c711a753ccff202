/*
 * Each frame the triggers are scanned first, then the timers of battle mode run down, and a
 * request to end it is handled last. The three steps share BattleModeComp: the scan adds it or
 * tops it up, the other two remove it. Entering and leaving reach the event bus for players alone;
 * other entities change state silently.
 */
#include "gameplay/combat/battle_mode_system.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "core/common/frame_time.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/event_bus.h"
#include "core/mono_links/mono_entity.h"
#include "engine/scene/transform.h"

namespace tarnwell::core::ecs::battle {

namespace {
glm::vec2 Ground(const glm::vec3& p) {
  return {p.x, p.z};
}
}  // namespace

void BattleModeSystem::Run(engine::ecs::EcsSystems&) {
  if (!eventBus_) throw std::logic_error("BattleModeSystem needs the EventBus injected");
  const float dt = common::FrameDeltaTime(time_, "BattleModeSystem");
  for (int trigger : triggers_) ScanTrigger(trigger);
  CountDown(dt);
  if (eventBus_->HasEventSingleton<events::DeactivateBattleModeEvent>()) Deactivate();
}

// Height is ignored and the edge counts as inside: with radius 5, a human offset by 3 and 4 on the
// ground gives 25 against 25 and is in range.
void BattleModeSystem::ScanTrigger(int triggerEntity) {
  const BattleModeTriggerComp& trigger = triggers_.Pool<BattleModeTriggerComp>().Get(triggerEntity);
  const mono_links::MonoEntity* owner = trigger.monoEntity.Get();
  if (!owner || !owner->Alive()) return;
  const int ownerEntity = owner->Entity();
  auto& objects = humans_.Pool<common::GameObjectComp>();
  if (!objects.Has(ownerEntity) || !objects.Get(ownerEntity).Transform) return;
  const glm::vec2 centre = Ground(objects.Get(ownerEntity).Transform->Position());
  const float radiusSqr = trigger.radius * trigger.radius;
  for (int human : humans_) {
    if (!fractions_->Has(human)) continue;
    const auto& transform = objects.Get(human).Transform;
    if (!transform) continue;
    const glm::vec2 d = Ground(transform->Position()) - centre;
    if (glm::dot(d, d) > radiusSqr) continue;
    // The first human in range decides for this trigger.
    if (fractions_->Get(human).fraction != shoot::Fraction::Enemies) return;
    auto& modes = battles_.Pool<BattleModeComp>();
    if (!modes.Has(ownerEntity)) {
      modes.Add(ownerEntity);
      if (playerMarks_->Has(ownerEntity)) eventBus_->NewEventSingleton<events::InBattleModeEvent>();
    }
    BattleModeComp& mode = modes.Get(ownerEntity);
    // Tops the timer up to one second without shortening a longer one: 0.3 becomes 1, 5 stays 5.
    // Battle mode thus outlasts the last sighting by about a second.
    mode.timeToReset = std::max(mode.timeToReset, 1.0f);
    return;
  }
}

void BattleModeSystem::CountDown(float dt) {
  auto& modes = battles_.Pool<BattleModeComp>();
  // Removal waits until the loop is over, because deleting the component changes the filter being
  // walked.
  std::vector<int> ended;
  for (int entity : battles_) {
    BattleModeComp& mode = modes.Get(entity);
    if (mode.alwaysOn) continue;
    mode.timeToReset -= dt;
    if (mode.timeToReset <= 0.0f) ended.push_back(entity);
  }
  for (int entity : ended) {
    modes.Del(entity);
    if (playerMarks_->Has(entity)) eventBus_->NewEventSingleton<events::OutBattleModeEvent>();
  }
}

// Ends the mode even for players with alwaysOn, which CountDown passes over. The entities are
// copied first, as each Del takes one out of players_.
void BattleModeSystem::Deactivate() {
  std::vector<int> players;
  for (int entity : players_) players.push_back(entity);
  for (int entity : players) {
    players_.Pool<BattleModeComp>().Del(entity);
    eventBus_->NewEventSingleton<events::OutBattleModeEvent>();
  }
}

}  // namespace tarnwell::core::ecs::battle
