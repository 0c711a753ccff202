/*
 * Turns voxels into particles by emitting a batch and then overwriting its positions, rotations
 * and colours. Play splits the matrix into scale and rotation, which go into the main module
 * before Emit and stay set there afterwards.
 */
#include "voxels/engine/effects/voxel_particles_system.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/transform.h"

namespace quillast::voxel_engine::effects {

bool VoxelParticlesSystem::IsMaxParticlesReached() const {
  return particles && particles->ParticleCount() >= particles->MaxParticles();
}

void VoxelParticlesSystem::Play(std::span<const VoxelData> voxels,
                                const glm::mat4& transformationMatrix) {
  if (!particles) return;
  engine::fx::ParticleSystem& system = *particles;
  const int existing = system.ParticleCount();
  const int max = system.MaxParticles();
  const glm::mat4& m = transformationMatrix;
  const glm::vec3 scale(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                        glm::length(glm::vec3(m[2])));
  glm::mat3 rotation(1.0f);
  for (int c = 0; c < 3; ++c) {
    // An axis scaled to zero keeps its identity column, avoiding a division by zero.
    if (scale[c] > 0.0f) rotation[c] = glm::vec3(m[c]) / scale[c];
  }
  const glm::vec3 euler = engine::scene::QuatToEuler(glm::quat_cast(rotation));

  const int step = std::max(mod, 1);
  // Ten voxels with step 3 give 3 particles, from indices 0, 3 and 6. The inner max keeps clamp's
  // upper bound from going below 0 when the system is over its limit.
  const int count =
      std::clamp(static_cast<int>(voxels.size()) / step, 0, std::max(0, max - existing));
  engine::fx::MainModule& main = system.Main();
  main.StartSize3D = true;
  main.StartSize = scale;
  main.StartRotation3D = true;
  main.StartRotation = euler;
  system.Emit(count);
  if (count == 0) return;

  std::vector<engine::fx::Particle> block(static_cast<size_t>(count));
  // Reads from one particle before the new ones, so each slot carries its predecessor's attributes
  // when written back at existing.
  system.GetParticles(block, count, std::max(existing - 1, 0));
  int filled = 0;
  for (size_t i = 0; i < voxels.size() && filled < count; ++i) {
    if (i % static_cast<size_t>(step) != 0) continue;
    engine::fx::Particle& p = block[static_cast<size_t>(filled++)];
    p.Position = glm::vec3(m * glm::vec4(voxels[i].Position + Offset, 1.0f));
    p.Rotation3D = euler;
    p.StartColor = voxels[i].Color;
  }
  system.SetParticles(block, count, existing);
}

}  // namespace quillast::voxel_engine::effects
