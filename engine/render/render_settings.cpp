/*
 * Holds the process-wide lighting settings, created on first use, and works out the ambient colour
 * for a surface normal from the chosen mode.
 */
#include "engine/render/render_settings.h"

#include <algorithm>

namespace engine::render {

RenderSettings& RenderSettings::Active() {
  static RenderSettings settings;
  return settings;
}

namespace {
Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
// Alpha is left out: intensity changes brightness, not opacity.
Color Scale(const Color& c, float s) {
  return {c.r * s, c.g * s, c.b * s, c.a};
}
}  // namespace

Color RenderSettings::AmbientFor(float normalY) const {
  switch (ambientMode) {
    case AmbientMode::Trilight: {
      float y = std::clamp(normalY, -1.0f, 1.0f);
      // Both halves start from the equator colour, so they join at y = 0. For y = -0.25 the result
      // is a quarter of the way from equator to ground.
      return y >= 0.0f ? Lerp(ambientEquatorColor, ambientSkyColor, y)
                       : Lerp(ambientEquatorColor, ambientGroundColor, -y);
    }
    case AmbientMode::Skybox:
      // Without a sampled sky probe the sky colour stands in, scaled like a probe would be.
      return Scale(ambientSkyColor, ambientIntensity);
    case AmbientMode::Flat:
    case AmbientMode::Custom:
    // Also catches integers that name no mode, which are then treated as Flat.
    default:
      return ambientSkyColor;
  }
}

}  // namespace engine::render
