#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "telemetry/analytics/analytics_types.h"
#include "telemetry/analytics/composite_analytics_provider.h"
#include "telemetry/analytics/i_analytics_service.h"
#include "telemetry/analytics/i_profiles.h"
#include "telemetry/analytics/runtime_event_profile.h"
#include "telemetry/analytics/runtime_funnel_profile.h"

namespace engine::scene {
class SettingsStore;
}

namespace quillast::analytics {

class IEventsContainer;

// What opening and closing the diagnostic panel do; nothing until a panel installs them.
struct DiagnosticsPanelHooks {
  std::function<void()> open;
  std::function<void()> close;
};

// Builds events from their registered profiles, fills their parameters from the parameter
// providers or the caller, applies the funnel rule and hands them to every back-end.
class AnalyticsService final : public IAnalyticsService {
 public:
  // Both may be absent. Funnel records live in `store`. A repeated event or funnel id in the
  // container fails with DuplicateKeyError. Sets the process-wide funnel parameter names.
  AnalyticsService(const IEventsContainer* container,
                   std::shared_ptr<const IParametersFormatter> formatter,
                   engine::scene::SettingsStore& store);
  AnalyticsService(const IEventsContainer* container,
                   std::shared_ptr<const IParametersFormatter> formatter = nullptr);

  std::vector<const IEventProfile*> EventProfiles() const override;
  std::vector<const IFunnelProfile*> FunnelProfiles() const override;
  void OpenDiagnosticsPanel() override;
  void CloseDiagnosticsPanel() override;
  void SetDiagnosticsPanelHooks(DiagnosticsPanelHooks hooks) { panelHooks_ = std::move(hooks); }

  void SendFunnelEvent(const std::string& eventId, const std::string& funnelId,
                       const std::string& stepId,
                       const IParametersFormatter* formatter = nullptr) override;
  void SendEvent(std::shared_ptr<IEvent> event,
                 const IParametersFormatter* formatter = nullptr) override;
  void SendEvent(const std::string& id, const ParameterMap* additionalValues = nullptr,
                 const IParametersFormatter* parametersFormatter = nullptr) override;
  void ClearFunnel() override;

  AnalyticsService& RegisterEventProfile(const IEventProfile& profile) override;
  AnalyticsService& RegisterParameterProvider(
      std::shared_ptr<IAnalyticsParametersProvider> parametersProvider) override;
  AnalyticsService& RegisterAnalyticsProvider(
      std::shared_ptr<IAnalyticsProvider> analyticsProvider) override;
  AnalyticsService& RegisterFunnelProfile(const IFunnelProfile& profile) override;

  // Initialises each parameter provider once per id it supplies, then the back-ends; the
  // events sent so far are then delivered in order. On failure the service stays
  // uninitialised and keeps its queue.
  engine::tasks::Task<> Initialize(base::IProgressReceiver& progressReceiver) override;

  bool IsInitialized() const { return initialized_; }
  const AnalyticServiceSettings& Settings() const { return settings_; }
  CompositeAnalyticsProvider& Composite() { return composite_; }

 private:
  // A send's verdict, and the funnel step to record once the event is accepted.
  struct Verdict {
    bool allowed = false;
    IRuntimeFunnelProfile* funnel = nullptr;
    std::string stepId;
  };

  RuntimeEventProfile* FindProfile(const std::string& id) const;
  RuntimeEventProfile& ProfileOf(const std::string& id) const;
  void AddEventProfile(const IEventProfile& profile);
  void AddFunnelProfile(const IFunnelProfile& profile);
  ParameterMap PrepareParameters(const RuntimeEventProfile& profile,
                                 const ParameterMap* additionalValues);
  Verdict CanSend(const RuntimeEventProfile& profile, const IEvent& event) const;
  void Hand(std::shared_ptr<IEvent> event, const IParametersFormatter* formatter,
            const Verdict& verdict);
  void ThrowIfInitialized(const char* message) const;

  std::vector<std::pair<std::string, std::shared_ptr<IAnalyticsParametersProvider>>> parameters_;
  std::unordered_map<std::string, IAnalyticsParametersProvider*> providerById_;
  CompositeAnalyticsProvider composite_;
  std::vector<std::unique_ptr<RuntimeEventProfile>> eventProfiles_;
  std::unordered_map<std::string, RuntimeEventProfile*> eventProfileById_;
  std::vector<std::unique_ptr<RuntimeFunnelProfile>> funnelProfiles_;
  std::unordered_map<std::string, RuntimeFunnelProfile*> funnelProfileById_;
  bool initialized_ = false;
  std::shared_ptr<const IParametersFormatter> defaultFormatter_;
  AnalyticServiceSettings settings_;
  engine::scene::SettingsStore* store_;
  DiagnosticsPanelHooks panelHooks_;
};

}  // namespace quillast::analytics
