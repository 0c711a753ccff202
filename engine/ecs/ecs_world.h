#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/ecs/ecs_filter.h"
#include "engine/ecs/ecs_packed_entity.h"
#include "engine/ecs/ecs_pool.h"

namespace engine::ecs {

// Entities (ids with generations), their component pools by type and the filters over them.
// Main thread only.
class EcsWorld {
 public:
  struct Config {
    int Entities = 512;  // initial entity capacity; grows as needed
    int Pools = 64;
    int Filters = 64;
  };

  EcsWorld() : EcsWorld(Config{}) {}
  explicit EcsWorld(const Config& config);
  EcsWorld(const EcsWorld&) = delete;
  EcsWorld& operator=(const EcsWorld&) = delete;
  ~EcsWorld();

  // A new live entity with no component. Ids of deleted entities are reused, with a new
  // generation.
  int NewEntity();
  // Deletes an entity and all its components. Deleting a dead entity is a no-op.
  void DelEntity(int entity);
  bool IsEntityAlive(int entity) const {
    return static_cast<std::size_t>(entity) < gens_.size() && gens_[entity] > 0;
  }
  // The generation of a live entity (positive); for a dead one, minus the next one.
  int GetEntityGen(int entity) const;
  int GetComponentsCount(int entity) const;
  int GetEntitiesCount() const { return aliveCount_; }
  // Fills `entities` with every live entity, by ascending id; returns their number.
  int GetAllEntities(std::vector<int>& entities) const;

  EcsPackedEntity PackEntity(int entity) const;

  template <class T>
  EcsPool<T>& GetPool();

  // The filter of these include and exclude types, made on first use and shared afterwards.
  // `capacity` reserves room for that many entities when the filter is made.
  template <class IncT, class ExcT = Exc<>>
  EcsFilter<IncT, ExcT> Filter(int capacity = 0) {
    return FilterMaker<IncT, ExcT>::Make(*this, capacity);
  }

  const std::vector<std::unique_ptr<EcsPoolBase>>& GetAllPools() const { return pools_; }

  // Deletes every entity; afterwards the world takes no new entity. Pools and filters stay
  // valid (empty) objects until the world itself goes.
  void Destroy();
  bool IsAlive() const { return alive_; }

 private:
  friend class EcsPoolBase;

  template <class IncT, class ExcT>
  struct FilterMaker;
  template <class... Is, class... Es>
  struct FilterMaker<Inc<Is...>, Exc<Es...>> {
    static EcsFilter<Inc<Is...>, Exc<Es...>> Make(EcsWorld& world, int capacity) {
      static_assert(sizeof...(Is) > 0, "a filter needs at least one included type");
      // Later look-ups of the same typed filter find it by type, without allocating.
      const std::type_index key(typeid(FilterMaker));
      EcsFilterCore* core;
      auto found = world.filtersByType_.find(key);
      if (found != world.filtersByType_.end()) {
        core = found->second;
      } else {
        std::vector<EcsPoolBase*> include{&world.GetPool<Is>()...};
        std::vector<EcsPoolBase*> exclude{&world.GetPool<Es>()...};
        core = world.GetFilterCore(std::move(include), std::move(exclude), capacity);
        world.filtersByType_.emplace(key, core);
      }
      return EcsFilter<Inc<Is...>, Exc<Es...>>(core, &world.GetPool<Is>()...);
    }
  };

  EcsFilterCore* GetFilterCore(std::vector<EcsPoolBase*> include, std::vector<EcsPoolBase*> exclude,
                               int capacity);
  void AddPool(std::type_index type, std::unique_ptr<EcsPoolBase> pool);
  void Grow();
  void CheckAlive(int entity) const {
    if (!IsEntityAlive(entity)) ThrowNotAlive(entity);
  }
  [[noreturn]] static void ThrowNotAlive(int entity);
  void OnComponentAdded(int entity) { ++componentCounts_[entity]; }
  void OnComponentRemoved(int entity) { --componentCounts_[entity]; }

  std::vector<int> gens_;
  std::vector<int> componentCounts_;
  std::vector<int> recycled_;
  int nextId_ = 0;  // ids below this have been handed out
  int aliveCount_ = 0;
  bool alive_ = true;
  std::vector<std::unique_ptr<EcsPoolBase>> pools_;
  std::unordered_map<std::type_index, EcsPoolBase*> poolsByType_;
  std::vector<std::unique_ptr<EcsFilterCore>> filters_;
  std::map<std::vector<int>, EcsFilterCore*> filtersByMask_;
  std::unordered_map<std::type_index, EcsFilterCore*> filtersByType_;
};

template <class T>
EcsPool<T>& EcsWorld::GetPool() {
  static_assert(std::is_default_constructible_v<T> && std::is_move_assignable_v<T>,
                "components are plain value records");
  auto it = poolsByType_.find(std::type_index(typeid(T)));
  if (it != poolsByType_.end()) return static_cast<EcsPool<T>&>(*it->second);
  auto pool = std::make_unique<EcsPool<T>>(*this, static_cast<int>(pools_.size()));
  EcsPool<T>& result = *pool;
  AddPool(std::type_index(typeid(T)), std::move(pool));
  return result;
}

}  // namespace engine::ecs
