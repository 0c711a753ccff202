/*
 * Turns JSON entries into behaviour factories through a registry of readers, and makes behaviour
 * objects from the factories a controller's states hold. Read picks the reader by type name; Of
 * calls a state's factories the first time that layer and state are asked for and returns the kept
 * list afterwards.
 */
#include "engine/anim/state_machine_behaviour.h"

#include "engine/anim/state_behaviour_types.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/animator_controller.h"
#include "engine/scene/object.h"
#include "engine/scene/per_world.h"
#include "engine/scene/world.h"
#include "engine/serial/config_asset.h"

namespace engine::anim {

StateBehaviourTypes& StateBehaviourTypes::For(scene::World& world) {
  return scene::PerWorld<StateBehaviourTypes>(world);
}

void StateBehaviourTypes::Add(std::string name, Reader reader) {
  // Adding a name again replaces its reader.
  readers_[std::move(name)] = std::move(reader);
}

void StateBehaviourTypes::Check(
    const nlohmann::json& fields, const std::string& file,
    const std::function<nlohmann::json(const nlohmann::json&)>& roundTrip) {
  serial::detail::Validate(fields, roundTrip, file);
}

StateBehaviourFactory StateBehaviourTypes::Read(const nlohmann::json& entry,
                                                const std::string& file) const {
  if (!entry.is_object() || !entry.contains("type") || !entry.at("type").is_string()) {
    throw std::runtime_error(file + ": a state behaviour needs a \"type\" name");
  }
  const std::string type = entry.at("type").get<std::string>();
  const auto it = readers_.find(type);
  if (it == readers_.end()) {
    throw std::runtime_error(file + ": unknown state behaviour type '" + type + "'");
  }
  // The reader gets a copy without "type", which is no field of the behaviour and would otherwise
  // be checked as one.
  nlohmann::json fields = entry;
  fields.erase("type");
  try {
    return it->second(fields, file);
  } catch (const serial::SerialError& e) {
    throw std::runtime_error(file + ": state behaviour '" + type + "': " + e.what());
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(file + ": state behaviour '" + type + "': " + e.what());
  }
}

std::vector<std::unique_ptr<StateMachineBehaviour>>& StateBehaviourInstances::Of(
    const AnimatorController& controller, int layer, int state) {
  // made is true only on the first request for this pair, so the factories run once until the
  // instances are cleared. The indices are not range-checked, so the caller must pass a layer and
  // state that exist.
  auto [it, made] = instances_.try_emplace({layer, state});
  if (made) {
    const State& s =
        controller.layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    for (const auto& make : s.behaviours) it->second.push_back(make());
  }
  return it->second;
}

}  // namespace engine::anim
