/*
 * Drives the diagnostic panel as a user would: it opens the panel in a real UI world, moves and
 * clicks a simulated mouse, and looks at what reaches a recording back-end, the log and the
 * rendered picture. The fixture first builds the world, then a test starts the service over its
 * event table, and only then opens the panel. Time passes only through Frame, so cool-downs are
 * counted in frames. Some tests also render off screen, to prove that text is drawn and not merely
 * set.
 */
#include "telemetry/analytics/diagnostic_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/base/progress.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/render/backend.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/world_tasks.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_types.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/game_analytics/analytics_start.h"
#include "tests/telemetry/analytics/analytics_test_support.h"

namespace {

using namespace analytics_test;
using qa::AnalyticServiceDiagnosticPanel;
using qa::EventView;

// The screen, the off-screen picture and the pixel lookup share this size, so that UI positions
// match pixels one to one.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The panel's template read from `assetsRoot` into a UI world, over a service of `table` with a
// recording back-end.
class DiagnosticPanelTest : public ::testing::Test {
 protected:
  void SetUp() override { Make(TARNWELL_ASSETS_DIR); }
  void TearDown() override {
    // The service and the scheduler registration were both set up against the world, so they go
    // before it.
    service_.reset();
    tasks_ = {};
    world_.reset();
  }
  // May run again within a test to switch to another assets folder, but before StartService, which
  // ties the service to the current world.
  void Make(const std::filesystem::path& assetsRoot) {
    engine::render::Screen::SetSize(kWidth, kHeight);
    tasks_ = {};
    // The old world goes before the registry is replaced, because that registry was installed in
    // it.
    world_.reset();
    registry_ = std::make_unique<engine::serial::TypeRegistry>();
    // The types are registered before the panel is opened, since its template is read through this
    // registry.
    engine::ui::RegisterUiTypes(*registry_);
    qa::RegisterDiagnosticPanelTypes(*registry_);
    engine::scene::WorldOptions options;
    options.assetsRoot = assetsRoot;
    world_ = std::make_unique<engine::scene::World>(options);
    engine::serial::Install(*world_, *registry_);
    engine::ui::UISystem::For(*world_).SetInput(&input_);
    engine::scene::GameObject::Create(*world_, "EventSystem")
        ->AddComponent<engine::ui::EventSystem>();
    tasks_ = engine::tasks::AttachScheduler(*world_);
  }
  void StartService(const qa::EventsContainer& table) {
    // The service receives the table's address, so the table is copied into the fixture, where it
    // outlives a temporary passed by the test.
    table_ = table;
    service_ = std::make_unique<qa::AnalyticsService>(&table_, nullptr, *store_);
    service_->RegisterAnalyticsProvider(backend_);
    quillast::base::Progress progress;
    auto init = service_->Initialize(progress);
    // The start must finish at once, which it does while the back-end's gate is open. On failure
    // ASSERT leaves only this function: the panel is not installed, but the calling test goes on.
    ASSERT_EQ(FailureOf(init), "");
    qa::InstallDiagnosticsPanel(*service_, *world_);
  }
  AnalyticServiceDiagnosticPanel* Open() {
    service_->OpenDiagnosticsPanel();
    // One frame lets the new panel enter the world and be laid out. The result is null when no
    // panel could be made.
    Frame();
    return world_->FindObjectOfType<AnalyticServiceDiagnosticPanel>().Get();
  }
  static std::unique_ptr<engine::render::RenderBackend> Offscreen() {
    try {
      return engine::render::CreateOffscreenBackend(kWidth, kHeight);
    } catch (const std::exception& e) {
      // Turns a back-end that cannot be created into a test failure with its reason; the caller
      // then stops on the null pointer.
      ADD_FAILURE() << e.what();
      return nullptr;
    }
  }
  void Frame(double seconds = 1.0 / 60.0) {
    // Input comes before the tick, so the world sees this frame's mouse state and not the last
    // one's.
    input_.Update();
    world_->Tick(seconds);
  }
  void Click(const engine::scene::Component& target) {
    const auto c = target.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their average is the centre: (100, 40) and (300,
    // 80) give (200, 60).
    const glm::vec2 at((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
    input_.SetValue(engine::input::paths::kMousePosition, at);
    // Press and release need a frame each, or the UI would see no change of the button. A click
    // therefore also moves game time on by two frames.
    for (bool down : {true, false}) {
      input_.SetButton(engine::input::paths::kMouseLeft, down);
      Frame();
    }
  }
  bool AllInteractable(AnalyticServiceDiagnosticPanel& panel, bool expected) {
    // True only if every button, the one for all rows included, is in the expected state. With
    // false it means that all are disabled, not just that some are.
    bool all = panel.sendAllButton->Interactable() == expected;
    for (const auto& row : panel.Rows())
      all = all && row->sendEventButton->Interactable() == expected;
    return all;
  }
  std::vector<std::string> Sent() const {
    std::vector<std::string> ids;
    for (const auto& e : backend_->events) ids.push_back(e->Id());
    return ids;
  }

  // Declared first and so destroyed last, which keeps it listening while the other members go.
  LogCapture log_;
  // The service holds on to this store, so it is declared before the service and outlives it.
  TempStore store_{"diagnostic_panel"};
  engine::input::InputSystem input_;
  std::unique_ptr<engine::serial::TypeRegistry> registry_;
  std::unique_ptr<engine::scene::World> world_;
  engine::scene::PhaseRegistration tasks_;
  qa::EventsContainer table_;
  std::unique_ptr<qa::AnalyticsService> service_;
  // Shared with the service, so tests can still read the recorded events directly.
  std::shared_ptr<RecordingBackend> backend_ = std::make_shared<RecordingBackend>();
};

// Generic "A" (parameter p twice, q), funnel "F", generic "B".
qa::EventsContainer ThreeEvents(bool funnelWithSteps) {
  qa::EventsContainer table;
  // The repeated p checks that a parameter listed twice does no harm when the placeholders are
  // filled in.
  table.eventProfiles = {Profile("A", {"p", "q", "p"}),
                         Profile("F", {"funnel_id", "step_id", "index"}, {}, qa::EventType::Funnel),
                         Profile("B", {})};
  table.usedEvents = {{"A"}, {"F"}, {"B"}};
  const std::vector<std::string> steps{"s1"}, indexes{"1"};
  // Null lists make a funnel that exists but has no steps, which is a different case from having
  // no funnel at all.
  table.funnelProfiles.emplace_back("first", funnelWithSteps ? &steps : nullptr,
                                    funnelWithSteps ? &indexes : nullptr);
  return table;
}

// White pixels of the picture inside a component's rectangle.
int WhitePixels(const engine::render::Image& img, const engine::scene::Component& c) {
  const auto r = c.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
  int white = 0;
  // Clipped to the picture, so a rectangle partly or wholly outside it causes no read beyond the
  // image.
  for (int y = std::max(0, static_cast<int>(r[0].y));
       y < std::min(kHeight, static_cast<int>(r[2].y)); ++y) {
    for (int x = std::max(0, static_cast<int>(r[0].x));
         x < std::min(kWidth, static_cast<int>(r[2].x)); ++x) {
      // UI heights count from the bottom and picture rows from the top, so y = 0 is read from row
      // 719.
      const std::uint8_t* p = img.At(x, kHeight - 1 - y);
      white += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
    }
  }
  return white;
}

// Whether a component's rectangle lies wholly inside the list's viewport.
bool InView(const engine::ui::ScrollRect& scroll, const engine::scene::Component& c) {
  const auto view = scroll.GetRectTransform().GetWorldCorners();
  const auto r = c.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
  // Only the heights are compared, with half a unit of slack for rounding.
  return r[0].y >= view[0].y - 0.5f && r[2].y <= view[2].y + 0.5f;
}

TEST_F(DiagnosticPanelTest, TheShippedTableGetsARowPerEventWithItsIdDrawnInIt) {
  StartService(tarnwell::analytics::LoadEventsContainer(world_->GetResources()));
  const auto backend = Offscreen();
  ASSERT_TRUE(backend);
  engine::render::RenderSystem render(*world_, *backend);
  auto* panel = Open();
  ASSERT_NE(panel, nullptr);
  // Opening again while the panel is up must keep the one panel rather than add a second.
  service_->OpenDiagnosticsPanel();
  EXPECT_EQ(world_->FindObjectsOfType<AnalyticServiceDiagnosticPanel>().size(), 1u);
  const auto profiles = service_->EventProfiles();
  // Stops the test on a mismatch, because the loop below uses the same index for rows and
  // profiles.
  ASSERT_EQ(panel->Rows().size(), profiles.size());
  Frame();
  render.RenderFrame();
  const engine::render::Image img = render.Capture();
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    const auto& label = *panel->Rows()[i]->eventId;
    EXPECT_EQ(label.GetText(), profiles[i]->EventId());
    // Correct text in the label is not enough: font, colour or clipping could still hide it, so
    // bright pixels are counted in the picture.
    EXPECT_GT(WhitePixels(img, label), 20) << profiles[i]->EventId() << " is written in its row";
  }
  // The streamed part is evaluated only when the check fails, so front is not called on an empty
  // list.
  EXPECT_TRUE(log_.problems.empty()) << log_.problems.front();
}

// More events than the panel's height holds: the first rows show, and the mouse wheel over the
// list brings the last row in.
TEST_F(DiagnosticPanelTest, ALongListScrollsToItsLastRowUnderTheWheel) {
  qa::EventsContainer table;
  // Thirty rows are more than the viewport holds; the checks before scrolling confirm that the
  // last one starts outside it.
  for (int i = 0; i < 30; ++i) {
    table.eventProfiles.push_back(Profile("Event" + std::to_string(i), {}));
    table.usedEvents.push_back({"Event" + std::to_string(i)});
  }
  StartService(table);
  const auto backend = Offscreen();
  ASSERT_TRUE(backend);
  engine::render::RenderSystem render(*world_, *backend);
  auto* panel = Open();
  ASSERT_NE(panel, nullptr);
  auto scroll = world_->FindObjectOfType<engine::ui::ScrollRect>();
  ASSERT_TRUE(scroll);
  Frame();
  const auto& first = *panel->Rows().front()->eventId;
  const auto& last = *panel->Rows().back()->eventId;
  EXPECT_TRUE(InView(*scroll, first));
  EXPECT_FALSE(InView(*scroll, last));

  const auto view = scroll->GetRectTransform().GetWorldCorners();
  // The pointer is put at the centre of the list, because the wheel acts on what lies under it.
  input_.SetValue(engine::input::paths::kMousePosition,
                  glm::vec2((view[0].x + view[2].x) * 0.5f, (view[0].y + view[2].y) * 0.5f));
  // Forty notches are meant to be more than enough. The position must stop at exactly 1, the lower
  // end of the list, instead of running past it.
  for (int i = 0; i < 40; ++i) {
    input_.AddScroll({0.0f, -1.0f});
    Frame();
  }
  render.RenderFrame();
  const engine::render::Image img = render.Capture();
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f);
  EXPECT_TRUE(InView(*scroll, last));
  EXPECT_FALSE(InView(*scroll, first));
  EXPECT_GT(WhitePixels(img, last), 20) << "the last row shows its id";
  EXPECT_TRUE(log_.problems.empty()) << log_.problems.front();
}

TEST_F(DiagnosticPanelTest, APressSendsWithPlaceholdersAndRestsTheButtonsForACoolDownOfGameTime) {
  StartService(ThreeEvents(true));
  auto* panel = Open();
  ASSERT_NE(panel, nullptr);
  // Rows follow the order of the table: 0 is A, 1 is F and 2 is B.
  Click(*panel->Rows()[0]->sendEventButton);
  ASSERT_EQ(Sent(), std::vector<std::string>{"A"});
  const auto& parameters = backend_->events[0]->Parameters();
  EXPECT_EQ(std::get<std::string>(*parameters.Find("p")), EventView::kDebugValue);
  EXPECT_EQ(std::get<std::string>(*parameters.Find("q")), EventView::kDebugValue);
  // A press on one row disables the buttons of all rows and the one that sends everything.
  EXPECT_TRUE(AllInteractable(*panel, false));
  Click(*panel->Rows()[0]->sendEventButton);
  EXPECT_EQ(Sent().size(), 1u) << "a disabled button takes no tap";
  // Half speed: a second of real time is half the cool-down.
  world_->GetTime().SetTimeScale(0.5f);
  // The second click took two frames at full speed, about 0.03 s. These 60 frames at half speed
  // add 0.5 s, so the one-second cool-down is still running.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_TRUE(AllInteractable(*panel, false));
  // Seventy more frames add about 0.58 s, which brings the total to about 1.12 s and past the
  // cool-down.
  for (int i = 0; i < 70; ++i) Frame();
  EXPECT_TRUE(AllInteractable(*panel, true));
  // The funnel row sends the first funnel's first step, once per installation.
  Click(*panel->Rows()[1]->sendEventButton);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"A", "F"}));
  const auto* step = backend_->events[1]->Parameters().Find("step_id");
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(std::get<std::string>(*step), "s1");
}

