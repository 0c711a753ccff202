#include "engine/anim/state_machine_behaviour.h"

#include "engine/anim/state_behaviour_types.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/animator_controller.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/serial/config_asset.h"

namespace engine::anim {
namespace {

// The behaviour types of every world, found by their world.
class TypesHolder final : public scene::Object {
 public:
  explicit TypesHolder(scene::World& world) : world_(&world) { All().push_back(this); }
  ~TypesHolder() override { std::erase(All(), this); }
  static std::vector<TypesHolder*>& All() {
    static std::vector<TypesHolder*> all;
    return all;
  }
  scene::World* world_;
  StateBehaviourTypes types;
};

}  // namespace

StateBehaviourTypes& StateBehaviourTypes::For(scene::World& world) {
  for (TypesHolder* h : TypesHolder::All()) {
    if (h->world_ == &world) return h->types;
  }
  auto owned = std::make_unique<TypesHolder>(world);
  TypesHolder& holder = *owned;
  world.AdoptAsset(std::move(owned));
  return holder.types;
}

void StateBehaviourTypes::Add(std::string name, Reader reader) {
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
  auto [it, made] = instances_.try_emplace({layer, state});
  if (made) {
    const State& s =
        controller.layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    for (const auto& make : s.behaviours) it->second.push_back(make());
  }
  return it->second;
}

}  // namespace engine::anim
