/*
 * Chooses which attempt's version of an onboarding step applies and sends steps to the funnel. The
 * attempt is not counted here but read from the start steps already recorded in the player's data.
 */
#include "telemetry/game_analytics/onboarding_funnel.h"

#include "telemetry/analytics/i_analytics_service.h"
#include "telemetry/game_analytics/analytics_ids.h"
#include "telemetry/game_analytics/analytics_player_data.h"

namespace tarnwell::analytics {

AttemptVariant OnboardingVariant(AnalyticsPlayerData& data) {
  using Steps = FunnelStepsConstantsInitialOnboarding;
  // The later attempt is tested first, as a record that holds both start steps must give Third.
  if (data.HasFunnelSentEvent(Steps::D0301Attempt3Start)) return AttemptVariant::Third;
  if (data.HasFunnelSentEvent(Steps::D0201Attempt2Start)) return AttemptVariant::Second;
  return AttemptVariant::First;
}

std::string PickOnboardingStep(AnalyticsPlayerData& data, const std::string& first,
                               const std::string& second, const std::string& third) {
  switch (OnboardingVariant(data)) {
    case AttemptVariant::Third:
      // An empty third means the step has no variant of its own, so the second is used again.
      return third.empty() ? second : third;
    case AttemptVariant::Second:
      return second;
    case AttemptVariant::First:
      break;
  }
  return first;
}

void SendOnboardingStep(quillast::analytics::IAnalyticsService& service,
                        const std::string& stepId) {
  service.SendFunnelEvent(EventsIds::Funnel, FunnelsIds::InitialOnboarding, stepId);
}

}  // namespace tarnwell::analytics
