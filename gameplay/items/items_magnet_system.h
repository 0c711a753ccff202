/*
 * Declares a run system whose filters act as a small state machine: an item waits while it has a
 * MagnetDelayComp, can then be caught, and once it holds a MagnetForceComp is pulled on later runs
 * whatever its distance.
 */
#pragma once

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/items/drop_components.h"
#include "gameplay/monster/magnet_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/vehicles/in_car_comp.h"

namespace tarnwell::core::ecs::items {

// Pulls free items within MagnetRadius of the player's body on foot towards it. The game does
// not run it: drops are collected only where the player walks.
class ItemsMagnetSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float MagnetRadius = 4.0f;
  // Growth of Progress per second, not a speed in units; the share of the way covered in a frame
  // is dt times Progress.
  static constexpr float MagnetSpeed = 100.0f;

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(_playerFilter, _magnetItemsFilter, _magnetForceFilter, forces_, objects_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, common::GameObjectComp>,
                         engine::ecs::Exc<car::InCarComp>>
      _playerFilter;
  // Excluding MagnetForceComp keeps an item that is already caught from being given the component
  // a second time.
  engine::ecs::EcsFilter<engine::ecs::Inc<ItemMagnetComp, common::GameObjectComp>,
                         engine::ecs::Exc<vulkrag::MagnetDelayComp, vulkrag::MagnetForceComp>>
      _magnetItemsFilter;
  // GameObjectComp is not required here, so Run checks for it before moving an item.
  engine::ecs::EcsFilter<engine::ecs::Inc<ItemMagnetComp, vulkrag::MagnetForceComp>,
                         engine::ecs::Exc<vulkrag::MagnetDelayComp>>
      _magnetForceFilter;
  engine::ecs::EcsPool<vulkrag::MagnetForceComp>* forces_ = nullptr;
  engine::ecs::EcsPool<common::GameObjectComp>* objects_ = nullptr;
  engine::ecs::Custom<engine::scene::Time> time_;
};

}  // namespace tarnwell::core::ecs::items
