#pragma once

#include <glm/vec4.hpp>

namespace engine::render {

// Linear RGBA colour with float channels, 0..1 for ordinary colours.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}
  explicit constexpr Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

  constexpr glm::vec4 ToVec4() const { return {r, g, b, a}; }

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  // From 8-bit channels, as voxel words store them.
  static constexpr Color FromBytes(unsigned r8, unsigned g8, unsigned b8, unsigned a8 = 255) {
    return {static_cast<float>(r8) / 255.0f, static_cast<float>(g8) / 255.0f,
            static_cast<float>(b8) / 255.0f, static_cast<float>(a8) / 255.0f};
  }

  // Hue, saturation and value, each in [0, 1], of the colour's red, green and blue.
  static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
  // An opaque colour from hue (wrapped into [0, 1)), saturation and value.
  static Color HSVToRGB(float h, float s, float v);

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine::render
