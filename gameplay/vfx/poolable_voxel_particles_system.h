#pragma once

#include <span>

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/vector_float3.hpp>

#include "core/pooling/poolable_behaviour.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "voxels/engine/voxel_data.h"

namespace engine::render {
class ParticleSystemRenderer;
}
namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::core::ecs::vfx {

// The pooled effect of removed voxels: each (or each mod-th) voxel becomes one particle at its
// world place, in its colour, sized by the object's scale. The template's particle system decides
// how the debris moves and how long it lives. The effect goes back to its pool when its particle
// system reports that it stopped, and in its first life also when a check finds no live particle.
class PoolableVoxelParticlesSystem : public pooling::PoolableBehaviour,
                                     public engine::fx::ParticleSystemStoppedListener {
 public:
  // Added to each voxel position (a cell's minimum corner) before the transformation.
  static constexpr glm::vec3 Offset{-0.5f, -0.5f, -0.5f};
  static constexpr float CheckCooldown = 0.5f;  // seconds of real time between alive checks

  engine::scene::Ref<engine::fx::ParticleSystem> particles;
  int mod = 1;
  bool autoPushToPool = true;
  float addScale = 1.0f;

  PoolableVoxelParticlesSystem() = default;
  PoolableVoxelParticlesSystem(const PoolableVoxelParticlesSystem& other);

  static void DeclareFields(engine::serial::Fields<PoolableVoxelParticlesSystem>& fields);

  // Emits one particle per mod-th voxel into `particles`, cut to its free capacity; the matrix
  // takes voxel-grid space to the world. The voxels are copied during the call. Returns how many
  // particles were placed.
  int Play(std::span<const quillast::voxel_engine::VoxelData> voxels,
           const glm::mat4& transformationMatrix);
  bool IsMaxParticlesReached();
  // Renders with `material` until the effect goes back to its pool.
  void OverrideMaterial(engine::render::MaterialPtr material);
  // Back to the pool, with the material from before the first override.
  void PushToPool() override;

  engine::scene::Ref<engine::fx::ParticleSystem> ParticleSystem();
  engine::scene::Ref<engine::render::ParticleSystemRenderer> Renderer();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnParticleSystemStopped() override { PushToPool(); }

 private:
  static engine::tasks::Task<> CheckAliveParticlesRoutine(
      engine::scene::Ref<PoolableVoxelParticlesSystem> self,
      engine::tasks::CancellationToken token);
  bool AnyParticleAlive() const;

  engine::scene::Ref<engine::fx::ParticleSystem> m_ParticleSystem;
  engine::scene::Ref<engine::render::ParticleSystemRenderer> m_Renderer;
  engine::render::MaterialPtr originalMaterial;
  bool materialOverridden_ = false;
  bool checkRunning_ = false;
  engine::tasks::CancellationSource checkAliveParticlesRoutine;
};

}  // namespace tarnwell::core::ecs::vfx
