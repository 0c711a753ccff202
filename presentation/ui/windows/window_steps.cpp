/*
 * Stateless helpers through which the windows request time-scale changes and report onboarding
 * steps and attempt results. A request lives on as an entity in the world, and a recorded step
 * lives on in the player's analytics data.
 */
#include "presentation/ui/windows/window_steps.h"

#include "engine/ecs/ecs_world.h"
#include "gameplay/world/time_components.h"
#include "telemetry/analytics/i_analytics_service.h"
#include "telemetry/analytics/parameter_value.h"
#include "telemetry/game_analytics/analytics_ids.h"
#include "telemetry/game_analytics/analytics_player_data.h"
#include "telemetry/game_analytics/onboarding_funnel.h"

namespace tarnwell::ui::windows {

void RequestTimeScale(engine::ecs::EcsWorld* world, float timeScale) {
  if (!world || !world->IsAlive()) return;
  // Each call adds a separate entity and leaves earlier requests alone. At the rate of 1.0, going
  // from 1 to 0 takes one second.
  world->GetPool<core::ecs::time_control::ChangeTimeSpeedComp>().Add(world->NewEntity()) = {
      timeScale, 1.0f};
}

bool StepRecorded(analytics::AnalyticsPlayerData* data, const std::string& stepId) {
  return data && data->HasFunnelSentEvent(stepId);
}

void SendStep(quillast::analytics::IAnalyticsService* service, analytics::AnalyticsPlayerData* data,
              const std::string& stepId, bool record) {
  // Sending and recording are independent: without a service the step is still recorded when
  // asked. Nothing here checks for an earlier send, so callers use StepRecorded first.
  if (service) analytics::SendOnboardingStep(*service, stepId);
  if (record && data) data->AddFunnelSentEvent(stepId);
}

void SendAttemptEndScreen(quillast::analytics::IAnalyticsService* service,
                          const std::string& action) {
  if (!service) return;
  quillast::analytics::ParameterMap values;
  values.Add("action", action);
  service->SendEvent(analytics::EventsIds::AttemptEndScreen, &values);
}

}  // namespace tarnwell::ui::windows
