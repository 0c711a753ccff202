/*
 * Turns sound-project names into ids, and references into JSON and back. Both reference
 * constructors hash through IdOf, so a name and its id are set together. Reading builds a new
 * reference and assigns it whole; writing stores the names alone, and the ids are computed again
 * on the next read.
 */
#include "engine/audio/sound_references.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine::audio {

namespace {

// An empty name gets 0 without being hashed, the value IsValid tests for.
SoundId IdOf(const std::string& name) {
  return name.empty() ? 0 : GetIdFromString(name);
}

std::string ReadName(const nlohmann::json& j, const char* what) {
  if (!j.is_string()) throw std::runtime_error(std::string(what) + " must be a name");
  return j.get<std::string>();
}

void ReadGroupValue(const nlohmann::json& j, GroupValueReference& out) {
  if (j.is_null()) {
    out = GroupValueReference();
    return;
  }
  if (!j.is_object() || !j.contains("Group") || !j.contains("Name")) {
    throw std::runtime_error(R"(a state or switch reference must be {"Group": ..., "Name": ...})");
  }
  out = GroupValueReference(ReadName(j.at("Group"), "Group"), ReadName(j.at("Name"), "Name"));
}

}  // namespace

EventReference::EventReference(std::string name) : Name(std::move(name)), Id(IdOf(Name)) {}

// The ids are hashed from the members because the parameters are already moved from; this relies
// on the names being declared before the ids.
GroupValueReference::GroupValueReference(std::string group, std::string name)
    : GroupName(std::move(group)),
      Name(std::move(name)),
      GroupId(IdOf(GroupName)),
      Id(IdOf(Name)) {}

void from_json(const nlohmann::json& j, EventReference& out) {
  out = j.is_null() ? EventReference() : EventReference(ReadName(j, "an event reference"));
}

void from_json(const nlohmann::json& j, StateReference& out) {
  ReadGroupValue(j, out);
}

void from_json(const nlohmann::json& j, SwitchReference& out) {
  ReadGroupValue(j, out);
}

void to_json(nlohmann::json& j, const EventReference& in) {
  j = in.Name.empty() ? nlohmann::json(nullptr) : nlohmann::json(in.Name);
}

// Null needs both names empty: a group without a name stays an object and reads back with Id 0.
void to_json(nlohmann::json& j, const GroupValueReference& in) {
  j = in.Name.empty() && in.GroupName.empty()
          ? nlohmann::json(nullptr)
          : nlohmann::json{{"Group", in.GroupName}, {"Name", in.Name}};
}

}  // namespace engine::audio
