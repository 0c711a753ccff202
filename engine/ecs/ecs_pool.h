#pragma once

#include <bit>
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

  bool Has(int entity) const { return Record(entity) != nullptr; }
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

  // Gives a live entity that lacks the component a value-initialised record and tells the
  // filters; returns the record.
  void* Attach(int entity);
  [[noreturn]] void ThrowMissing(int entity) const;

  // The entity's record or null. Both fields are read before the range check, so that a loop
  // of look-ups keeps them in registers.
  void* Record(int entity) const {
    void* const* records = records_;
    const std::uint32_t capacity = capacity_;
    return static_cast<std::uint32_t>(entity) < capacity ? records[entity] : nullptr;
  }

  // entity -> its record, null when it has none: one load on the hot path.
  void** records_ = nullptr;  // recordTable_'s storage
  std::uint32_t capacity_ = 0;

 private:
  friend class EcsWorld;
  friend class EcsFilterCore;

  virtual void* SlotRecord(std::uint32_t slot) = 0;  // makes the storage when needed
  virtual void ResetSlot(std::uint32_t slot) = 0;

  // Filter updates, value reset and bookkeeping, without deleting an emptied entity.
  void RemoveComponent(int entity);
  void ResizeEntities(std::size_t capacity);

  EcsWorld* world_;
  int id_;
  const std::type_info* type_;
  int count_ = 0;
  std::vector<void*> recordTable_;
  std::vector<std::uint32_t> slots_;  // entity -> storage slot
  std::vector<int> owners_;           // slot -> entity, -1 when free
  std::vector<void*> slotRecords_;    // slot -> its record
  std::vector<std::uint32_t> freeSlots_;
  std::vector<EcsFilterCore*> includeFilters_;
  std::vector<EcsFilterCore*> excludeFilters_;
};

// Components of one type. Records are plain value types; a new one is value-initialised. Storage
// is in pages that never move, so a reference to a component stays valid until that component is
// removed, whatever else is added meanwhile. Pages double in size, so large pools are long
// contiguous runs.
template <class T>
class EcsPool final : public EcsPoolBase {
 public:
  static constexpr std::uint32_t kFirstPageSize = 256;

  EcsPool(EcsWorld& world, int id) : EcsPoolBase(world, id, typeid(T)) {}

  // Adds a value-initialised component; the entity must be alive and must not have one yet.
  T& Add(int entity) { return *static_cast<T*>(Attach(entity)); }
  // The entity's record, added with defaults when it has none.
  T& GetOrAdd(int entity) {
    void* record = Record(entity);
    return record ? *static_cast<T*>(record) : Add(entity);
  }

  T& Get(int entity) {
    void* record = Record(entity);
    if (record == nullptr) ThrowMissing(entity);
    return *static_cast<T*>(record);
  }
  const T& Get(int entity) const {
    const void* record = Record(entity);
    if (record == nullptr) ThrowMissing(entity);
    return *static_cast<const T*>(record);
  }

 private:
  // Page 0 holds slots [0, F), page p >= 1 holds [F * 2^(p-1), F * 2^p).
  static std::size_t PageOf(std::uint32_t slot) {
    return slot < kFirstPageSize ? 0 : std::bit_width(slot / kFirstPageSize);
  }
  static std::uint32_t PageStart(std::size_t page) {
    return page == 0 ? 0 : kFirstPageSize << (page - 1);
  }
  static std::uint32_t PageSize(std::size_t page) {
    return page == 0 ? kFirstPageSize : kFirstPageSize << (page - 1);
  }
  T& At(std::uint32_t slot) {
    const std::size_t page = PageOf(slot);
    return pages_[page][slot - PageStart(page)];
  }

  void* SlotRecord(std::uint32_t slot) override {
    while (PageOf(slot) >= pages_.size()) {
      pages_.push_back(std::make_unique<T[]>(PageSize(pages_.size())));
    }
    return &At(slot);
  }
  void ResetSlot(std::uint32_t slot) override { At(slot) = T{}; }

  std::vector<std::unique_ptr<T[]>> pages_;
};

}  // namespace engine::ecs
