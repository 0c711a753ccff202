#pragma once

#include <memory>

#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/world.h"
#include "gameplay/combat/gun_components.h"
#include "gameplay/combat/shoot_components.h"

namespace tarnwell::core::ecs::guns {

// Seeds every holder's side sets once and puts guns into holders' hands on request: the old gun
// objects go, the configured template comes under the gun parent, the gun's damage is credited to
// the holder, and clip and reserve are filled.
class LoadGunSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, holders_, requests_, config_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void LoadGun(int holder, std::shared_ptr<const configs::GunConfig> config);
  void Arm(int holder, shoot::GunHolderComp& gun, const configs::GunConfig& config);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<shoot::GunHolderComp>> holders_;
  engine::ecs::EcsFilter<engine::ecs::Inc<LoadGunComp, shoot::GunHolderComp>> requests_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::World> scene_;
};

}  // namespace tarnwell::core::ecs::guns
