#pragma once

#include <memory>
#include <vector>

#include "core/runner/runner_entries.h"
#include "engine/scene/component.h"

namespace engine::ecs {
class EcsSystems;
class EcsWorld;
}  // namespace engine::ecs
namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::core {
class EventBus;
}

namespace tarnwell::core::ecs {

// The level's systems: builds both groups on the game world from the registry's services, runs
// the update group every frame and the physics group every fixed step (before the physics
// step), and tears both down with every entity when its level goes. It catches nothing: a
// throwing system ends its group's run for that frame.
class EcsSystemsRunner final : public engine::scene::Behaviour {
 public:
  EcsSystemsRunner();
  EcsSystemsRunner(const EcsSystemsRunner& other);
  ~EcsSystemsRunner() override;

  bool _autoStart = true;

  // Builds, injects and initialises both groups. Runs at Start when `_autoStart` is set, after
  // every component of the level woke (the level entry point registered the camera rig by then).
  void StartUp();

  // Other lists for the groups; only before StartUp.
  void SetEntries(std::vector<RunnerEntry> update, std::vector<RunnerEntry> physics);
  std::size_t UpdateEntryCount() const { return updateEntries_.size(); }
  std::size_t PhysicsEntryCount() const { return physicsEntries_.size(); }
  bool IsStarted() const { return systems_ != nullptr; }
  // The update group once started, for reports on what its systems did.
  const engine::ecs::EcsSystems* UpdateSystems() const { return systems_.get(); }

  static void DeclareFields(engine::serial::Fields<EcsSystemsRunner>& fields);

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void TearDown();

  std::vector<RunnerEntry> updateEntries_;
  std::vector<RunnerEntry> physicsEntries_;
  engine::ecs::EcsWorld* world_ = nullptr;
  EventBus* eventBus_ = nullptr;
  std::unique_ptr<engine::ecs::EcsSystems> systems_;
  std::unique_ptr<engine::ecs::EcsSystems> physicsSystems_;
};

}  // namespace tarnwell::core::ecs
