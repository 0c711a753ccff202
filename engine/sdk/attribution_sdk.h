/*
 * Holds the values the game hands to an attribution back-end and the interface it hands them
 * through. A caller builds an AttributionConfig, adjusts it with the setters and passes it to
 * IAttributionSdk::Start, then fills an AttributionEvent for each TrackEvent call. Both value
 * types own their strings and check nothing, so empty tokens and an unset delegate reach the
 * implementation as they are.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

// How the attribution SDK is started. The app token is a secret: it stays in memory.
class AttributionConfig {
 public:
  // Token, environment and the suppress flag have no setter, so they stay as constructed unless
  // the whole object is assigned over.
  AttributionConfig(std::string appToken, AttributionEnvironment environment,
                    bool allowSuppressLogLevel)
      : appToken_(std::move(appToken)),
        environment_(environment),
        allowSuppressLogLevel_(allowSuppressLogLevel) {}

  void SetLogLevel(AttributionLogLevel level) { logLevel_ = level; }
  void SetEventBufferingEnabled(bool enabled) { eventBuffering_ = enabled; }
  void SetLaunchDeferredDeeplink(bool launch) { launchDeferredDeeplink_ = launch; }
  void SetSendInBackground(bool send) { sendInBackground_ = send; }
  // `handler` gets the deferred deep link; `sceneObjectName` names the SDK's callback object.
  void SetDeferredDeeplinkDelegate(std::function<void(const std::string&)> handler,
                                   std::string sceneObjectName) {
    deferredDeeplinkDelegate_ = std::move(handler);
    callbackObjectName_ = std::move(sceneObjectName);
  }

  const std::string& AppToken() const { return appToken_; }
  AttributionEnvironment Environment() const { return environment_; }
  bool AllowSuppressLogLevel() const { return allowSuppressLogLevel_; }
  AttributionLogLevel LogLevel() const { return logLevel_; }
  bool EventBufferingEnabled() const { return eventBuffering_; }
  bool LaunchDeferredDeeplink() const { return launchDeferredDeeplink_; }
  bool SendInBackground() const { return sendInBackground_; }
  // Empty until SetDeferredDeeplinkDelegate is given a handler; calling an empty std::function
  // throws std::bad_function_call, so test it first.
  const std::function<void(const std::string&)>& DeferredDeeplinkDelegate() const {
    return deferredDeeplinkDelegate_;
  }
  const std::string& CallbackObjectName() const { return callbackObjectName_; }

 private:
  std::string appToken_;
  AttributionEnvironment environment_;
  bool allowSuppressLogLevel_;
  AttributionLogLevel logLevel_ = AttributionLogLevel::Info;
  bool eventBuffering_ = false;
  bool launchDeferredDeeplink_ = true;
  bool sendInBackground_ = false;
  std::function<void(const std::string&)> deferredDeeplinkDelegate_;
  std::string callbackObjectName_;
};

// One event for the attribution service: its event token and callback parameters in order.
class AttributionEvent {
 public:
  explicit AttributionEvent(std::string eventToken) : eventToken_(std::move(eventToken)) {}

  // A repeated key is appended as another pair, not merged: adding a=1 and then a=2 leaves both,
  // in that order.
  void AddCallbackParameter(std::string key, std::string value) {
    callbackParameters_.emplace_back(std::move(key), std::move(value));
  }

  const std::string& EventToken() const { return eventToken_; }
  const std::vector<std::pair<std::string, std::string>>& CallbackParameters() const {
    return callbackParameters_;
  }

 private:
  std::string eventToken_;
  std::vector<std::pair<std::string, std::string>> callbackParameters_;
};

// The attribution SDK as the game calls it.
class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;
  // The arguments are const references, so an implementation that needs the data after returning
  // has to copy it.
  virtual void Start(const AttributionConfig& config) = 0;
  virtual void TrackEvent(const AttributionEvent& event) = 0;
};

}  // namespace engine::sdk
