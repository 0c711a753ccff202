// Render costs of the generated city: the CPU side (gathering, culling, counting) on the null
// backend, and whole frames drawn offscreen by the software OpenGL driver.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "tools/citygen/city_view.h"

namespace er = engine::render;
namespace es = engine::scene;

namespace {

void BuildCity(es::World& world) {
  const auto city = tarnwell::tools::citygen::GenerateCity();
  tarnwell::tools::citygen::PlaceCityMeshes(world, city);
  tarnwell::tools::citygen::AddCityCamera(world, city);
  es::GameObject::Create(world, "Sun")->AddComponent<er::Light>();
}

void BM_CityFrameNullBackend(benchmark::State& state) {
  es::World world;
  auto backend = er::CreateNullBackend(1280, 720);
  er::RenderSystem system(world, *backend);
  BuildCity(world);
  system.RenderFrame();
  for (auto _ : state) system.RenderFrame();
  state.counters["draw_calls"] = system.LastFrame().drawCalls;
  state.counters["triangles"] = static_cast<double>(system.LastFrame().triangles);
}
BENCHMARK(BM_CityFrameNullBackend)->Unit(benchmark::kMillisecond);

// A frame is finished once its pixels are read back, so each iteration reads them.
void BM_CityFrameOffscreen(benchmark::State& state) {
  es::World world;
  std::unique_ptr<er::RenderBackend> backend;
  try {
    backend = er::CreateOffscreenBackend(static_cast<int>(state.range(0)),
                                         static_cast<int>(state.range(1)));
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  er::RenderSystem system(world, *backend);
  BuildCity(world);
  system.RenderFrame();
  for (auto _ : state) {
    system.RenderFrame();
    benchmark::DoNotOptimize(system.Capture());
  }
  state.counters["triangles"] = static_cast<double>(system.LastFrame().triangles);
}
BENCHMARK(BM_CityFrameOffscreen)
    ->Args({640, 360})
    ->Args({1280, 720})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