// A funnel without steps gets the placeholder step, which the service rejects: the handler stops
// there, and the rejection is logged where the click came in.
TEST_F(DiagnosticPanelTest, ARejectedFunnelRowStopsSendAll) {
  StartService(ThreeEvents(false));
  auto* panel = Open();
  ASSERT_NE(panel, nullptr);
  // Other tasks may already be waiting on the shared scheduler, so the test compares with this
  // count and not with zero.
  const std::size_t waiting = engine::tasks::Scheduler::Main().WaitingCount();
  Click(*panel->sendAllButton);
  // The rows are sent in order: A goes out, F is rejected, and B is not reached. Hence only one
  // cool-down has begun.
  EXPECT_EQ(Sent(), std::vector<std::string>{"A"});
  EXPECT_EQ(engine::tasks::Scheduler::Main().WaitingCount(), waiting + 1) << "A's cool-down only";
  ASSERT_FALSE(log_.problems.empty());
  EXPECT_NE(log_.problems.back().find("diagnostic panel step"), std::string::npos)
      << log_.problems.back();
}

TEST_F(DiagnosticPanelTest, WithoutFunnelsSendAllStartsACoolDownPerRowAndOneMore) {
  qa::EventsContainer table = ThreeEvents(true);
  // Only the funnels are removed. The funnel event F stays in the table and still gets its row.
  table.funnelProfiles.clear();
  StartService(table);
  auto* panel = Open();
  ASSERT_NE(panel, nullptr);
  const std::size_t waiting = engine::tasks::Scheduler::Main().WaitingCount();
  Click(*panel->sendAllButton);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"A", "B"}))
      << "no funnel: the funnel row sends nothing";
  // Three rows and the button for all of them make four. F counts as well, although it sent
  // nothing.
  EXPECT_EQ(engine::tasks::Scheduler::Main().WaitingCount(), waiting + 4);
  // 62 frames at normal speed are about 1.03 s, just over the cool-down.
  for (int i = 0; i < 62; ++i) Frame();
  EXPECT_TRUE(AllInteractable(*panel, true));
}

