#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/attribution_report.h"
#include "app/autoplay.h"
#include "app/car_report.h"
#include "app/combat_report.h"
#include "app/command_line.h"
#include "app/component_types.h"
#include "app/cutscene_report.h"
#include "app/debug_panel_report.h"
#include "app/drops_report.h"
#include "app/game_analytics_report.h"
#include "app/game_loaders.h"
#include "app/inventory_report.h"
#include "app/level_report.h"
#include "app/main_loop.h"
#include "app/panic_report.h"
#include "app/people_report.h"
#include "app/police_report.h"
#include "app/population_report.h"
#include "app/presentation.h"
#include "app/score_report.h"
#include "app/sound_start.h"
#include "app/tutorial_report.h"
#include "app/vfx_report.h"
#include "app/window_autoplay.h"
#include "app/world_report.h"
#include "engine/audio/sound_engine.h"
#include "engine/jobs/job_system.h"
#include "engine/scene/application.h"
#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"

namespace {

std::atomic<bool> interrupted{false};

void OnSignal(int) {
  interrupted = true;
}

}  // namespace

// The game: reads the command line, loads the boot scene and runs the frames.
int main(int argc, char** argv) {
  using namespace tarnwell::app;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ParseResult parsed = ParseCommandLine(args, ProcessEnvironment());
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "tarnwell: %s\n%s", parsed.error.c_str(), Usage().c_str());
    return 2;
  }
  const Options& options = parsed.options;
  if (options.help) {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  try {
    engine::scene::SettingsStore::SetDefaultErrorSink(
        [](const std::string& message) { engine::scene::LogError(message); });
    engine::scene::SettingsStore::OpenMain(options.dataDir);
    // A headless run takes each background result the first frame it looks for it, so the run
    // repeats frame for frame on a busy machine as on an idle one.
    if (options.headless) engine::jobs::JobSystem::Instance().SetPollsWait(true);

    engine::serial::TypeRegistry registry;
    RegisterComponentTypes(registry);

    engine::scene::WorldOptions worldOptions;
    worldOptions.assetsRoot = TARNWELL_ASSETS_DIR;
    worldOptions.seed = options.seed;
    engine::scene::World world(worldOptions);
    engine::serial::Install(world, registry);
    InstallGameLoaders(world);
    StartSound(world, options.headless);
    // Tasks waiting for the next frame (or a delay) resume inside the frame, after Update.
    const auto tasks = engine::tasks::AttachScheduler(world);
    // Player records write to the in-memory store; this gathers them into one disk write now
    // and then.
    const auto autosave = engine::scene::SettingsStore::AttachMainAutoSave(world);
    // The run's debug panel (F1), there before the boot's services look for it.
    const DebugPanelReport debugPanel(world);
    // The boot scene does the rest: services, configuration, then the first level.
    world.Scenes().LoadScene("Boot");
    const LevelReport levelReport(world);
    const PeopleReport peopleReport(world);
    // Headless frames are 1/60 s each, so a run in seconds has a known length too.
    const PopulationReport populationReport(
        world,
        options.frames.value_or(static_cast<std::int64_t>(options.seconds.value_or(0) * 60)));
    const CarReport carReport(world);
    const CutsceneReport cutsceneReport(world);
    const TutorialReport tutorialReport(world);
    const ScoreReport scoreReport(world);
    const VfxReport vfxReport(world);
    const PoliceReport policeReport(world);
    const PanicReport panicReport(world);
    const GameAnalyticsReport gameAnalyticsReport(world);

    Presentation presentation(world, options.headless);
    // Headless runs play by themselves, through the input a player would give.
    std::unique_ptr<Autoplay> autoplay;
    if (options.headless) autoplay = std::make_unique<Autoplay>(world);
    if (autoplay && options.debugPanel) autoplay->OpenDebugPanel();
    // The windows: pressed through in headless runs, pictured when asked.
    WindowAutoplay windows(
        world, options.headless, options.windowShots,
        [&](const std::filesystem::path& f) { presentation.WriteScreenshot(f); });
    if (autoplay) autoplay->SetPlayingCheck([&] { return windows.Playing(); });
    MainLoop loop(world, options.headless);
    loop.SetQuitCheck([&] {
      windows.BetweenFrames();
      return interrupted.load() || presentation.QuitRequested() ||
             engine::scene::Application::IsQuitRequested();
    });
    const RunSummary summary = loop.Run({options.frames, options.seconds});
    // However the run ends (window closed, Escape, an interrupt, the end of a headless run).
    engine::scene::Application::AskWantsToQuit();
    std::puts(FormatSummary(summary).c_str());
    std::puts(presentation.SummaryLine().c_str());
    std::puts(InventorySummaryLine().c_str());
    std::puts(levelReport.SummaryLine().c_str());
    std::puts(cutsceneReport.SummaryLine().c_str());
    std::puts(cutsceneReport.PlayerLine().c_str());
    std::puts(tutorialReport.SummaryLine().c_str());
    std::puts(engine::audio::SoundEngine::For(world).SummaryLine().c_str());
    std::puts(AttributionSummaryLine().c_str());
    if (autoplay) std::puts(autoplay->SummaryLine().c_str());
    std::puts(windows.SummaryLine().c_str());
    std::puts(scoreReport.SummaryLine().c_str());
    std::puts(CullingSummaryLine(world).c_str());
    std::puts(WaterSummaryLine(world).c_str());
    std::puts(peopleReport.SummaryLine().c_str());
    std::puts(populationReport.SummaryLine().c_str());
    std::puts(CombatSummaryLine(world).c_str());
    std::puts(carReport.SummaryLine().c_str());
    std::puts(vfxReport.SummaryLine().c_str());
    std::puts(DropsSummaryLine(world).c_str());
    std::puts(InteractionsSummaryLine(world).c_str());
    std::puts(policeReport.SummaryLine().c_str());
    std::puts(panicReport.SummaryLine().c_str());
    std::puts(debugPanel.SummaryLine().c_str());
    std::puts(gameAnalyticsReport.SummaryLine().c_str());
    if (!options.screenshot.empty()) presentation.WriteScreenshot(options.screenshot);
    engine::scene::SettingsStore::Main().Save();
    engine::scene::SettingsStore::CloseMain();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarnwell: %s\n", e.what());
    return 1;
  }
  return 0;
}
