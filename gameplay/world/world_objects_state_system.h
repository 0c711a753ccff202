#pragma once

#include <string>
#include <vector>

#include "engine/ecs/ecs_systems.h"
#include "engine/scene/object.h"

namespace engine::scene {
class GameObject;
class World;
}  // namespace engine::scene
namespace tarnwell::core::configs {
struct WorldObjectsStateConfig;
}
namespace tarnwell::core::restrictions {
class RestrictionsProcessor;
}

namespace tarnwell::core::ecs::world_state {

// At each level start: removes the configured objects whose destroy restrictions pass (their
// traffic way points are enabled again), then spawns, at the world origin, those whose spawn
// restrictions pass (their way points are disabled). An entry whose template path is refused or
// names nothing is reported with its index and neither spawns nor blocks.
class WorldObjectsStateSystem final : public engine::ecs::IEcsInitSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, scene_); }
  void Init(engine::ecs::EcsSystems& systems) override;

 private:
  void DestroyPass(const std::vector<int>& entities);
  void SpawnPass(const std::vector<int>& entities);
  // The template of entry `index`, or none (reported).
  engine::scene::Ref<engine::scene::GameObject> Template(const std::string& path,
                                                         std::size_t index) const;
  void RequestWaypoints(bool enable, int entity);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::Custom<engine::scene::World> scene_;
  const restrictions::RestrictionsProcessor* _restrictions = nullptr;
  const configs::WorldObjectsStateConfig* _config = nullptr;
};

}  // namespace tarnwell::core::ecs::world_state
