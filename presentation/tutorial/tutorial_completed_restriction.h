/*
 * Describes a restriction by tutorial id and pairs it with the processor that checks it against
 * the tutorial controller.
 */
#pragma once

#include <string>

#include "gameplay/items/restriction_def.h"

namespace tarnwell::tutorial {

class TutorialController;

// Passes once the tutorial `TutorialId` is completed.
class TutorialCompletedRestriction : public core::restrictions::IRestrictionDef {
 public:
  TutorialCompletedRestriction() = default;
  explicit TutorialCompletedRestriction(std::string id) : TutorialId(std::move(id)) {}
  std::string TutorialId;

  class Processor final
      : public core::restrictions::RestrictionProcessor<TutorialCompletedRestriction> {
   public:
    // Stores only a reference, so the controller must outlive the processor.
    explicit Processor(TutorialController& controller) : _tutorialController(controller) {}
    using RestrictionProcessor<TutorialCompletedRestriction>::IsPasses;
    // Declaring this overload would hide the base class's IsPasses, hence the using line above.
    bool IsPasses(const TutorialCompletedRestriction& restriction) override;

   private:
    TutorialController& _tutorialController;
  };
};

}  // namespace tarnwell::tutorial
