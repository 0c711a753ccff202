// The headless game as `tarnwell --headless` runs it: boot, the city level, the systems runner,
// the monster and the autoplay, on the null render backend, for 60 simulated seconds. Reports the
// main thread's frame times and the voxels the monster destroyed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/autoplay.h"
#include "app/component_types.h"
#include "app/main_loop.h"
#include "app/presentation.h"
#include "app/score_report.h"
#include "app/sound_start.h"
#include "core/services/service_locator.h"
#include "core/utils/anim/state_behaviours.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/state_behaviour_types.h"
#include "engine/input/input_action_file.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/material_asset.h"
#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"
#include "engine/ui/ui_types.h"
#include "gameplay/world/level_light_settings_config.h"

namespace {

// The time the library reports covers start-up, loading and teardown along with the ticks; the
// frame counters come from the separate clock readings around each tick.
void BM_CityAutoplay60s(benchmark::State& state) {
  using namespace tarnwell::app;
  engine::scene::SetLogEcho(false);
  const auto data = std::filesystem::temp_directory_path() / "tarnwell_gameplay_bench";
  for (auto _ : state) {
    // Clears what an earlier run saved, so every game starts from an empty settings folder.
    std::filesystem::remove_all(data);
    engine::scene::SettingsStore::OpenMain(data);
    // Declared outside the inner block, like the results below, so the registry handed to the
    // world outlives it.
    engine::serial::TypeRegistry registry;
    RegisterComponentTypes(registry);
    engine::scene::WorldOptions options;
    options.assetsRoot = TARNWELL_ASSETS_DIR;
    std::vector<double> frames;
    long long voxels = 0;
    {
      // The block ends the world's life before the process-wide state further down is reset and
      // the settings store is closed.
      engine::scene::World world(options);
      // From here to the scheduler the world gets its types, loaders and systems. They have to be
      // in place before Boot loads, because loading a scene draws on them.
      engine::serial::Install(world, registry);
      engine::physics::PhysicsSystem::For(world);
      StartSound(world, true);
      engine::render::InstallMaterialLoader(world);
      engine::input::InstallInputActionsLoader(world);
      tarnwell::lighting::InstallLightSettingsLoader(world);
      engine::ui::InstallUiLoaders(world);
      engine::anim::InstallAnimLoaders(world);
      RegisterAnimatorStateBehaviours(engine::anim::StateBehaviourTypes::For(world));
      const auto tasks = engine::tasks::AttachScheduler(world);
      world.Scenes().LoadScene("Boot");
      const ScoreReport score(world);
      Presentation presentation(world, true);
      const Autoplay autoplay(world);
      // 3600 ticks: 60 seconds of 60 ticks each.
      constexpr int kFrames = 60 * 60;
      // Reserved in full so the vector does not reallocate between ticks.
      frames.reserve(kFrames);
      for (int i = 0; i < kFrames; ++i) {
        const auto before = std::chrono::steady_clock::now();
        world.Tick(MainLoop::kHeadlessStep);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before)
                .count());
      }
      // Read while the world that the score was built on still exists.
      voxels = score.VoxelsDestroyed();
    }
    // Input, services and the main store are global, so they would otherwise carry over into the
    // next iteration.
    engine::input::InputSystem::Default().ResetSource(engine::input::InputSource::Scripted);
    tarnwell::core::ServiceLocator::Clear();
    engine::scene::SettingsStore::CloseMain();
    double median = 0, p99 = 0;
    // Taken first, because the next call moves the vector away.
    const double max = *std::max_element(frames.begin(), frames.end());
    FrameTimeStats(std::move(frames), median, p99);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = max;
    state.counters["voxels"] = static_cast<double>(voxels);
  }
  std::filesystem::remove_all(data);
}
// A single fixed iteration: the counters are overwritten each time, so they describe exactly one
// game.
BENCHMARK(BM_CityAutoplay60s)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
