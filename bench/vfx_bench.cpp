// Particle costs: debris particles simulated, turned into instances and submitted (null backend
// and offscreen GL), the same arithmetic over a plain array, and the debris effect's Play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "core/pooling/pooling_system.h"
#include "engine/fx/particle_system.h"
#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/vfx/poolable_voxel_particles_system.h"

namespace er = engine::render;
namespace es = engine::scene;
namespace fx = engine::fx;

namespace {

// A particle count is split evenly over the systems, so it should be a multiple of 20: 1000 gives
// 50 each, and a remainder would be dropped by the integer division.
constexpr int kSystems = 20;
constexpr float kFrame = 1.0f / 60.0f;

// Debris that never dies: it falls from a hemisphere burst and keeps bouncing on the street.
void ConfigureDebris(fx::ParticleSystem& ps, int max) {
  fx::MainModule& m = ps.Main();
  m.MaxParticles = max;
  // A lifetime this long keeps the particle count steady, so late iterations do the same work as
  // early ones.
  m.StartLifetime = 1e9f;
  m.StartSpeed = fx::MinMaxFloat(2.0f, 6.0f);
  m.StartSize3D = true;
  m.StartSize = glm::vec3(0.5f);
  m.StartRotation3D = true;
  m.StartRotation = fx::MinMaxVector3(glm::vec3(0.0f), glm::vec3(360.0f));
  m.GravityModifier = 1.0f;
  ps.Shape() = fx::ShapeModule{true, fx::ParticleShapeType::Hemisphere, 0.5f, 25.0f};
  // The 0.3 and the last 0 reappear as plain numbers in BM_PlainParticleLoop. Change them in both
  // places, or the two benchmarks stop being comparable.
  ps.Collision() = fx::CollisionModule{true, 0.0f, 0.3f, 0.0f};
}

struct DebrisScene {
  es::World world;
  std::vector<es::Ref<fx::ParticleSystem>> systems;