TEST_F(DiagnosticPanelTest, AnEmptyServiceShowsSendAllWhichStillCoolsDown) {
  StartService(qa::EventsContainer{});
  auto* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->Rows().empty());
  Click(*panel->sendAllButton);
  EXPECT_FALSE(panel->sendAllButton->Interactable());
  // Closing disposes and destroys it; a later open makes a new one.
  service_->CloseDiagnosticsPanel();
  // The panel is looked for only after a frame, which gives its destruction time to take effect.
  Frame();
  EXPECT_TRUE(world_->FindObjectsOfType<AnalyticServiceDiagnosticPanel>().empty());
  auto* again = Open();
  ASSERT_NE(again, nullptr);
  // Only a few frames have passed since the click, so the first panel's second is not over. The
  // new panel must start enabled and not inherit that rest.
  EXPECT_TRUE(again->sendAllButton->Interactable());
}

TEST_F(DiagnosticPanelTest, AMissingTemplateIsNamedAndALaterOpenTriesAgain) {
  namespace fs = std::filesystem;
  // Lies inside the temporary store's folder and is removed together with it.
  const fs::path root = store_.Dir() / "assets";
  // The resources folder exists but is empty, so what fails is the lookup of the template itself.
  fs::create_directories(root / "resources");
  Make(root);
  StartService(qa::EventsContainer{});
  EXPECT_EQ(Open(), nullptr);
  // A failed open must log exactly one problem, and the text must name the template.
  ASSERT_EQ(log_.problems.size(), 1u);
  EXPECT_NE(log_.problems[0].find("'AnalyticsDiagnosticsPanel'"), std::string::npos);
  // The file is added while the same world and service live on, so the next open succeeds only if
  // the earlier failure was not remembered.
  fs::copy_file(fs::path(TARNWELL_ASSETS_DIR) / "resources/AnalyticsDiagnosticsPanel.prefab.json",
                root / "resources/AnalyticsDiagnosticsPanel.prefab.json");
  EXPECT_NE(Open(), nullptr);
}

}  // namespace
