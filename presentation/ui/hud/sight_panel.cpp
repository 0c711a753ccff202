/*
 * Turns shooting events into forward or backward playback of the sight animations, and converts
 * screen points to positions on the root canvas. Awake subscribes to the bus, finds the rectangles
 * and asks for the screen centre; isBattle remembers the last state so that repeated events have
 * no effect.
 */
#include "presentation/ui/hud/sight_panel.h"

#include <glm/vec3.hpp>

#include "core/event_bus/bus_events.h"
#include "core/services/service_locator.h"
#include "core/utils/extensions/component_extensions.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace tarnwell::core::ui::elements::sight {

void SightPanel::DeclareFields(engine::serial::Fields<SightPanel>& f) {
  f.Add("sightAnimations", &SightPanel::sightAnimations)
      .Add("crossHair", &SightPanel::crossHair)
      .Add("UpdateCrosshair", &SightPanel::UpdateCrosshair);
}

void SightPanel::Awake() {
  eventBus = missing_.Service<EventBus>(*this, "EventBus");
  if (eventBus) {
    disposables.Add(eventBus->SubSingleton<ecs::events::ShootingEvent>(
        [this](const ecs::events::ShootingEvent& e) { UpdateSight(e.IsShooting); }));
  }
  // Both rectangles must be found before the UpdatePosition call below, which skips the move
  // without them.
  cachedTransform = GetGameObject().GetComponent<engine::ui::RectTransform>();
  if (auto canvas = Extensions::GetFirstRootCanvasInParent(GetTransform())) {
    canvasRect = canvas->GetGameObject().GetComponent<engine::ui::RectTransform>();
  }
  // A 1920 x 1080 screen gives the point (960, 540).
  UpdatePosition({static_cast<float>(engine::render::Screen::Width()) * 0.5f,
                  static_cast<float>(engine::render::Screen::Height()) * 0.5f});
}

void SightPanel::OnDestroy() {
  // The bus handler captures a raw this, so the subscription is dropped with the panel.
  disposables.Clear();
}

void SightPanel::UpdatePosition(glm::vec2 screenPosition) {
  // With UpdateCrosshair off the panel keeps its own position, even at the first call from Awake.
  if (!UpdateCrosshair) return;
  if (!missing_.Require(canvasRect && cachedTransform, *this, "canvasRect")) return;
  glm::vec2 local(0.0f);
  engine::ui::rect_utility::ScreenPointToLocalPointInRectangle(*canvasRect, screenPosition, nullptr,
                                                               local);
  GetTransform().SetPosition(canvasRect->GetTransform().TransformPoint(glm::vec3(local, 0.0f)));
}

void SightPanel::UpdateSight(bool battleState) {
  // isBattle starts false, so a first event with IsShooting false plays nothing.
  if (battleState == isBattle) return;
  for (const auto& animation : sightAnimations) {
    if (!animation) continue;
    animation->Pause();
    if (battleState) {
      animation->PlayForward();
    } else {
      animation->PlayBackwards();
    }
  }
  isBattle = battleState;
}

void SightPanel::ToggleCrossHair(bool isOn) {
  // SetActive is called only on a real change.
  if (crossHair && crossHair->GetGameObject().ActiveSelf() != isOn) {
    crossHair->GetGameObject().SetActive(isOn);
  }
}

}  // namespace tarnwell::core::ui::elements::sight
