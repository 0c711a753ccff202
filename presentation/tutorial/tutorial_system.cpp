/*
 * Passes check and start requests, stored as ECS components, to the tutorial controller. Init
 * queues one check for all placements, and Run handles checks before starts.
 */
#include "presentation/tutorial/tutorial_system.h"

#include "engine/ecs/ecs_world.h"

namespace tarnwell::core::ecs::tutorial {

void TutorialSystem::Init(engine::ecs::EcsSystems&) {
  checkPool_->Add(world_->NewEntity()).Placement = configs::TutorialPlacement::All;
}

void TutorialSystem::Run(engine::ecs::EcsSystems&) {
  for (int entity : checks_) {
    const auto placement = checkPool_->Get(entity).Placement;
    if (controller_) controller_->CheckTutorialStart(placement);
    // Removed even without a controller, so a request never waits for a later frame.
    checkPool_->Del(entity);
  }
  for (int entity : runs_) {
    const auto request = runPool_->Get(entity);
    if (controller_) controller_->StartTutorial(request.TutorialId, request.Placement);
    runPool_->Del(entity);
  }
}

}  // namespace tarnwell::core::ecs::tutorial
