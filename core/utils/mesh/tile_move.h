#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine::render {
class Renderer;
}
namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell {

// Scrolls a texture of its renderer's material and swings or drifts the hue of a colour
// property every frame, on its own copy of the material.
class TileMove final : public engine::scene::Behaviour {
 public:
  std::string ChangeColorGroup;
  float ColorChangeSpeedMultiplier = 0.0f;
  float RandomColorChangeSpeedMultiplier = 0.0f;
  int MaterialID = 0;
  std::string TileShaderMapName = "_MainTex";
  glm::vec2 SpeedUV{0.0f};
  bool ChangeColor = true;
  bool RandomColor = false;
  engine::render::Color Color_1;
  engine::render::Color Color_2;
  std::string ShaderColorName = "_BaseColor";
  float ChangeColorSpeed = 0.0f;
  bool IgnoreMaterialAlpha = false;

  bool CanBeRemovedFromUpdate() const { return false; }
  // Prepares once: takes the renderer's material copy and the hue bounds.
  void Init();
  // The material copy being animated; none before preparation or when it failed.
  const engine::render::MaterialPtr& Material() const { return m_Material; }

  static void DeclareFields(engine::serial::Fields<TileMove>& fields);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Scroll(float time);
  void UpdateColor(float time);

  bool m_Initialized = false;
  engine::scene::Ref<engine::render::Renderer> m_Renderer;
  engine::render::MaterialPtr m_Material;
  engine::render::Color m_OriginalColor;
  float m_MinHue = 0.0f;
  float m_MaxHue = 0.0f;
};

}  // namespace tarnwell
