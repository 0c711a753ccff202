#pragma once

#include "core/physics/physics_events.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/vehicles/in_car_comp.h"
#include "gameplay/world/interaction_components.h"

namespace tarnwell::core::ecs::interactions::car_logic {

// Points that react to cars: a car driving into the point's trigger fires its editor calls and
// switches the point off for `disableTime`, held while a car or a person stays inside; then the
// point comes back. Not run by the game.
class InteractionCarLogicSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, enters_, stays_, disabledPoints_, enabledPoints_, playersOnFoot_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void CarsArriving();
  void SomethingStaying();
  void Restoring();

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<physics::events::OnTriggerEnterEvent>> enters_;
  engine::ecs::EcsFilter<engine::ecs::Inc<physics::events::OnTriggerStayEvent>> stays_;
  engine::ecs::EcsFilter<engine::ecs::Inc<InteractionCarLogicComp, InteractionCarLogicDisabledComp,
                                          InteractionManualDisableComp>>
      disabledPoints_;
  // Declared for the enabled points; the passes do not need it.
  engine::ecs::EcsFilter<engine::ecs::Inc<InteractionCarLogicComp>,
                         engine::ecs::Exc<InteractionCarLogicDisabledComp>>
      enabledPoints_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp>, engine::ecs::Exc<car::InCarComp>>
      playersOnFoot_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

}  // namespace tarnwell::core::ecs::interactions::car_logic
