/*
 * Loads the sound project and installs a mixer backend on the world's sound engine.
 */
#include "app/sound_start.h"

#include "engine/audio/mixer_backend.h"
#include "engine/audio/sound_engine.h"
#include "engine/audio/sound_project.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"

namespace tarnwell::app {

void StartSound(engine::scene::World& world, bool headless) {
  std::shared_ptr<const engine::audio::SoundProject> project;
  try {
    project = engine::audio::SoundProject::Load(world.AssetsRoot() / "resources" / kSoundProject);
  } catch (const engine::audio::SoundProjectError& e) {
    engine::scene::LogError(std::string(e.what()) + "; the game runs silent");
  }
  engine::audio::SoundEngine::For(world).SetBackend(
      engine::audio::MixerBackend::Open(std::move(project), !headless));
}

}  // namespace tarnwell::app
