/*
 * Collects weighted property values for many objects and writes them to transforms and UI
 * components in one go. Add accumulates samples, Overlay lays one pose over another, and Apply
 * writes the result; nothing in the scene changes before Apply. A property is known by its index
 * in kProperties, which PropertySlot maps to a group and an axis for reading and writing. Entries
 * sit in a plain list, with a hash table of indices beside it to find the one for a target and
 * property. Rotations take a separate path in Apply, because their three axes have to be written
 * together.
 */
#include "engine/anim/pose.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/anim/animator_controller.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::anim {

// The order must match the slots table in PropertySlot entry for entry, and curves store these
// positions. The closing nullptr ends the search in PropertyIndex.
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

// Expects an index from PropertyIndex that is not -1; there is no range check. Index 9,
// "Graphic.color.g", gives {Color, 1}.
Slot PropertySlot(int property) {
  static constexpr Slot slots[] = {
      {Alpha, 0},    {Scale, 0},     {Scale, 1},     {Scale, 2},    {Anchored, 0},
      {Anchored, 1}, {SizeDelta, 0}, {SizeDelta, 1}, {Color, 0},    {Color, 1},
      {Color, 2},    {Color, 3},     {Active, 0},    {Position, 0}, {Position, 1},
      {Position, 2}, {Euler, 0},     {Euler, 1},     {Euler, 2},
  };
  return slots[property];
}

// Where the component is missing it returns a neutral value, 1 for alpha and colour and 0 for
// positions and sizes, so Overlay still has something to blend from.
float Get(scene::Transform& t, int property) {
  const Slot s = PropertySlot(property);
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

// Changes one axis by reading the whole vector, replacing a component and writing it back, so the
// other axes keep their current values. A missing component makes the write do nothing.
void Set(scene::Transform& t, int property, float v) {
  const Slot s = PropertySlot(property);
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
      // A blended value is a fraction, so the object switches at the half: 0.6 activates it, while
      // 0.5 deactivates it.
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

// The rotation of local Euler angles in degrees, z first, then x, then y (the transform's own
// order), from the half angles at once rather than three axis turns multiplied.
glm::quat EulerRotation(const float (&degrees)[3]) {
  float s[3], c[3];
  for (int i = 0; i < 3; ++i) {
    const float half = glm::radians(degrees[i]) * 0.5f;
    s[i] = std::sin(half);
    c[i] = std::cos(half);
  }
  const float sx = s[0], sy = s[1], sz = s[2], cx = c[0], cy = c[1], cz = c[2];
  // The constructor takes w first, then x, y, z. For 90 degrees about x alone, sx and cx are about
  // 0.707 and the result is (0.707, 0.707, 0, 0).
  return glm::quat(cx * cy * cz + sx * sy * sz, cy * cz * sx + cx * sy * sz,
                   cx * cz * sy - cy * sx * sz, cx * cy * sz - cz * sx * sy);
}

}  // namespace

int PropertyIndex(std::string_view property) {
  for (int i = 0; kProperties[i]; ++i) {
    if (property == kProperties[i]) return i;
  }
  return -1;
}

// Returns false and leaves value untouched for an unknown name, a missing component or an Euler
// axis. The component checks come first because Get would answer with its neutral value.
bool ReadAnimatedProperty(scene::Transform& target, std::string_view property, float& value) {
  const int index = PropertyIndex(property);
  if (index < 0) return false;
  const scene::GameObject& go = target.GetGameObject();
  switch (PropertySlot(index).group) {
    case Alpha:
      if (!go.GetComponent<ui::CanvasGroup>()) return false;
      break;
    case Anchored:
    case SizeDelta:
      if (!go.GetComponent<ui::RectTransform>()) return false;
      break;
    case Color:
      if (!go.GetComponent<ui::Graphic>()) return false;
      break;
    case Euler:
      return false;
    default:
      break;
  }
  value = Get(target, index);
  return true;
}

// Unknown names are ignored, and Euler axes have no effect here, since Set leaves them to Apply.
void WriteAnimatedProperty(scene::Transform& target, std::string_view property, float value) {
  const int index = PropertyIndex(property);
  if (index >= 0) Set(target, index, value);
}

// The table keeps its size and is only marked empty, so a pose refilled every frame need not grow
// it again.
void Pose::Clear() {
  entries_.clear();
  std::fill(slots_.begin(), slots_.end(), -1);
}

std::size_t Pose::SlotOf(const scene::Transform* target, int property) const {
  // Low address bits are mostly equal through alignment, so they are dropped to spread the targets
  // better.
  const auto key = reinterpret_cast<std::uintptr_t>(target) >> 4;
  // The mask replaces a modulo and works only because the table size is a power of two; it must
  // not be zero either.
  return (key * 31u + static_cast<std::uintptr_t>(property) * 2654435761u) & (slots_.size() - 1);
}

// Positions depend on the table size, so every entry is placed anew. On a collision the index
// moves to the next free slot, wrapping at the end.
void Pose::Rehash(std::size_t slots) {
  slots_.assign(slots, -1);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::size_t s = SlotOf(entries_[i].target, entries_[i].property);
    while (slots_[s] >= 0) s = (s + 1) & (slots_.size() - 1);
    slots_[s] = static_cast<int>(i);
  }
}

