#pragma once

#include "engine/render/color.h"
#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}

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

  // Scene fields: "type" (0 spot, 1 directional, 2 point), "color" ([r, g, b, a]), "intensity",
  // "shadows" (0 none, 1 hard, 2 soft).
  static void DeclareFields(serial::Fields<Light>& fields);

 private:
  LightType type_ = LightType::Directional;
  Color color_ = Color::White();
  float intensity_ = 1.0f;
  LightShadows shadows_ = LightShadows::None;
};

}  // namespace engine::render
