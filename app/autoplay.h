#pragma once

#include <memory>
#include <string>

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// The headless run's player: each frame it pushes the stick ("Move") toward the nearest building
// it has not pushed toward yet, relative to the camera's heading as a player would, lets go at
// the building's wall, moves on to the next after a few seconds, and taps "Attack" now and then. It
// writes the Scripted input source only. It also keeps the monster's path length for the summary:
// "tarnwell: monster walked D m, seen at viewport (X, Y) from C m" or "tarnwell: no monster".
class Autoplay {
 public:
  static constexpr float kPushSeconds = 4.0f;

  explicit Autoplay(engine::scene::World& world);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  std::string SummaryLine() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarnwell::app
