#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "telemetry/analytics/i_providers.h"

namespace tarnwell::core::items {
class ItemsService;
}

namespace tarnwell::analytics {

class AnalyticsHelperService;
class AnalyticsPlayerData;

// The nine base parameters of every event: install version, money, attempt, session and play
// times, level, session and event numbers. Every request refreshes them all and saves the play
// time into the analytics record; "event_id" rises only when it is asked for.
class ExtraBaseParametersProvider final : public quillast::analytics::IAnalyticsParametersProvider {
 public:
  ExtraBaseParametersProvider();

  std::vector<std::string> ParametersId() const override;
  // An id outside the nine fails with AnalyticsServiceException.
  quillast::analytics::ParameterValue GetValue(const std::string& key) override;
  // Takes the analytics record, the items service and the timers from the registry.
  void Initialize() override;

 private:
  void Refresh(const std::string& key);

  // Shared by every instance, as the values of the one running game.
  static inline int appVersionInstall_ = 0;
  static inline int softBalance_ = 0;
  static inline int attempt_ = 0;
  static inline float sessionTime_ = 0;
  static inline float totalPlaytime_ = 0;
  static inline std::string levelId_;
  static inline int sessionId_ = 0;
  static inline int maxLevel_ = 0;
  static inline int eventId_ = 0;

  float _lastTotalPlayTime = 0;
  std::vector<std::pair<std::string, std::function<quillast::analytics::ParameterValue()>>>
      _parameters;
  AnalyticsPlayerData* _analyticsPlayerData = nullptr;
  core::items::ItemsService* _itemsService = nullptr;
  AnalyticsHelperService* _analyticsHelperService = nullptr;
};

}  // namespace tarnwell::analytics