Pose::Entry* Pose::Find(const scene::Transform* target, int property) {
  // An empty table would make the mask in SlotOf all ones and the index meaningless.
  if (slots_.empty()) return nullptr;
  for (std::size_t s = SlotOf(target, property);; s = (s + 1) & (slots_.size() - 1)) {
    const int i = slots_[s];
    // A free slot ends the search, as Insert would have used it. Insert keeps at least half the
    // table free, so the loop does end.
    if (i < 0) return nullptr;
    Entry& e = entries_[static_cast<std::size_t>(i)];
    if (e.target == target && e.property == property) return &e;
  }
}

// The caller must have made sure with Find that the target and property are not in yet. The
// returned reference is valid until the next insertion.
Pose::Entry& Pose::Insert(const Entry& entry) {
  entries_.push_back(entry);
  // Entry 33 in a table of 64 gives 66 > 64 and doubles it to 128. The entry is already in the
  // list, so Rehash places it too.
  if (entries_.size() * 2 > slots_.size()) {
    Rehash(std::max<std::size_t>(64, slots_.size() * 2));
  } else {
    std::size_t s = SlotOf(entry.target, entry.property);
    while (slots_[s] >= 0) s = (s + 1) & (slots_.size() - 1);
    slots_[s] = static_cast<int>(entries_.size() - 1);
  }
  return entries_.back();
}

// Values 2 at weight 0.25 and 4 at weight 0.75 leave a sum of 3.5 and a weight of 1. A weight of
// zero or less creates no entry, so the property is not written by Apply.
void Pose::Add(scene::Transform& target, int property, float value, float weight) {
  if (property < 0 || weight <= 0.0f) return;
  if (Entry* e = Find(&target, property)) {
    e->sum += value * weight;
    e->weight += weight;
    return;
  }
  Insert({&target, property, value * weight, weight});
}

// Properties that only this pose has are kept as they are. Weights outside 0 to 1 are clamped.
void Pose::Overlay(const Pose& over, float weight) {
  weight = std::clamp(weight, 0.0f, 1.0f);
  if (weight <= 0.0f) return;
  if (entries_.empty() && weight >= 1.0f) {
    // The base layer over nothing: the same values, copied without a lookup each.
    entries_ = over.entries_;
    // The slots hold indices into the entries, so the two are copied together.
    slots_ = over.slots_;
    return;
  }
  for (const Entry& o : over.entries_) {
    Entry* e = Find(o.target, o.property);
    float v = o.Value();
    if (weight < 1.0f) {
      // With no lower layer driving the property, the blend starts from the object's current
      // value. A base of 0.2 under 1.0 at weight 0.5 gives 0.6.
      const float base = e ? e->Value() : Get(*o.target, o.property);
      v = base + (v - base) * weight;
    }
    if (e) {
      *e = {o.target, o.property, v, 1.0f};
    } else {
      // The blended result is stored with weight 1, as a finished value for the next layer to
      // build on.
      Insert({o.target, o.property, v, 1.0f});
    }
  }
}

// Writes everything but rotations in entry order, then one rotation per object. turns_ is scratch
// space that keeps its memory between calls.
void Pose::Apply() const {
  turns_.clear();
  for (const Entry& e : entries_) {
    const Slot slot = PropertySlot(e.property);
    if (slot.group != Euler) {
      Set(*e.target, e.property, e.Value());
      continue;
    }
    // A bone's axes are keyed together, so its turn is usually the last one started.
    auto it = std::find_if(turns_.rbegin(), turns_.rend(),
                           [&](const Turn& t) { return t.target == e.target; });
    Turn* turn = it != turns_.rend() ? &*it : nullptr;
    if (!turn) {
      turns_.push_back({e.target, {0.0f, 0.0f, 0.0f}, 0});
      turn = &turns_.back();
    }
    turn->euler[slot.axis] = e.Value();
    // Bits 1, 2 and 4 stand for x, y and z, so 7 below means all three axes are keyed.
    turn->keyed |= 1 << slot.axis;
  }
  for (Turn& t : turns_) {
    if (t.keyed != 7) {
      // Axes without a curve keep the object's present angle. With x and z keyed the mask is 5,
      // and only y is taken from here.
      const glm::vec3 now = t.target->LocalEulerAngles();
      for (int axis = 0; axis < 3; ++axis) {
        if (!(t.keyed & (1 << axis))) t.euler[axis] = now[axis];
      }
    }
    t.target->SetLocalRotation(EulerRotation(t.euler));
  }
}

}  // namespace engine::anim
