/*
 * Defines the vocabulary between tutorials and screen objects: small interfaces for what an
 * element can do, the group interface through which elements are reported, and the highlight
 * settings with their JSON form. Abilities are separate interfaces, so code holding an IElement
 * finds out by dynamic_cast whether it offers one, as LockAllElementsGroup does for locking.
 */
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::scene {
class Transform;
}

namespace tarnwell::tutorial {

// The arrow's rotation in degrees.
enum class ArrowAlignment : int { Top = 0, Left = 90, Right = 180, Bottom = 270 };
// Written as names, not degrees. A value matching no name reads as the first entry, Top.
NLOHMANN_JSON_SERIALIZE_ENUM(ArrowAlignment, {{ArrowAlignment::Top, "Top"},
                                              {ArrowAlignment::Left, "Left"},
                                              {ArrowAlignment::Right, "Right"},
                                              {ArrowAlignment::Bottom, "Bottom"}})

struct HighlightSettings {
  // The member shares its type's name, so the type has to be qualified.
  tutorial::ArrowAlignment ArrowAlignment = tutorial::ArrowAlignment::Top;
  bool FadeBackground = true;
  bool ShowArrow = true;
  bool ShowEffect = true;
};
// Keys missing from the JSON take the defaults above.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(HighlightSettings, ArrowAlignment, FadeBackground,
                                                ShowArrow, ShowEffect)

// What a tutorial may do with a screen object; each element kind offers some of these.
class IElement {
 public:
  virtual ~IElement() = default;
  virtual const std::string& Id() const = 0;
};
class IRenderable {
 public:
  virtual ~IRenderable() = default;
  virtual void SetVisible(bool isEnabled) = 0;
  virtual bool IsVisible() const = 0;
};
class IHighlightable {
 public:
  virtual ~IHighlightable() = default;
  virtual void SetHighlighted(bool isEnabled, const HighlightSettings& settings) = 0;
  virtual bool IsHighlighted() const = 0;
};
// Locks are counted: each lock needs its own unlock.
class ILockable {
 public:
  virtual ~ILockable() = default;
  virtual void SetLocked(bool newLockedState) = 0;
  virtual bool IsLocked() const = 0;
};
class IClickable {
 public:
  virtual ~IClickable() = default;
  // The returned id is what UnsubscribeClick takes.
  virtual int SubscribeClick(std::function<void()> listener) = 0;
  virtual void UnsubscribeClick(int id) = 0;
  virtual void Click() = 0;
};
class ITransformProvider {
 public:
  virtual ~ITransformProvider() = default;
  virtual engine::scene::Transform& transform() const = 0;
};
class IElementGroup {
 public:
  virtual ~IElementGroup() = default;
  virtual const std::string& Id() const = 0;
  // ElementManager asks again on removal, so the answer for an element should not change between
  // OnAdd and OnRemove.
  virtual bool IsPass(const IElement& element) const = 0;
  virtual void OnAdd(IElement& element) = 0;
  virtual void OnRemove(IElement& element) = 0;
};

}  // namespace tarnwell::tutorial
