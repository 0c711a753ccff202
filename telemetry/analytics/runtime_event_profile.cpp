/*
 * Copies an event profile's data at construction, so the source profile is not consulted
 * afterwards. The settings store is kept by pointer for funnel storages made later, and must
 * outlive this object.
 */
#include "telemetry/analytics/runtime_event_profile.h"

#include "telemetry/analytics/i_event.h"

namespace quillast::analytics {

RuntimeEventProfile::RuntimeEventProfile(const IEventProfile& profile,
                                         engine::scene::SettingsStore& store)
    : id_(profile.EventId()),
      type_(profile.EventType()),
      attachedEvents_(profile.AttachedEvents()),
      parameters_(profile.Parameters()),
      customAttributes_(profile.CustomAttributes()),
      store_(&store) {}

bool RuntimeEventProfile::CanSend(const IEvent& event) const {
  if (event.Id() == id_) return true;
  // A mismatch throws, so callers never see false.
  throw AnalyticsServiceException("Event profile id " + id_ + " does not match event id " +
                                  event.Id());
}

IFunnelStepsStorage& RuntimeEventProfile::GetFunnelStorage(const std::string& funnelId) {
  // The first request inserts a null entry, which the next line fills; later requests return the
  // same object.
  auto& storage = funnelStorages_[funnelId];
  if (!storage) storage = std::make_unique<FunnelStepsStorage>(funnelId, *store_);
  return *storage;
}

}  // namespace quillast::analytics
