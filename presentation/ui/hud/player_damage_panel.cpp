/*
 * Restarts a set of tweens gathered in Awake whenever the damage event arrives. The subscription
 * is made in OnEnable and dropped in OnDisable.
 */
#include "presentation/ui/hud/player_damage_panel.h"

#include "core/event_bus/vfx_events.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_animation.h"

namespace tarnwell::ui {

void PlayerDamagePanel::Awake() {
  _animations = GetGameObject().GetComponentsInChildren<engine::tween::TweenAnimation>(true);
  _eventBus = missing_.Service<core::EventBus>(*this, "EventBus");
}

void PlayerDamagePanel::OnEnable() {
  // Clearing first means that enabling can't leave two subscriptions, which would restart the
  // tweens twice per hit.
  disposableSubscription.Clear();
  if (!_eventBus) return;
  disposableSubscription.Add(_eventBus->SubSingleton<core::ecs::vfx::PlayerPlayDamageEffectEvent>(
      [this](auto) { PlayAnimation(); }));
}

void PlayerDamagePanel::OnDisable() {
  disposableSubscription.Clear();
}

void PlayerDamagePanel::PlayAnimation() {
  for (const auto& animation : _animations) {
    // A tween may have been destroyed since Awake collected it.
    if (animation) animation->Restart();
  }
}

}  // namespace tarnwell::ui
