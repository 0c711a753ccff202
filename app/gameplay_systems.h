#pragma once

#include <memory>

namespace engine::scene {
class World;
}

namespace tarnwell::app {

// The gameplay systems built so far, run once per frame in the Update phase on a game world of
// their own.
class GameplaySystems {
 public:
  // Takes the game configuration and the player service from the service registry.
  explicit GameplaySystems(engine::scene::World& world);
  ~GameplaySystems();
  GameplaySystems(const GameplaySystems&) = delete;
  GameplaySystems& operator=(const GameplaySystems&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarnwell::app
