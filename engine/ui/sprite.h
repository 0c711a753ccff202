#pragma once

#include <glm/vec4.hpp>

#include "engine/render/projection.h"
#include "engine/scene/object.h"

namespace engine::render {
class Texture2D;
}
namespace engine::scene {
class World;
}

namespace engine::ui {

// A picture for images: a region of a texture and an optional 9-slice border in pixels (left,
// bottom, right, top). Resources: "<path>.png" (the whole picture, no border) or
// "<path>.sprite.json" {"texture": "<png resource path>", "border": [l, b, r, t]}.
class Sprite final : public scene::Object {
 public:
  Sprite(scene::Ref<render::Texture2D> texture, glm::vec4 border);

  render::Texture2D* Texture() const;
  const glm::vec4& Border() const { return border_; }
  int Width() const;
  int Height() const;
  // Alpha 0..1 at normalised coordinates (0, 0) bottom-left to (1, 1) top-right.
  float AlphaAt(float u, float v) const;

 private:
  scene::Ref<render::Texture2D> texture_;
  glm::vec4 border_{0.0f};
};

// Makes the world load Sprite and Texture2D resources.
void InstallSpriteLoaders(scene::World& world);

}  // namespace engine::ui
