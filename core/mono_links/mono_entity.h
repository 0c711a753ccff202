#pragma once

#include <vector>

#include "core/mono_links/mono_link_base.h"
#include "core/pooling/i_poolable.h"
#include "engine/ecs/ecs_packed_entity.h"
#include "engine/scene/object.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::core::ecs::mono_links {

// Binds its scene object to one entity of the game world. Scene-placed objects (autoMake on) make
// their own entity as soon as the world is registered; objects spawned from templates are made by
// the object factory with a fresh or reused entity. Making an entity lets every link on the same
// object add its component value.
class MonoEntity final : public MonoLinkBase, public pooling::IPoolable {
 public:
  bool autoMake = false;

  MonoEntity() = default;
  // A copy (an instantiated template) starts unmade, with only the editor's settings.
  MonoEntity(const MonoEntity& other) : MonoLinkBase(other), autoMake(other.autoMake) {}

  static void DeclareFields(engine::serial::Fields<MonoEntity>& fields);

  // Binds the object to `entityId` and lets every link on the object add its component; ignored
  // while made. The entity must be alive in `world`.
  void Make(engine::ecs::EcsWorld& world, int entityId) override;
  // Makes a new entity holding the object's GameObjectComp, then makes it; ignored while made.
  void AutoMake(engine::ecs::EcsWorld& world);
  // Deletes the entity from the world the object found by itself, when the object is alive and
  // its entity (id and generation) still exists; says whether it deleted one. Always releases
  // the binding.
  bool DeleteEntity();
  // Releases the binding without touching the world (whoever calls it deletes the entity).
  void Destroyed();
  // Destroys the scene object unless this component is already destroyed.
  void Destroy() override;

  bool Alive() const { return alive_; }
  void SetAlive(bool alive) { alive_ = alive; }
  int Entity() const { return entity_; }
  void SetEntity(int entity) { entity_ = entity; }
  bool Made() const { return made_; }
  void SetMade(bool made) { made_ = made; }
  int PoolId() const override { return poolId_; }
  void SetPoolId(int poolId) override { poolId_ = poolId; }

  // The bound entity with the generation it had when made.
  engine::ecs::EcsPackedEntity PackedEntity() const { return packed_; }
  // The world found by the object's own wait; none for objects that the factory makes.
  engine::ecs::EcsWorld* World() const { return world_; }
  const std::vector<engine::scene::Ref<MonoLinkBase>>& MonoLinks() const { return monoLinks_; }
  bool IsDestroyed() const { return destroyed_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend struct WorldWait;

  std::vector<engine::scene::Ref<MonoLinkBase>> monoLinks_;
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsPackedEntity packed_;
  int entity_ = 0;
  int poolId_ = 0;
  bool alive_ = false;
  bool made_ = false;
  bool autoMakeOnEnable_ = false;
  bool destroyed_ = false;
};

}  // namespace tarnwell::core::ecs::mono_links
