#pragma once

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// The sound project the game plays, below assets/resources/.
inline constexpr const char* kSoundProject = "Audio/SoundProject.json";

// Loads the sound project and gives the world's sound engine its output: an SDL device in
// windowed runs, the silent sink in headless runs or when no device opens. A project that
// cannot be read is logged and the game runs silent.
void StartSound(engine::scene::World& world, bool headless);

}  // namespace tarnwell::app
