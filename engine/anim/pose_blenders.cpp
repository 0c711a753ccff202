#include "engine/anim/pose_blenders.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::anim {
namespace {

int Axis(std::string_view property) {
  const char c = property.back();
  return c == 'x' || c == 'r' ? 0 : c == 'y' || c == 'g' ? 1 : c == 'z' || c == 'b' ? 2 : 3;
}

// Reads (value != nullptr) or writes `*write` through one vector-valued property.
template <class V, class Get, class Set>
bool Access(float* value, const float* write, int axis, Get get, Set set) {
  V v = get();
  if (value) *value = v[axis];
  if (write) {
    v[axis] = *write;
    set(v);
  }
  return true;
}

bool AccessProperty(scene::GameObject& go, std::string_view p, float* value, const float* write) {
  const int i = Axis(p);
  if (p == "CanvasGroup.alpha") {
    auto g = go.GetComponent<ui::CanvasGroup>();
    if (!g) return false;
    if (value) *value = g->Alpha();
    if (write) g->SetAlpha(*write);
    return true;
  }
  if (p.starts_with("Transform.localScale")) {
    auto& t = go.GetTransform();
    return Access<glm::vec3>(
        value, write, i, [&] { return t.LocalScale(); }, [&](auto v) { t.SetLocalScale(v); });
  }
  if (p.starts_with("RectTransform.anchoredPosition") || p.starts_with("RectTransform.sizeDelta")) {
    auto r = go.GetComponent<ui::RectTransform>();
    if (!r) return false;
    if (p.starts_with("RectTransform.sizeDelta")) {
      return Access<glm::vec2>(
          value, write, i, [&] { return r->SizeDelta(); }, [&](auto v) { r->SetSizeDelta(v); });
    }
    return Access<glm::vec2>(
        value, write, i, [&] { return r->AnchoredPosition(); },
        [&](auto v) { r->SetAnchoredPosition(v); });
  }
  if (p.starts_with("Graphic.color")) {
    auto g = go.GetComponent<ui::Graphic>();
    if (!g) return false;
    return Access<glm::vec4>(
        value, write, i, [&] { return g->GetColor().ToVec4(); },
        [&](auto v) { g->SetColor(render::Color(v)); });
  }
  if (p == "GameObject.active") {
    if (value) *value = go.ActiveSelf() ? 1.0f : 0.0f;
    if (write) go.SetActive(*write > 0.5f);
    return true;
  }
  return false;
}

}  // namespace

int PoseBlenders::Add(Blender blender) {
  entries_.push_back({++nextId_, std::move(blender)});
  return nextId_;
}

void PoseBlenders::Remove(int id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void PoseBlenders::Run(Animator& animator) {
  const auto entries = entries_;
  for (const Entry& e : entries) {
    const bool live = std::any_of(entries_.begin(), entries_.end(),
                                  [&](const Entry& now) { return now.id == e.id; });
    if (live) e.blender(animator);
  }
}

bool ReadAnimatedProperty(const scene::GameObject& go, std::string_view property, float& value) {
  return AccessProperty(const_cast<scene::GameObject&>(go), property, &value, nullptr);
}

void WriteAnimatedProperty(scene::GameObject& go, std::string_view property, float value) {
  AccessProperty(go, property, nullptr, &value);
}

}  // namespace engine::anim
