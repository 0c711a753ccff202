#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/ecs/ecs_pool.h"

namespace engine::ecs {

template <class... Ts>
struct Inc {};
template <class... Ts>
struct Exc {};

// The entities that hold every included and none of the excluded component types, kept up to
// date as components come and go.
//
// Order: entities in the order they entered the filter; a leaving entity's place is taken by the
// last one. While the filter is being iterated (locked), entering and leaving are queued and
// applied, in order, when the outermost iteration ends: an entity that leaves during the walk is
// not visited after it left, one that enters is not visited in that walk. Other filters, not
// being walked, change at once, so a record added earlier in a pass is seen by later look-ups of
// the same pass.
class EcsFilterCore {
 public:
  class Sentinel {};

  class Iterator {
   public:
    explicit Iterator(EcsFilterCore* filter) : filter_(filter) {
      filter_->Lock();
      current_ = filter_->dense_.data();
      end_ = current_ + filter_->dense_.size();
      SkipLeft();
    }
    Iterator(const Iterator& other)
        : filter_(other.filter_), current_(other.current_), end_(other.end_) {
      if (filter_) filter_->Lock();
    }
    Iterator& operator=(const Iterator&) = delete;
    ~Iterator() {
      if (filter_) filter_->Unlock();
    }

    int operator*() const { return *current_; }
    Iterator& operator++() {
      ++current_;
      SkipLeft();
      return *this;
    }
    bool operator!=(Sentinel) const { return current_ != end_; }
    bool operator==(Sentinel) const { return current_ == end_; }

   private:
    // Entities that left during the walk are marked in place (negative) until it ends. The
    // stored entities do not move while the filter is locked.
    void SkipLeft() {
      while (current_ != end_ && *current_ < 0) ++current_;
    }

    EcsFilterCore* filter_;
    const int* current_ = nullptr;
    const int* end_ = nullptr;
  };

  // Only a world makes filters.
  class Key {
    friend class EcsWorld;
    Key() = default;
  };
  EcsFilterCore(Key, EcsWorld& world, std::vector<EcsPoolBase*> include,
                std::vector<EcsPoolBase*> exclude, int capacity);
  EcsFilterCore(const EcsFilterCore&) = delete;
  EcsFilterCore& operator=(const EcsFilterCore&) = delete;

  Iterator begin() { return Iterator(this); }
  Sentinel end() const { return {}; }

  // Entities as stored, in walk order. Only meaningful while the filter is not being walked
  // (during a walk, entities that left are still there, marked negative).
  const std::vector<int>& GetRawEntities() const { return dense_; }
  // Number of member entities, queued changes included.
  int GetEntitiesCount() const { return static_cast<int>(dense_.size()) + pendingDelta_; }
  bool IsEmpty() const { return GetEntitiesCount() == 0; }
  // The first entity in walk order ("the player" of a player filter); false when there is none.
  bool TryGetFirst(int& entity) const;
  bool Contains(int entity) const;
  bool IsLocked() const { return lockCount_ != 0; }
  EcsWorld& GetWorld() const { return *world_; }

 private:
  friend class EcsWorld;
  friend class EcsPoolBase;

  bool Matches(int entity) const;
  bool MatchesWithout(int entity, const EcsPoolBase* ignoredExclude) const;

  void Enter(int entity);
  void Leave(int entity);
  void EnterNow(int entity);
  void LeaveNow(int entity);
  void Lock() { ++lockCount_; }
  void Unlock();
  void ResizeEntities(std::size_t capacity) { sparse_.resize(capacity, 0); }

  struct Pending {
    int entity;
    bool enter;
  };

  EcsWorld* world_;
  std::vector<EcsPoolBase*> include_;
  std::vector<EcsPoolBase*> exclude_;
  std::vector<int> dense_;
  std::vector<std::uint32_t> sparse_;  // entity -> dense index + 1, 0 when not stored
  std::vector<Pending> pending_;
  int lockCount_ = 0;
  int pendingDelta_ = 0;
};

template <class IncT, class ExcT = Exc<>>
class EcsFilter;

// A typed view of a filter: what a system declares, e.g.
// `EcsFilter<Inc<PositionComp, SpeedComp>, Exc<SleepComp>> moving_;`.
template <class... Is, class... Es>
class EcsFilter<Inc<Is...>, Exc<Es...>> {
 public:
  EcsFilter() = default;
  EcsFilter(EcsFilterCore* core, EcsPool<Is>*... pools) : core_(core), pools_(pools...) {}

  EcsFilterCore::Iterator begin() const { return core_->begin(); }
  EcsFilterCore::Sentinel end() const { return {}; }

  int GetEntitiesCount() const { return core_->GetEntitiesCount(); }
  bool IsEmpty() const { return core_->IsEmpty(); }
  bool TryGetFirst(int& entity) const { return core_->TryGetFirst(entity); }
  // A copy of the members, for loops that add or remove the filter's components as they go.
  std::vector<int> Entities() const {
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(GetEntitiesCount()));
    for (int entity : *this) out.push_back(entity);
    return out;
  }
  bool IsSet() const { return core_ != nullptr; }
  EcsFilterCore& Core() const { return *core_; }

  // The pool of an included component type.
  template <class T>
  EcsPool<T>& Pool() const {
    return *std::get<EcsPool<T>*>(pools_);
  }
  // The component of an included type on a member entity.
  template <class T>
  T& Get(int entity) const {
    return Pool<T>().Get(entity);
  }

 private:
  EcsFilterCore* core_ = nullptr;
  std::tuple<EcsPool<Is>*...> pools_{};
};

}  // namespace engine::ecs
