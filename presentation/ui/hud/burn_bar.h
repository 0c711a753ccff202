#pragma once

#include "core/events/game_event.h"
#include "engine/scene/component.h"
#include "engine/tasks/routines.h"
#include "presentation/ui/ui_references.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Slider;
}

namespace tarnwell::ui {

// A two-slider bar (health bars over characters): the value slider follows at once, the
// trailing slider waits `burnCooldown` seconds and then burns down at `burnSpeed` a second. It
// only burns downwards: after a rise it jumps up at the end of the wait.
class BurnBar final : public engine::scene::Behaviour {
 public:
  // Raised when a burn ends while the bar is shown (not when disabling cuts it short).
  events::GameEvent<> BurnDone;

  void SetProgress(float progress, bool force = false);
  bool IsActive() const;
  void SetIsActive(bool active);
  bool IsBurning() const { return _burnRoutine != 0; }

  static void DeclareFields(engine::serial::Fields<BurnBar>& fields);

 protected:
  void OnDisable() override;

 private:
  static constexpr engine::tasks::RoutineId kStarting = ~engine::tasks::RoutineId{0};

  static engine::tasks::Task<> Burn(engine::tasks::Routine routine,
                                    engine::scene::Ref<BurnBar> self);
  void SetBurnSlider(float value);
  float BurnSliderValue() const;

  engine::scene::Ref<engine::ui::Slider> slider;
  engine::scene::Ref<engine::ui::Slider> sliderBurn;
  float burnCooldown = 0;
  float burnSpeed = 1;
  engine::tasks::RoutineId _burnRoutine = 0;
  float _burnTimer = 0;
  float _targetValue = 0;
  ui_system::MissingReferences missing_;
};

}  // namespace tarnwell::ui
