/*
 * Maps text ids to scene references and announces each change, so that binders can react to
 * references that appear later. A reference enters itself when it awakes, or earlier if someone
 * hands it the manager, and leaves when destroyed. The manager is a service that may disappear
 * before the scene, so it is looked up again on the way out.
 */
#include "presentation/timeline/timeline_reference.h"

#include "core/services/service_locator.h"
#include "engine/serial/fields.h"

namespace tarnwell::timeline {

void TimelineReferenceManager::Register(const std::string& id,
                                        const engine::scene::Ref<TimelineReference>& reference) {
  _references[id] = reference;
  // Raised after the map is updated, because listeners look the id up at once.
  ReferenceRegistered.Invoke(id);
}

void TimelineReferenceManager::Unregister(const std::string& id) {
  _references.erase(id);
  ReferenceUnregistered.Invoke(id);
}

engine::scene::Ref<TimelineReference> TimelineReferenceManager::Get(const std::string& id) const {
  auto it = _references.find(id);
  return it == _references.end() ? engine::scene::Ref<TimelineReference>() : it->second;
}

std::vector<engine::scene::Ref<TimelineReference>> TimelineReferenceManager::GetAll() const {
  std::vector<engine::scene::Ref<TimelineReference>> all;
  for (const auto& [id, reference] : _references) all.push_back(reference);
  return all;
}

void TimelineReferenceManager::UnregisterAll(
    const engine::scene::Ref<TimelineReference>& reference) {
  // Ids are gathered first, since Unregister erases from the map and would invalidate the loop's
  // iterator.
  std::vector<std::string> ids;
  for (const auto& [id, r] : _references) {
    if (r == reference) ids.push_back(reference ? reference->Id : id);
  }
  for (const std::string& id : ids) Unregister(id);
}

void TimelineReference::DeclareFields(engine::serial::Fields<TimelineReference>& f) {
  f.Add("Id", &TimelineReference::Id);
}

void TimelineReference::Awake() {
  TimelineReferenceManager* manager = nullptr;
  core::ServiceLocator::TryGet(manager);
  EnsureInitialized(manager);
}

void TimelineReference::EnsureInitialized(TimelineReferenceManager* timelineReferenceManager) {
  // A null manager leaves the reference uninitialised, so a later call can still register it; once
  // that has happened, further calls do nothing.
  if (!timelineReferenceManager || _isInitialized) return;
  _manager = timelineReferenceManager;
  // With an empty id nothing is registered, yet the reference still counts as initialised.
  if (!Id.empty()) _manager->Register(Id, engine::scene::Ref<TimelineReference>(this));
  _isInitialized = true;
}

void TimelineReference::OnDestroy() {
  // Also when another reference has taken the id over since. The services may have gone before
  // the scene does: only a manager still registered is told.
  TimelineReferenceManager* manager = nullptr;
  // The stored pointer is only compared with the service found now and never followed, as its
  // manager may already be gone.
  if (Id.empty() || !_manager || !core::ServiceLocator::TryGet(manager) || manager != _manager) {
    return;
  }
  manager->Unregister(Id);
}

}  // namespace tarnwell::timeline
