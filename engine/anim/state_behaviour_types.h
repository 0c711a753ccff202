#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/anim/animator_controller.h"
#include "engine/anim/state_machine_behaviour.h"

namespace engine::scene {
class World;
}

namespace engine::anim {

// The behaviour types a world's controller files may name: {"type": "Name", ...fields}. A type
// reads its fields with nlohmann (from_json); a field it does not have, or a value of the wrong
// type, is an error naming the controller file.
class StateBehaviourTypes {
 public:
  using Reader =
      std::function<StateBehaviourFactory(const nlohmann::json& fields, const std::string& file)>;

  static StateBehaviourTypes& For(scene::World& world);

  template <class T>
  void Register(std::string name) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
    Add(std::move(name), [](const nlohmann::json& fields, const std::string& file) {
      auto proto = std::make_shared<T>();
      Check(fields, file, [](const nlohmann::json& in) {
        T t;
        from_json(in, t);
        nlohmann::json out;
        to_json(out, t);
        return out;
      });
      from_json(fields, *proto);
      return StateBehaviourFactory([proto] { return std::make_unique<T>(*proto); });
    });
  }
  void Add(std::string name, Reader reader);
  // Throws std::runtime_error naming `file` for an unknown type or bad fields.
  StateBehaviourFactory Read(const nlohmann::json& entry, const std::string& file) const;

 private:
  static void Check(const nlohmann::json& fields, const std::string& file,
                    const std::function<nlohmann::json(const nlohmann::json&)>& roundTrip);
  std::map<std::string, Reader, std::less<>> readers_;
};

}  // namespace engine::anim
