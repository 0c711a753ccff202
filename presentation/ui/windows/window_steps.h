#pragma once

#include <string>

namespace engine::ecs {
class EcsWorld;
}
namespace quillast::analytics {
class IAnalyticsService;
}
namespace tarnwell::analytics {
class AnalyticsPlayerData;
}

// What the game windows ask of the game: time-scale requests and onboarding steps. Each takes
// what may be absent (a test world without analytics) and then does nothing.
namespace tarnwell::ui::windows {

// A new entity asking the time scale to ease to `timeScale` at one unit per second.
void RequestTimeScale(engine::ecs::EcsWorld* world, float timeScale);

// Whether the player's analytics record holds the step.
bool StepRecorded(analytics::AnalyticsPlayerData* data, const std::string& stepId);

// Sends the onboarding step; with `record` the record keeps it afterwards.
void SendStep(quillast::analytics::IAnalyticsService* service, analytics::AnalyticsPlayerData* data,
              const std::string& stepId, bool record = false);

// "AttemptEndScreen" with "action" = `action`.
void SendAttemptEndScreen(quillast::analytics::IAnalyticsService* service,
                          const std::string& action);

}  // namespace tarnwell::ui::windows
