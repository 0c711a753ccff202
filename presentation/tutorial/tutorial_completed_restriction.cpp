/*
 * Answers the restriction by asking the controller afresh on each call, so a completion counts at
 * once.
 */
#include "presentation/tutorial/tutorial_completed_restriction.h"

#include "presentation/tutorial/tutorial_controller.h"

namespace tarnwell::tutorial {

bool TutorialCompletedRestriction::Processor::IsPasses(
    const TutorialCompletedRestriction& restriction) {
  return _tutorialController.IsCompleted(restriction.TutorialId);
}

}  // namespace tarnwell::tutorial
