#pragma once

#include <vector>

#include "engine/audio/sound_references.h"
#include "engine/scene/component.h"

namespace engine::fx {
class ParticleSystem;
}
namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::tween {
class TweenAnimation;
}

namespace tarnwell::ui {

// Shows one of several objects by a progress value (crack stages): the first entry whose
// threshold is at least the progress; entries are in rising threshold order.
class ProgressObjectActivator final : public engine::scene::Behaviour {
 public:
  struct ProgressObjectData {
    float Progress = 0;
    engine::scene::Ref<engine::scene::GameObject> ObjectToActivate;
  };

  void SetProgress(float progress);
  void SetActive(bool active);
  void PlayCrackAnimation();

  static void DeclareFields(engine::serial::Fields<ProgressObjectActivator>& fields);

 protected:
  void Awake() override;

 private:
  std::vector<ProgressObjectData> _progressData;
  engine::scene::Ref<engine::fx::ParticleSystem> _changeVfx;
  engine::audio::EventReference _changeSfx;
  bool _invertDirection = false;
  engine::scene::Ref<engine::scene::GameObject> _crackTweenAnimator;
  std::vector<engine::scene::Ref<engine::tween::TweenAnimation>> _crackTweens;
};

void from_json(const nlohmann::json& j, ProgressObjectActivator::ProgressObjectData& d);

}  // namespace tarnwell::ui
