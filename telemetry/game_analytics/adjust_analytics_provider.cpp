/*
 * Forwards analytics events to the attribution SDK and starts that SDK with settings picked from
 * the build type. Initialize configures and starts it; SendEvent then builds an SDK event from the
 * token attribute and adds the parameters as text. Listeners hear of an event after the SDK has
 * been given it.
 */
#include "telemetry/game_analytics/adjust_analytics_provider.h"

#include "engine/scene/application.h"
#include "engine/scene/log.h"
#include "engine/sdk/attribution_recorder.h"
#include "telemetry/analytics/i_event.h"

namespace tarnwell::analytics {

namespace qa = quillast::analytics;
using namespace engine::sdk;

AdjustAnalyticsProvider::AdjustAnalyticsProvider(std::string appToken)
    : AdjustAnalyticsProvider(std::move(appToken), AttributionRecorder::Default()) {}

// The SDK is held by plain pointer, so the caller keeps it alive for as long as this provider.
AdjustAnalyticsProvider::AdjustAnalyticsProvider(std::string appToken, IAttributionSdk& sdk)
    : _appToken(std::move(appToken)), sdk_(&sdk) {}

engine::tasks::Task<> AdjustAnalyticsProvider::Initialize(quillast::base::IProgressReceiver&) {
  const bool debug = engine::scene::Application::IsDebugBuild();
  AttributionConfig config(
      _appToken, debug ? AttributionEnvironment::Sandbox : AttributionEnvironment::Production,
      !debug);
  config.SetLogLevel(debug ? AttributionLogLevel::Debug : AttributionLogLevel::Suppress);
  config.SetEventBufferingEnabled(false);
  config.SetLaunchDeferredDeeplink(true);
  config.SetSendInBackground(true);
  config.SetDeferredDeeplinkDelegate([](const std::string&) {}, "Adjust");
  sdk_->Start(config);
  // There is nothing to await; this makes the function a coroutine, which its Task return type
  // needs.
  co_return;
}

void AdjustAnalyticsProvider::SendEvent(const qa::IEvent& event) {
  const std::string* token = event.CustomAttributes().Find(AdjustTokeAttributeKey);
  if (!token) engine::scene::LogError("Adjust token is missing.");
  AttributionEvent sdkEvent(token ? *token : std::string());
  for (const auto& [key, value] : event.Parameters()) {
    sdkEvent.AddCallbackParameter(key, ConvertToString(value));
  }
  sdk_->TrackEvent(sdkEvent);
  onEventSent_.Invoke(this, &event);
}

std::string AdjustAnalyticsProvider::ConvertToString(const qa::ParameterValue& value) {
  // An empty value and a bool are settled here, before ToText sees them, so true goes out as "1".
  if (std::holds_alternative<std::monostate>(value)) return "null";
  if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "1" : "0";
  return qa::ToText(value);
}

}  // namespace tarnwell::analytics
