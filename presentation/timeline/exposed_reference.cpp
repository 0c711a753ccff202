/*
 * Turns loosely typed scene references into transforms: ResolveTransform looks a name up in the
 * timeline player and passes the result through AsTransform, which also serves track bindings
 * directly.
 */
#include "presentation/timeline/exposed_reference.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/timeline/timeline_player.h"

namespace tarnwell::timeline {

using engine::scene::Ref;
using engine::scene::Transform;

Ref<Transform> AsTransform(const Ref<engine::scene::Object>& bound) {
  if (auto t = engine::scene::RefCast<Transform>(bound)) return t;
  if (auto go = engine::scene::RefCast<engine::scene::GameObject>(bound)) {
    return Ref<Transform>(&go->GetTransform());
  }
  return {};
}

Ref<Transform> ResolveTransform(const Ref<engine::scene::Object>& resolver,
                                const std::string& name) {
  auto player = engine::scene::RefCast<engine::timeline::TimelinePlayer>(resolver);
  // The resolver arrives as a plain object, so one that is not a TimelinePlayer gives none here.
  if (!player || name.empty()) return {};
  return AsTransform(player->GetReferenceValue(name));
}

}  // namespace tarnwell::timeline
