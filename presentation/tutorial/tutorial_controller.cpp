/*
 * Decides which tutorial plays next. A check takes the first due definition from the config,
 * queues it and tries to play from the front of the queue; finishing one records it and runs the
 * check again. At most one tutorial plays at a time, and completion is read from the saved data.
 */
#include "presentation/tutorial/tutorial_controller.h"

#include <algorithm>

#include "core/data/player_data_provider.h"
#include "gameplay/items/restrictions_processor.h"
#include "presentation/tutorial/tutorial_completed_restriction.h"
#include "presentation/tutorial/tutorials_data.h"

namespace tarnwell::tutorial {

// An empty list allows every placement, and a request for All passes whatever the list holds.
bool Tutorial::CanBePlayed(TutorialPlacement placement) const {
  const auto& allowed = Def->AllowedPlacements;
  if (allowed.empty() || placement == TutorialPlacement::All) return true;
  return std::find(allowed.begin(), allowed.end(), placement) != allowed.end();
}

TutorialController::TutorialController(const TutorialConfig& config)
    : TutorialController(
          config, core::data::PlayerDataProvider::Instance().GetPlayerDataByType<TutorialsData>()) {
}

TutorialController::TutorialController(const TutorialConfig& config, TutorialsData& data)
    : _config(config), _data(data) {}

void TutorialController::Initialize() {
  _restrictions = core::ServiceLocator::Get<core::restrictions::RestrictionsProcessor>();
  _restrictions->AddProcessor(std::make_shared<TutorialCompletedRestriction::Processor>(*this));
}

// Config order is the priority: the first definition that is neither playing nor completed and
// whose restrictions pass wins. Without the restrictions service, only definitions with no
// restrictions can be due.
const TutorialDef* TutorialController::FindAppropriateDef() const {
  for (const auto& def : _config.Defs) {
    if (PlayingTutorial && PlayingTutorial->Def == &def) continue;
    if (IsCompleted(def)) continue;
    if (_restrictions && !_restrictions->IsPasses(def.Restrictions)) continue;
    if (!_restrictions && !def.Restrictions.empty()) continue;
    return &def;
  }
  return nullptr;
}

void TutorialController::CheckTutorialStart(TutorialPlacement placement) {
  if (const TutorialDef* def = FindAppropriateDef()) {
    StartTutorial(def->Id, placement);
  } else {
    TryPlayTutorial(placement);
  }
}

void TutorialController::StartTutorial(const std::string& tutorialId, TutorialPlacement placement) {
  const TutorialDef* def = _config.TryFindDef(tutorialId);
  if (!def) return;
  // A due definition can be found again while it waits, so this keeps it from being queued twice.
  if (!IsInQueue(tutorialId)) {
    auto tutorial = std::make_shared<Tutorial>(*def);
    _data.SaveActiveTutorial(tutorialId);
    _queue.push_back(std::move(tutorial));
  }
  TryPlayTutorial(placement);
}

void TutorialController::TryPlayTutorial(TutorialPlacement placement) {
  if (PlayingTutorial) return;
  while (!_queue.empty()) {
    auto tutorial = std::move(_queue.front());
    _queue.pop_front();
    if (tutorial->CanBePlayed(placement)) {
      PlayingTutorial = std::move(tutorial);
      _data.SaveActiveTutorial(PlayingTutorial->Def->Id);
      PlayingTutorial->Play();
      return;
    }
  }
}

// Completion is recorded before the next check, so the finished tutorial is not picked again and
// one restricted on it can follow. If B requires A, finishing A makes B eligible in this same
// call.
void TutorialController::FinishTutorial() {
  if (!PlayingTutorial) return;
  _data.AddTutorialToCompleted(PlayingTutorial->Def->Id);
  PlayingTutorial.reset();
  CheckTutorialStart(TutorialPlacement::AfterTutorial);
}

// Nothing is recorded as completed here, so the dropped tutorials can become due again.
void TutorialController::DisposeTutorialsQueue() {
  PlayingTutorial.reset();
  _queue.clear();
}

bool TutorialController::IsInQueue(const std::string& tutorialId) const {
  return std::any_of(_queue.begin(), _queue.end(),
                     [&](const auto& t) { return t->Def->Id == tutorialId; });
}

bool TutorialController::IsCompleted(const TutorialDef& def) const {
  return IsCompleted(def.Id);
}

bool TutorialController::IsCompleted(const std::string& tutorialId) const {
  return _data.IsCompleted(tutorialId);
}

}  // namespace tarnwell::tutorial
