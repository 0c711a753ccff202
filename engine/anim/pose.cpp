#include "engine/anim/pose.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::anim {

const char* const kProperties[] = {
    "CanvasGroup.alpha",
    "Transform.localScale.x",
    "Transform.localScale.y",
    "Transform.localScale.z",
    "RectTransform.anchoredPosition.x",
    "RectTransform.anchoredPosition.y",
    "RectTransform.sizeDelta.x",
    "RectTransform.sizeDelta.y",
    "Graphic.color.r",
    "Graphic.color.g",
    "Graphic.color.b",
    "Graphic.color.a",
    "GameObject.active",
    "Transform.localPosition.x",
    "Transform.localPosition.y",
    "Transform.localPosition.z",
    "Transform.localEulerAngles.x",
    "Transform.localEulerAngles.y",
    "Transform.localEulerAngles.z",
    nullptr,
};

namespace {

enum Group { Alpha, Scale, Anchored, SizeDelta, Color, Active, Position, Euler };

struct Slot {
  Group group;
  int axis;
};

Slot SlotOf(int property) {
  static constexpr Slot slots[] = {
      {Alpha, 0},    {Scale, 0},     {Scale, 1},     {Scale, 2},    {Anchored, 0},
      {Anchored, 1}, {SizeDelta, 0}, {SizeDelta, 1}, {Color, 0},    {Color, 1},
      {Color, 2},    {Color, 3},     {Active, 0},    {Position, 0}, {Position, 1},
      {Position, 2}, {Euler, 0},     {Euler, 1},     {Euler, 2},
  };
  return slots[property];
}

float Get(scene::Transform& t, int property) {
  const Slot s = SlotOf(property);
  scene::GameObject& go = t.GetGameObject();
  switch (s.group) {
    case Alpha:
      if (auto g = go.GetComponent<ui::CanvasGroup>()) return g->Alpha();
      return 1.0f;
    case Scale:
      return t.LocalScale()[s.axis];
    case Anchored:
      if (auto r = go.GetComponent<ui::RectTransform>()) return r->AnchoredPosition()[s.axis];
      return 0.0f;
    case SizeDelta:
      if (auto r = go.GetComponent<ui::RectTransform>()) return r->SizeDelta()[s.axis];
      return 0.0f;
    case Color:
      if (auto g = go.GetComponent<ui::Graphic>()) return g->GetColor().ToVec4()[s.axis];
      return 1.0f;
    case Active:
      return go.ActiveSelf() ? 1.0f : 0.0f;
    case Position:
      return t.LocalPosition()[s.axis];
    case Euler:
      return t.LocalEulerAngles()[s.axis];
  }
  return 0.0f;
}

void Set(scene::Transform& t, int property, float v) {
  const Slot s = SlotOf(property);
  scene::GameObject& go = t.GetGameObject();
  switch (s.group) {
    case Alpha:
      if (auto g = go.GetComponent<ui::CanvasGroup>()) g->SetAlpha(v);
      return;
    case Scale: {
      glm::vec3 scale = t.LocalScale();
      scale[s.axis] = v;
      t.SetLocalScale(scale);
      return;
    }
    case Anchored:
      if (auto r = go.GetComponent<ui::RectTransform>()) {
        glm::vec2 p = r->AnchoredPosition();
        p[s.axis] = v;
        r->SetAnchoredPosition(p);
      }
      return;
    case SizeDelta:
      if (auto r = go.GetComponent<ui::RectTransform>()) {
        glm::vec2 p = r->SizeDelta();
        p[s.axis] = v;
        r->SetSizeDelta(p);
      }
      return;
    case Color:
      if (auto g = go.GetComponent<ui::Graphic>()) {
        glm::vec4 c = g->GetColor().ToVec4();
        c[s.axis] = v;
        g->SetColor(render::Color(c));
      }
      return;
    case Active:
      go.SetActive(v > 0.5f);
      return;
    case Position: {
      glm::vec3 p = t.LocalPosition();
      p[s.axis] = v;
      t.SetLocalPosition(p);
      return;
    }
    case Euler:
      return;  // written per object in Apply, all axes at once
  }
}

}  // namespace

int PropertyIndex(std::string_view property) {
  for (int i = 0; kProperties[i]; ++i) {
    if (property == kProperties[i]) return i;
  }
  return -1;
}

Pose::Entry* Pose::Find(const scene::Transform* target, int property) {
  for (Entry& e : entries_) {
    if (e.target == target && e.property == property) return &e;
  }
  return nullptr;
}

void Pose::Add(scene::Transform& target, int property, float value, float weight) {
  if (property < 0 || weight <= 0.0f) return;
  if (Entry* e = Find(&target, property)) {
    e->sum += value * weight;
    e->weight += weight;
    return;
  }
  entries_.push_back({&target, property, value * weight, weight});
}

void Pose::Overlay(const Pose& over, float weight) {
  weight = std::clamp(weight, 0.0f, 1.0f);
  if (weight <= 0.0f) return;
  for (const Entry& o : over.entries_) {
    Entry* e = Find(o.target, o.property);
    const float base = e ? e->Value() : Get(*o.target, o.property);
    const float v = base + (o.Value() - base) * weight;
    if (e) {
      *e = {o.target, o.property, v, 1.0f};
    } else {
      entries_.push_back({o.target, o.property, v, 1.0f});
    }
  }
}

void Pose::Apply() const {
  struct Turn {
    scene::Transform* target;
    glm::vec3 euler;
  };
  std::vector<Turn> turns;
  for (const Entry& e : entries_) {
    if (SlotOf(e.property).group != Euler) {
      Set(*e.target, e.property, e.Value());
      continue;
    }
    auto it = std::find_if(turns.begin(), turns.end(),
                           [&](const Turn& t) { return t.target == e.target; });
    if (it == turns.end()) {
      turns.push_back({e.target, e.target->LocalEulerAngles()});
      it = turns.end() - 1;
    }
    it->euler[SlotOf(e.property).axis] = e.Value();
  }
  for (const Turn& t : turns) t.target->SetLocalEulerAngles(t.euler);
}

}  // namespace engine::anim
