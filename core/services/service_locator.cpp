/*
 * Keeps shared services in slots, with a map leading from a registered type to its slot index. The
 * Reg templates build an entry and hand it to Add, while Get and TryGet go through Find and cast
 * the stored pointer back to T. InitializeServices starts only what is registered when it is
 * called.
 */
#include "core/services/service_locator.h"

#include "engine/ecs/ecs_pool.h"

namespace tarnwell::core {

ServiceLocator::Registry& ServiceLocator::Objects() {
  static Registry registry;
  return registry;
}

void ServiceLocator::Add(const std::type_info& type, Entry entry, bool overrideService) {
  Registry& objects = Objects();
  const std::type_index key(type);
  auto found = objects.ByType.find(key);
  if (found != objects.ByType.end()) {
    // Thrown before anything changes, so the earlier entry stays in place.
    if (!overrideService) {
      throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                  engine::ecs::EcsTypeName(type));
    }
    Slot& old = objects.Slots[found->second];
    old = Slot{};
    // The freed index is taken again just below, so a replacement keeps its predecessor's place in
    // the initialisation walk.
    objects.FreeSlots.push_back(found->second);
    objects.ByType.erase(found);
  }
  std::size_t index;
  if (!objects.FreeSlots.empty()) {
    index = objects.FreeSlots.back();
    objects.FreeSlots.pop_back();
  } else {
    index = objects.Slots.size();
    objects.Slots.emplace_back();
  }
  objects.Slots[index] = Slot{true, key, std::move(entry)};
  objects.ByType.emplace(key, index);
}

const ServiceLocator::Entry* ServiceLocator::Find(const std::type_info& type, bool required) {
  Registry& objects = Objects();
  auto found = objects.ByType.find(std::type_index(type));
  if (found == objects.ByType.end()) {
    if (!required) return nullptr;
    throw std::out_of_range("The given key '" + engine::ecs::EcsTypeName(type) +
                            "' was not present in the dictionary.");
  }
  // Points into the slot vector, so a later Add or Clear can invalidate it.
  return &objects.Slots[found->second].Value;
}

void ServiceLocator::InitializeServices() {
  // Services registered while others initialise are left to a later call.
  std::vector<std::shared_ptr<void>> keepAlive;
  std::vector<IInitializableService*> services;
  // Gathered before any Initialize runs, since one that registers a service may reallocate the
  // slots; keepAlive holds owned services even if they are replaced meanwhile.
  for (const Slot& slot : Objects().Slots) {
    if (!slot.Used) continue;
    IInitializableService* service = slot.Value.InitializableNow();
    if (service == nullptr) continue;
    keepAlive.push_back(slot.Value.Object);
    services.push_back(service);
  }
  for (IInitializableService* service : services) service->Initialize();
}

std::size_t ServiceLocator::Count() {
  return Objects().ByType.size();
}

void ServiceLocator::Clear() {
  // Cleared together because the map and the free list hold indices into the slots.
  Registry& objects = Objects();
  objects.Slots.clear();
  objects.FreeSlots.clear();
  objects.ByType.clear();
}

}  // namespace tarnwell::core
