#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.h"
#include "presentation/ui/ui_references.h"

namespace engine::ecs {
class EcsWorld;
}
namespace engine::fx {
class ParticleSystem;
}
namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Slider;
}
namespace tarnwell::core::configs {
struct GameConfig;
}

namespace tarnwell::ui {

// The three-stage size-level progress bar: stage 1 holds levels 0-1, stage 2 levels 2-4, stage
// 3 levels 5-7. Redrawn when the level or its fraction changes; on the last level every frame.
class EvolutionProgressPanel final : public engine::scene::Behaviour {
 public:
  using Effects = std::vector<engine::scene::Ref<engine::fx::ParticleSystem>>;

  void PlayParticles(const Effects& effects);
  // Mathematically equal within float rounding: the difference is below 1e-6 of the larger
  // magnitude, or below eight of the smallest float steps.
  static bool Approximately(float a, float b);

  static void DeclareFields(engine::serial::Fields<EvolutionProgressPanel>& fields);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Draw(int level, float fraction);
  void SetSlider(int index, float value);
  float SliderValue(int index);
  void UpdateMarkers();
  void SetMarker(const engine::scene::Ref<engine::scene::GameObject>& marker, const char* field,
                 bool active);

  engine::scene::Ref<engine::ui::Slider> slider1, slider2, slider3;
  engine::scene::Ref<engine::scene::GameObject> inactiveState1, inactiveState2, inactiveState3;
  engine::scene::Ref<engine::scene::GameObject> pin1, pin2, pin3;
  Effects particles1, particles2, particles3;
  engine::ecs::EcsWorld* _world = nullptr;
  core::configs::GameConfig* _gameConfig = nullptr;
  float _lastValue = 0;
  int _lastSize = 0;
  ui_system::MissingReferences missing_;
};

}  // namespace tarnwell::ui
