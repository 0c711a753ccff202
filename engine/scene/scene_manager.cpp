/*
 * Keeps the list of loaded scenes and turns queued load and unload requests into changes to it. A
 * Scene carries only a world pointer and a number; its queries go back through Find, so a copy
 * that outlives its scene reads as invalid. Numbers count up from 1, and 0 stands for no scene.
 * The async calls just append to pending_; ProcessPending later runs them in order through
 * LoadScene and Unload. FirstVisible skips hidden scenes, which is how they survive a Single load.
 */
#include "engine/scene/scene_manager.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <stdexcept>

#include "engine/scene/log.h"
#include "engine/scene/world.h"

namespace engine::scene {
namespace {

// "Scenes/City" is the scene "City".
std::string SceneNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// ---- Scene ----------------------------------------------------------------------------------

bool Scene::IsValid() const {
  return world_ && world_->Scenes().Find(handle_) != nullptr;
}

bool Scene::IsLoaded() const {
  auto* d = world_ ? world_->Scenes().Find(handle_) : nullptr;
  // Unload clears the flag before it destroys the roots, so callbacks run during teardown see a
  // scene that is still valid but no longer loaded.
  return d && d->loaded;
}

const std::string& Scene::Name() const {
  // Gives the returned reference something lasting to refer to when the scene is gone.
  static const std::string none;
  auto* d = world_ ? world_->Scenes().Find(handle_) : nullptr;
  return d ? d->name : none;
}

std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const {
  std::vector<Ref<GameObject>> out;
  if (auto* d = world_ ? world_->Scenes().Find(handle_) : nullptr) {
    for (Transform* t : d->roots) out.emplace_back(&t->GetGameObject());
  }
  return out;
}

std::size_t Scene::RootCount() const {
  auto* d = world_ ? world_->Scenes().Find(handle_) : nullptr;
  return d ? d->roots.size() : 0;
}

// ---- AsyncOperation -------------------------------------------------------------------------

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  if (!callback) return;
  // A late callback runs inside this call and its exceptions reach the caller, whereas Finish logs
  // them.
  if (done_) {
    callback(*this);
  } else {
    completed_.push_back(std::move(callback));
  }
}

void AsyncOperation::Finish(std::string error) {
  // The state is set before the callbacks run, so one that registers another callback has it
  // called at once instead of growing the list being walked.
  done_ = true;
  error_ = std::move(error);
  auto callbacks = std::move(completed_);
  completed_.clear();
  for (auto& cb : callbacks) {
    try {
      cb(*this);
    } catch (...) {
      LogException(std::current_exception(), "  at AsyncOperation completed callback");
    }
  }
}

// ---- SceneManager ---------------------------------------------------------------------------

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() = default;

int SceneManager::FirstVisible() const {
  for (const auto& s : scenes_) {
    if (!s->hidden) return s->handle;
  }
  return 0;
}

SceneManager::SceneData* SceneManager::Find(int handle) const {
  if (handle == 0) return nullptr;
  for (const auto& s : scenes_) {
    if (s->handle == handle) return s.get();
  }
  return nullptr;
}

Scene SceneManager::CreateScene(const std::string& name) {
  auto data = std::make_unique<SceneData>();
  data->handle = nextHandle_++;
  data->name = name;
  const int handle = data->handle;
  scenes_.push_back(std::move(data));
  // After a Single load has unloaded the visible scenes, this makes the new scene active before
  // the builder fills it.
  if (active_ == 0) active_ = handle;
  return Scene(&world_, handle);
}

int SceneManager::EnsureActive() {
  if (!Find(active_)) {
    // CreateScene takes the active slot only when it is 0, so a stale handle has to be cleared
    // first.
    active_ = 0;
    if (FirstVisible() != 0) {
      active_ = FirstVisible();
    } else {
      CreateScene("Untitled");
    }
  }
  return active_;
}

Scene SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  // Checked before anything is unloaded, so without a builder the current scenes stay as they are.
  if (!builder_) throw std::runtime_error("cannot load scene '" + name + "': no scene reader");
  if (mode == LoadSceneMode::Single) {
    for (int h = FirstVisible(); h != 0; h = FirstVisible()) Unload(h);
  }
  Scene scene = CreateScene(SceneNameOf(name));
  try {
    builder_(world_, scene, name);
  } catch (...) {
    // Drops the half-built scene. Scenes that a Single load has already unloaded do not come back.
    Unload(scene.Handle());
    throw;
  }
  if (mode == LoadSceneMode::Single) active_ = scene.Handle();
  return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back({true, name, 0, mode, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  return UnloadSceneAsync(GetSceneByName(SceneNameOf(name)));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
  auto op = std::make_shared<AsyncOperation>();
  // The handle is fixed now, not when the request runs. An invalid scene is queued as handle 0
  // with an empty name and fails in ProcessPending.
  pending_.push_back({false, scene.Name(), scene.Handle(), LoadSceneMode::Additive, op});
  return op;
}

namespace {

// A scene unloaded frees a level's worth of blocks that the allocator would otherwise keep for
// itself: the next level is built at other addresses, and the process grew by most of a level at
// every reload. Handing the free pages back takes a few milliseconds, once per unload.
void ReturnFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

void SceneManager::ProcessPending() {
  // Takes the whole queue first: a callback that asks for another load or unload adds to a fresh
  // list, which waits for the next call.
  auto batch = std::move(pending_);
  pending_.clear();
  for (auto& p : batch) {
    if (p.load) {
      try {
        LoadScene(p.name, p.mode);
        p.op->Finish({});
      } catch (const std::exception& e) {
        LogError(std::string("scene '") + p.name + "' could not be loaded: " + e.what());
        p.op->Finish(e.what());
      }
    } else if (Find(p.handle)) {
      Unload(p.handle);
      ReturnFreeMemory();
      p.op->Finish({});
    } else {
      // Reached for handle 0, and also when an earlier request in the same batch, such as a Single
      // load, has already removed the scene.
      const std::string error = "there is no loaded scene to unload" +
                                (p.name.empty() ? std::string() : " named '" + p.name + "'");
      LogError(error);
      p.op->Finish(error);
    }
  }
}

void SceneManager::Unload(int handle) {
  SceneData* data = Find(handle);
  if (!data) return;
  data->loaded = false;
  // Destroying may run callbacks that touch the list of roots; take them one at a time.
  while (!data->roots.empty()) {
    // The loop relies on this call taking the transform out of the list of roots.
    world_.DestroyObjectNow(data->roots.front()->GetGameObject());
  }
  // Frees the SceneData, so data must not be used below. The next active scene is picked
  // afterwards, so it cannot be this one.
  std::erase_if(scenes_, [&](const auto& s) { return s->handle == handle; });
  if (active_ == handle) active_ = FirstVisible();
}

Scene SceneManager::GetActiveScene() const {
  return Scene(&world_, Find(active_) ? active_ : 0);
}

bool SceneManager::SetActiveScene(Scene scene) {
  auto* d = Find(scene.Handle());
  if (!d || !d->loaded || d->hidden) return false;
  active_ = d->handle;
  return true;
}

Scene SceneManager::GetSceneByName(const std::string& name) const {
  for (const auto& s : scenes_) {
    if (s->name == name && !s->hidden) return Scene(&world_, s->handle);
  }
  return Scene(&world_, 0);
}

std::size_t SceneManager::SceneCount() const {
  return static_cast<std::size_t>(
      std::count_if(scenes_.begin(), scenes_.end(), [](const auto& s) { return !s->hidden; }));
}

Scene SceneManager::GetSceneAt(std::size_t index) const {
  for (const auto& s : scenes_) {
    if (s->hidden) continue;
    // Counts down over visible scenes only. With A, a hidden scene and B, index 1 drops to 0 at A,
    // skips the hidden one and returns B.
    if (index-- == 0) return Scene(&world_, s->handle);
  }
  throw std::out_of_range("scene index " + std::to_string(index) + " is out of range");
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  if (!Find(persistent_)) {
    // Built by hand because CreateScene could make this hidden scene the active one.
    auto data = std::make_unique<SceneData>();
    data->handle = persistent_ = nextHandle_++;
    data->name = "DontDestroyOnLoad";
    data->hidden = true;
    scenes_.push_back(std::move(data));
  }
  MoveGameObjectToScene(object, Scene(&world_, persistent_));
}

void SceneManager::MoveGameObjectToScene(GameObject& object, Scene scene) {
  auto* to = Find(scene.Handle());
  // The checks come before any change, so a refused move leaves the object where it was.
  if (!to) throw std::invalid_argument("cannot move '" + object.Name() + "' to an unloaded scene");
  Transform& t = object.GetTransform();
  if (t.Parent()) {
    throw std::invalid_argument("only root objects can move between scenes ('" + object.Path() +
                                "')");
  }
  if (object.IsTemplate()) {
    throw std::invalid_argument("a template cannot be moved into a scene ('" + object.Name() +
                                "')");
  }
  // Removing before adding means a move within the same scene just puts the object last among its
  // roots.
  if (auto* from = Find(object.scene_)) std::erase(from->roots, &t);
  to->roots.push_back(&t);
  world_.SetSceneRecursive(object, to->handle);
}

}  // namespace engine::scene