  explicit DebrisScene(int particles) {
    world.Scenes().CreateScene("Level");
    auto camera = es::GameObject::Create(world, "Camera");
    camera->AddComponent<er::Camera>();
    camera->GetTransform().SetPosition({0, 8, -30});
    camera->GetTransform().SetEulerAngles({15, 0, 0});
    es::GameObject::Create(world, "Sun")->AddComponent<er::Light>();
    const int each = particles / kSystems;
    for (int i = 0; i < kSystems; ++i) {
      auto go = es::GameObject::Create(world, "Debris");
      // Five columns and four rows on the ground plane, all three units up: system 7 stands at (0,
      // 3, 4).
      go->GetTransform().SetPosition(
          {static_cast<float>(i % 5) * 4 - 8, 3, static_cast<float>(i / 5) * 4});
      auto ps = go->AddComponent<fx::ParticleSystem>();
      ConfigureDebris(*ps, each);
      // The modules are set before the burst, so it is made with the debris values, and the cap
      // equals the burst size.
      ps->Emit(each);
      go->AddComponent<er::ParticleSystemRenderer>();
      systems.push_back(ps);
    }
    for (int i = 0; i < 30; ++i) world.Tick(kFrame);  // spread out and partly landed
  }
};

void BM_ParticlesUpdateDraw(benchmark::State& state) {
  auto backend = er::CreateNullBackend(1280, 720);
  DebrisScene scene(static_cast<int>(state.range(0)));
  er::RenderSystem render(scene.world, *backend);
  // The loop has no RenderFrame call of its own. The render system is attached to the scene's
  // world, and the counters below come from its last frame, not from a sum over the run.
  for (auto _ : state) scene.world.Tick(kFrame);
  state.counters["draw_calls"] = render.LastFrame().drawCalls;
  state.counters["instances"] = static_cast<double>(render.LastFrame().instances);
}
BENCHMARK(BM_ParticlesUpdateDraw)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The simulation alone, to set beside the plain loop.
void BM_ParticlesSimulate(benchmark::State& state) {
  DebrisScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Calling the systems directly leaves out the rest of a world tick.
    for (auto& ps : scene.systems) ps->Simulate(kFrame);
  }
}
BENCHMARK(BM_ParticlesSimulate)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The same integration, plane and removal over one dense array.
void BM_PlainParticleLoop(benchmark::State& state) {
  // The field half is the height at which a particle rests on the ground, 0.25 for the debris size
  // of 0.5. The field start keeps the full lifetime, of which a bounce could take a share.
  struct Plain {
    glm::vec3 position, velocity;
    float half, remaining, start;
  };
  const int n = static_cast<int>(state.range(0));
  std::vector<Plain> particles(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    particles[static_cast<std::size_t>(i)] = {glm::vec3(i % 7, 3 + i % 3, i % 5),
                                              glm::vec3(i % 3, 4, i % 2), 0.25f, 1e9f, 1e9f};
  }
  // Already multiplied by the time step, so it is a change of velocity per frame, about -0.16, and
  // is added below without a further factor.
  const glm::vec3 gravity(0.0f, -9.81f * kFrame, 0.0f);
  for (auto _ : state) {
    for (Plain& p : particles) {
      p.remaining -= kFrame;
      p.velocity += gravity;
      p.position += p.velocity * kFrame;
      // Only a falling particle below its resting height bounces. One that has just turned upwards
      // is left alone even if still low, or it would be reversed again. Arriving at -4, a particle
      // is put at 0.25 and leaves at 1.2.
      if (p.velocity.y >= 0.0f || p.position.y >= p.half) continue;
      p.position.y = p.half;
      p.velocity.y = -p.velocity.y * 0.3f;
      p.remaining -= p.start * 0.0f;
    }
    // Floats near 1e9 are 64 apart, so subtracting a sixtieth leaves remaining as it was and
    // nothing is erased. What is timed is the scan.
    std::erase_if(particles, [](const Plain& p) { return p.remaining <= 0.0f; });
    benchmark::DoNotOptimize(particles.data());
  }
}
BENCHMARK(BM_PlainParticleLoop)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_VoxelDebrisPlay(benchmark::State& state) {
  using tarnwell::core::ecs::vfx::PoolableVoxelParticlesSystem;
  const int n = static_cast<int>(state.range(0));
  es::World world;
  world.Scenes().CreateScene("Level");
  auto go = es::GameObject::Create(world, "Debris");
  auto ps = go->AddComponent<fx::ParticleSystem>();
  ConfigureDebris(*ps, n);
  auto debris = go->AddComponent<PoolableVoxelParticlesSystem>();
  debris->particles = ps;
  // This object was made directly and is played again and again, so it must not be handed to a
  // pool.
  debris->autoPushToPool = false;
  std::vector<quillast::voxel_engine::VoxelData> voxels(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Fills layers of 17 by 13 = 221 cells, each cell once: voxel 250 is at (12, 1, 1).
    voxels[static_cast<std::size_t>(i)] = {glm::vec3(i % 17, (i / 17) % 13, i / 221),
                                           {200, 40, 40, 255}};
  }
  // Applied from right to left: voxels are scaled to half a unit, turned about the y axis, then
  // moved.
  const glm::mat4 m = glm::translate(glm::mat4(1.0f), {5, 0, 5}) *
                      glm::rotate(glm::mat4(1.0f), 0.7f, glm::vec3(0, 1, 0)) *
                      glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  for (auto _ : state) {
    // The cap equals the voxel count and these particles don't expire, so without clearing, the
    // second Play would find the system full.
    ps->Clear();
    debris->Play(voxels, m);
  }
  state.counters["particles"] = ps->ParticleCount();
}
BENCHMARK(BM_VoxelDebrisPlay)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A frame is finished once its pixels are read back, so each iteration reads them.
void BM_ParticlesDrawOffscreen(benchmark::State& state) {
  // Tried before the scene is built, so a machine without it skips cheaply. Declared first, it
  // also outlives the render system that refers to it.
  std::unique_ptr<er::RenderBackend> backend;
  try {
    backend = er::CreateOffscreenBackend(640, 360);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  DebrisScene scene(static_cast<int>(state.range(0)));
  er::RenderSystem render(scene.world, *backend);
  for (auto _ : state) {
    scene.world.Tick(kFrame);
    benchmark::DoNotOptimize(render.Capture());
  }
  state.counters["draw_calls"] = render.LastFrame().drawCalls;
  state.counters["instances"] = static_cast<double>(render.LastFrame().instances);
}
BENCHMARK(BM_ParticlesDrawOffscreen)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
