/*
 * Declares a panel that caches its ECS lookups once in Initialize and reads them on later updates.
 */
#pragma once

#include "engine/ecs/ecs_filter.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/size_components.h"
#include "presentation/ui/base_window_panel.h"
#include "presentation/ui/ui_references.h"

namespace engine::ecs {
class EcsWorld;
}
namespace engine::ui {
class Slider;
}

namespace tarnwell::ui {

// The score slider of the gameplay panel: the player's score over 10000, every frame.
class GameplayPanel final : public ui_system::BaseWindowPanel {
 public:
  // A float divisor, so the quotient keeps its fraction.
  static constexpr float kScoreScale = 10000.0f;

  void Initialize() override;

  static void DeclareFields(engine::serial::Fields<GameplayPanel>& fields);

 protected:
  void Update() override;

 private:
  engine::scene::Ref<engine::ui::Slider> _progressSlider;
  engine::ecs::EcsWorld* _world = nullptr;
  // Matches entities that carry both components, which keeps sized entities without PlayerComp off
  // the slider.
  engine::ecs::EcsFilter<
      engine::ecs::Inc<core::ecs::vulkrag::SizeDataComp, core::ecs::player::PlayerComp>>
      _scoreFilter;
  // Set last in Initialize; Update takes a non-null pool as the sign that the filter is ready too.
  engine::ecs::EcsPool<core::ecs::vulkrag::SizeDataComp>* _scorePool = nullptr;
  ui_system::MissingReferences missing_;
};

}  // namespace tarnwell::ui
