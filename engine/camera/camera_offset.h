#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::camera {

// Extension on a virtual camera's object: shifts the camera's output by a vector in camera space
// (x right, y up, z forward).
class CameraOffset final : public scene::Behaviour {
 public:
  const glm::vec3& Offset() const { return offset_; }
  void SetOffset(const glm::vec3& offset) { offset_ = offset; }
  // Scene field: "offset".
  static void DeclareFields(serial::Fields<CameraOffset>& fields);

 private:
  glm::vec3 offset_{0.0f};
};

}  // namespace engine::camera
