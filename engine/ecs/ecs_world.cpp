/*
 * Keeps component storage, filters and entity lifetimes in step. Attaching or removing a component
 * updates its pool's tables, the entity's component count and the filters that name that pool, so
 * filters are kept current rather than searched for. The per-entity arrays are indexed by entity
 * id, and Grow lengthens them together. A locked filter queues its changes and replays them in
 * order when the last lock goes. An entity that loses its last component through Del is deleted
 * too.
 */
#include "engine/ecs/ecs_world.h"

#include <cxxabi.h>

#include <climits>
#include <cstdlib>

namespace engine::ecs {

// __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. The raw name stands
// in when demangling fails.
std::string EcsTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

// ---- EcsPoolBase ----

EcsPoolBase::EcsPoolBase(EcsWorld& world, int id, const std::type_info& type)
    : world_(&world), id_(id), type_(&type) {}

EcsPoolBase::~EcsPoolBase() = default;

// `records_` caches the table's data pointer and is taken again here because a resize may move the
// table. `slots_` is filled with 0, which is also a real slot number, so an entry counts only
// while the entity's record is not null.
void EcsPoolBase::ResizeEntities(std::size_t capacity) {
  recordTable_.resize(capacity, nullptr);
  records_ = recordTable_.data();
  capacity_ = static_cast<std::uint32_t>(capacity);
  slots_.resize(capacity, 0);
}

void* EcsPoolBase::Attach(int entity) {
  world_->CheckAlive(entity);
  if (records_[entity] != nullptr) {
    throw EcsError("Component " + EcsTypeName(*type_) + " already attached to entity " +
                   std::to_string(entity) + ".");
  }
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(owners_.size());
    slotRecords_.push_back(SlotRecord(slot));
    owners_.push_back(-1);
  }
  void* record = slotRecords_[slot];
  owners_[slot] = entity;
  slots_[entity] = slot;
  records_[entity] = record;
  ++count_;
  world_->OnComponentAdded(entity);
  // The record is already stored, so Matches sees the new component. An entity matching now could
  // not match before, when this pool lacked it, so it is not entered twice.
  for (EcsFilterCore* filter : includeFilters_) {
    if (filter->Matches(entity)) filter->Enter(entity);
  }
  // Matching with this pool ignored means the entity was in the filter until now. LeaveNow needs a
  // stored entity, so one kept out for another reason must not be told to leave.
  for (EcsFilterCore* filter : excludeFilters_) {
    if (filter->MatchesWithout(entity, this)) filter->Leave(entity);
  }
  return record;
}

void EcsPoolBase::ThrowMissing(int entity) const {
  throw EcsError("Component " + EcsTypeName(*type_) + " is not attached to entity " +
                 std::to_string(entity) + ".");
}

// Tells the filters while the record is still set, because Matches must see the component to find
// which filters hold the entity. It never deletes the entity, so DelEntity can call it pool by
// pool; Del adds that step.
void EcsPoolBase::RemoveComponent(int entity) {
  for (EcsFilterCore* filter : includeFilters_) {
    if (filter->Matches(entity)) filter->Leave(entity);
  }
  for (EcsFilterCore* filter : excludeFilters_) {
    if (filter->MatchesWithout(entity, this)) filter->Enter(entity);
  }
  const std::uint32_t slot = slots_[entity];
  records_[entity] = nullptr;
  owners_[slot] = -1;
  --count_;
  world_->OnComponentRemoved(entity);
  // Reset before the slot is reused: the old value's destructor may itself add components.
  ResetSlot(slot);
  freeSlots_.push_back(slot);
}

void EcsPoolBase::Del(int entity) {
  if (!Has(entity)) return;
  RemoveComponent(entity);
  if (world_->componentCounts_[entity] == 0) world_->DelEntity(entity);
}

void EcsPoolBase::DelAll() {
  // Free slots hold -1 and are passed over.
  for (std::size_t slot = 0; slot < owners_.size() && count_ > 0; ++slot) {
    if (owners_[slot] >= 0) Del(owners_[slot]);
  }
}

// ---- EcsFilterCore ----

EcsFilterCore::EcsFilterCore(Key, EcsWorld& world, std::vector<EcsPoolBase*> include,
                             std::vector<EcsPoolBase*> exclude, int capacity)
    : world_(&world), include_(std::move(include)), exclude_(std::move(exclude)) {
  if (capacity > 0) dense_.reserve(static_cast<std::size_t>(capacity));
}

bool EcsFilterCore::Matches(int entity) const {
  for (const EcsPoolBase* pool : include_) {
    if (!pool->Has(entity)) return false;
  }
  for (const EcsPoolBase* pool : exclude_) {
    if (pool->Has(entity)) return false;
  }
  return true;
}

