/*
 * Turns one frame's game events into analytics events and onboarding steps. Run reads the event
 * bus and calls a handler for each kind of event; the handlers gather level values, timers and a
 * counter through small helpers that fall back to a default when a source is missing. The attempt
 * record, the timers and the police counter carry state from the attempt's start to its end, where
 * the handler sends them first and clears them after.
 */
#include "telemetry/game_analytics/analytics_system.h"

#include <chrono>

#include "core/event_bus/bus_events.h"
#include "core/event_bus/damage_events.h"
#include "engine/scene/transform.h"
#include "telemetry/analytics/parameter_value.h"
#include "telemetry/analytics/tech_performance_event_sender.h"
#include "telemetry/game_analytics/analytics_ids.h"
#include "telemetry/game_analytics/onboarding_funnel.h"

namespace tarnwell::core::ecs::analytics {

namespace {

namespace qa = quillast::analytics;
namespace ga = tarnwell::analytics;
using Steps = ga::FunnelStepsConstantsInitialOnboarding;
using Timers = ga::AnalyticsTimerIds;
using Counters = ga::AnalyticsCounterIds;
using shoot::Fraction;

}  // namespace

// Height is left out: the text holds x and z only. A null transform gives the origin.
std::string CoordinatesText(const common::GameObjectComp& object) {
  const engine::scene::Transform* transform = object.Transform.Get();
  const glm::vec3 at = transform ? transform->Position() : glm::vec3(0.0f);
  return qa::ToText(at.x) + ":" + qa::ToText(at.z);
}

// The order matters. Dead police are counted first, so a unit that dies in the frame of the game
// over is still in that attempt's total. The player's death is sent before the attempt's end
// because the end resets LevelTimeReal, which the death event reads.
void AnalyticsSystem::Run(engine::ecs::EcsSystems&) {
  CountDeadCops();
  if (!_eventBus || !_analyticsService) return;
  if (_eventBus->HasEventSingleton<events::CreatePlayerEvent>()) AttemptStart();
  if (_eventBus->HasEventSingleton<events::PlayerDeadEvent>()) PlayerKilled();
  if (_eventBus->HasEventSingleton<events::GameOverEvent>()) {
    AttemptEnd(_eventBus->GetEventBodySingleton<events::GameOverEvent>());
  }
  DamageSteps();
  PoliceKilledSteps();
  if (_eventBus->HasEventSingleton<events::PlayerDistrictChangedEvent>()) LeftYardSteps();
}

// The filter skips entities that carry the mark added here, so a unit that stays dead for many
// frames counts once. The mark is added even without a helper, so such a unit isn't counted later
// either.
void AnalyticsSystem::CountDeadCops() {
  for (int cop : _deadCops) {
    if (_analyticsHelper) {
      _analyticsHelper->IncreaseCounter(Counters::KilledPoliceUnits);
      ++figures_->policeCounted;
    }
    _deadCountedPool->Add(cop);
  }
}

void AnalyticsSystem::AttemptStart() {
  if (_analyticsData) {
    // The number rises only when the previous attempt was closed. After a finished attempt 3 this
    // one is 4; if the player is created again while 4 is still in progress, it stays 4.
    if (!_analyticsData->AttemptInProgress())
      _analyticsData->SetAttempt(_analyticsData->Attempt() + 1);
    _analyticsData->SetAttemptInProgress(true);
  }
  const qa::ParameterMap values = LevelValues();
  _analyticsService->SendEvent(ga::EventsIds::AttemptStart, &values, nullptr);
  StartTechPerformance();
  if (_analyticsHelper) _analyticsHelper->StartTimer(Timers::LevelTimeReal);
}

// Starts a sampler that runs on its own: its task is not awaited. The wrapped heap probe shares
// ownership of the figures, so it can still count when the system is gone. The original probe is
// moved into the wrapper before the field is overwritten, so the wrapper calls the old function
// and not itself.
void AnalyticsSystem::StartTechPerformance() {
  const engine::scene::Time* time = _time.Value;
  auto probes =
      qa::TechPerformanceProbes::Game([time] { return time ? time->UnscaledDeltaTime() : 0.0f; });
  // The heap is read once a sample: counting its reads counts the samples.
  probes.HeapBytes = [heap = std::move(probes.HeapBytes), figures = figures_] {
    ++figures->samples;
    return heap();
  };
  auto sender = qa::TechPerformanceEventSender::Create(
      *_analyticsService, std::move(probes),
      qa::TechPerformanceEventOptions(std::nullopt, 5, ga::EventsIds::LevelTechPerformance));
  sender->SendEvents().Forget();
}

void AnalyticsSystem::PlayerKilled() {
  SendStep(Steps::D0111PlayerKlilled, Steps::D0213PlayerKlilled, Steps::D0302PlayerKlilled);
  for (int player : _players) {
    // A player without a district component is reported as not at the yard.
    const bool atYard = _inDistrictPool->Has(player) &&
                        _inDistrictPool->Get(player).district == district::District::StartYard;
    // The monostate entries keep their ids in the event without giving them a value.
    qa::ParameterMap values{
        {"mob_id", std::monostate{}},
        {"player_at_yard", atYard},
        {"coordinates_exact", PositionText(player)},
        {"coordinates_block", std::monostate{}},
        {"time_from_stage_start", TimerSeconds(Timers::LevelTimeReal)},
    };
    for (const auto& [id, value] : LevelValues()) values.Add(id, value);
    _analyticsService->SendEvent(ga::EventsIds::PlayerDeath, &values, nullptr);
  }
}

void AnalyticsSystem::AttemptEnd(const core::ecs::events::GameOverEvent& gameOver) {
  const qa::ParameterMap levels = LevelValues();
  // The dereferenced Find results rely on LevelValues filling these four ids whatever is missing,
  // so an id renamed there must be renamed here too.
  const qa::ParameterMap values{
      {"soft_reward", gameOver.Reward},
      {"improve_health", std::monostate{}},
      {"improve_hight", std::monostate{}},
      {"improve_speed", std::monostate{}},
      {"health_level", *levels.Find("health_level")},
      {"hight_level", *levels.Find("hight_level")},
      {"speed_level", *levels.Find("speed_level")},
      {"level_time_real", TimerSeconds(Timers::LevelTimeReal)},
      {"wanted_level", std::monostate{}},
      {"voxel_size_level", *levels.Find("voxel_size_level")},
      {"joystick_move_time_used", TimerSeconds(Timers::MoveStickTimer)},
      {"destroyed_units",
       _analyticsHelper ? _analyticsHelper->GetCounter(Counters::KilledPoliceUnits) : 0},
  };
  _analyticsService->SendEvent(ga::EventsIds::AttemptEnd, &values, nullptr);
  // Closing the attempt lets the next start take a new number. It comes before the helper check,
  // so it happens without a helper as well.
  if (_analyticsData) _analyticsData->SetAttemptInProgress(false);
  if (!_analyticsHelper) return;
  // The resets follow the send because the event reads these timers and the counter; done earlier,
  // it would report zeros.
  _analyticsHelper->ResetTimer(Timers::MoveStickTimer);
  _analyticsHelper->ResetTimer(Timers::TimeTillFirstDamage);
  _analyticsHelper->ResetTimer(Timers::TimeTillFirstMovement);
  _analyticsHelper->ResetTimer(Timers::LevelTimeReal);
  _analyticsHelper->ResetCounter(Counters::KilledPoliceUnits);
}

// Only hits between police and player matter, and the direction picks the step. A hit with an
// unknown or other fraction on either side sends nothing.
void AnalyticsSystem::DamageSteps() {
  engine::ecs::EcsPool<damage::DamageEvent>* hits = nullptr;
  for (int e : _eventBus->GetEventBodies(hits)) {
    const damage::DamageEvent& hit = hits->Get(e);
    if (IsOf(hit.dealerId, Fraction::Police) && IsOf(hit.takerId, Fraction::Player)) {
      SendStep(Steps::D0106DamageByPolice, Steps::D0208DamageByPolice);
    } else if (IsOf(hit.dealerId, Fraction::Player) && IsOf(hit.takerId, Fraction::Police)) {
      SendStep(Steps::D0107DamageByPlayer, Steps::D0209DamageByPlayer);
    }
  }
}

void AnalyticsSystem::PoliceKilledSteps() {
  engine::ecs::EcsPool<events::KilledEvent>* kills = nullptr;
  for (int e : _eventBus->GetEventBodies(kills)) {
    if (IsOf(kills->Get(e).EntityId, Fraction::Police)) {
      SendStep(Steps::D0108PoliceUnitKlilled, Steps::D0210PoliceUnitKlilled);
    }
  }
}

// Undefined is the district value taken as being outside the yard; a player with no district
// component sends no step.
void AnalyticsSystem::LeftYardSteps() {
  for (int player : _players) {
    if (_inDistrictPool->Has(player) &&
        _inDistrictPool->Get(player).district == district::District::Undefined) {
      SendStep(Steps::D0110LeftYard, Steps::D0212LeftYard);
    }
  }
}

void AnalyticsSystem::SendStep(const std::string& first, const std::string& second,
                               const std::string& third) {
  // Without a player record there is nothing to choose by, so the first variant is sent.
  const std::string step =
      _analyticsData ? ga::PickOnboardingStep(*_analyticsData, first, second, third) : first;
  ga::SendOnboardingStep(*_analyticsService, step);
}

qa::ParameterMap AnalyticsSystem::LevelValues() {
  using tarnwell::core::player_data::GameData;
  return {{"health_level", SavedLevel(&GameData::upgradeHealth)},
          {"hight_level", SavedLevel(&GameData::upgradeSize)},
          {"speed_level", SavedLevel(&GameData::upgradeSpeed)},
          {"voxel_size_level", VoxelSizeLevel()}};
}

// Saved upgrades count from zero and reports from one: a saved 3 is sent as 4, and with no save
// the level is 1.
std::int32_t AnalyticsSystem::SavedLevel(int tarnwell::core::player_data::GameData::*field) {
  const bool saved = _playerService && _playerService->PlayerSaveData;
  return (saved ? _playerService->PlayerSaveData->Data().*field : 0) + 1;
}

// The first player found decides; LevelIndex 2 gives 3, and no player gives 1.
std::int32_t AnalyticsSystem::VoxelSizeLevel() {
  for (int player : _players) return _sizeDataPool->Get(player).LevelIndex + 1;
  return 1;
}

float AnalyticsSystem::TimerSeconds(const char* timer) {
  // The span starts at zero, so a missing helper yields 0 seconds. The float conversion keeps
  // fractions: 1500 ms becomes 1.5.
  engine::scene::WallClock::Duration span{};
  if (_analyticsHelper) _analyticsHelper->TryGetTimeSpan(timer, span);
  return std::chrono::duration<float>(span).count();
}

std::string AnalyticsSystem::PositionText(int entity) {
  return _goPool->Has(entity) ? CoordinatesText(_goPool->Get(entity)) : CoordinatesText({});
}

bool AnalyticsSystem::IsOf(int entity, Fraction fraction) {
  // The sign check must come first, so that a negative id never reaches the pool.
  return entity >= 0 && _fractionPool->Has(entity) &&
         _fractionPool->Get(entity).fraction == fraction;
}

}  // namespace tarnwell::core::ecs::analytics
