#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/sound_id.h"

namespace engine::audio {

// Editor references to objects of the sound project, by name. The id is the name's hash; a
// reference without a name has id 0 and is not valid.
struct EventReference {
  std::string Name;
  SoundId Id = 0;

  EventReference() = default;
  explicit EventReference(std::string name);
  bool IsValid() const { return Id != 0; }
};

// One state of one state group (or one value of one switch group).
struct GroupValueReference {
  std::string GroupName;
  std::string Name;
  SoundId GroupId = 0;
  SoundId Id = 0;

  GroupValueReference() = default;
  GroupValueReference(std::string group, std::string name);
  bool IsValid() const { return GroupId != 0 && Id != 0; }
};

struct StateReference : GroupValueReference {
  using GroupValueReference::GroupValueReference;
};
struct SwitchReference : GroupValueReference {
  using GroupValueReference::GroupValueReference;
};

// JSON: an event is its name ("UI_BUTTON_CLICK") or null; a state or switch is
// {"Group": "ST_GAME_VIEW", "Name": "GAME_VIEW_MAIN"} or null.
void from_json(const nlohmann::json& j, EventReference& out);
void from_json(const nlohmann::json& j, StateReference& out);
void from_json(const nlohmann::json& j, SwitchReference& out);
void to_json(nlohmann::json& j, const EventReference& in);
void to_json(nlohmann::json& j, const GroupValueReference& in);

}  // namespace engine::audio
