#pragma once

#include <vector>

#include "engine/render/backend.h"
#include "engine/render/renderer.h"

namespace engine::render {

class Mesh;

// Draws the particles of the object's ParticleSystem: each one a unit cube sized, turned and
// coloured by its particle (times the material's "_Color"), all in one instanced draw with the
// shared material, lit and fogged like voxel meshes. Culled by the box round its particles.
class ParticleSystemRenderer final : public Renderer {
 public:
  Bounds GetBounds() const override;
  // This frame's cubes into out (replacing what it held); returns their world box, zero size
  // when no particle lives.
  Bounds BuildInstances(std::vector<MeshInstance>& out) const;

  // The cube every particle is drawn as: 1 m on each side, centred on the origin.
  static Mesh& UnitCube();
};

}  // namespace engine::render
