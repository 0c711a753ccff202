#pragma once

#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace tarnwell::core::ecs::vfx {

// Says once that the configured effect `field` names a template that does not load.
void ReportUnresolvedEffect(std::string_view field, std::string_view path);

// An effect template named by a configuration path, resolved once per path. An empty path is no
// effect, quietly; a path that does not resolve is one error naming the field and the path, and
// no effect until the path changes.
template <class T>
class EffectPrefab {
 public:
  explicit EffectPrefab(std::string field) : field_(std::move(field)) {}

  engine::scene::Ref<T> Get(engine::scene::World* world, const std::string& path) {
    if (path != path_) {
      path_ = path;
      failed_ = false;
      prefab_ = {};
    }
    if (prefab_ || failed_ || path_.empty() || !world) return prefab_;
    prefab_ = world->GetResources().Load<T>(path_);
    if (!prefab_) {
      failed_ = true;
      ReportUnresolvedEffect(field_, path_);
    }
    return prefab_;
  }

 private:
  std::string field_;
  std::string path_;
  engine::scene::Ref<T> prefab_;
  bool failed_ = false;
};

}  // namespace tarnwell::core::ecs::vfx
