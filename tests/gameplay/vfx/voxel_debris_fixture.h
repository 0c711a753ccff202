#pragma once

#include <vector>

#include "core/pooling/pooling_system.h"
#include "engine/fx/particle_system.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/scene/world.h"
#include "engine/tasks/scheduler.h"
#include "gameplay/vfx/poolable_voxel_particles_system.h"

namespace vfx_test {

using tarnwell::core::ecs::vfx::PoolableVoxelParticlesSystem;
using VoxelData = quillast::voxel_engine::VoxelData;

// A debris template as the destruction effect is made: still particles that live a second, a
// short non-looping cycle with the stop report, drawn as cubes.
inline engine::scene::Ref<PoolableVoxelParticlesSystem> MakeDebrisTemplate(
    engine::scene::World& world, int maxParticles = 100) {
  auto go = world.CreateTemplate("Debris");
  auto ps = go->AddComponent<engine::fx::ParticleSystem>();
  engine::fx::MainModule& m = ps->Main();
  m.Looping = false;
  m.Duration = 0.1f;
  m.StartLifetime = 1.0f;
  m.StartSpeed = 0.0f;
  m.StartSize3D = true;
  m.StartRotation3D = true;
  m.MaxParticles = maxParticles;
  m.StopAction = engine::fx::ParticleSystemStopAction::Report;
  go->AddComponent<engine::render::ParticleSystemRenderer>();
  auto debris = go->AddComponent<PoolableVoxelParticlesSystem>();
  debris->particles = ps;
  return debris;
}

// Voxel i at grid (i, 0, 0) with red i, so a particle tells which voxel it came from.
inline std::vector<VoxelData> NumberedVoxels(int count) {
  std::vector<VoxelData> voxels(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    voxels[static_cast<std::size_t>(i)] = {glm::vec3(static_cast<float>(i), 0, 0),
                                           {static_cast<std::uint8_t>(i), 0, 0, 255}};
  }
  return voxels;
}

inline void Frame(engine::scene::World& world, float dt = 1.0f / 60.0f) {
  world.Tick(dt);
  engine::tasks::Scheduler::Main().Tick(dt, dt);
}

}  // namespace vfx_test
