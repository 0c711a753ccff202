#pragma once

#include <functional>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/timeline/playable_graph.h"

namespace tarnwell::timeline {

namespace detail {
// The template at `path` copied at the scene root of the player's world with its local pose
// reset; none with an error text naming the path when it cannot be made.
engine::scene::Ref<engine::scene::GameObject> InstantiateOverlayObject(
    const engine::timeline::PlayableView& playable, const std::string& path, std::string& error);
void ReportOverlayError(const std::string& error);
}  // namespace detail

// A copy of the overlay template at `path` holding a T that `complete` accepts. When it cannot
// be made, the error naming the path is logged the first time only (`failed` remembers), the
// half-made copy is removed, and the clip shows nothing.
template <class T>
engine::scene::Ref<T> InstantiateOverlay(const engine::timeline::PlayableView& playable,
                                         const std::string& path, bool& failed,
                                         const std::function<bool(const T&)>& complete) {
  if (failed) return {};
  std::string error;
  auto go = detail::InstantiateOverlayObject(playable, path, error);
  engine::scene::Ref<T> found = go ? go->GetComponent<T>() : engine::scene::Ref<T>();
  if (go && !found) error = "Resource " + path + " has no " + engine::scene::TypeName(typeid(T));
  if (found && !complete(*found)) error = "Resource " + path + " lacks a reference it needs";
  if (error.empty()) return found;
  failed = true;
  if (go) engine::scene::Object::DestroyImmediate(engine::scene::Ref<engine::scene::Object>(go));
  detail::ReportOverlayError(error);
  return {};
}

}  // namespace tarnwell::timeline
