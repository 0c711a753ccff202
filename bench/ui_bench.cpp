// Layout and draw-batch building of a window of N widgets (images, 16-character texts and
// buttons, in turn), with every widget moved each frame or nothing changed; and the same
// window drawn offscreen.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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
constexpr int kWidth = 1080, kHeight = 1920;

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
    panelRect->SetAnchorMin({0, 0});
    panelRect->SetAnchorMax({1, 1});
    panelRect->SetSizeDelta({0, 0});
    for (int i = 0; i < count; ++i) {
      auto go = engine::scene::GameObject::Create(panel->GetTransform(), "Widget");
      auto rt = go->AddComponent<ui::RectTransform>();
      rt->SetAnchorMin({0, 1});
      rt->SetAnchorMax({0, 1});
      rt->SetSizeDelta({100, 40});
      rt->SetAnchoredPosition({60.0f + 110.0f * static_cast<float>(i % 9),
                               -30.0f - 45.0f * static_cast<float>((i / 9) % 40)});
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
    system.UpdateLayout(kWidth, kHeight);
    benchmark::DoNotOptimize(system.DrawCallCount());
  }
}
BENCHMARK(BM_LayoutNothingChanged)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_DrawOffscreen(benchmark::State& state) {
  Window window(static_cast<int>(state.range(0)));
  std::unique_ptr<engine::render::RenderBackend> backend;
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
    benchmark::DoNotOptimize(render.Capture().pixels.data());
  }
  state.counters["UI draw calls"] = render.LastFrame().uiDrawCalls;
}
BENCHMARK(BM_DrawOffscreen)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
