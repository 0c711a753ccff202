// Layout and draw-batch building of a window of N widgets (images, 16-character texts and
// buttons, in turn), with every widget moved each frame or nothing changed; the same window
// drawn offscreen; and one frame of the gameplay HUD on the null backend.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/event_bus/bus_events.h"
#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"
#include "engine/ui/sprite.h"
#include "presentation/ui/hud/burn_bar.h"
#include "tests/presentation/ui/hud_world.h"

#include "engine/render/backend.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

namespace ui = engine::ui;
// One portrait size serves the screen, each UpdateLayout call and both backends, so the layout and
// the drawn picture agree. Changing it in one place only would make a resize part of the timings.
constexpr int kWidth = 1080, kHeight = 1920;

// The constructor leaves a complete, laid-out window behind, so the benchmarks start with building
// and first layout already paid for. The refs in widgets exist so that MoveAll can reach the rects
// without searching the tree.
struct Window {
  engine::scene::World world;
  std::vector<engine::scene::Ref<ui::RectTransform>> widgets;

  explicit Window(int count) {
    engine::render::Screen::SetSize(kWidth, kHeight);
    auto root = engine::scene::GameObject::Create(world, "Canvas");
    root->AddComponent<ui::RectTransform>();
    root->AddComponent<ui::Canvas>();
    root->AddComponent<ui::GraphicRaycaster>();
    auto panel = engine::scene::GameObject::Create(root->GetTransform(), "Window");
    auto panelRect = panel->AddComponent<ui::RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the panel over its whole parent,
    // so the widgets inside are placed against the full canvas.
    panelRect->SetAnchorMin({0, 0});
    panelRect->SetAnchorMax({1, 1});
    panelRect->SetSizeDelta({0, 0});
    for (int i = 0; i < count; ++i) {
      auto go = engine::scene::GameObject::Create(panel->GetTransform(), "Widget");
      auto rt = go->AddComponent<ui::RectTransform>();
      // Both anchors sit on the top-left corner, so the size delta is the widget's real size and
      // the position is an offset from that corner. That is why rows go down with negative y.
      rt->SetAnchorMin({0, 1});
      rt->SetAnchorMax({0, 1});
      rt->SetSizeDelta({100, 40});
      // Nine columns 110 apart and forty rows 45 apart: widget 10 is column 1, row 1, at (170,
      // -75). After 360 widgets the rows wrap, so widget 360 lies exactly on widget 0, and a
      // window of 1000 is up to three deep in places.
      rt->SetAnchoredPosition({60.0f + 110.0f * static_cast<float>(i % 9),
                               -30.0f - 45.0f * static_cast<float>((i / 9) % 40)});
      // Nine columns divide evenly by three, so a column holds a single kind of widget while a row
      // runs image, text, button.
      switch (i % 3) {
        case 0:
          go->AddComponent<ui::Image>()->SetColor({0.2f, 0.6f, 0.9f, 1.0f});
          break;
        case 1: {
          auto text = go->AddComponent<ui::Text>();
          text->SetText("Sixteen chars ok");
          text->SetFontSize(12);
          break;
        }
        case 2:
          go->AddComponent<ui::Image>();
          go->AddComponent<ui::Button>();
          break;
      }
      widgets.push_back(rt);
    }
    ui::UISystem::For(world).UpdateLayout(kWidth, kHeight);
  }

  // The shift is relative to the current position, so a caller that alternates the sign of dx gets
  // the window back after two calls.
  void MoveAll(float dx) {
    for (auto& w : widgets) w->SetAnchoredPosition(w->AnchoredPosition() + glm::vec2(dx, 0.0f));
  }
};

