#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// The headless run's player: each frame it pushes the stick ("Move") into the nearest wall of the
// nearest building still standing (voxels left, not ignored), relative to the camera's heading as
// a player would, so the body bites into its facade; it moves on when the body has broken in,
// when nothing of the building is left, or when for a few seconds the body has come no nearer and
// the building has lost nothing, and taps "Attack" now and then, quickly while a person is within
// reach. A police officer on foot within 30 m comes first: it walks at the nearest one and fights
// it. Then items lying within 25 m: it walks over them, then goes back to its building.
// A cutscene it watches for a few seconds, then skips through the cutscene window: it taps the
// skip button when there is one, or holds the screen while the hold indicator shows.
// It writes the Scripted input source only. It also keeps the monster's path length for the
// summary: "tarnwell: monster walked D m, seen at viewport (X, Y) from C m" or "tarnwell: no
// monster".
class Autoplay {
 public:
  explicit Autoplay(engine::scene::World& world);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  std::string SummaryLine() const;
  // While it answers false (no attempt under way) the player keeps its hands off the stick.
  void SetPlayingCheck(std::function<bool()> playing);
  // Presses F1 in the first frame and lets go in the next, which opens the debug panel.
  void OpenDebugPanel();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarnwell::app
