#pragma once

#include "engine/render/color.h"
#include "engine/scene/component.h"

namespace engine::render {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// A light on a game object; a directional light shines along its transform's forward (+z).
// The renderer lights meshes with the brightest enabled directional light.
class Light final : public scene::Behaviour {
 public:
  LightType Type() const { return type_; }
  void SetType(LightType type) { type_ = type; }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float Intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }
  LightShadows Shadows() const { return shadows_; }
  void SetShadows(LightShadows shadows) { shadows_ = shadows; }

 private:
  LightType type_ = LightType::Directional;
  Color color_ = Color::White();
  float intensity_ = 1.0f;
  LightShadows shadows_ = LightShadows::None;
};

}  // namespace engine::render
