/*
 * On enable, walks down from its own object and detaches the leaves it reaches. If A holds leaf B
 * and a parent C with leaf D, then B and D become roots while C stays under A.
 */
#include "gameplay/world/flatten_hierarchy.h"

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"

namespace tarnwell::core::ecs::world_state {

void FlattenHierarchy::DeclareFields(engine::serial::Fields<FlattenHierarchy>& fields) {
  fields.Add("inEditor", &FlattenHierarchy::inEditor);
}

void FlattenHierarchy::OnEnable() {
  // Both layers must be known before the walk starts, as Preserved compares against them.
  _destructiblesLayer = engine::scene::LayerMask::NameToLayer("Destructibles");
  _trafficLayer = engine::scene::LayerMask::NameToLayer("Traffic");
  Flatten(GetGameObject().GetTransform());
}

void FlattenHierarchy::Flatten(engine::scene::Transform& transform) {
  if (transform.ChildCount() == 0) {
    transform.SetParent(nullptr, true);
    return;
  }
  // Tested after the leaf case, so an inactive object without children is still detached.
  if (!transform.GetGameObject().ActiveSelf()) return;
  // The children as they are now: moving them must not make the walk skip any.
  std::vector<engine::scene::Ref<engine::scene::Transform>> children(transform.Children().begin(),
                                                                     transform.Children().end());
  for (const auto& ref : children) {
    engine::scene::Transform* child = ref.Get();
    // Preserved is asked about children only; the starting object's own tag and layer play no
    // part.
    if (child && !Preserved(*child)) Flatten(*child);
  }
}

bool FlattenHierarchy::Preserved(const engine::scene::Transform& child) const {
  const engine::scene::GameObject& go = child.GetGameObject();
  return go.CompareTag(PreserveHierarchy) || go.Layer() == _destructiblesLayer ||
         go.Layer() == _trafficLayer;
}

}  // namespace tarnwell::core::ecs::world_state
