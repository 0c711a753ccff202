/*
 * Declares the interface through which game code sends events and registers what describes, fills
 * and delivers them. An event goes out either as a ready object or by id with optional extra
 * values, and a funnel step has its own call. The Register methods return the service, so
 * registrations can be chained.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/base/initializer.h"
#include "telemetry/analytics/parameter_value.h"

namespace quillast::analytics {

// Only pointers and references to these types appear below, so forward declarations are enough.
class IEvent;
class IEventProfile;
class IFunnelProfile;
class IParametersFormatter;
class IAnalyticsParametersProvider;
class IAnalyticsProvider;

// The analytics entry point of the game's code.
class IAnalyticsService : public base::IInitializable {
 public:
  virtual std::vector<const IEventProfile*> EventProfiles() const = 0;
  virtual std::vector<const IFunnelProfile*> FunnelProfiles() const = 0;
  virtual void OpenDiagnosticsPanel() = 0;
  virtual void CloseDiagnosticsPanel() = 0;
  virtual void SendFunnelEvent(const std::string& eventId, const std::string& funnelId,
                               const std::string& stepId,
                               const IParametersFormatter* formatter = nullptr) = 0;
  virtual void SendEvent(std::shared_ptr<IEvent> event,
                         const IParametersFormatter* formatter = nullptr) = 0;
  // TechPerformanceEventSender passes the address of a local map as `additionalValues`, so an
  // implementation must not keep that pointer after returning.
  virtual void SendEvent(const std::string& id, const ParameterMap* additionalValues = nullptr,
                         const IParametersFormatter* parametersFormatter = nullptr) = 0;
  virtual void ClearFunnel() = 0;
  virtual IAnalyticsService& RegisterEventProfile(const IEventProfile& profile) = 0;
  virtual IAnalyticsService& RegisterParameterProvider(
      std::shared_ptr<IAnalyticsParametersProvider> parametersProvider) = 0;
  virtual IAnalyticsService& RegisterAnalyticsProvider(
      std::shared_ptr<IAnalyticsProvider> analyticsProvider) = 0;
  virtual IAnalyticsService& RegisterFunnelProfile(const IFunnelProfile& profile) = 0;
};

}  // namespace quillast::analytics
