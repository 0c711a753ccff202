/*
 * Checks sound start-up with the shipped project and with a damaged one. The first test looks up
 * events and buses in the loaded project, then starts sound headless in a world using the same
 * assets. The second writes a project that fails to load into a scratch folder and watches the log
 * while the world starts.
 */
#include "app/sound_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/sound_engine.h"
#include "engine/audio/sound_project.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "presentation/audio/sound_ids.h"
#include "tests/scratch_dir.h"

namespace tarnwell::app {
namespace {

TEST(SoundStart, TheShippedProjectHasTheMainEventsAndLoadsHeadlessOnTheSilentSink) {
  auto project = engine::audio::SoundProject::Load(std::filesystem::path(TARNWELL_ASSETS_DIR) /
                                                   "resources" / kSoundProject);
  using Events = sound::SoundIds::EVENTS;
  for (auto id :
       {Events::UI_BUTTON_CLICK, Events::UI_TYPE_LOOP_START, Events::UI_TYPE_LOOP_STOP,
        Events::DESTRUCT, Events::NPC_DAMAGE, Events::CAR_ENGINE, Events::GUN_SHOT,
        Events::EFFECT_EXPLOSION_CAR, Events::PLAYER_FOOTSTEP, Events::UI_CURRENCY_FLY,
        Events::UI_LEVELUP, Events::AMBIENCE_CITY, Events::SFX_VOLUME_SILENCE,
        Events::SFX_VOLUME_RESET, Events::MASTER_VOLUME_SILENCE, Events::MASTER_VOLUME_RESET}) {
    EXPECT_NE(project->FindEvent(id), nullptr) << id;
  }
  // This event is looked up by an id computed from its name, not by a listed constant.
  EXPECT_NE(project->FindEvent(engine::audio::GetIdFromString("mute_music")), nullptr);
  for (auto name : sound::SoundIds::BUSSES::NAMES) {
    const auto& buses = project->Buses();
    EXPECT_TRUE(std::any_of(buses.begin(), buses.end(), [&](const auto& b) {
      return b.name == name;
    })) << name;
  }
  engine::scene::WorldOptions options;
  options.assetsRoot = TARNWELL_ASSETS_DIR;
  engine::scene::World world(options);
  StartSound(world, /*headless=*/true);
  EXPECT_EQ(engine::audio::SoundEngine::For(world).Backend().Name(), "silent");
}

TEST(SoundStart, ADamagedProjectIsReportedAndTheGameRunsSilent) {
  const tarnwell::tests::ScratchDir root{"sound_start"};
  // Opening an output stream creates the file but not its folders.
  std::filesystem::create_directories(root / "resources" / "Audio");
  // The JSON is well formed, so the load gets past parsing and fails on the empty bus list. The
  // temporary stream closes at the end of this statement, which puts the text on disk before the
  // start reads it.
  std::ofstream(root / "resources" / kSoundProject)
      << R"({"buses": [], "sounds": {}, "events": {}})";
  std::vector<std::string> errors;
  // Subscribed before the start, so that an error logged during it is caught.
  auto sub = engine::scene::SubscribeLog([&](const engine::scene::LogMessage& m) {
    if (m.type == engine::scene::LogType::Error) errors.push_back(m.message);
  });
  engine::scene::WorldOptions options;
  options.assetsRoot = root;
  engine::scene::World world(options);
  StartSound(world, /*headless=*/true);
  // Exactly one error: the failure is reported once, naming the file and the place in it.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("SoundProject.json: /buses:"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("runs silent"), std::string::npos);
  auto box = engine::scene::GameObject::Create(world, "Box");
  // Posting still returns a nonzero id without a loaded project.
  EXPECT_NE(engine::audio::SoundEngine::For(world).PostEvent("UI_BUTTON_CLICK", *box), 0u);
}

}  // namespace
}  // namespace tarnwell::app
