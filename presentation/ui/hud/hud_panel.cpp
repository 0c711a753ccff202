/*
 * Refreshes the health text, health bar and regeneration effect from the player's components.
 * Awake subscribes FillValues to three bus events, whose contents are ignored: each one triggers a
 * full reread of the world. OnDestroy drops the subscriptions.
 */
#include "presentation/ui/hud/hud_panel.h"

#include <cmath>

#include "core/event_bus/bus_events.h"
#include "engine/ecs/ecs_world.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/text_format.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/combat/health_regen_components.h"
#include "gameplay/monster/player_components.h"

namespace tarnwell::ui {

using core::ecs::health::HealthComp;
using core::ecs::health::health_regen::HealthRegenComp;
using core::ecs::player::PlayerComp;
namespace events = core::ecs::events;

void HudPanel::DeclareFields(engine::serial::Fields<HudPanel>& f) {
  f.Add("hpSlider", &HudPanel::hpSlider)
      .Add("hpRegenParticles", &HudPanel::hpRegenParticles)
      .Add("hpText", &HudPanel::hpText);
}

void HudPanel::Awake() {
  _eventBus = missing_.Service<core::EventBus>(*this, "EventBus");
  _world = missing_.Service<engine::ecs::EcsWorld>(*this, "EcsWorld");
  if (_eventBus) {
    _disposables.Add(
        _eventBus->SubSingleton<events::CreatePlayerEvent>([this](auto) { FillValues(); }));
    _disposables.Add(
        _eventBus->SubSingleton<events::HealthChangeEvent>([this](auto) { FillValues(); }));
    _disposables.Add(
        _eventBus->SubSingleton<events::PlayerExpChangedEvent>([this](auto) { FillValues(); }));
  }
  // Fills once by hand, since the player may exist already and its creation event may have passed.
  // It also works without an event bus.
  FillValues();
}

// The handlers capture this, so they must be gone before the panel is.
void HudPanel::OnDestroy() {
  _disposables.Clear();
}

void HudPanel::FillValues() {
  if (!_world) return;
  for (const int player : _world->Filter<engine::ecs::Inc<PlayerComp, HealthComp>>()) {
    auto& regens = _world->GetPool<HealthRegenComp>();
    // A player without the regeneration component leaves the effect as it was.
    if (regens.Has(player)) ShowRegeneration(regens.Get(player).regenerating);
    const HealthComp& health = _world->GetPool<HealthComp>().Get(player);
    if (missing_.Require(static_cast<bool>(hpText), *this, "hpText")) {
      // F0 prints no decimals: 75 of 100 reads 75/100. A failed format gives an empty label.
      hpText->SetText(
          engine::ui::TryFormat("{0:F0}/{1:F0}", {static_cast<double>(health.Health),
                                                  static_cast<double>(health.MaxHealth)})
              .value_or(""));
    }
    if (missing_.Require(static_cast<bool>(hpSlider), *this, "hpSlider")) {
      // No maximum gives an empty bar rather than a division by zero.
      const float fraction = health.MaxHealth > 0 ? health.Health / health.MaxHealth : 0.0f;
      // The finite test catches what the maximum check lets through, such as a NaN health, before
      // it reaches the slider.
      hpSlider->SetValue(std::isfinite(fraction) ? fraction : 0.0f);
    }
    // One bar can show one player, so the first match ends the loop.
    return;
  }
}

void HudPanel::ShowRegeneration(bool regenerating) {
  if (!missing_.Require(static_cast<bool>(hpRegenParticles), *this, "hpRegenParticles")) return;
  engine::scene::GameObject& effect = hpRegenParticles->GetGameObject();
  // Health events can come in quick succession; the IsPlaying test keeps them from restarting an
  // effect that is already running.
  if (regenerating && !hpRegenParticles->IsPlaying()) {
    // The object is switched on before Play because the other branch may have switched it off.
    effect.SetActive(true);
    hpRegenParticles->Play();
  } else if (!regenerating && effect.ActiveSelf()) {
    effect.SetActive(false);
  }
}

}  // namespace tarnwell::ui
