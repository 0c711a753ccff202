#pragma once

#include "core/pooling/scriptable_resource.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace tarnwell::pooling {

// Optional hook of a component on an object made by ResourceMonoBehaviour, called before the
// object is unloaded.
class IResourceMonoBehaviour {
 public:
  virtual ~IResourceMonoBehaviour() = default;
  virtual void Unload() = 0;
};

// Makes one copy of a resource template below itself on demand and unloads it again.
class ResourceMonoBehaviour : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<ScriptableResource> win;
  engine::scene::Ref<engine::scene::GameObject> instantiatedObject;

  // Makes the copy (with the template's local pose, as a child of this object) unless one is
  // held, then gives its T.
  template <class T>
  engine::scene::Ref<T> GetOrLoad() {
    if (!instantiatedObject) MakeInstance(win ? win->GetPrefab<T>(false) : engine::scene::Ref<T>{});
    return Get<T>();
  }
  template <class T>
  engine::scene::Ref<T> Get() const {
    engine::scene::GameObject* go = instantiatedObject.Get();
    return go ? go->GetComponent<T>() : engine::scene::Ref<T>{};
  }
  // Lets the copy's IResourceMonoBehaviour know, destroys the copy and forgets it.
  void Unload();

 private:
  void MakeInstance(const engine::scene::Ref<engine::scene::Component>& templateComponent);
};

}  // namespace tarnwell::pooling
