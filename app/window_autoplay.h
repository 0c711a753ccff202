#pragma once

#include <cstddef>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// Watches the game's windows: each one counts once it reports shown (its show animation ended).
// When `press` is set it plays the attempt loop as a player would, through the scripted
// pointer over the buttons' rectangles: in the first start state it opens the settings and
// closes them; on the start panel it buys one upgrade, the cheapest it can afford by the prices
// and the money the panel shows, then taps to start; on the game-over and win windows it
// presses continue. While a tutorial highlights an element it taps only that element, a second
// after it lit up. With a shots folder it writes <folder>/<window type>.png the first time each
// window type reports shown (the cutscene window's halfway through a hold to skip),
// <folder>/tutorial.png once the first highlight's fade is full and
// <folder>/hud.png ten seconds into the first attempt.
class WindowAutoplay {
 public:
  using Shooter = std::function<void(const std::filesystem::path&)>;

  WindowAutoplay(engine::scene::World& world, bool press, std::filesystem::path shots,
                 Shooter shoot);
  ~WindowAutoplay();
  WindowAutoplay(const WindowAutoplay&) = delete;
  WindowAutoplay& operator=(const WindowAutoplay&) = delete;

  // An attempt is under way: the start button was pressed and no end window has shown since.
  bool Playing() const;
  // Writes the pictures that fell due in the frame just ended; call between frames.
  void BetweenFrames();
  // "tarnwell: attempts A, game overs G, wins W, upgrades bought U, level reloads R; at attempt
  // starts entities E1/E2/..., scene objects O1/O2/..., memory M1/M2/... MB".
  std::string SummaryLine() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Game objects in scenes, as the attempts line counts them: loaded templates and other resources
// are not counted, nor the pooled effects, which outlive levels and grow to the most that played
// at once.
std::size_t SceneObjectsOutsidePools(engine::scene::World& world);
// The process's resident memory (/proc/self/statm), in MB; 0 where it cannot be read.
double ResidentMegabytes();

}  // namespace tarnwell::app
