#pragma once

#include <deque>
#include <memory>
#include <string>

#include "core/config/tutorial_config.h"
#include "core/services/service_locator.h"

namespace tarnwell::core::restrictions {
class RestrictionsProcessor;
}

namespace tarnwell::tutorial {

class TutorialsData;
using core::configs::TutorialConfig;
using core::configs::TutorialDef;
using core::configs::TutorialPlacement;

// A selected tutorial; equal to another when both wrap the same definition. What it shows is the
// graphs' business, so playing and disposing it do nothing.
class Tutorial {
 public:
  explicit Tutorial(const TutorialDef& def) : Def(&def) {}
  const TutorialDef* Def;

  bool CanBePlayed(TutorialPlacement placement) const;
  void Play() {}
  void Dispose() {}
  bool operator==(const Tutorial& other) const { return Def == other.Def; }
};

// Picks the tutorial that is due, queues those waiting for their placement, remembers the one
// playing and records completion in the saved tutorial record.
class TutorialController final : public core::IInitializableService {
 public:
  explicit TutorialController(const TutorialConfig& config);
  TutorialController(const TutorialConfig& config, TutorialsData& data);

  // Teaches the restrictions service the tutorial-completed restriction.
  void Initialize() override;

  void CheckTutorialStart(TutorialPlacement placement);
  // Unknown ids are ignored; a queued id is not queued again.
  void StartTutorial(const std::string& tutorialId, TutorialPlacement placement);
  void TryPlayTutorial(TutorialPlacement placement);
  void FinishTutorial();
  // A level unload forgets the playing tutorial and the queue.
  void DisposeTutorialsQueue();

  bool IsInQueue(const std::string& tutorialId) const;
  bool IsCompleted(const TutorialDef& def) const;
  bool IsCompleted(const std::string& tutorialId) const;
  std::size_t QueueSize() const { return _queue.size(); }

  std::shared_ptr<Tutorial> PlayingTutorial;

 private:
  const TutorialDef* FindAppropriateDef() const;

  const TutorialConfig& _config;
  TutorialsData& _data;
  std::deque<std::shared_ptr<Tutorial>> _queue;
  core::restrictions::RestrictionsProcessor* _restrictions = nullptr;
};

}  // namespace tarnwell::tutorial
