#pragma once

#include "engine/ecs/ecs_filter.h"
#include "engine/ecs/ecs_packed_entity.h"
#include "gameplay/vehicles/car_theft_components.h"
#include "presentation/ui/hud/rob_boost_panel.h"

namespace engine::ecs {
class EcsWorld;
}

namespace tarnwell::ui {

// The progress of the running car thefts (the last one in the filter's order is shown), with
// the two paid finishes; a paid finish ends the shown theft by setting its time to 0.
class CarTheftProgressPanel final : public RobBoostPanel {
 public:
  static void DeclareFields(engine::serial::Fields<CarTheftProgressPanel>& fields);

 protected:
  void Awake() override;
  void Update() override;
  void OnForceFinish() override;

 private:
  using Theft = core::ecs::car::theft::CarTheftProcessComp;

  engine::scene::Ref<engine::scene::GameObject> _buttons;
  engine::ecs::EcsWorld* _world = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<Theft>> _theftFilter;
  engine::ecs::EcsPool<Theft>* _theftPool = nullptr;
  engine::ecs::EcsPackedEntity shown_;
};

// The robbery's progress panel: the same display and paid finishes; nothing in the game robs,
// so nothing sets its progress.
class RobProgressPanel final : public RobBoostPanel {
 public:
  static void DeclareFields(engine::serial::Fields<RobProgressPanel>& fields);
};

}  // namespace tarnwell::ui
