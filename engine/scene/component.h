#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace engine::scene {

class GameObject;
class Transform;
class Component;

namespace detail {
using CloneFn = std::unique_ptr<Component> (*)(const Component&);
}

// Something attached to a game object. Lifecycle callbacks (all optional, called by the engine):
//   Awake        once, when the object is first active in a loaded scene (even if disabled)
//   OnEnable     each time the component becomes enabled and its object active
//   Start        once, at the beginning of the first frame after it was first enabled, before
//                its first FixedUpdate/Update
//   FixedUpdate  every fixed step (0.02 s of game time)
//   Update       every frame
//   LateUpdate   every frame, after all Updates
//   OnDisable    when it stops being enabled (disabled, object deactivated, destroyed)
//   OnDestroy    once, when destroyed, if Awake ran
// Overriding Update, FixedUpdate or LateUpdate is what puts a component on that callback's list;
// components that do not override them cost nothing per frame. (So never call the base
// Component::Update() from an override.)
// Components must be copy-constructible to be instantiated from a template; handles (Ref<>)
// among the copied objects are redirected to the copies automatically.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override;

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  const std::string& Name() const override;
  void SetName(std::string name) override;
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  // Shortcuts to the same operations on the component's game object.
  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const;

  // Whether the callbacks run now: enabled and the object active in a loaded scene.
  bool IsActiveAndEnabled() const { return enabledInLoop_; }
  virtual bool EnabledSelf() const { return true; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { callbacks_ &= ~kFixedUpdate; }
  virtual void Update() { callbacks_ &= ~kUpdate; }
  virtual void LateUpdate() { callbacks_ &= ~kLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // For subclasses that switch themselves on and off (Behaviour).
  void RefreshEnabledState();

 private:
  friend class World;
  friend class GameObject;
  friend class PlayerLoop;
  friend class ComponentIndex;
  template <class T, class... A>
  friend std::unique_ptr<T> NewComponent(A&&... args);

  static constexpr std::uint8_t kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4;

  GameObject* gameObject_ = nullptr;
  detail::CloneFn clone_ = nullptr;
  std::uint8_t callbacks_ = kFixedUpdate | kUpdate | kLateUpdate;
  bool awakened_ = false;
  bool enabledInLoop_ = false;
  bool started_ = false;
  bool destroying_ = false;
  bool destroyQueued_ = false;
  int slots_[3] = {-1, -1, -1};  // positions in the world's fixed/update/late lists
  int startSlot_ = -1;
  int indexGroup_ = -1;  // place in the world's component index
  int indexSlot_ = -1;
  std::uint64_t indexSerial_ = 0;
};

// A component that can be switched on and off.
class Behaviour : public Component {
 public:
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool EnabledSelf() const override { return enabled_; }

 private:
  bool enabled_ = true;
};

// Makes a component of type T that the engine can copy when its object is instantiated.
template <class T, class... A>
std::unique_ptr<T> NewComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  c->clone_ = [](const Component& from) -> std::unique_ptr<Component> {
    if constexpr (std::is_copy_constructible_v<T>) {
      return std::make_unique<T>(static_cast<const T&>(from));
    } else {
      throw std::logic_error("component " + TypeName(typeid(T)) + " cannot be copied");
    }
  };
  return c;
}

}  // namespace engine::scene
