#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::core {

// Keeps its object unrotated in world space, after every update of the frame.
class NoRotation final : public engine::scene::Behaviour {
 protected:
  void LateUpdate() override;
};

}  // namespace tarnwell::core

// Keeps its object at the world rotation it had at start, after every update of the frame.
class FreezeRotation final : public engine::scene::Behaviour {
 public:
  glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};

 protected:
  void Start() override;
  void LateUpdate() override;
};

// A marker for traffic objects; it carries no data.
class TrafficData final : public engine::scene::Behaviour {};
