#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace engine::scene {

class Transform;

// What an object is kept out of. An object that is not saved (`DontSave`) belongs to no scene: it
// outlives every scene unload until it is destroyed, and, like every object kept across loads, no
// search by type, name or tag finds it. Only a root object can leave the scenes.
enum class HideFlags : std::uint8_t {
  None = 0,
  HideInHierarchy = 1,
  DontSave = 2,
  HideAndDontSave = HideInHierarchy | DontSave,
};

// An object of a scene: a name, a tag, a layer, a transform and components in the order they were
// added. Objects that belong to no scene are templates (prefabs): their components never run.
class GameObject final : public Object {
 public:
  // A new, active object at the root of the world's active scene.
  static Ref<GameObject> Create(World& world, std::string name = "GameObject");
  // A new, active object under `parent` (same scene), at the parent's origin.
  static Ref<GameObject> Create(Transform& parent, std::string name = "GameObject");

  ~GameObject() override;

  Transform& GetTransform() const;
  // The scene it belongs to; an invalid one for an object that is not saved.
  Scene GetScene() const;
  bool IsTemplate() const { return scene_ == 0; }
  // True from the start of its destruction: it takes no new components.
  bool IsBeingDestroyed() const { return destroying_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  int Layer() const { return layer_; }
  void SetLayer(int layer);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  HideFlags GetHideFlags() const { return hideFlags_; }
  // `DontSave` takes a live root object out of its scene for good (see HideFlags).
  void SetHideFlags(HideFlags flags);

  // Adds a component; on an active object of a loaded scene its Awake and OnEnable run at once.
  template <class T, class... A>
  Ref<T> AddComponent(A&&... args) {
    static_assert(!std::is_same_v<T, Transform>, "every game object has exactly one Transform");
    auto component = NewComponent<T>(std::forward<A>(args)...);
    auto handle = component->Handle();
    AddComponentInstance(std::move(component));
    return Ref<T>::FromHandle(std::move(handle));
  }
  // Adds a component made elsewhere (by the scene reader, say); see NewComponent.
  Ref<Component> AddComponentInstance(std::unique_ptr<Component> component);

  template <class T>
  Ref<T> GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return Ref<T>(t);
    }
    return {};
  }
  template <class T>
  bool TryGetComponent(Ref<T>& out) const {
    out = GetComponent<T>();
    return static_cast<bool>(out);
  }
  template <class T>
  std::vector<Ref<T>> GetComponents() const {
    std::vector<Ref<T>> out;
    AppendComponents(out);
    return out;
  }
  // Self first, then descendants depth first in child order; only active objects unless asked.
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  // Self first, then the ancestors nearest first; only active objects unless asked.
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const;

  std::size_t ComponentCount() const { return components_.size(); }
  Ref<Component> ComponentAt(std::size_t index) const;

  // "Root/Child/This", for messages.
  std::string Path() const;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class SceneManager;
  GameObject(World& world, std::string name);

  template <class T>
  void AppendComponents(std::vector<Ref<T>>& out) const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.emplace_back(t);
    }
  }
  const GameObject* ParentObject() const;
  std::size_t ChildCount() const;
  const GameObject& ChildObject(std::size_t i) const;

  std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
  Transform* transform_ = nullptr;
  int scene_ = 0;  // the scene's handle; 0 for templates
  int layer_ = 0;
  std::string tag_ = "Untagged";
  HideFlags hideFlags_ = HideFlags::None;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool destroyQueued_ = false;
  std::size_t storeIndex_ = 0;
};

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return {};
  if (auto r = GetComponent<T>()) return r;
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    if (auto r = ChildObject(i).GetComponentInChildren<T>(includeInactive)) return r;
  }
  return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Ref<T>> out;
  std::vector<const GameObject*> stack{this};
  // Depth first in child order: push children in reverse.
  while (!stack.empty()) {
    const GameObject* go = stack.back();
    stack.pop_back();
    if (!includeInactive && !go->activeInHierarchy_) continue;
    go->AppendComponents(out);
    for (std::size_t i = go->ChildCount(); i-- > 0;) stack.push_back(&go->ChildObject(i));
  }
  return out;
}

template <class T>
Ref<T> GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* go = this; go; go = go->ParentObject()) {
    if (!includeInactive && !go->activeInHierarchy_) continue;
    if (auto r = go->GetComponent<T>()) return r;
  }
  return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<Ref<T>> out;
  for (const GameObject* go = this; go; go = go->ParentObject()) {
    if (!includeInactive && !go->activeInHierarchy_) continue;
    go->AppendComponents(out);
  }
  return out;
}

template <class T>
Ref<T> Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine::scene
