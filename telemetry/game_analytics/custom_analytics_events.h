/*
 * Plain records of gameplay moments, and the interface that turns them into JSON. A sender fills
 * the fields and hands the record on as an ICustomAnalyticsEvent; EventId names its kind and
 * ToJson writes it out. The two quest data structs stand outside that interface and carry only a
 * payload.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "gameplay/combat/damage_reason_type.h"

namespace tarnwell::analytics {

// A record the tracker writes as JSON; its id is written too, after its fields, as "EventId".
class ICustomAnalyticsEvent {
 public:
  virtual ~ICustomAnalyticsEvent() = default;
  // A fixed name for each record type, not an id of the single occurrence.
  virtual std::string EventId() const = 0;
  // The record's fields under their JSON names, then "EventId".
  virtual nlohmann::ordered_json ToJson() const = 0;
};

struct PlayerDeathEvent final : ICustomAnalyticsEvent {
  int X = 0;
  int Y = 0;
  int QuestTime = 0;
  // Stays Unknown unless the sender sets a cause.
  core::ecs::damage::EDamageReasonType Reason = core::ecs::damage::EDamageReasonType::Unknown;

  std::string EventId() const override { return "player_died"; }
  nlohmann::ordered_json ToJson() const override;
};

struct PlayerStuckEvent final : ICustomAnalyticsEvent {
  float X = 0;
  float Y = 0;

  // Goes into the JSON exactly as spelled here, so changing it renames the event for whoever reads
  // the data.
  std::string EventId() const override { return "player_stucked"; }
  nlohmann::ordered_json ToJson() const override;
};

struct EcsSystemsFailEvent final : ICustomAnalyticsEvent {
  std::string Trace;

  std::string EventId() const override { return "ecs_systems_fail"; }
  nlohmann::ordered_json ToJson() const override;
};

struct TaskCompletedEvent final : ICustomAnalyticsEvent {
  std::optional<std::string> QuestId;
  std::optional<std::string> TaskId;
  int Index = 0;

  std::string EventId() const override { return "task_completed"; }
  nlohmann::ordered_json ToJson() const override;
};

struct QuestStartEventData {
  explicit QuestStartEventData(std::optional<std::string> questId) : QuestId(std::move(questId)) {}
  std::optional<std::string> QuestId;
};

struct QuestAccomplishedEventData {
  int Attempts = 0;
};
// A free function in the type's own namespace, where nlohmann::json finds it by argument-dependent
// lookup.
void to_json(nlohmann::ordered_json& j, const QuestAccomplishedEventData& data);

}  // namespace tarnwell::analytics
