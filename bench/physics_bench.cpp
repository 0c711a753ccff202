// One physics step with many dynamic boxes on a static ground, and overlap-sphere queries among
// many colliders.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace ep = engine::physics;

namespace {

// Fifty steps make a simulated second: 25 steps of settling are half a second, and 100 steps are
// the 2 s between drops.
constexpr float kDt = 0.02f;

// Fixture for the two step benchmarks: a ground collider with no body, and a square grid of boxes,
// each made of one body and one collider. bodies[i] and shapes[i] belong together.
struct Scene {
  explicit Scene(int boxes) : ground(world, ep::ShapeDesc::Box(glm::vec3(400.0f, 1.0f, 400.0f))) {
    // The slab is 1 thick and centred at -0.5, which puts its top at y = 0. Unit boxes centred at
    // 0.5 therefore start out touching it, with no fall to wait for.
    ground.SetWorldPose(ep::Pose{glm::vec3(0.0f, -0.5f, 0.0f)});
    // Smallest square that holds all boxes. For 500 the root is about 22.4, so side is 23 and the
    // last row is only partly filled.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(boxes))));
    for (int i = 0; i < boxes; ++i) {
      // Boxes stand 2 apart and are 1 wide, so neighbours do not touch and the contacts are with
      // the ground. With side 23, box 499 is in column 16 of row 21, at x = 9, z = 19.
      const glm::vec3 at(static_cast<float>(i % side) * 2.0f - side, 0.5f,
                         static_cast<float>(i / side) * 2.0f - side);
      bodies.push_back(std::make_unique<ep::BodyCore>(world, ep::Pose{at}));
      shapes.push_back(
          std::make_unique<ep::ColliderCore>(world, ep::ShapeDesc::Box(glm::vec3(1.0f))));
      // AttachTo receives a raw pointer. The body is held by unique_ptr, so its address stays the
      // same when the vector grows.
      shapes.back()->AttachTo(bodies.back().get());
    }
  }
  // Gives each box a new height and replaces whatever velocity it had, while x, z and rotation
  // stay as they are. The lowest centre height is 1, so an upright box starts at least half a unit
  // clear of the ground.
  void Drop(std::mt19937& random) {
    std::uniform_real_distribution<float> height(1.0f, 20.0f);
    for (auto& b : bodies) {
      auto pose = b->GetPose();
      pose.position.y = height(random);
      b->SetPose(pose);
      b->SetVelocity(glm::vec3(0.0f, -1.0f, 0.0f));
    }
  }

