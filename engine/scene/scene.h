#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace engine::scene {

class GameObject;
class World;

// A loaded (or unloaded) scene, by handle. Copies compare equal when they name the same scene.
class Scene {
 public:
  Scene() = default;
  Scene(World* world, int handle) : world_(world), handle_(handle) {}

  bool IsValid() const;
  bool IsLoaded() const;
  const std::string& Name() const;
  int Handle() const { return handle_; }
  std::vector<Ref<GameObject>> GetRootGameObjects() const;
  std::size_t RootCount() const;

  bool operator==(const Scene& other) const { return handle_ == other.handle_; }

 private:
  World* world_ = nullptr;
  int handle_ = 0;
};

// Progress of a scene load or unload; it finishes on a later frame than the one that asked.
class AsyncOperation {
 public:
  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.0f : 0.0f; }
  // Empty on success; the reason otherwise (the operation still finishes).
  const std::string& Error() const { return error_; }
  // Called once when the operation finishes (at once when it has already finished).
  void OnCompleted(std::function<void(AsyncOperation&)> callback);

 private:
  friend class SceneManager;
  void Finish(std::string error);

  bool done_ = false;
  std::string error_;
  std::vector<std::function<void(AsyncOperation&)>> completed_;
};

enum class LoadSceneMode { Single, Additive };

// Builds a scene's content by name; installed by the scene reader (engine/serial). Throws on
// failure.
using SceneBuilder = std::function<void(World& world, Scene scene, const std::string& name)>;

}  // namespace engine::scene
