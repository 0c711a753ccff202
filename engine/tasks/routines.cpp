/*
 * Ties coroutine tasks to the component that started them, listing them in a Routines component on
 * the owner's game object. Start lists an entry before running its body; the stopping paths only
 * set the entry's cancellation flag, and the scheduler unwinds the task when it next checks the
 * wait.
 */
#include "engine/tasks/routines.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"

namespace engine::tasks {
namespace {

// Counts from 1, which leaves 0 free for Start to return when nothing was started.
RoutineId NextId() {
  static RoutineId next = 0;
  return ++next;
}

}  // namespace

RoutineId Routines::Start(scene::Component& owner, const std::function<Task<>(Routine)>& body,
                          Scheduler& scheduler) {
  scene::GameObject& go = owner.GetGameObject();
  if (!go.ActiveInHierarchy()) {
    scene::LogError("Routine couldn't be started because the game object '" + go.Path() +
                    "' is inactive!");
    return 0;
  }
  scene::Ref<Routines> routines = go.GetComponent<Routines>();
  if (!routines) routines = go.AddComponent<Routines>();
  routines->Prune();
  Entry entry{NextId(), scene::Ref<scene::Component>(&owner), CancellationSource(), Task<>()};
  const RoutineId id = entry.id;
  const CancellationToken token = entry.source.Token();
  routines->entries_.push_back(std::move(entry));
  // The body runs up to its first wait here; keep it only if it is still running after that.
  Task<> task = body(Routine(scheduler, token));
  // Searched again by id because the body may itself start routines, which can move or remove
  // entries and invalidate earlier iterators.
  auto it = std::find_if(routines->entries_.begin(), routines->entries_.end(),
                         [&](const Entry& e) { return e.id == id; });
  if (it != routines->entries_.end()) {
    it->task = std::move(task);
    it->started = true;
  }
  return id;
}

void Routines::Stop(scene::Component& owner, RoutineId id) {
  if (scene::Ref<Routines> routines = owner.GetGameObject().GetComponent<Routines>()) {
    routines->StopWhere([&](const Entry& e) { return e.id == id && e.owner == &owner; });
  }
}

void Routines::StopAll(scene::Component& owner) {
  if (scene::Ref<Routines> routines = owner.GetGameObject().GetComponent<Routines>()) {
    routines->StopWhere([&](const Entry& e) { return e.owner == &owner; });
  }
}

std::size_t Routines::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        // An entry whose body is still in its first part holds an empty task, which reports itself
        // completed; `started` keeps it counted.
        return !e.source.IsCancellationRequested() && !(e.started && e.task.IsCompleted());
      }));
}

void Routines::OnDisable() {
  StopWhere([](const Entry&) { return true; });
}

void Routines::Update() {
  StopWhere([](const Entry& e) { return !e.owner; });
}

// Erasing an entry destroys its task, which reports an exception the routine ended with.
void Routines::Prune() {
  std::erase_if(entries_, [](const Entry& e) { return e.started && e.task.IsCompleted(); });
}

void Routines::StopWhere(const std::function<bool(const Entry&)>& match) {
  for (Entry& e : entries_) {
    // Cancelling resumes nothing, so the list cannot change during this loop, and a task still
    // waiting stays listed until a later prune.
    if (match(e)) e.source.Cancel();
  }
  Prune();
}

}  // namespace engine::tasks
