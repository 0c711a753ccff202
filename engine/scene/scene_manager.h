#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace engine::scene {

class GameObject;
class World;

// The loaded scenes of one world. Loads and unloads asked for during a frame are carried out at
// the beginning of the next frame; their operations finish then.
class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  void SetBuilder(SceneBuilder builder) { builder_ = std::move(builder); }

  // Makes an empty, loaded scene at once.
  Scene CreateScene(const std::string& name);
  // Loads at once (Single unloads every other scene first). Throws when the scene cannot be built.
  Scene LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                 LoadSceneMode mode = LoadSceneMode::Additive);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

  Scene GetActiveScene() const;
  // The active scene's handle; makes an empty "Untitled" scene when none is loaded.
  int EnsureActive();
  bool SetActiveScene(Scene scene);
  // The loaded scene of that name (the first loaded when there are several), or an invalid one.
  Scene GetSceneByName(const std::string& name) const;
  std::size_t SceneCount() const;
  Scene GetSceneAt(std::size_t index) const;
  void MoveGameObjectToScene(GameObject& object, Scene scene);
  // Moves a root object into the scene that no load or unload removes. Objects there are hidden:
  // lookups by type, name or tag and the scene list do not see them.
  void DontDestroyOnLoad(GameObject& object);

  // Carries out the loads and unloads asked for so far (the frame driver calls it).
  void ProcessPending();

 private:
  friend class Scene;
  friend class World;
  friend class GameObject;
  friend class Transform;
  struct SceneData {
    int handle;
    std::string name;
    bool loaded = true;
    bool hidden = false;  // the scene of objects that survive loads
    std::vector<class Transform*> roots;
  };
  struct Pending {
    bool load;
    std::string name;
    int handle;  // for unloads
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
  };

  SceneData* Find(int handle) const;
  int FirstVisible() const;
  void Build(SceneData& data);
  void Unload(int handle);

  World& world_;
  SceneBuilder builder_;
  std::vector<std::unique_ptr<SceneData>> scenes_;  // loaded, in load order
  std::vector<Pending> pending_;
  int persistent_ = 0;
  int nextHandle_ = 1;
  int active_ = 0;
};

}  // namespace engine::scene