  // Declared first because the ground, bodies and shapes are all constructed with it. Members are
  // destroyed in reverse order, so the shapes go before the bodies they are attached to, and the
  // world goes last.
  ep::PhysicsWorld world;
  ep::ColliderCore ground;
  std::vector<std::unique_ptr<ep::BodyCore>> bodies;
  std::vector<std::unique_ptr<ep::ColliderCore>> shapes;
};

// Boxes at rest on the ground, kept awake: every step solves every contact.
void BM_StepResting(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  for (int i = 0; i < 25; ++i) scene.world.Step(kDt);
  for (auto _ : state) {
    // Waking the bodies is inside the timed loop, so this pass over them counts towards the
    // result.
    for (auto& b : scene.bodies) b->WakeUp();
    scene.world.Step(kDt);
    benchmark::DoNotOptimize(scene.world.Events().size());
  }
  state.counters["contacts_reported"] = static_cast<double>(scene.world.Events().size());
}
BENCHMARK(BM_StepResting)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// Boxes dropped from up to 20 m: they fall, land and settle; dropped again every 2 s.
void BM_StepFalling(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  // A fixed seed gives each run the same sequence of heights, which keeps results comparable.
  std::mt19937 random(7);
  scene.Drop(random);
  int steps = 0;
  for (auto _ : state) {
    // The counter is raised before the test, so the first new drop comes on iteration 100, not on
    // the first one, where the boxes have just been dropped.
    if (++steps % 100 == 0) {
      // Resetting the boxes is not part of a physics step, so the clock is stopped around it.
      state.PauseTiming();
      scene.Drop(random);
      state.ResumeTiming();
    }
    scene.world.Step(kDt);
    benchmark::DoNotOptimize(scene.world.Events().size());
  }
}
BENCHMARK(BM_StepFalling)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same resting boxes as scene components: transform sync, step, transform write-back and
// delivery of the reports, as a level runs it.
void BM_FixedStepOfALevel(benchmark::State& state) {
  engine::scene::World world;
  auto& physics = ep::PhysicsSystem::For(world);
  auto ground = engine::scene::GameObject::Create(world, "Ground");
  ground->GetTransform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
  // The scale makes the ground the same slab that Scene uses. It gets a collider but no Rigidbody,
  // and so stays static.
  ground->GetTransform().SetLocalScale(glm::vec3(400.0f, 1.0f, 400.0f));
  ground->AddComponent<ep::BoxCollider>();
  const int boxes = static_cast<int>(state.range(0));
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(boxes))));
  std::vector<engine::scene::Ref<ep::Rigidbody>> bodies;
  for (int i = 0; i < boxes; ++i) {
    auto box = engine::scene::GameObject::Create(world, "Box");
    box->GetTransform().SetPosition(glm::vec3(static_cast<float>(i % side) * 2.0f - side, 0.5f,
                                              static_cast<float>(i / side) * 2.0f - side));
    box->AddComponent<ep::BoxCollider>();
    bodies.push_back(box->AddComponent<ep::Rigidbody>());
  }
  // Physics is driven directly instead of through world.Tick, so other per-frame work of the world
  // is not measured. Reports are delivered here too, as in the timed loop.
  for (int i = 0; i < 25; ++i) {
    physics.Simulate(kDt);
    physics.DeliverReports();
  }
  for (auto _ : state) {
    for (auto& b : bodies) b->WakeUp();
    physics.Simulate(kDt);
    physics.DeliverReports();
  }
}
BENCHMARK(BM_FixedStepOfALevel)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// 2000 static boxes and spheres over 200 m x 200 m; spheres of radius 3 anywhere in it.
void BM_OverlapSphere(benchmark::State& state) {
  ep::PhysicsWorld world;
  std::mt19937 random(11);
  std::uniform_real_distribution<float> spot(-100.0f, 100.0f);
  std::uniform_real_distribution<float> size(0.5f, 4.0f);
  std::vector<std::unique_ptr<ep::ColliderCore>> colliders;
  for (int i = 0; i < 2000; ++i) {
    // Odd indices become boxes with sides from 0.5 to 4. Even ones become spheres, where halving
    // the drawn size makes the diameter cover the same range.
    const auto shape = i % 2
                           ? ep::ShapeDesc::Box(glm::vec3(size(random), size(random), size(random)))
                           : ep::ShapeDesc::Sphere(size(random) * 0.5f);
    colliders.push_back(std::make_unique<ep::ColliderCore>(world, shape));
    colliders.back()->SetWorldPose(ep::Pose{glm::vec3(spot(random), 0.0f, spot(random))});
    // Spreads the colliders evenly over layers 0 to 7. The query mask 0x0f has the lowest four
    // bits set, which picks layers 0 to 3: 1000 of the 2000 colliders, with boxes and spheres in
    // equal number.
    colliders.back()->SetLayer(i % 8);
  }
  // One buffer with room for 30 colliders serves all queries, so the loop itself allocates nothing
  // for results.
  std::array<ep::ColliderCore*, 30> results{};
  std::int64_t found = 0;
  const float radius = static_cast<float>(state.range(0));
  for (auto _ : state) {
    // A new centre for each query avoids timing one favourable spot over and over. Drawing the two
    // random numbers is included in the time.
    const glm::vec3 center(spot(random), 0.0f, spot(random));
    found += world.OverlapSphere(center, radius, results, 0x0fu);
  }
  // Mean number of hits per query: 400 hits over 200 queries would show as 2.
  state.counters["found_per_query"] =
      benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OverlapSphere)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
