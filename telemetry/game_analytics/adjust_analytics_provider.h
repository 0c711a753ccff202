#pragma once

#include <string>

#include "telemetry/analytics/i_providers.h"

namespace engine::sdk {
class IAttributionSdk;
}

namespace tarnwell::analytics {

// The back-end that hands every event to the attribution SDK, with the event's token and its
// parameters as callback parameters. The app token goes to the SDK only, never to a log.
class AdjustAnalyticsProvider final : public quillast::analytics::IAnalyticsProvider {
 public:
  static constexpr const char* AdjustTokeAttributeKey = "adjust-token";

  // The SDK is the process's recording back-end unless one is given.
  explicit AdjustAnalyticsProvider(std::string appToken);
  AdjustAnalyticsProvider(std::string appToken, engine::sdk::IAttributionSdk& sdk);

  // Starts the SDK: sandbox and debug logging in a development build, production and
  // suppressed logging otherwise. Completes at once.
  engine::tasks::Task<> Initialize(quillast::base::IProgressReceiver& progressReceiver) override;
  // An event without a token is logged as an error and still handed over, without one.
  void SendEvent(const quillast::analytics::IEvent& event) override;
  quillast::analytics::EventSentEvent& OnEventSent() override { return onEventSent_; }

  // "null" for no value, "1" or "0" for a bool, the ordinary text otherwise.
  static std::string ConvertToString(const quillast::analytics::ParameterValue& value);

 private:
  std::string _appToken;
  engine::sdk::IAttributionSdk* sdk_;
  quillast::analytics::EventSentEvent onEventSent_;
};

}  // namespace tarnwell::analytics
