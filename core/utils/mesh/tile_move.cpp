/*
 * Scrolls the texture of one material slot and shifts its hue over time. OnEnable calls Init,
 * which gives the renderer its own copy of the material; Update then changes that copy through
 * Scroll and UpdateColor. If the slot has no material, m_Material stays null and Update does
 * nothing.
 */
#include "core/utils/mesh/tile_move.h"

#include <algorithm>
#include <cmath>

#include "engine/render/color_json.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"

namespace tarnwell {
namespace {

// floor rounds down for negative input too, so -0.25 gives 0.75 and a hue stepped backwards wraps
// round.
float Frac(float x) {
  return x - std::floor(x);
}

float Hue(const engine::render::Color& c) {
  float h, s, v;
  engine::render::Color::RGBToHSV(c, h, s, v);
  return h;
}

}  // namespace

void TileMove::DeclareFields(engine::serial::Fields<TileMove>& f) {
  f.Add("ChangeColorGroup", &TileMove::ChangeColorGroup)
      .Add("ColorChangeSpeedMultiplier", &TileMove::ColorChangeSpeedMultiplier)
      .Add("RandomColorChangeSpeedMultiplier", &TileMove::RandomColorChangeSpeedMultiplier)
      .Add("MaterialID", &TileMove::MaterialID)
      .Add("TileShaderMapName", &TileMove::TileShaderMapName)
      .Add("SpeedUV", &TileMove::SpeedUV)
      .Add("ChangeColor", &TileMove::ChangeColor)
      .Add("RandomColor", &TileMove::RandomColor)
      .Add("Color_1", &TileMove::Color_1)
      .Add("Color_2", &TileMove::Color_2)
      .Add("ShaderColorName", &TileMove::ShaderColorName)
      .Add("ChangeColorSpeed", &TileMove::ChangeColorSpeed)
      .Add("IgnoreMaterialAlpha", &TileMove::IgnoreMaterialAlpha);
}

void TileMove::OnEnable() {
  Init();
}

void TileMove::Init() {
  if (m_Initialized) return;
  // Set before the checks, so a failed setup is neither retried nor logged again when the
  // component is re-enabled.
  m_Initialized = true;
  m_Renderer = GetComponent<engine::render::Renderer>();
  const int slots = m_Renderer ? static_cast<int>(m_Renderer->SharedMaterials().size()) : 0;
  // A missing renderer counts as zero slots, so the range test ends this condition before
  // m_Renderer is dereferenced.
  if (MaterialID < 0 || MaterialID >= slots || !m_Renderer->SharedMaterials()[MaterialID]) {
    engine::scene::LogError("TileMove on '" + GetGameObject().Path() +
                            "': the renderer has no material in slot " +
                            std::to_string(MaterialID));
    return;
  }
  std::vector<engine::render::MaterialPtr> materials = m_Renderer->SharedMaterials();
  // Copying keeps the changes away from other users of the shared material.
  m_Material = std::make_shared<engine::render::Material>(*materials[MaterialID]);
  materials[MaterialID] = m_Material;
  m_Renderer->SetSharedMaterials(std::move(materials));

  if (!m_Material->HasProperty(ShaderColorName)) {
    // Only the colour change is switched off; scrolling goes on because m_Material is already set.
    ChangeColor = false;
    return;
  }
  if (auto c = m_Material->FindColor(ShaderColorName)) m_OriginalColor = *c;
  if (!RandomColor) {
    const float h1 = Hue(Color_1), h2 = Hue(Color_2);
    m_MinHue = std::min(h1, h2);
    m_MaxHue = std::max(h1, h2);
  }
}

void TileMove::Update() {
  if (!m_Material) return;
  const float time = static_cast<float>(GetWorld().GetTime().TimeSinceStart());
  Scroll(time);
  if (ChangeColor && ChangeColorSpeed != 0.0f) UpdateColor(time);
}

void TileMove::Scroll(float time) {
  if (SpeedUV.x * SpeedUV.x + SpeedUV.y * SpeedUV.y < 1e-10f) return;
  auto axis = [time](float speed) {
    // The offset wraps after each whole tile, which keeps it small and doesn't show on a repeating
    // texture. At 3 s a speed of 0.5 gives 0.5, and -0.5 gives -0.5.
    return (speed >= 0.0f ? 1.0f : -1.0f) * Frac(time * std::abs(speed));
  };
  m_Material->SetTextureOffset(TileShaderMapName, {axis(SpeedUV.x), axis(SpeedUV.y)});
}

void TileMove::UpdateColor(float time) {
  float h, s, v;
  engine::render::Color::RGBToHSV(m_Material->GetColor(ShaderColorName), h, s, v);
  if (RandomColor) {
    // This steps on from the material's current hue at each call, so the pace follows the frame
    // rate, while the other branch depends on time alone.
    h = Frac(h + ChangeColorSpeed * 1e-4f);
  } else {
    const float x = time * ChangeColorSpeed * 0.01f;
    // A triangle wave with period 2 in x: 0, 0.5, 1, 1.5 and 2 give 0, 0.5, 1, 0.5 and 0, so the
    // hue runs from m_MinHue to m_MaxHue and back without a jump.
    const float q = 1.0f - std::abs((x - 2.0f * std::floor(x / 2.0f)) - 1.0f);
    h = m_MinHue + (m_MaxHue - m_MinHue) * q;
  }
  engine::render::Color c = engine::render::Color::HSVToRGB(h, s, v);
  c.a = IgnoreMaterialAlpha ? 1.0f : m_OriginalColor.a;
  m_Material->SetColor(ShaderColorName, c);
}

}  // namespace tarnwell
