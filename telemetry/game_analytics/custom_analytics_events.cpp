/*
 * Builds the JSON bodies of the custom events; those with an EventId also carry it as a member, so
 * the body identifies itself.
 */
#include "telemetry/game_analytics/custom_analytics_events.h"

#include "telemetry/game_analytics/analytics_player_data.h"

namespace tarnwell::analytics {

using Json = nlohmann::ordered_json;

Json PlayerDeathEvent::ToJson() const {
  return Json{{"x", X},
              {"y", Y},
              {"t", QuestTime},
              {"reason", static_cast<int>(Reason)},
              {"EventId", EventId()}};
}

Json PlayerStuckEvent::ToJson() const {
  return Json{{"X", X}, {"Y", Y}, {"EventId", EventId()}};
}

Json EcsSystemsFailEvent::ToJson() const {
  return Json{{"trace", Trace}, {"EventId", EventId()}};
}

Json TaskCompletedEvent::ToJson() const {
  return Json{{"quest", QuestId}, {"task", TaskId}, {"index", Index}, {"EventId", EventId()}};
}

// The JSON library finds this overload by argument type, which lets the tracker pass the struct
// where JSON is expected.
void to_json(Json& j, const QuestAccomplishedEventData& data) {
  j = Json{{"Attempts", data.Attempts}};
}

}  // namespace tarnwell::analytics
