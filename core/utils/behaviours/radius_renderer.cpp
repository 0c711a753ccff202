/*
 * Builds a closed ring of points and hands it to the LineRenderer on the same object. Start draws
 * it once and SetRadius redraws it at once; writing the public fields directly changes nothing on
 * screen until the next draw. Both error checks come before the line is touched, so a failed draw
 * leaves its previous shape and style.
 */
#include "core/utils/behaviours/radius_renderer.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/color_json.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/serial/fields.h"

namespace tarnwell::core {

void RadiusRenderer::DeclareFields(engine::serial::Fields<RadiusRenderer>& f) {
  f.Add("radius", &RadiusRenderer::radius)
      .Add("width", &RadiusRenderer::width)
      .Add("numSegments", &RadiusRenderer::numSegments)
      .Add("color", &RadiusRenderer::color);
}

void RadiusRenderer::Start() {
  Draw();
}

void RadiusRenderer::SetRadius(float newRadius) {
  radius = newRadius;
  Draw();
}

void RadiusRenderer::Draw() {
  auto line = GetComponent<engine::render::LineRenderer>();
  if (!line) {
    engine::scene::LogError("RadiusRenderer on '" + GetGameObject().Path() +
                            "' has no LineRenderer to draw with");
    return;
  }
  // Also keeps the step division below from dividing by zero.
  if (numSegments < 1) {
    engine::scene::LogError("RadiusRenderer on '" + GetGameObject().Path() +
                            "' needs at least one segment");
    return;
  }
  line->SetStartColor(color);
  line->SetEndColor(color);
  line->SetStartWidth(width);
  line->SetEndWidth(width);
  std::vector<glm::vec3> points;
  points.reserve(static_cast<std::size_t>(numSegments) + 1);
  const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(numSegments);
  float angle = 0.0f;
  // The inclusive bound adds a last point that meets the first, up to rounding: 4 segments of
  // radius 1 give (1,0,0), (0,0,1), (-1,0,0), (0,0,-1), (1,0,0).
  for (int i = 0; i <= numSegments; ++i) {
    points.emplace_back(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
    angle += step;
  }
  line->SetPositions(points);
}

}  // namespace tarnwell::core