bool EcsFilterCore::MatchesWithout(int entity, const EcsPoolBase* ignoredExclude) const {
  for (const EcsPoolBase* pool : include_) {
    if (!pool->Has(entity)) return false;
  }
  for (const EcsPoolBase* pool : exclude_) {
    if (pool != ignoredExclude && pool->Has(entity)) return false;
  }
  return true;
}

bool EcsFilterCore::TryGetFirst(int& entity) const {
  for (const int stored : dense_) {
    if (stored >= 0) {
      entity = stored;
      return true;
    }
  }
  entity = -1;
  return false;
}

// Asks the pools and not `dense_`, so the answer includes changes that a lock still holds in the
// queue.
bool EcsFilterCore::Contains(int entity) const {
  return world_->IsEntityAlive(entity) && Matches(entity);
}

void EcsFilterCore::Enter(int entity) {
  if (lockCount_ == 0) {
    EnterNow(entity);
    return;
  }
  // Growing `dense_` could move it under a running walk, so the entry waits. `dense_.size() +
  // pendingDelta_` is the size after the replay.
  pending_.push_back({entity, true});
  ++pendingDelta_;
}

void EcsFilterCore::Leave(int entity) {
  if (lockCount_ == 0) {
    LeaveNow(entity);
    return;
  }
  pending_.push_back({entity, false});
  --pendingDelta_;
  // Mark the stored place so that the walk skips it; LeaveNow removes it later.
  const std::uint32_t index = sparse_[entity];
  // ~entity is negative for every valid id, 0 included (~0 is -1). Index 0 means the entity
  // entered under this same lock and has no place yet; the replay settles both steps.
  if (index != 0 && dense_[index - 1] >= 0) dense_[index - 1] = ~entity;
}

// `sparse_` holds the place plus one, so that 0 can mean absent.
void EcsFilterCore::EnterNow(int entity) {
  dense_.push_back(entity);
  sparse_[entity] = static_cast<std::uint32_t>(dense_.size());
}

// Fills the gap with the last entry, so order is not kept: removing 5 from {5, 8, 3} gives {3, 8}
// with `sparse_[3]` = 1. `sparse_[entity]` is cleared last because the entity may itself be the
// last entry.
void EcsFilterCore::LeaveNow(int entity) {
  const std::uint32_t index = sparse_[entity] - 1;
  const int last = dense_.back();
  dense_[index] = last;  // keeps a mark the last one may carry
  sparse_[last < 0 ? ~last : last] = index + 1;
  dense_.pop_back();
  sparse_[entity] = 0;
}

void EcsFilterCore::Unlock() {
  // Only the outermost unlock replays. Order matters: an entity that entered and then left needs
  // its place before LeaveNow looks it up.
  if (--lockCount_ != 0 || pending_.empty()) return;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const Pending op = pending_[i];
    if (op.enter) {
      EnterNow(op.entity);
    } else {
      LeaveNow(op.entity);
    }
  }
  pending_.clear();
  pendingDelta_ = 0;
}

// ---- EcsPackedEntity ----

bool EcsPackedEntity::Unpack(const EcsWorld* world, int& entity) const {
  entity = -1;
  // PackEntity gives a dead entity Gen 0, refused here. The last test catches a reused id: packed
  // at generation 1, it has 2 once deleted and handed out again.
  if (world == nullptr || !world->IsAlive() || Gen <= 0 || !world->IsEntityAlive(Id) ||
      world->GetEntityGen(Id) != Gen) {
    return false;
  }
  entity = Id;
  return true;
}

// ---- EcsWorld ----

EcsWorld::EcsWorld(const Config& config) {
  const auto entities = static_cast<std::size_t>(std::max(config.Entities, 16));
  gens_.reserve(entities);
  componentCounts_.reserve(entities);
  pools_.reserve(static_cast<std::size_t>(std::max(config.Pools, 1)));
  filters_.reserve(static_cast<std::size_t>(std::max(config.Filters, 1)));
  gens_.resize(entities, 0);
  componentCounts_.resize(entities, 0);
}

EcsWorld::~EcsWorld() = default;

void EcsWorld::ThrowNotAlive(int entity) {
  throw EcsError("Entity " + std::to_string(entity) + " is not alive.");
}

int EcsWorld::NewEntity() {
  if (!alive_) throw EcsError("The world is destroyed.");
  int entity;
  if (!recycled_.empty()) {
    entity = recycled_.back();
    recycled_.pop_back();
    // DelEntity left the next generation negated: 1 became -2, which now becomes 2.
    gens_[entity] = -gens_[entity];
  } else {
    if (static_cast<std::size_t>(nextId_) == gens_.size()) Grow();
    entity = nextId_++;
    gens_[entity] = 1;
  }
  componentCounts_[entity] = 0;
  ++aliveCount_;
  return entity;
}

