#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::core::ecs::world_state {

// Hooks that level scenes wire in the editor; no code of the game calls or listens to them.

// FailLevel() raises LevelFailed.
class LevelFail final : public engine::scene::Behaviour, public engine::ui::MethodTarget {
 public:
  engine::ui::UIEvent<> LevelFailed;

  static void DeclareFields(engine::serial::Fields<LevelFail>& fields);
  void FailLevel() { LevelFailed.Invoke(); }
  bool InvokeMethod(std::string_view method, const std::string& argument) override;
};

// FinishLevel() raises LevelFinished.
class LevelFinish final : public engine::scene::Behaviour, public engine::ui::MethodTarget {
 public:
  engine::ui::UIEvent<> LevelFinished;

  static void DeclareFields(engine::serial::Fields<LevelFinish>& fields);
  void FinishLevel() { LevelFinished.Invoke(); }
  bool InvokeMethod(std::string_view method, const std::string& argument) override;
};

// A start hook whose Init() does nothing.
class LevelStart final : public engine::scene::Behaviour, public engine::ui::MethodTarget {
 public:
  static void DeclareFields(engine::serial::Fields<LevelStart>& fields);
  void Init() {}
  bool InvokeMethod(std::string_view method, const std::string& argument) override;
};

}  // namespace tarnwell::core::ecs::world_state

namespace engine::serial {
class TypeRegistry;
}
namespace tarnwell::core::ecs::world_state {
// Registers "FlattenHierarchy", "LevelFail", "LevelFinish" and "LevelStart" for scenes.
void RegisterWorldStateTypes(engine::serial::TypeRegistry& registry);
}  // namespace tarnwell::core::ecs::world_state
