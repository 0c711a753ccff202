#pragma once

#include <string>

namespace quillast::analytics {
class IAnalyticsService;
}

namespace tarnwell::analytics {

class AnalyticsPlayerData;

// Which attempt's variant of an onboarding step a sender picks.
enum class AttemptVariant { First, Second, Third };

// From the steps recorded in the record's funnel list: "03_01_attempt_3_start" gives the third,
// else "02_01_attempt_2_start" the second, else the first.
AttemptVariant OnboardingVariant(AnalyticsPlayerData& data);

// The step of the attempt's variant. Only steps with a third variant pass `third`; the others
// use `second` from the second attempt on.
std::string PickOnboardingStep(AnalyticsPlayerData& data, const std::string& first,
                               const std::string& second, const std::string& third = {});

// Sends a step of "initial_onboarding" under the event "Funnel".
void SendOnboardingStep(quillast::analytics::IAnalyticsService& service, const std::string& stepId);

}  // namespace tarnwell::analytics
