#pragma once

#include "engine/scene/component.h"

namespace engine::fx {
class ParticleSystem;
}
namespace engine::render {
class MeshFilter;
}
namespace engine::serial {
template <class T>
class Fields;
}

// Gives a particle system start colours from the vertex colours of the mesh it sits on: up to
// five distinct colours spread over a gradient.
class ParticleColorFromMesh final : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::fx::ParticleSystem> particles;
  engine::scene::Ref<engine::render::MeshFilter> meshFilter;

  static void DeclareFields(engine::serial::Fields<ParticleColorFromMesh>& fields);

 protected:
  void Start() override;
};
