/*
 * Turns a sprite or plain colour into quads or a triangle fan for the draw list. Populate takes
 * the rectangle and picks a shape by type. The shapes work in local positions and picture
 * coordinates with v rising; the flip to top-first texture rows comes last, in Quad or the radial
 * vertex helper. Setters that change the look mark the UI dirty. Hit tests can also consult the
 * sprite's alpha.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/draw_list_2d.h"
#include "engine/render/texture.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

namespace {

glm::vec3 ToWorld(const glm::mat4& m, float x, float y) {
  return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f));
}

// A quad from local (x0, y0)-(x1, y1) with texture coordinates u0..u1 (left to right) and
// v0..v1 (bottom to top, in picture terms: v = 1 is the top row).
void Quad(const GraphicContext& c, std::uint32_t color, render::Texture2D* tex, float x0, float y0,
          float x1, float y1, float u0, float v0, float u1, float v1) {
  // Sliced images rely on this: a zero border or a squeezed-out centre gives an empty cell, which
  // is dropped.
  if (x1 <= x0 || y1 <= y0) return;
  const glm::vec3 corners[4] = {ToWorld(c.localToWorld, x0, y0), ToWorld(c.localToWorld, x0, y1),
                                ToWorld(c.localToWorld, x1, y1), ToWorld(c.localToWorld, x1, y0)};
  // Textures hold the top row first: v runs down the picture.
  const glm::vec2 uvs[4] = {{u0, 1.0f - v0}, {u0, 1.0f - v1}, {u1, 1.0f - v1}, {u1, 1.0f - v0}};
  c.list->AddQuad(corners, uvs, color, tex);
}

}  // namespace

void Image::DeclareFields(serial::Fields<Image>& f) {
  f.Inherit<Graphic>()
      .Add("sprite", &Image::spritePath_)
      .Add("type", &Image::type_)
      // Files name a component's type with "type": the image's kind has a key of its own.
      .Add("imageType", &Image::type_)
      .Add("fillMethod", &Image::fillMethod_)
      .Add("fillAmount", &Image::fillAmount_)
      .Add("fillOrigin", &Image::fillOrigin_)
      .Add("fillClockwise", &Image::fillClockwise_)
      .Add("alphaHitTestMinimumThreshold", &Image::alphaHitThreshold_);
}

void Image::Awake() {
  // A sprite set by code before waking wins over the path from the scene.
  if (spritePath_.empty() || sprite_) return;
  sprite_ = GetWorld().GetResources().Load<Sprite>(spritePath_);
  if (!sprite_) {
    spriteMissing_ = true;
    scene::LogError("Image on '" + GetGameObject().Path() + "': sprite '" + spritePath_ +
                    "' does not load");
  }
}

void Image::SetSprite(scene::Ref<Sprite> sprite) {
  sprite_ = std::move(sprite);
  // A failed load draws nothing, while having no sprite draws a plain rectangle; setting even an
  // empty reference moves the image from the first state to the second.
  spriteMissing_ = false;
  SetDirty();
}
void Image::SetType(ImageType type) {
  type_ = type;
  SetDirty();
}
void Image::SetFillMethod(FillMethod method) {
  fillMethod_ = method;
  SetDirty();
}
void Image::SetFillAmount(float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  SetDirty();
}
void Image::SetFillOrigin(int origin) {
  fillOrigin_ = origin;
  SetDirty();
}
void Image::SetFillClockwise(bool clockwise) {
  fillClockwise_ = clockwise;
  SetDirty();
}

void Image::Populate(const GraphicContext& c) {
  if (spriteMissing_) return;
  const Rect r = GetRectTransform().GetRect();
  switch (type_) {
    case ImageType::Simple:
      PopulateSimple(c, r);
      break;
    case ImageType::Sliced:
      PopulateSliced(c, r);
      break;
    case ImageType::Filled:
      PopulateFilled(c, r);
      break;
  }
}

void Image::PopulateSimple(const GraphicContext& c, const Rect& r) {
  Quad(c, DrawColor(c), sprite_ ? sprite_->Texture() : nullptr, r.x, r.y, r.x + r.width,
       r.y + r.height, 0.0f, 0.0f, 1.0f, 1.0f);
}

void Image::PopulateSliced(const GraphicContext& c, const Rect& r) {
  Sprite* s = sprite_.Get();
  if (!s || s->Border() == glm::vec4(0.0f) || s->Width() == 0 || s->Height() == 0) {
    PopulateSimple(c, r);
    return;
  }
  // Borders in local units: sprite pixels over the canvas's pixels per unit.
  const glm::vec4 b = s->Border() / std::max(c.scaleFactor, 1e-4f);
  // b holds left, bottom, right, top. Borders of 10 px left and right at scale factor 2 become 5
  // units each, so a rectangle from 0 to 100 is cut at 0, 5, 95 and 100.
  const float bw = b.x + b.z, bh = b.y + b.w;
  // Borders wider than the rectangle shrink in proportion: 5 + 5 in a width of 8 gives a factor of
  // 0.8 and cuts at 0, 4, 4 and 8.
  const float sx = bw > r.width ? r.width / bw : 1.0f, sy = bh > r.height ? r.height / bh : 1.0f;
  const float xs[4] = {r.x, r.x + b.x * sx, r.x + r.width - b.z * sx, r.x + r.width};
  const float ys[4] = {r.y, r.y + b.y * sy, r.y + r.height - b.w * sy, r.y + r.height};
  const float w = static_cast<float>(s->Width()), h = static_cast<float>(s->Height());
  // Texture cuts use the unscaled border over the sprite's size: 10 px of 40 is 0.25, however much
  // the drawn border shrank.
  const float us[4] = {0.0f, s->Border().x / w, 1.0f - s->Border().z / w, 1.0f};
  const float vs[4] = {0.0f, s->Border().y / h, 1.0f - s->Border().w / h, 1.0f};
  const std::uint32_t color = DrawColor(c);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      Quad(c, color, s->Texture(), xs[x], ys[y], xs[x + 1], ys[y + 1], us[x], vs[y], us[x + 1],
           vs[y + 1]);
    }
  }
}

void Image::PopulateFilled(const GraphicContext& c, const Rect& r) {
  if (fillAmount_ <= 0.0f) return;
  render::Texture2D* tex = sprite_ ? sprite_->Texture() : nullptr;
  const std::uint32_t color = DrawColor(c);
  const float a = fillAmount_;
  if (fillMethod_ == FillMethod::Horizontal) {
    if (fillOrigin_ == 0) {
      // The picture is cropped, not squeezed: 0.25 of a width of 200 draws 50 units with u from 0
      // to 0.25.
      Quad(c, color, tex, r.x, r.y, r.x + r.width * a, r.y + r.height, 0, 0, a, 1);
    } else {
      Quad(c, color, tex, r.x + r.width * (1 - a), r.y, r.x + r.width, r.y + r.height, 1 - a, 0, 1,
           1);
    }
    return;
  }
  if (fillMethod_ == FillMethod::Vertical) {
    if (fillOrigin_ == 0) {
      Quad(c, color, tex, r.x, r.y, r.x + r.width, r.y + r.height * a, 0, 0, 1, a);
    } else {
      Quad(c, color, tex, r.x, r.y + r.height * (1 - a), r.x + r.width, r.y + r.height, 0, 1 - a, 1,
           1);
    }
    return;
  }
  // Radial: a fan from the centre, starting at the origin side and sweeping `a` of a turn.
  constexpr int kSegments = 48;
  // Origin 0 starts at -90 degrees, the bottom; 1 is the right, 2 the top and 3 the left.
  const float start = std::numbers::pi_v<float> * (-0.5f + 0.5f * static_cast<float>(fillOrigin_));
  const float dir = fillClockwise_ ? -1.0f : 1.0f;
  std::vector<render::Vertex2D> fan;
  const glm::vec2 center = r.Center();
  auto vertex = [&](glm::vec2 p) {
    const glm::vec2 uv((p.x - r.x) / std::max(r.width, 1e-6f),
                       (p.y - r.y) / std::max(r.height, 1e-6f));
    fan.push_back({ToWorld(c.localToWorld, p.x, p.y), {uv.x, 1.0f - uv.y}, color});
  };
  vertex(center);
  // A quarter turn takes 12 steps and a full one 48. The loop includes both ends, so a full fan
  // closes on its first edge point.
  const int steps = std::max(1, static_cast<int>(std::ceil(kSegments * a)));
  for (int i = 0; i <= steps; ++i) {
    const float angle = start + dir * 2.0f * std::numbers::pi_v<float> * a * static_cast<float>(i) /
                                    static_cast<float>(steps);
    // Out to the rectangle's edge along the angle.
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    // The nearer edge along the ray wins. In a 100 by 40 rectangle at angle 0, tx is 50 and ty is
    // 1e9, which avoids dividing by zero and loses the min.
    const float tx = std::abs(d.x) > 1e-6f ? (r.width * 0.5f) / std::abs(d.x) : 1e9f;
    const float ty = std::abs(d.y) > 1e-6f ? (r.height * 0.5f) / std::abs(d.y) : 1e9f;
    vertex(center + d * std::min(tx, ty));
  }
  c.list->AddFan(fan.data(), static_cast<int>(fan.size()), tex);
}

bool Image::IsRaycastLocationValid(glm::vec2 screenPoint, const render::Camera* camera) const {
  // At the default threshold of 0, or without a sprite, the whole rectangle takes the hit.
  if (alphaHitThreshold_ <= 0.0f || !sprite_) return true;
  glm::vec2 local;
  const RectTransform& rt = GetRectTransform();
  if (!rect_utility::ScreenPointToLocalPointInRectangle(rt, screenPoint, camera, local))
    return false;
  const Rect r = rt.GetRect();
  // With r.x = -50 and a width of 100, local x = 25 gives u = 0.75.
  const float u = (local.x - r.x) / std::max(r.width, 1e-6f);
  const float v = (local.y - r.y) / std::max(r.height, 1e-6f);
  return sprite_->AlphaAt(std::clamp(u, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f)) >=
         alphaHitThreshold_;
}

}  // namespace engine::ui
