#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "telemetry/analytics/funnel_steps_storage.h"
#include "telemetry/analytics/i_profiles.h"

namespace quillast::analytics {

// The service's own copy of an event profile.
class RuntimeEventProfile final : public IRuntimeEventProfile {
 public:
  // Fails with DuplicateKeyError when a custom attribute key repeats.
  RuntimeEventProfile(const IEventProfile& profile, engine::scene::SettingsStore& store);

  analytics::EventType EventType() const override { return type_; }
  std::string EventId() const override { return id_; }
  std::vector<std::string> Parameters() const override { return parameters_; }
  StringMap CustomAttributes() const override { return customAttributes_; }
  std::vector<std::string> AttachedEvents() const override { return attachedEvents_; }

  // The same, without copies.
  const std::string& Id() const { return id_; }
  const std::vector<std::string>& ParameterIds() const { return parameters_; }
  const StringMap& Attributes() const { return customAttributes_; }
  const std::vector<std::string>& AttachedEventIds() const { return attachedEvents_; }

  // True when the ids match; otherwise fails naming both.
  bool CanSend(const IEvent& event) const override;

  // Made, and its record read, on the first request.
  IFunnelStepsStorage& GetFunnelStorage(const std::string& funnelId);

 private:
  std::string id_;
  analytics::EventType type_;
  std::vector<std::string> attachedEvents_;
  std::vector<std::string> parameters_;
  StringMap customAttributes_;
  engine::scene::SettingsStore* store_;
  std::map<std::string, std::unique_ptr<IFunnelStepsStorage>> funnelStorages_;
};

}  // namespace quillast::analytics
