// Animators of walking people: the pedestrian controller's blend of idle, walk and run posing a
// figure's seven bones, with root motion, as the frame's animation phase runs it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace {

using engine::anim::StringToHash;

// Reads the shipped controller from disk. A file that can't be opened leaves the text empty, and
// parsing an empty text throws, so the benchmark stops instead of timing figures without a
// controller. The result belongs to the caller.
std::unique_ptr<engine::anim::AnimatorController> Pedestrian(engine::scene::World& world) {
  const std::string file =
      std::string(TARNWELL_ASSETS_DIR) + "/resources/Animation/Pedestrian.controller.json";
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return engine::anim::ReadController(world, nlohmann::json::parse(text.str()), file);
}

// The figure's bones, as the people's templates name them.
void Bones(engine::scene::Transform& root) {
  // Head and arms hang under the torso, legs straight under the hips: 1 + 1 + 3 + 2 gives the
  // seven bones.
  auto& hips = engine::scene::GameObject::Create(root, "Hips_bone")->GetTransform();
  auto& torso = engine::scene::GameObject::Create(hips, "Torso_bone")->GetTransform();
  for (const char* name : {"Head_bone", "LeftArm_bone", "RightArm_bone"})
    engine::scene::GameObject::Create(torso, name);
  for (const char* name : {"LeftLeg_bone", "RightLeg_bone"})
    engine::scene::GameObject::Create(hips, name);
}

void BM_PedestrianAnimators(benchmark::State& state) {
  engine::scene::World world;
  world.Scenes().CreateScene("Level");
  // Animators get just the raw pointer below, so this owner has to live through the timing loop.
  auto controller = Pedestrian(world);
  std::vector<engine::scene::Ref<engine::anim::Animator>> animators;
  for (int i = 0; i < state.range(0); ++i) {
    auto go = engine::scene::GameObject::Create(world, "Human");
    Bones(go->GetTransform());
    auto animator = go->AddComponent<engine::anim::Animator>();
    animator->SetController(controller.get());
    animator->SetFloat(StringToHash("Gender"), static_cast<float>(i % 2));
    // Spreads the figures over the blend: figure 0 gets 0.8, figure 249 gets 3.29, and figure 250
    // starts again at 0.8.
    animator->SetFloat(StringToHash("Forward&Back"), 0.8f + 0.01f * static_cast<float>(i % 250));
    animator->SetRootMotionReceiver([](const glm::vec3&, float) {});
    animators.push_back(animator);
  }
  for (auto _ : state) {
    for (const auto& a : animators) a->Update(1.0f / 60.0f);
  }
  // Counts one item per figure per pass, so the rates for 50, 200 and 500 figures can be compared.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PedestrianAnimators)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
