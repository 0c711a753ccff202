// Culling costs: one frame's evaluation of many one-sphere groups, effects out of view paused by
// their cullers against the same effects all simulated, and one blur of a 720p picture.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/common/common_components.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/fx/culling_group.h"
#include "engine/fx/particle_system.h"
#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/material.h"
#include "engine/render/material_asset.h"
#include "engine/render/shader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/world/blur_camera.h"
#include "gameplay/world/particle_culling_system.h"
#include "gameplay/world/particle_system_culling.h"

namespace er = engine::render;
namespace es = engine::scene;
namespace fx = engine::fx;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A world with a camera at the origin looking along +z.
struct CameraWorld {
  CameraWorld() {
    world.Scenes().CreateScene("Level");
    camera = es::GameObject::Create(world, "Camera")->AddComponent<er::Camera>();
  }
  es::World world;
  es::Ref<er::Camera> camera;
};

// Where the i-th of n things stands: every third in view, the others behind the camera, all
// swaying a little from frame to frame so some cross the edge of the view.
glm::vec3 Spot(int i, int frame) {
  const float sway = (frame % 2 == 0 ? 1.0f : -1.0f) * 2.0f;
  const float x = static_cast<float>(i % 80) - 40.0f + sway;
  const float z = i % 3 == 0 ? 30.0f + static_cast<float>(i % 7) : -30.0f;
  return {x, 0.0f, z};
}

void BM_CullingGroups(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CameraWorld w;
  std::vector<fx::BoundingSphere> spheres(n);
  std::vector<std::unique_ptr<fx::CullingGroup>> groups;
  long long changes = 0;
  for (int i = 0; i < n; ++i) {
    spheres[i] = {Spot(i, 0), 1.0f};
    auto g = std::make_unique<fx::CullingGroup>(w.world);
    g->SetTargetCamera(w.camera);
    g->SetBoundingSpheres({&spheres[i], 1});
    g->onStateChanged = [&changes](const fx::CullingGroupEvent&) { ++changes; };
    groups.push_back(std::move(g));
  }
  auto& registry = fx::CullingGroupRegistry::For(w.world);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < n; ++i) spheres[i].position = Spot(i, frame);
    registry.EvaluateAll();
  }
  benchmark::DoNotOptimize(changes);
  state.counters["changes/frame"] = static_cast<double>(changes) / static_cast<double>(frame);
}
BENCHMARK(BM_CullingGroups)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// 120 looping effects of 200 live particles, two thirds out of view; with cullers they are
// grouped by the particle culling system and paused while unseen.
void OffViewEffects(benchmark::State& state, bool culled) {
  constexpr int kEffects = 120;
  CameraWorld w;
  auto rig = es::GameObject::Create(w.world, "Rig")->AddComponent<tarnwell::camera::CameraRig>();
  rig->Camera = w.camera;
  tarnwell::core::ServiceLocator::Reg(rig, true);
  engine::ecs::EcsWorld ecs;
  engine::ecs::EcsSystems systems(ecs);
  systems.Add<tarnwell::core::ecs::culling::ParticleCullingSystem>().Inject();
  systems.Init();
  for (int i = 0; i < kEffects; ++i) {
    auto go = es::GameObject::Create(w.world, "Effect");
    go->SetActive(false);
    go->GetTransform().SetPosition(Spot(i, 0));
    auto ps = go->AddComponent<fx::ParticleSystem>();
    ps->Main().MaxParticles = 200;
    ps->Main().StartLifetime = 1e9f;
    ps->Main().StartSpeed = 1.0f;
    ps->Emission().Bursts = {{0.0f, 200}};
    if (culled) {
      auto culling = go->AddComponent<tarnwell::culling::ParticleSystemCulling>();
      culling->cullingRadius = 2.0f;
      const int e = ecs.NewEntity();
      ecs.GetPool<tarnwell::core::ecs::culling::ParticleCullingComp>().Add(e).cullingGroup =
          culling;
      ecs.GetPool<tarnwell::core::ecs::common::GameObjectComp>().Add(e).GameObject = go;
    }
    go->SetActive(true);
  }
  for (int i = 0; i < 10; ++i) {
    systems.Run();
    w.world.Tick(kFrame);
  }
  for (auto _ : state) {
    systems.Run();
    w.world.Tick(kFrame);
  }
  tarnwell::core::ServiceLocator::Clear();
}
BENCHMARK_CAPTURE(OffViewEffects, culled, true)->Name("BM_OffViewEffects/culled");
BENCHMARK_CAPTURE(OffViewEffects, all, false)->Name("BM_OffViewEffects/all");

void BM_Blur(benchmark::State& state) {
  std::unique_ptr<er::RenderBackend> backend;
  try {
    backend = er::CreateOffscreenBackend(1280, 720);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  CameraWorld w;
  auto blur = w.camera->GetGameObject().AddComponent<tarnwell::blur::BlurCamera>();
  auto material = std::make_shared<er::Material>("Blur", er::Shader::kSeparableBlur);
  material->SetFloat("_BlurScaleH", 1.0f);
  material->SetFloat("_BlurScaleV", 1.0f);
  auto asset = w.world.AdoptAsset(std::make_unique<er::MaterialAsset>(material));
  blur->bMat = es::Ref<er::MaterialAsset>(static_cast<er::MaterialAsset*>(asset.Get()));
  er::Graphics graphics(*backend);
  er::RenderTexture* source = graphics.GetTemporary({1280, 720});
  for (auto _ : state) {
    blur->OnRenderImage(graphics, *source, nullptr);
    benchmark::DoNotOptimize(backend->ReadPixels());  // waits for the GPU to finish
  }
}
BENCHMARK(BM_Blur)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
