#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_set>

#include <glm/ext/matrix_float4x4.hpp>

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/monster/score_components.h"
#include "gameplay/monster/size_components.h"
#include "gameplay/monster/target_components.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/vfx/effect_prefab.h"
#include "gameplay/vfx/poolable_voxel_particles_system.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/game_analytics/analytics_player_data.h"
#include "voxels/destruction/destruction_components.h"
#include "voxels/destruction/fracture_components.h"

namespace quillast::voxel_engine::destructions {
class DestructableVoxels;
class VoxelsFractureObject;
}  // namespace quillast::voxel_engine::destructions

namespace tarnwell::core::ecs::destruction {

// Consumes every destruction request of the frame: drops those on protected entities, turns a hit
// by a big enough destructor into critical damage, refuses a hit by one too small, and starts
// voxel damage on the rest. Completed damage raises a short-lived event carrying the destructor's
// score request.
class ApplyDestructionSystem final : public engine::ecs::IEcsRunSystem,
                                     public engine::ecs::IEcsDestroySystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, events_, ignored_, destructionGated_, damageGated_, requests_, sizes_,
            fractures_, cars_, destructibles_, gameObjects_, destroys_, ignoreTargets_,
            resistances_, config_, time_, analytics_, analyticsData_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;
  void Destroy(engine::ecs::EcsSystems& systems) override;

  // Fracture hit; `packedEntity` is the damaged entity as it was when the request was taken.
  void MakeDamage(engine::ecs::EcsPackedEntity packedEntity,
                  quillast::voxel_engine::destructions::VoxelsFractureObject& voxelsFractureObject,
                  const ApplyDestructionComp& applyComp);
  // Sphere cut on destructible voxels.
  void MakeDamage(int entity,
                  quillast::voxel_engine::destructions::DestructableVoxels& destructibleVoxels,
                  const ApplyDestructionComp& applyComp);
  // The pooled debris of a sphere cut, taken at the cut's point and played with its voxels.
  void PlayDebris(const glm::vec3& point, std::span<const quillast::voxel_engine::VoxelData> voxels,
                  const glm::mat4& gridToWorld);
  // Debris effects played and the particles they emitted, for the run's summary.
  long long DebrisPlays() const { return debrisPlays_; }
  long long DebrisParticles() const { return debrisParticles_; }
  // Distinct debris effects the pool handed out.
  long long DebrisInstances() const { return static_cast<long long>(debrisInstances_.size()); }
  void RaiseAbstractDamageEvent(engine::ecs::EcsPackedEntity damagedEntity,
                                engine::ecs::EcsPackedEntity damagerEntity,
                                std::int32_t voxelsDestoryed, std::int32_t totalVoxels);

 private:
  // What a damage still running needs once it resumes; gone with the system.
  struct Shared {
    ApplyDestructionSystem* System = nullptr;
  };

  void CleanEvents();
  void DropProtected();
  void CheckDestructionRequirement();
  void CheckDamageRequirement();
  void Damage();
  void DamageDestructible(int entity, const ApplyDestructionComp& request);
  // The destructor's current level size, when it is alive and has one.
  const float* DestructorSize(const ApplyDestructionComp& request) const;
  void SendRefusedAttempt();
  std::int32_t FrameNumber() const;

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<AbstractVoxelsDamageEventComp>> events_;
  engine::ecs::EcsFilter<engine::ecs::Inc<ApplyDestructionComp, IgnoreDestructionComp>> ignored_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<ApplyDestructionComp, vulkrag::DestructionSizeRequirementComp>,
      engine::ecs::Exc<ApplyCriticalDamageComp>>
      destructionGated_;
  engine::ecs::EcsFilter<engine::ecs::Inc<ApplyDestructionComp, vulkrag::DamageSizeRequirementComp>>
      damageGated_;
  engine::ecs::EcsFilter<engine::ecs::Inc<ApplyDestructionComp>> requests_;
  engine::ecs::EcsPool<vulkrag::SizeDataComp>* sizes_ = nullptr;
  engine::ecs::EcsPool<FractureComp>* fractures_ = nullptr;
  engine::ecs::EcsPool<car::CarComp>* cars_ = nullptr;
  engine::ecs::EcsPool<DestructibleComp>* destructibles_ = nullptr;
  engine::ecs::EcsPool<common::GameObjectComp>* gameObjects_ = nullptr;
  engine::ecs::EcsPool<common::DestroyComp>* destroys_ = nullptr;
  engine::ecs::EcsPool<vulkrag::IgnoreTargetComp>* ignoreTargets_ = nullptr;
  engine::ecs::EcsPool<AddFractureResistanceComp>* resistances_ = nullptr;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::Time> time_;
  engine::ecs::Custom<quillast::analytics::AnalyticsService> analytics_;
  engine::ecs::Custom<tarnwell::analytics::AnalyticsPlayerData> analyticsData_;
  engine::ecs::Custom<engine::scene::World> scene_;
  vfx::EffectPrefab<vfx::PoolableVoxelParticlesSystem> debrisPrefab_{"DestructionEffectPrefab"};
  long long debrisPlays_ = 0;
  long long debrisParticles_ = 0;
  std::unordered_set<int> debrisInstances_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace tarnwell::core::ecs::destruction
