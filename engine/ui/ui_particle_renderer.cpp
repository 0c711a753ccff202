/*
 * Turns live particles into quads in a canvas's draw list. LateUpdate asks for a redraw while the
 * system is alive or quads from the last build remain. The layout pass then calls Populate, which
 * counts the quads it adds, and that count feeds the next LateUpdate.
 */
#include "engine/ui/ui_particle_renderer.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/fx/particle_system.h"
#include "engine/render/draw_list_2d.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"

namespace engine::ui {

void UIParticleRenderer::DeclareFields(serial::Fields<UIParticleRenderer>& f) {
  f.Inherit<Graphic>();
}

void UIParticleRenderer::LateUpdate() {
  // The particles move in the animation phase, after this; the layout runs later still.
  auto system = GetGameObject().GetComponent<fx::ParticleSystem>();
  // The count asks for one more rebuild after the system has died, so Populate runs without
  // particles and the last quads disappear.
  if ((system && system->IsAlive(false)) || drawnCount_ > 0) SetDirty();
}

void UIParticleRenderer::Populate(const GraphicContext& context) {
  drawnCount_ = 0;
  auto system = GetGameObject().GetComponent<fx::ParticleSystem>();
  if (!system || !system->IsActiveAndEnabled()) return;
  const render::Color& tint = GetColor();
  const glm::vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  for (const fx::Particle& p : system->Particles()) {
    const glm::vec3 size = system->CurrentSize(p);
    const float half = 0.5f * size.x;
    const float angle = glm::radians(p.Rotation3D.z);
    const glm::vec2 right = glm::vec2(std::cos(angle), std::sin(angle)) * half;
    // `right` turned a quarter turn anticlockwise. With size.x 2 and no rotation, right is (1, 0)
    // and up is (0, 1), so the corners run from (-1, -1) through (-1, 1) and (1, 1) to (1, -1).
    const glm::vec2 up(-right.y, right.x);
    const glm::vec3 c = p.Position;
    const glm::vec3 corners[4] = {c + glm::vec3(-right - up, 0.0f),
                                  c + glm::vec3(-right + up, 0.0f), c + glm::vec3(right + up, 0.0f),
                                  c + glm::vec3(right - up, 0.0f)};
    const auto channel = [](std::uint8_t v) { return static_cast<float>(v) / 255.0f; };
    const std::uint32_t color = render::PackColor(
        channel(p.StartColor.r) * tint.r, channel(p.StartColor.g) * tint.g,
        channel(p.StartColor.b) * tint.b, channel(p.StartColor.a) * tint.a * context.groupAlpha);
    context.list->AddQuad(corners, uvs, color, nullptr);
    ++drawnCount_;
  }
}

}  // namespace engine::ui
