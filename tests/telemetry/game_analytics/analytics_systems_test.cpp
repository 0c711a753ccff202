/*
 * Runs the analytics systems over a small ECS world and reads back what they report. A test puts
 * in bus events or tag components, Step runs a frame and then destroys that frame's events, and
 * the service delivers its output to run_->backend, where Delivered and Value look it up. Attempt
 * number, counters and sent funnel steps live in run_, while the collection system writes to
 * tracker_ and the log. Start injects pointers into run_, so after NewInstall it must be called
 * again before the next Step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/player_save_data.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/damage_events.h"
#include "engine/tasks/scheduler.h"
#include "gameplay/combat/death_systems.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/combat/health_systems.h"
#include "telemetry/game_analytics/analytics_collection_system.h"
#include "telemetry/game_analytics/analytics_system.h"
#include "telemetry/game_analytics/player_movement_analytics_system.h"
#include "tests/gameplay/combat/combat_fixture.h"
#include "tests/telemetry/game_analytics/game_run.h"

namespace {

using namespace tarnwell::core::ecs;
using analytics_test::GameRun;
using analytics_test::LogCapture;
using analytics_test::TempStore;
using shoot::Fraction;
using tarnwell::core::ecs::analytics::AnalyticsSystem;
using tarnwell::core::ecs::analytics::PlayerMovementAnalyticsSystem;
namespace ga = tarnwell::analytics;
namespace qa = quillast::analytics;

// The analytics systems on a small world: the game's analytics service over the shipped table on
// a fresh install, its records and timers, and the systems injected as the level's runner does.
class AnalyticsSystemsTest : public tarnwell::testing::CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    // Lets the 12 second frame of the movement test through without being clamped.
    scene_.GetTime().SetMaximumDeltaTime(100);
    NewInstall();
  }
  void TearDown() override {
    // The performance samplers wait on the game's scheduler; they end before the service does.
    engine::tasks::Scheduler::Main().CancelAll();
    CombatFixture::TearDown();
  }

  void NewInstall() {
    // The old run is built over the old store, so it has to go before the store is replaced.
    run_.reset();
    store_ = std::make_unique<TempStore>("analytics_systems");
    run_ = std::make_unique<GameRun>(**store_, table_);
    // Fetched after the new GameRun is built and shared with playerService_, so what a test writes
    // through save_ is what the injected service points to.
    save_ = &core_provider().GetPlayerDataByType<tarnwell::core::player_data::PlayerSaveData>();
    playerService_.PlayerSaveData = save_;
    // Drops whatever the set-up itself delivered, so tests count from zero.
    run_->backend->events.clear();
  }
  static analytics_test::core_provider& core_provider() {
    return analytics_test::core_provider::Instance();
  }

  // Systems are added in the order of the template arguments; the death test depends on this, as
  // its three systems must pass one death along within a single frame.
  template <class... Systems>
  void Start() {
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    (systems_->Add<Systems>(), ...);
    systems_->Inject(&config_, &bus_, &scene_.GetTime(), &scene_, &playerService_, &tracker_);
    // Registered under the interface type instead of the concrete service type, for systems that
    // ask for IAnalyticsService.
    systems_->Inject(engine::ecs::EcsInjectObject::As<qa::IAnalyticsService>(&run_->service),
                     &run_->data, run_->helper.get());
    systems_->Init();
  }
  // One frame, after which the frame's events are gone as at the end of the game's frame.
  void Step(double seconds = 1.0 / 60.0) {
    Frame(seconds);
    bus_.DestroyEventSingleton<events::CreatePlayerEvent>();
    bus_.DestroyEventSingleton<events::PlayerDeadEvent>();
    bus_.DestroyEventSingleton<events::GameOverEvent>();
    bus_.DestroyEventSingleton<events::PlayerDistrictChangedEvent>();
    bus_.DestroyEvents<damage::DamageEvent>();
    bus_.DestroyEvents<events::KilledEvent>();
  }
  int NewPlayer(const glm::vec3& at, district::District in = district::District::StartYard) {
    const int player = Linked(at, "Player");
    Add<player::PlayerComp>(player);
    // Counts from zero; the events report it one higher, as voxel_size_level 5.
    Add<vulkrag::SizeDataComp>(player).LevelIndex = 4;
    Add<district::InDistrictComp>(player).district = in;
    Add<shoot::FractionComp>(player).fraction = Fraction::Player;
    return player;
  }
  int NewOf(Fraction fraction) {
    const int entity = Linked({0, 0, 0});
    Add<shoot::FractionComp>(entity).fraction = fraction;
    return entity;
  }
  void Hit(int dealer, int taker) {
    auto& hit = bus_.NewEvent<damage::DamageEvent>();
    hit.dealerId = dealer;
    hit.takerId = taker;
    hit.damage = 1;
  }
  // The delivered events of an id, in order.
  std::vector<const qa::IEvent*> Delivered(const std::string& id) const {
    // The pointers are borrowed from the backend, so they must not be kept across NewInstall,
    // which destroys the run that holds them.
    std::vector<const qa::IEvent*> found;
    for (const auto& event : run_->backend->events) {
      if (event->Id() == id) found.push_back(event.get());
    }
    return found;
  }
  // Reduces the delivered Funnel events to their step ids in order of delivery, so a test can
  // compare the whole sequence, extra steps included.
  std::vector<std::string> Steps() const {
    std::vector<std::string> steps;
    for (const qa::IEvent* event : Delivered("Funnel")) {
      steps.push_back(std::get<std::string>(*event->Parameters().Find("step_id")));
    }
    return steps;
  }
  static const qa::ParameterValue& Value(const qa::IEvent* event, const char* id) {
    const qa::ParameterValue* value = event->Parameters().Find(id);
    // Tells a parameter that is absent from one that is present but empty: the first throws and
    // fails the test, the second comes back as monostate.
    if (!value) throw std::out_of_range(id);
    return *value;
  }
  int KilledPolice() { return run_->helper->GetCounter("killed_police_units"); }

  qa::EventsContainer table_ = analytics_test::ShippedTable();
  std::unique_ptr<TempStore> store_;
  std::unique_ptr<GameRun> run_;
  tarnwell::core::player_data::PlayerSaveData* save_ = nullptr;
  tarnwell::player::PlayerService playerService_;
  ga::AnalyticsTracker tracker_;
};

TEST_F(AnalyticsSystemsTest, AnAttemptStartsOnceEndsOnWinOrLossAndCountsItsPoliceDeadOnce) {
  // Saved levels count from zero and are reported from one: the 2 comes out as health_level 3, the
  // 1 as speed_level 2 and a 0 as hight_level 1.
  save_->Data() = {0, 2, 0, 1};
  NewPlayer({0, 0, 0});
  const int copA = Linked({0, 0, 0});
  const int copB = Linked({0, 0, 0});
  Start<AnalyticsSystem>();

  bus_.NewEventSingleton<events::CreatePlayerEvent>();
  Step();
  EXPECT_EQ(run_->data.Attempt(), 1);
  EXPECT_TRUE(run_->data.AttemptInProgress());
  const auto starts = Delivered("AttemptStart");
  ASSERT_EQ(starts.size(), 1u);
  for (const auto& [id, level] : std::vector<std::pair<const char*, int>>{
           {"health_level", 3}, {"hight_level", 1}, {"speed_level", 2}, {"voxel_size_level", 5}}) {
    EXPECT_EQ(std::get<std::int32_t>(Value(starts[0], id)), level) << id;
  }
  // The attempt's performance sampling reports its first moment at once.
  const auto performance = Delivered("LevelTechPerformance");
  ASSERT_EQ(performance.size(), 1u);
  EXPECT_EQ(std::get<std::int32_t>(Value(performance[0], "timing_id")), 0);
  EXPECT_GT(std::get<float>(Value(performance[0], "max_ram_used")), 0.0f);

  // A second start within the attempt is reported without a new attempt.
  bus_.NewEventSingleton<events::CreatePlayerEvent>();
  Step();
  EXPECT_EQ(Delivered("AttemptStart").size(), 2u);
  EXPECT_EQ(run_->data.Attempt(), 1);

  // The two become police and dead between frames, after the attempt has begun, so their deaths
  // fall within it.
  for (int cop : {copA, copB}) {
    Add<police::PoliceUnitComp>(cop);
    Add<death::DeadComp>(cop);
  }
  Step();
  // Both are still dead in this second frame; counting the dead afresh each frame would give 4.
  Step();
  EXPECT_EQ(KilledPolice(), 2);

  struct End {
    bool isWin;
    std::int32_t reward;
    int destroyedUnits;
    int attempt;
  };
  // The win ends attempt 1 with its two dead police. The loss ends attempt 2 with none, although
  // the same two entities are still dead, and its reward of 5 is reported all the same.
  for (const End& end : {End{true, 77, 2, 1}, End{false, 5, 0, 2}}) {
    auto& over = bus_.NewEventSingleton<events::GameOverEvent>();
    over.IsWin = end.isWin;
    over.Reward = end.reward;
    Step();
    const auto ends = Delivered("AttemptEnd");
    ASSERT_FALSE(ends.empty());
    const qa::IEvent* last = ends.back();
    EXPECT_EQ(std::get<std::int32_t>(Value(last, "soft_reward")), end.reward);
    EXPECT_EQ(std::get<std::int32_t>(Value(last, "destroyed_units")), end.destroyedUnits);
    EXPECT_GE(std::get<float>(Value(last, "level_time_real")), 0.0f);
    // The parameter is part of the event but is sent without a value.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Value(last, "wanted_level")));
    // Ending an attempt keeps its number; the number moves on with the next CreatePlayerEvent.
    EXPECT_EQ(run_->data.Attempt(), end.attempt);
    EXPECT_FALSE(run_->data.AttemptInProgress());
    // The end event has to read the counter before it is cleared, or destroyed_units would be 0
    // for the win.
    EXPECT_EQ(KilledPolice(), 0);
    // The next attempt starts with a new number.
    bus_.NewEventSingleton<events::CreatePlayerEvent>();
    Step();
  }
  // One start before the loop and one after each of the two ends.
  EXPECT_EQ(run_->data.Attempt(), 3);
}

TEST_F(AnalyticsSystemsTest, TheMonstersDeathThroughTheHealthSystemsReportsDeathStepAndEnd) {
  const int player = NewPlayer({12.5f, 3, -4});
  // Health is 0 of 100 from the outset. The test raises no PlayerDeadEvent or GameOverEvent
  // itself, so the death has to come out of the health and die systems in the same frame.
  Add<health::HealthComp>(player) = {100, 0};
  Start<health::PlayerHealthSystem, death::DieSystem, AnalyticsSystem>();
  bus_.NewEventSingleton<events::PlayerDistrictChangedEvent>();  // still in the yard
  Step();
  const auto deaths = Delivered("PlayerDeath");
  ASSERT_EQ(deaths.size(), 1u);
  const qa::IEvent* death = deaths[0];
  EXPECT_TRUE(std::holds_alternative<std::monostate>(Value(death, "mob_id")));
  EXPECT_TRUE(std::get<bool>(Value(death, "player_at_yard")));
  // Written as x:z; the height of 3 is left out and whole numbers have no decimals.
  EXPECT_EQ(std::get<std::string>(Value(death, "coordinates_exact")), "12.5:-4");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(Value(death, "coordinates_block")));
  EXPECT_EQ(std::get<float>(Value(death, "time_from_stage_start")), 0.0f);
  EXPECT_EQ(std::get<std::int32_t>(Value(death, "voxel_size_level")), 5);
  // A fresh save holds level 0, which is reported as 1.
  EXPECT_EQ(std::get<std::int32_t>(Value(death, "health_level")), 1);
  // The full list is compared, so it also shows that the district event sent no left-yard step
  // while the player was in StartYard.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"01_11_player_klilled"}));
  ASSERT_EQ(Delivered("AttemptEnd").size(), 1u);
  EXPECT_EQ(std::get<std::int32_t>(Value(Delivered("AttemptEnd")[0], "soft_reward")), 0);
}

TEST_F(AnalyticsSystemsTest, OnboardingStepsTakeTheAttemptsVariantAndOnlyTheirSides) {
  struct Case {
    std::vector<std::string> recorded;
    std::vector<std::string> steps;
  };
  // Steps already recorded as sent decide the variant. With none the first attempt's ids are used,
  // and after 02_01 the second's. After 03_01 the death step alone changes to 03_02, and the other
  // four keep their 02 ids. The order is that of delivery, not of the numbers.
  const Case cases[] = {
      {{},
       {"01_11_player_klilled", "01_06_damage_by_police", "01_07_damage_by_player",
        "01_08_police_unit_klilled", "01_10_left_yard"}},
      {{"02_01_attempt_2_start"},
       {"02_13_player_klilled", "02_08_damage_by_police", "02_09_damage_by_player",
        "02_10_police_unit_klilled", "02_12_left_yard"}},
      {{"03_01_attempt_3_start"},
       {"03_02_player_klilled", "02_08_damage_by_police", "02_09_damage_by_player",
        "02_10_police_unit_klilled", "02_12_left_yard"}},
  };
  for (const Case& c : cases) {
    NewInstall();
    // Marks the step as sent without delivering a Funnel event, so it does not turn up in Steps.
    for (const std::string& step : c.recorded) run_->data.AddFunnelSentEvent(step);
    // Entities of earlier rounds stay in the world; taking their sides away leaves this round's
    // four as the ones that have a side.
    ecs_.GetPool<shoot::FractionComp>().DelAll();
    // Starts outside the yard, so the district event raised below counts as having left it.
    const int player = NewPlayer({0, 0, 0}, district::District::Undefined);
    const int cop = NewOf(Fraction::Police);
    const int gang = NewOf(Fraction::GreenGang);
    const int civilian = NewOf(Fraction::Undefined);
    const int bystander = Linked({0, 0, 0});  // no side at all
    Start<AnalyticsSystem>();
    bus_.NewEventSingleton<events::PlayerDeadEvent>();
    // Of the five hits the first two lead to a step: police on player and player on police. Police
    // on a gang, the player on an Undefined side and a dealer with no side must be passed over
    // without a report.
    Hit(cop, player);
    Hit(player, cop);
    Hit(cop, gang);
    Hit(player, civilian);
    Hit(bystander, player);
    bus_.NewEvent<events::KilledEvent>().EntityId = cop;
    // A killed gang member must add no step; the one police_unit_klilled step belongs to the cop
    // above.
    bus_.NewEvent<events::KilledEvent>().EntityId = gang;
    bus_.NewEventSingleton<events::PlayerDistrictChangedEvent>();
    Step();
    EXPECT_EQ(Steps(), c.steps) << (c.recorded.empty() ? "first attempt" : c.recorded[0]);
    // Leaves the next round's player as the single entity with PlayerComp.
    ecs_.GetPool<player::PlayerComp>().DelAll();
  }
}

TEST_F(AnalyticsSystemsTest, MovementIsReportedEveryFiveSecondsOfGameTimeOncePerFrame) {
  NewPlayer({1.5f, 0, 2});
  Start<PlayerMovementAnalyticsSystem>();
  // Nine frames make 4.5 s, just short of the interval; the tenth reaches 5.0. Halves are exact in
  // binary, so the time can be compared without a tolerance.
  for (int frame = 0; frame < 9; ++frame) Step(0.5);
  EXPECT_TRUE(Delivered("PlayerMovement").empty());
  Step(0.5);
  auto moves = Delivered("PlayerMovement");
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(std::get<float>(Value(moves[0], "time_from_stage_start")), 5.0f);
  EXPECT_EQ(std::get<std::string>(Value(moves[0], "coordinates_exact")), "1.5:2");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(Value(moves[0], "coordinates_block")));

  // Slowed down, the same real time reaches only half as far.
  scene_.GetTime().SetTimeScale(0.5f);
  // At half speed ten frames add 2.5 s of game time, half an interval; the next ten complete it at
  // 10 s in all.
  for (int frame = 0; frame < 10; ++frame) Step(0.5);
  EXPECT_EQ(Delivered("PlayerMovement").size(), 1u);
  for (int frame = 0; frame < 10; ++frame) Step(0.5);
  EXPECT_EQ(Delivered("PlayerMovement").size(), 2u);

  // A long frame reports once and leaves the rest for the next frame.
  scene_.GetTime().SetTimeScale(1.0f);
  // The 12 s hold two full intervals, but one report goes out and 7 s are carried over. The next
  // frame, only 0.01 s long, therefore reports again, at 10 + 12 + 0.01 = 22.01 s. Setting the
  // timer back to zero on a report would lose that fourth event.
  Step(12);
  EXPECT_EQ(Delivered("PlayerMovement").size(), 3u);
  Step(0.01);
  moves = Delivered("PlayerMovement");
  ASSERT_EQ(moves.size(), 4u);
  EXPECT_FLOAT_EQ(std::get<float>(Value(moves[3], "time_from_stage_start")), 22.01f);
}

TEST_F(AnalyticsSystemsTest, CollectionTurnsTagsIntoTheTrackersStatisticsAndRemovesThem) {
  using namespace tarnwell::core::ecs::analytics;
  const int player = NewPlayer({2.2f, 0, -3.5f});
  const int cop = NewOf(Fraction::Police);
  Add<police::PoliceUnitComp>(cop);
  const int gone = ecs_.NewEntity();
  // Packed while the entity exists and deleted afterwards, which gives a dealer reference that no
  // longer leads to a living entity.
  const engine::ecs::EcsPackedEntity goneDealer = ecs_.PackEntity(gone);
  ecs_.DelEntity(gone);

  Add<WeaponSelectionAnalyticsComp>(Linked({0, 0, 0})).Name = "Minigun";
  Add<TheftAnalyticsComp>(Linked({0, 0, 0}));
  Add<RobAnalyticsComp>(Linked({0, 0, 0}));
  // Builds a destroyed car with the given dealer. Of the three cars, the player's is the one that
  // counts; the vanished dealer and the cop must add nothing and must not stop the system.
  auto destroyedBy = [&](engine::ecs::EcsPackedEntity dealer) {
    const int car = Linked({0, 0, 0});
    Add<damage::LastDamageComp>(car).DealerEntity = dealer;
    Add<CarDestructionAnalyticsComp>(car);
    return car;
  };
  const int cars[] = {destroyedBy(ecs_.PackEntity(player)), destroyedBy(goneDealer),
                      destroyedBy(ecs_.PackEntity(cop))};
  // Builds a tagged death. Of the four below, the first counts as a kill by the player and the
  // last as the player's own death; the victims of the cop and of the vanished dealer count as
  // neither.
  auto killedBy = [&](int victim, engine::ecs::EcsPackedEntity dealer,
                      damage::EDamageReasonType reason) {
    Add<death::DeadComp>(victim);
    auto& last = Add<damage::LastDamageComp>(victim);
    last.DealerEntity = dealer;
    last.Reason = reason;
    Add<DeathAnalyticsComp>(victim);
  };
  killedBy(Linked({0, 0, 0}), ecs_.PackEntity(player), damage::EDamageReasonType::Weapon);
  killedBy(Linked({0, 0, 0}), ecs_.PackEntity(cop), damage::EDamageReasonType::Weapon);
  killedBy(Linked({0, 0, 0}), goneDealer, damage::EDamageReasonType::Weapon);
  killedBy(player, ecs_.PackEntity(cop), damage::EDamageReasonType::Weapon);
  // Set up before the frames run, because the player's death is reported as a log line and is read
  // from there.
  LogCapture log;
  Start<tarnwell::analytics::ecs::AnalyticsCollectionSystem>();
  Step();
  Step();  // nothing is counted twice

  const ga::GameStatisticsData& stats = tracker_.QuestStatistics();
  EXPECT_EQ(stats.Wapon, "Minigun");
  EXPECT_EQ(stats.CarTheftCounter, 1);
  EXPECT_EQ(stats.RobedObjects, 1);
  EXPECT_EQ(stats.DestroyedCars, 1);
  EXPECT_EQ(stats.Kills, 1);
  EXPECT_EQ(stats.PlayerDeaths, 1);
  // The tag goes from each car, including the two that were not counted; a tag left behind would
  // be looked at again every frame.
  for (int car : cars) EXPECT_FALSE(Has<CarDestructionAnalyticsComp>(car));
  EXPECT_EQ((Count<WeaponSelectionAnalyticsComp>()), 0);
  EXPECT_EQ((Count<TheftAnalyticsComp>()), 0);
  EXPECT_EQ((Count<RobAnalyticsComp>()), 0);
  EXPECT_EQ((Count<DeathAnalyticsComp>()), 0);
  // The monster shot by the police is reported as killed by the police, where it stood.
  int deathLines = 0;
  for (const std::string& line : log.infos) {
    if (line.find("player_died") == std::string::npos) continue;
    ++deathLines;
    // The position (2.2, 0, -3.5) is rounded up, to 3 and -3, where rounding to nearest would turn
    // 2.2 into 2. The logged y is the world's z.
    EXPECT_NE(line.find("\"x\":3,\"y\":-3"), std::string::npos) << line;
    EXPECT_NE(line.find("\"reason\":6"), std::string::npos) << line;
  }
  // Four deaths were tagged and two frames run, yet one line is expected: the other victims are
  // not the player, and the tag is gone by the second frame.
  EXPECT_EQ(deathLines, 1);
}

}  // namespace
