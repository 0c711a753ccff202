#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/common/common_components.h"
#include "core/data/player_save_data.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/event_bus.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/player_service.h"
#include "gameplay/monster/size_components.h"
#include "gameplay/police/police_components.h"
#include "gameplay/world/district_components.h"
#include "telemetry/analytics/i_analytics_service.h"
#include "telemetry/game_analytics/analytics_helper_service.h"
#include "telemetry/game_analytics/analytics_player_data.h"

namespace tarnwell::core::ecs::analytics {

// The attempt's analytics: its start, the monster's death and the attempt's end, the onboarding
// steps of play, the police units killed, and the performance sampling of each attempt. It runs
// after every gameplay system, so it sees all of the frame's events.
class AnalyticsSystem final : public engine::ecs::IEcsRunSystem {
 public:
  // A dead police unit already counted.
  struct DeadCountedComp {};

  // What the system has done so far, for the run's report; shared with the samplers it started,
  // which may outlive it.
  struct Figures {
    long long samples = 0;        // samples taken by every sampler started
    long long policeCounted = 0;  // increments of the police-kill counter
  };
  std::shared_ptr<const Figures> GetFigures() const { return figures_; }

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(_deadCops, _players, _sizeDataPool, _deadCountedPool, _inDistrictPool, _goPool,
            _fractionPool, _eventBus, _playerService, _analyticsService, _analyticsHelper,
            _analyticsData, _time);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void CountDeadCops();
  void AttemptStart();
  void PlayerKilled();
  void AttemptEnd(const core::ecs::events::GameOverEvent& gameOver);
  void DamageSteps();
  void PoliceKilledSteps();
  void LeftYardSteps();
  void StartTechPerformance();

  void SendStep(const std::string& first, const std::string& second, const std::string& third = {});
  quillast::analytics::ParameterMap LevelValues();
  std::int32_t SavedLevel(int tarnwell::core::player_data::GameData::*field);
  std::int32_t VoxelSizeLevel();
  float TimerSeconds(const char* timer);
  std::string PositionText(int entity);
  bool IsOf(int entity, shoot::Fraction fraction);

  engine::ecs::EcsFilter<engine::ecs::Inc<police::PoliceUnitComp, death::DeadComp>,
                         engine::ecs::Exc<DeadCountedComp>>
      _deadCops;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, vulkrag::SizeDataComp>> _players;
  engine::ecs::EcsPool<vulkrag::SizeDataComp>* _sizeDataPool = nullptr;
  engine::ecs::EcsPool<DeadCountedComp>* _deadCountedPool = nullptr;
  engine::ecs::EcsPool<district::InDistrictComp>* _inDistrictPool = nullptr;
  engine::ecs::EcsPool<common::GameObjectComp>* _goPool = nullptr;
  engine::ecs::EcsPool<shoot::FractionComp>* _fractionPool = nullptr;
  engine::ecs::Custom<EventBus> _eventBus;
  engine::ecs::Custom<tarnwell::player::PlayerService> _playerService;
  engine::ecs::Custom<quillast::analytics::IAnalyticsService> _analyticsService;
  engine::ecs::Custom<tarnwell::analytics::AnalyticsHelperService> _analyticsHelper;
  engine::ecs::Custom<tarnwell::analytics::AnalyticsPlayerData> _analyticsData;
  // The frame clock the performance sampling reads its frame times from.
  engine::ecs::Custom<engine::scene::Time> _time;
  std::shared_ptr<Figures> figures_ = std::make_shared<Figures>();
};

// "x:z" of the object's position, each in the analytics' float text.
std::string CoordinatesText(const common::GameObjectComp& object);

}  // namespace tarnwell::core::ecs::analytics
