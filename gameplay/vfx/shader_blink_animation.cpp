/*
 * Drives a list of float shader properties from a looping curve. OnEnable records the renderers,
 * their shared materials and the property ids; Update writes the curve's value to each renderer's
 * material; OnDisable puts the recorded materials back. The recording has to come before the first
 * Update, because that is where a renderer switches to its own copy.
 */
#include "gameplay/vfx/shader_blink_animation.h"

#include "core/utils/curves/animation_curve.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"

namespace tarnwell::core::ecs::vfx {

// Only the configured fields are copied; the recorded renderers and materials belong to one object
// and are gathered again in OnEnable.
ShaderBlinkAnimation::ShaderBlinkAnimation(const ShaderBlinkAnimation& other)
    : engine::scene::Behaviour(other),
      shaderProperties(other.shaderProperties),
      curve(other.curve) {}

void ShaderBlinkAnimation::DeclareFields(engine::serial::Fields<ShaderBlinkAnimation>& fields) {
  fields.Add("shaderProperties", &ShaderBlinkAnimation::shaderProperties)
      .Add("curve", &ShaderBlinkAnimation::curve);
}

void ShaderBlinkAnimation::OnEnable() {
  renderers = GetGameObject().GetComponentsInChildren<engine::render::MeshRenderer>();
  sharedMaterials.clear();
  // Index i here matches index i in renderers, and OnDisable relies on that pairing.
  for (const auto& renderer : renderers) sharedMaterials.push_back(renderer->SharedMaterial());
  propertyIds.clear();
  for (const auto& name : shaderProperties) {
    propertyIds.push_back(engine::render::Shader::PropertyToID(name));
  }
  time = 0.0f;
  endTime = curve.length() > 0 ? curve.keys().back().time : 0.0f;
  isInit = true;
}

void ShaderBlinkAnimation::Update() {
  if (!isInit || curve.length() == 0) return;  // a curve without keys animates nothing
  // The overshoot is dropped: with an end of 1.0 and a time of 1.02, a step of 0.016 evaluates the
  // curve at 0.016.
  if (time > endTime) time = 0.0f;
  time += GetWorld().GetTime().DeltaTime();
  const float v = curve.Evaluate(time);
  for (const auto& renderer : renderers) {
    if (!renderer) continue;
    // The first write gives the renderer a copy of its own.
    const engine::render::MaterialPtr material = renderer->GetMaterial();
    if (!material) continue;
    for (int id : propertyIds) material->SetFloat(id, v);
  }
}

void ShaderBlinkAnimation::OnDisable() {
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    if (renderers[i]) renderers[i]->SetSharedMaterial(sharedMaterials[i]);
  }
}

}  // namespace tarnwell::core::ecs::vfx
