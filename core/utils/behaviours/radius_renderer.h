#pragma once

#include "engine/render/color.h"
#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::core {

// Draws a flat circle of `radius` in the object's xz plane with the line renderer beside it.
class RadiusRenderer final : public engine::scene::Behaviour {
 public:
  float radius = 1.0f;
  float width = 0.1f;
  int numSegments = 128;
  engine::render::Color color;

  void SetRadius(float newRadius);

  static void DeclareFields(engine::serial::Fields<RadiusRenderer>& fields);

 protected:
  void Start() override;

 private:
  void Draw();
};

}  // namespace tarnwell::core
