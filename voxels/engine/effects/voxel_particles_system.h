#pragma once

#include <span>

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/vector_float3.hpp>

#include "engine/fx/particle_system.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "voxels/engine/voxel_data.h"

namespace engine::serial {
template <class T>
class Fields;
}  // namespace engine::serial

namespace quillast::voxel_engine::effects {

// Shows removed voxels as particles: one per `mod`-th voxel, at the voxel's place, in its colour.
class VoxelParticlesSystem : public engine::scene::Component {
 public:
  // Added to each voxel position (a cell's minimum corner) before the transform.
  static constexpr glm::vec3 Offset{-0.5f, -0.5f, -0.5f};

  engine::scene::Ref<engine::fx::ParticleSystem> particles;
  static void DeclareFields(engine::serial::Fields<VoxelParticlesSystem>& fields);
  int mod = 1;  // at least 1

  bool IsMaxParticlesReached() const;
  // Emits particles for the voxels; the matrix takes grid space to world space. New particles
  // take their other attributes (lifetime, speed) from the particle before them in the system.
  void Play(std::span<const VoxelData> voxels, const glm::mat4& transformationMatrix);
};

}  // namespace quillast::voxel_engine::effects
