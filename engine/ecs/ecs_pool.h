#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace engine::ecs {

class EcsWorld;
class EcsFilterCore;

// Misuse of the framework (a second component of a type, a missing component, a dead entity).
class EcsError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Readable name of a type for error texts.
std::string EcsTypeName(const std::type_info& type);

// The untyped half of a component pool: which entity holds which storage slot, and the filters
// that must hear about changes. Kept non-virtual on the hot paths (Has, slot lookup).
class EcsPoolBase {
 public:
  EcsPoolBase(const EcsPoolBase&) = delete;
  EcsPoolBase& operator=(const EcsPoolBase&) = delete;
  virtual ~EcsPoolBase();

  bool Has(int entity) const {
    return static_cast<std::uint32_t>(entity) < sparse_.size() && sparse_[entity] != 0;
  }
  // Number of entities that hold this component.
  int GetCount() const { return count_; }
  int GetId() const { return id_; }
  const std::type_info& GetComponentType() const { return *type_; }
  EcsWorld& GetWorld() const { return *world_; }

  // Removes the component from an entity; absent is a no-op. An entity left with no component
  // is deleted.
  void Del(int entity);
  // Removes the component from every entity that holds it (one-frame clean-ups).
  void DelAll();

 protected:
  EcsPoolBase(EcsWorld& world, int id, const std::type_info& type);

  // Allocates a slot for a live entity that lacks the component and tells the filters.
  std::uint32_t AttachSlot(int entity);
  [[noreturn]] void ThrowMissing(int entity) const;

  // Storage slots start at 1 so that 0 can mean "none" in sparse_.
  std::vector<std::uint32_t> sparse_;

 private:
  friend class EcsWorld;
  friend class EcsFilterCore;

  virtual void ResetSlot(std::uint32_t slot) = 0;
  virtual void EnsureSlotStorage(std::uint32_t slot) = 0;

  // Filter updates, value reset and bookkeeping, without deleting an emptied entity.
  void RemoveComponent(int entity);
  void ResizeEntities(std::size_t capacity) { sparse_.resize(capacity, 0); }

  EcsWorld* world_;
  int id_;
  const std::type_info* type_;
  int count_ = 0;
  std::vector<int> owners_{-1};  // slot -> entity, -1 when free
  std::vector<std::uint32_t> freeSlots_;
  std::vector<EcsFilterCore*> includeFilters_;
  std::vector<EcsFilterCore*> excludeFilters_;
};

// Components of one type. Records are plain value types; a new one is value-initialised. Storage
// is paged, so a reference to a component stays valid until that component is removed, whatever
// else is added meanwhile.
template <class T>
class EcsPool final : public EcsPoolBase {
 public:
  static constexpr std::uint32_t kPageShift = 8;
  static constexpr std::uint32_t kPageSize = 1u << kPageShift;
  static constexpr std::uint32_t kPageMask = kPageSize - 1;

  EcsPool(EcsWorld& world, int id) : EcsPoolBase(world, id, typeid(T)) {}

  // Adds a value-initialised component; the entity must be alive and must not have one yet.
  T& Add(int entity) { return At(AttachSlot(entity)); }

  T& Get(int entity) {
    if (!Has(entity)) ThrowMissing(entity);
    return At(sparse_[entity]);
  }
  const T& Get(int entity) const {
    if (!Has(entity)) ThrowMissing(entity);
    return At(sparse_[entity]);
  }

 private:
  T& At(std::uint32_t slot) { return pages_[slot >> kPageShift][slot & kPageMask]; }
  const T& At(std::uint32_t slot) const { return pages_[slot >> kPageShift][slot & kPageMask]; }

  void ResetSlot(std::uint32_t slot) override { At(slot) = T{}; }
  void EnsureSlotStorage(std::uint32_t slot) override {
    while ((slot >> kPageShift) >= pages_.size())
      pages_.push_back(std::make_unique<T[]>(kPageSize));
  }

  std::vector<std::unique_ptr<T[]>> pages_;
};

}  // namespace engine::ecs
