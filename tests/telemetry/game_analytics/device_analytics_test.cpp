/*
 * Checks how the scene component answers focus changes: losing focus pauses the running timers and
 * sends SessionEnd, and regaining it sends SessionStart and resumes them. The component looks the
 * service and the helper up in the registry frame by frame and ignores focus until it has both.
 * The fixture therefore builds both but registers neither, leaving each test to decide when they
 * can be found. Time is held, so the timer values are exact.
 */
#include "telemetry/game_analytics/device_analytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "core/base/progress.h"
#include "core/services/service_locator.h"
#include "engine/scene/application.h"
#include "engine/scene/wall_clock.h"
#include "engine/scene/world.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/game_analytics/analytics_helper_service.h"
#include "telemetry/game_analytics/analytics_start.h"
#include "tests/telemetry/analytics/analytics_test_support.h"

namespace tarnwell::analytics {
namespace {

using namespace std::chrono_literals;
using namespace analytics_test;
using engine::scene::Application;
using engine::scene::WallClock;
using Ids = AnalyticsTimerIds;

class DeviceAnalyticsTest : public ::testing::Test {
 protected:
  DeviceAnalyticsTest() : store("device_analytics") {
    // Starts from an empty registry, so the component can't pick up services left by another test.
    core::ServiceLocator::Clear();
    WallClock::Set(WallClock::TimePoint{} + 1000h);
    table.eventProfiles.push_back(Profile("SessionStart", {}));
    table.eventProfiles.push_back(Profile("SessionEnd", {}));
    table.usedEvents = {{"SessionStart"}, {"SessionEnd"}};
    service = std::make_shared<qa::AnalyticsService>(&table, nullptr, *store);
    service->RegisterAnalyticsProvider(backend);
    quillast::base::Progress progress;
    auto init = service->Initialize(progress);
    EXPECT_EQ(FailureOf(init), "");
    InitAnalyticsTimers(*helper);
    engine::scene::GameObject::Create(world, "DeviceAnalytics")->AddComponent<DeviceAnalytics>();
  }
  ~DeviceAnalyticsTest() override {
    // Drops the registry's share of the service, so that it dies with the fixture, before the
    // table whose address it was given.
    core::ServiceLocator::Clear();
    WallClock::UseSystemClock();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
  }
  void RegisterBoth() {
    core::ServiceLocator::Reg(helper);
    core::ServiceLocator::Reg(service);
  }
  double Seconds(const char* timer) {
    WallClock::Duration span;
    helper->TryGetTimeSpan(timer, span);
    return engine::scene::Seconds(span);
  }
  std::vector<std::string> Sent() const {
    std::vector<std::string> ids;
    for (const auto& event : backend->events) ids.push_back(event->Id());
    return ids;
  }

  TempStore store;
  // Declared before the service, and so destroyed after it, because the service is built on a
  // pointer to this table.
  qa::EventsContainer table;
  std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
  std::shared_ptr<qa::AnalyticsService> service;
  std::shared_ptr<AnalyticsHelperService> helper = std::make_shared<AnalyticsHelperService>();
  // Declared last so that it is destroyed first, together with the component in it, while the
  // services still exist.
  engine::scene::World world;
};

TEST_F(DeviceAnalyticsTest, FocusBeforeBothServicesAreFoundIsIgnored) {
  core::ServiceLocator::Reg(helper);  // the helper alone is not enough
  Frames(3);
  helper->StartTimer(Ids::SessionTimer);
  Application::NotifyFocusChanged(false);
  WallClock::Advance(5s);
  EXPECT_TRUE(Sent().empty());
  // The ignored focus loss did not pause the timer either, so all 5 seconds count.
  EXPECT_DOUBLE_EQ(Seconds(Ids::SessionTimer), 5);

  core::ServiceLocator::Reg(service);
  Frames(1);  // the service is found this frame, the helper the next
  Application::NotifyFocusChanged(false);
  EXPECT_TRUE(Sent().empty());
  // The second lookup succeeds in this frame, and the same notification that was ignored twice now
  // sends SessionEnd.
  Frames(1);
  Application::NotifyFocusChanged(false);
  EXPECT_EQ(Sent(), std::vector<std::string>{"SessionEnd"});
}

TEST_F(DeviceAnalyticsTest, BackgroundTimeIsNotCountedAndAnEndedAttemptStaysStopped) {
  RegisterBoth();
  // Two frames are needed because the component finds one service per frame.
  Frames(2);
  helper->StartTimer(Ids::SessionTimer);
  helper->StartTimer(Ids::LevelTimeReal);
  helper->StartTimer(Ids::MoveStickTimer);
  WallClock::Advance(10s);

  Application::NotifyFocusChanged(false);
  WallClock::Advance(60s);
  Application::NotifyFocusChanged(true);
  WallClock::Advance(5s);
  // 10 seconds before the loss of focus plus 5 after its return; the 60 in between are left out.
  EXPECT_DOUBLE_EQ(Seconds(Ids::LevelTimeReal), 15);
  EXPECT_DOUBLE_EQ(Seconds(Ids::SessionTimer), 15);
  EXPECT_DOUBLE_EQ(Seconds(Ids::MoveStickTimer), 10);  // waits for the next touch

  // A timer that is not running when focus goes must not be started when it returns. The level
  // timer therefore stays at 0, while the session timer goes on from 15 to 20.
  helper->ResetTimer(Ids::LevelTimeReal);  // the attempt ends in the foreground
  Application::NotifyFocusChanged(false);
  Application::NotifyFocusChanged(true);
  WallClock::Advance(5s);
  EXPECT_DOUBLE_EQ(Seconds(Ids::LevelTimeReal), 0);
  EXPECT_DOUBLE_EQ(Seconds(Ids::SessionTimer), 20);
  // One event for each of the four focus changes, in the order they happened.
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{"SessionEnd", "SessionStart", "SessionEnd", "SessionStart"}));
}

}  // namespace
}  // namespace tarnwell::analytics
