#pragma once

#include <set>
#include <string>

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/vfx/feedback_components.h"
#include "gameplay/vfx/number_components.h"

namespace engine::scene {
class World;
}
namespace tarnwell::core {
class EventBus;
}
namespace tarnwell::core::configs {
struct GameConfig;
}

namespace tarnwell::core::ecs::vfx {

// Loads a number template named by the configuration: none, with one error naming the field,
// when its path is empty or names nothing.
class NumberTemplate {
 public:
  explicit NumberTemplate(const char* field) : field_(field) {}
  engine::scene::Ref<engine::scene::GameObject> Get(engine::scene::World* scene,
                                                    const std::string& path);

 private:
  const char* field_;
  bool reported_ = false;
};

// Spawns `prefab` at `position` onto a new entity that holds the number to write into it.
void SpawnNumber(engine::ecs::EcsWorld& world, engine::scene::Ref<engine::scene::GameObject> prefab,
                 const glm::vec3& position, float number);

// Writes pending numbers into their objects' views, once, in the objects' first frame; a format
// that cannot be used is reported once per format text.
class NumberWriter {
 public:
  void Write(engine::ecs::EcsWorld& world);

 private:
  std::set<std::string> reported_;
};

// Sums the money picked up within BufferFillTime of a first pickup into one number, shown at the
// place of the latest pickup.
class CollectItemNumbersSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float BufferFillTime = 0.2f;

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, requests_, buffers_, config_, scene_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  long long Shown() const { return shown_; }

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<CollectItemNumberSpawnComp, common::GameObjectComp>>
      requests_;
  engine::ecs::EcsFilter<engine::ecs::Inc<CollectItemNumberBufferComp>> buffers_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::World> scene_;
  engine::ecs::Custom<engine::scene::Time> time_;
  NumberTemplate template_{"CollectItemNumberPrefab"};
  long long shown_ = 0;
};

// Writes each pending number into its number object once the object exists.
class VfxNumbersSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  NumberWriter writer_;
};

// Damage numbers over hit characters other than the player. Not run by the game.
class DamageNumbersSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, requests_, config_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<DamageNumberSpawnComp, common::GameObjectComp>,
                         engine::ecs::Exc<player::PlayerComp>>
      requests_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::World> scene_;
  NumberTemplate template_{"DamageNumberPrefab"};
  NumberWriter writer_;
};

// The out-of-ammo text over every player while the bus holds a NoAmmoEvent. Not run by the game.
class NoAmmoTextSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, players_, eventBus_, config_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, common::GameObjectComp>> players_;
  engine::ecs::Custom<EventBus> eventBus_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::World> scene_;
  NumberTemplate template_{"NoAmmoTextPrefab"};
};

}  // namespace tarnwell::core::ecs::vfx
