/*
 * Takes a group of systems through its life, with a state that only moves forward and guards
 * adding, Init, Run and Destroy. The group owns each system, and dynamic_cast finds which of the
 * optional steps it takes part in.
 */
#include "engine/ecs/ecs_systems.h"

#include "engine/scene/log.h"
#include "engine/scene/object.h"

namespace engine::ecs {

EcsSystems::~EcsSystems() = default;

EcsSystems& EcsSystems::Add(std::unique_ptr<IEcsSystem> system) {
  if (!system) throw EcsError("EcsSystems: cannot add a null system.");
  if (state_ != State::Building) throw EcsError("EcsSystems: systems are added before Init.");
  // Cast once here, so Run walks ready pointers; they stay valid because systems_ owns the
  // objects.
  if (auto* run = dynamic_cast<IEcsRunSystem*>(system.get())) runSystems_.push_back(run);
  systems_.push_back(std::move(system));
  return *this;
}

EcsSystems& EcsSystems::Inject(const std::vector<EcsInjectObject>& objects) {
  EcsInjector injector(*world_, objects);
  for (const auto& system : systems_) system->Inject(injector);
  return *this;
}

void EcsSystems::Init() {
  if (state_ != State::Building) throw EcsError("EcsSystems: Init runs once, before Run.");
  // Set first, so a step that calls Add throws instead of growing the list being walked.
  state_ = State::Initialized;
  for (const auto& system : systems_) {
    if (auto* step = dynamic_cast<IEcsPreInitSystem*>(system.get())) step->PreInit(*this);
  }
  for (const auto& system : systems_) {
    if (auto* step = dynamic_cast<IEcsInitSystem*>(system.get())) step->Init(*this);
  }
}

void EcsSystems::Run() {
  if (state_ == State::Destroyed) throw EcsError("EcsSystems: Run after Destroy.");
  for (IEcsRunSystem* system : runSystems_) {
    try {
      system->Run(*this);
    } catch (...) {
      // The frame's logged stack text then names the system, the same every frame it fails.
      engine::scene::NoteUnwinding(engine::scene::TypeName(typeid(*system)) + ".Run");
      throw;
    }
  }
}

void EcsSystems::Destroy() {
  if (state_ == State::Destroyed) return;
  // Set before the steps, so a nested or repeated call returns at once.
  state_ = State::Destroyed;
  for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) {
    if (auto* step = dynamic_cast<IEcsDestroySystem*>(it->get())) step->Destroy(*this);
  }
  // A separate pass: with A then B added, the order is destroy B, A, then post-destroy B, A.
  for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) {
    if (auto* step = dynamic_cast<IEcsPostDestroySystem*>(it->get())) step->PostDestroy(*this);
  }
}

}  // namespace engine::ecs
