#pragma once

#include "core/pooling/poolable_behaviour.h"
#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::pooling {

// Takes one pooled object at its own place; bound to events set up in the editor.
class PoolableObjectSpawner : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<PoolableBehaviour> prefab;
  bool affectScale = false;

  static void DeclareFields(engine::serial::Fields<PoolableObjectSpawner>& fields);

  // Takes `prefab` at this object's world position with no rotation; the new object's local scale
  // is this object's world scale with `affectScale`, else one. Without a template nothing happens.
  void Spawn();
};

}  // namespace tarnwell::pooling
