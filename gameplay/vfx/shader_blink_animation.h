#pragma once

#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/animation_curve.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::render {
class MeshRenderer;
}
namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::core::ecs::vfx {

// Makes an object pulse while enabled: every listed float property of each mesh renderer's own
// material (the object's and its children's) follows the curve, which loops past its last key.
// Disabling gives the renderers their shared materials back, dropping the animated copies.
class ShaderBlinkAnimation : public engine::scene::Behaviour {
 public:
  std::vector<std::string> shaderProperties;
  engine::scene::AnimationCurve curve;

  ShaderBlinkAnimation() = default;
  ShaderBlinkAnimation(const ShaderBlinkAnimation& other);

  static void DeclareFields(engine::serial::Fields<ShaderBlinkAnimation>& fields);

  // Seconds into the curve.
  float Time() const { return time; }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  std::vector<int> propertyIds;
  std::vector<engine::scene::Ref<engine::render::MeshRenderer>> renderers;
  std::vector<engine::render::MaterialPtr> sharedMaterials;
  bool isInit = false;
  float time = 0.0f;
  float endTime = 0.0f;
};

}  // namespace tarnwell::core::ecs::vfx
