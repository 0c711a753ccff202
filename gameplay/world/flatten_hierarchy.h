#pragma once

#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::scene {
class Transform;
}

namespace tarnwell::core::ecs::world_state {

// Spares the engine deep transform hierarchies: whenever enabled, every leaf object under this
// one becomes a root object, keeping its world pose. Inactive objects, children tagged
// "PreserveHierarchy" and children on the "Destructibles" or "Traffic" layer keep their whole
// subtree; emptied parents stay where they were.
class FlattenHierarchy final : public engine::scene::Behaviour {
 public:
  static constexpr const char* PreserveHierarchy = "PreserveHierarchy";

  static void DeclareFields(engine::serial::Fields<FlattenHierarchy>& fields);

  bool inEditor = false;  // the editor's preview switch, not read in play

 protected:
  void OnEnable() override;

 private:
  void Flatten(engine::scene::Transform& transform);
  bool Preserved(const engine::scene::Transform& child) const;

  int _destructiblesLayer = -1;
  int _trafficLayer = -1;
};

}  // namespace tarnwell::core::ecs::world_state