void EcsWorld::DelEntity(int entity) {
  if (!IsEntityAlive(entity)) return;
  if (componentCounts_[entity] > 0) {
    for (const auto& pool : pools_) {
      if (!pool->Has(entity)) continue;
      pool->RemoveComponent(entity);
      if (componentCounts_[entity] == 0) break;
    }
  }
  const int gen = gens_[entity];
  // The negative sign marks the id dead and keeps its next generation. After INT_MAX it restarts
  // at 1, which avoids overflow.
  gens_[entity] = -(gen == INT_MAX ? 1 : gen + 1);
  recycled_.push_back(entity);
  --aliveCount_;
}

int EcsWorld::GetEntityGen(int entity) const {
  // A negative id becomes a huge unsigned number and fails the same test as one past the end.
  return static_cast<std::size_t>(entity) < gens_.size() ? gens_[entity] : 0;
}

int EcsWorld::GetComponentsCount(int entity) const {
  CheckAlive(entity);
  return componentCounts_[entity];
}

int EcsWorld::GetAllEntities(std::vector<int>& entities) const {
  entities.clear();
  for (int entity = 0; entity < nextId_; ++entity) {
    if (gens_[entity] > 0) entities.push_back(entity);
  }
  return static_cast<int>(entities.size());
}

EcsPackedEntity EcsWorld::PackEntity(int entity) const {
  return {entity, IsEntityAlive(entity) ? gens_[entity] : 0};
}

void EcsWorld::Grow() {
  const std::size_t capacity = std::max<std::size_t>(16, gens_.size() * 2);
  gens_.resize(capacity, 0);
  componentCounts_.resize(capacity, 0);
  for (const auto& pool : pools_) pool->ResizeEntities(capacity);
  for (const auto& filter : filters_) filter->ResizeEntities(capacity);
}

void EcsWorld::AddPool(std::type_index type, std::unique_ptr<EcsPoolBase> pool) {
  pool->ResizeEntities(gens_.size());
  poolsByType_.emplace(type, pool.get());
  pools_.push_back(std::move(pool));
}

EcsFilterCore* EcsWorld::GetFilterCore(std::vector<EcsPoolBase*> include,
                                       std::vector<EcsPoolBase*> exclude, int capacity) {
  const auto byId = [](const EcsPoolBase* a, const EcsPoolBase* b) {
    return a->GetId() < b->GetId();
  };
  const auto sameId = [](const EcsPoolBase* a, const EcsPoolBase* b) {
    return a->GetId() == b->GetId();
  };
  // Sorting and dropping duplicates lets equal sets share one filter, whatever order the types
  // were listed in.
  std::sort(include.begin(), include.end(), byId);
  include.erase(std::unique(include.begin(), include.end(), sameId), include.end());
  std::sort(exclude.begin(), exclude.end(), byId);
  exclude.erase(std::unique(exclude.begin(), exclude.end(), sameId), exclude.end());

  std::vector<int> mask;
  for (const EcsPoolBase* pool : include) {
    if (std::find(exclude.begin(), exclude.end(), pool) != exclude.end()) {
      throw EcsError("A filter cannot both include and exclude " +
                     EcsTypeName(pool->GetComponentType()) + ".");
    }
    mask.push_back(pool->GetId());
  }
  // Pool ids start at 0, so -1 can only be the divider. Including 1 and excluding 2 gives {1, -1,
  // 2}; without the divider it would equal including both.
  mask.push_back(-1);
  for (const EcsPoolBase* pool : exclude) mask.push_back(pool->GetId());

  auto found = filtersByMask_.find(mask);
  if (found != filtersByMask_.end()) return found->second;

  auto filter =
      std::make_unique<EcsFilterCore>(EcsFilterCore::Key{}, *this, include, exclude, capacity);
  EcsFilterCore* core = filter.get();
  core->ResizeEntities(gens_.size());
  // From here the pools report later changes; the loop below enters the entities that match
  // already.
  for (EcsPoolBase* pool : include) pool->includeFilters_.push_back(core);
  for (EcsPoolBase* pool : exclude) pool->excludeFilters_.push_back(core);
  for (int entity = 0; entity < nextId_; ++entity) {
    if (gens_[entity] > 0 && core->Matches(entity)) core->EnterNow(entity);
  }
  filters_.push_back(std::move(filter));
  filtersByMask_.emplace(std::move(mask), core);
  return core;
}

void EcsWorld::Destroy() {
  for (int entity = 0; entity < nextId_; ++entity) DelEntity(entity);
  alive_ = false;
}

}  // namespace engine::ecs
