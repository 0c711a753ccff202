/*
 * Makes and removes the one copy that GetOrLoad hands out. Both functions work through
 * instantiatedObject: MakeInstance fills it, and Unload clears it so that the next GetOrLoad makes
 * a new copy.
 */
#include "core/pooling/resource_mono_behaviour.h"

#include "engine/scene/world.h"

namespace tarnwell::pooling {

using engine::scene::Component;
using engine::scene::GameObject;
using engine::scene::Ref;

void ResourceMonoBehaviour::MakeInstance(const Ref<Component>& templateComponent) {
  Component* found = templateComponent.Get();
  if (!found) return;
  // The template's local pose below this object, not its world pose.
  instantiatedObject =
      engine::scene::Instantiate(Ref<GameObject>(&found->GetGameObject()),
                                 Ref<engine::scene::Transform>(&GetTransform()), false);
}

void ResourceMonoBehaviour::Unload() {
  GameObject* instance = instantiatedObject.Get();
  if (!instance) return;
  // Runs before Destroy, so the hook is called while the copy is still there; a copy without a
  // hook is just destroyed.
  if (auto hook = instance->GetComponent<IResourceMonoBehaviour>()) hook->Unload();
  engine::scene::Object::Destroy(Ref<engine::scene::Object>(instance));
  instantiatedObject = nullptr;
}

}  // namespace tarnwell::pooling