void BM_LayoutAllChanged(benchmark::State& state) {
  Window window(static_cast<int>(state.range(0)));
  auto& system = ui::UISystem::For(window.world);
  float dx = 1.0f;
  for (auto _ : state) {
    window.MoveAll(dx);
    // Flipping the sign makes each iteration a real change without drift: the first widget goes
    // 60, 61, 60, and the window stays on the canvas however many iterations run.
    dx = -dx;
    system.UpdateLayout(kWidth, kHeight);
    benchmark::DoNotOptimize(system.DrawCallCount());
  }
  state.counters["draw calls"] = system.DrawCallCount();
}
BENCHMARK(BM_LayoutAllChanged)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_LayoutNothingChanged(benchmark::State& state) {
  Window window(static_cast<int>(state.range(0)));
  auto& system = ui::UISystem::For(window.world);
  for (auto _ : state) {
    // The constructor has already laid out this size, so even the first timed call finds nothing
    // to do.
    system.UpdateLayout(kWidth, kHeight);
    benchmark::DoNotOptimize(system.DrawCallCount());
  }
}
BENCHMARK(BM_LayoutNothingChanged)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_DrawOffscreen(benchmark::State& state) {
  Window window(static_cast<int>(state.range(0)));
  std::unique_ptr<engine::render::RenderBackend> backend;
  // A machine that can't make the offscreen backend gets a skipped benchmark with the reason, and
  // the other benchmarks still run. The return matters: backend is still null here and is
  // dereferenced below.
  try {
    backend = engine::render::CreateOffscreenBackend(kWidth, kHeight);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  engine::render::RenderSystem render(window.world, *backend);
  float dx = 1.0f;
  for (auto _ : state) {
    window.MoveAll(dx);
    dx = -dx;
    render.RenderFrame();
    // Reading the pixels back makes the iteration wait for the drawing itself and not just for its
    // submission.
    benchmark::DoNotOptimize(render.Capture().pixels.data());
  }
  state.counters["UI draw calls"] = render.LastFrame().uiDrawCalls;
}
BENCHMARK(BM_DrawOffscreen)->Arg(200)->Unit(benchmark::kMillisecond);

// The fixture HUD (health bar and text, score slider, evolution bar, two money counters, a
// burn bar, a backpack of five entries) over a player whose health, score and money change every
// frame: one frame of the panels' updates, texts, layout and draw lists on the null backend.
class HudBench : public tarnwell::ui::testing::HudWorld {
 public:
  HudBench() {
    engine::scene::SetLogEcho(false);
    // The process id keeps two runs at the same time from sharing one settings file. The
    // destructor deletes the directory.
    dir_ =
        std::filesystem::temp_directory_path() / ("tarnwell_hud_bench_" + std::to_string(getpid()));
    store_ = std::make_unique<engine::scene::SettingsStore>(dir_ / "settings.json");
    tarnwell::core::data::PlayerDataProvider::SetInstance(
        std::make_unique<tarnwell::core::data::PlayerDataProvider>(
            *store_, "1.0", tarnwell::core::data::PlayerDataProvider::GameRecordTypes()));
    OpenWorld();
    backend_ = engine::render::CreateNullBackend(kWidth, kHeight);
    render_ = std::make_unique<engine::render::RenderSystem>(*world_, *backend_);
    LoadHud();
    player_ = NewPlayer(100, 100);
    auto& backpack = Object("Backpack").GetTransform();
    auto entry = world_->GetResources().Load<engine::scene::GameObject>("UI/BackpackEntry");
    auto coin = world_->GetResources().Load<engine::ui::Sprite>("UI/HalfCoin");
    for (int i = 0; i < 5; ++i) {
      auto copy = engine::scene::Instantiate(
          entry, engine::scene::Ref<engine::scene::Transform>(&backpack));
      // Only the copy is changed, as entry is the loaded resource that the later copies start
      // from. The results of Find and GetComponent are used unchecked, so the prefab must have an
      // Icon child with an Image and an Amount child with a Text.
      copy->GetTransform()
          .Find("Icon")
          ->GetGameObject()
          .GetComponent<engine::ui::Image>()
          ->SetSprite(coin);
      copy->GetTransform()
          .Find("Amount")
          ->GetGameObject()
          .GetComponent<engine::ui::Text>()
          ->SetText("+" + std::to_string(5 * (i + 1)));
    }
    burnBar_ = Find<tarnwell::ui::BurnBar>("BurnBar");
    // One frame runs here so that first-frame work stays out of BM_HudFrame's loop.
    Frames(1);
  }
  // Users go before what they use: the render system before its backend and world, the data
  // provider before the store it was given, and the store before its directory is deleted.
  ~HudBench() {
    render_.reset();
    backend_.reset();
    CloseWorld();
    tarnwell::core::ServiceLocator::Clear();
    tarnwell::core::data::PlayerDataProvider::SetInstance(nullptr);
    store_.reset();
    std::filesystem::remove_all(dir_);
    engine::scene::SetLogEcho(true);
  }

  void Frame(int i) {
    using tarnwell::core::ecs::health::HealthComp;
    using tarnwell::core::ecs::vulkrag::SizeDataComp;
    // Falls from 100 to 11 over ninety frames and then jumps back: i = 89 gives 11, i = 90 gives
    // 100. It never reaches zero.
    const float health = 100.0f - static_cast<float>(i % 90);
    Get<HealthComp>(player_).Health = health;
    // Writing the component's field tells nobody, so the event has to be sent as well.
    bus_->Send(tarnwell::core::ecs::events::HealthChangeEvent{{}, health, 100.0f});
    // Score and level come from the same remainder and stay in step: i = 349 gives score 349 and
    // level 3. Both return to zero at 750.
    Get<SizeDataComp>(player_).Score = static_cast<float>(i % 750);
    Get<SizeDataComp>(player_).LevelIndex = (i % 750) / 100;
    items_->Give(tarnwell::core::items::ItemType::Money, 1,
                 tarnwell::core::items::EResourceChangePlacement::None, false);
    // Lowered every frame: the trailing slider burns, restarting after each burn ends.
    burnBar_->SetProgress(health / 100.0f);
    // The tick comes before the draw, so the values set above are in this frame's picture. Its
    // fixed step makes the animations advance equally per iteration, however fast the machine is.
    world_->Tick(1.0 / 60.0);
    render_->RenderFrame();
  }
  int DrawCalls() const { return render_->LastFrame().uiDrawCalls; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::scene::SettingsStore> store_;
  std::unique_ptr<engine::render::RenderBackend> backend_;
  std::unique_ptr<engine::render::RenderSystem> render_;
  engine::scene::Ref<tarnwell::ui::BurnBar> burnBar_;
  int player_ = -1;
};

void BM_HudFrame(benchmark::State& state) {
  HudBench hud;
  int i = 0;
  for (auto _ : state) hud.Frame(++i);
  state.counters["UI draw calls"] = hud.DrawCalls();
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
