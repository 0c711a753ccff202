/*
 * Keeps the id table that references in a scene or prefab resolve against, and makes it reachable
 * through a per-thread pointer, because field readers receive only JSON and a target. A Scope
 * installs a context for its lifetime, and LoadAsset throws when none is installed.
 */
#include "engine/serial/fields.h"

#include "engine/scene/world.h"

namespace engine::serial {
namespace {
thread_local ReadContext* currentContext = nullptr;
}

void ReadContext::Define(long long id, scene::Ref<scene::Object> object) {
  if (!ids_.emplace(id, std::move(object)).second) {
    throw std::runtime_error("the id " + std::to_string(id) + " is used twice");
  }
}

scene::Ref<scene::Object> ReadContext::Resolve(long long id) const {
  auto it = ids_.find(id);
  if (it == ids_.end() || !it->second) {
    throw std::runtime_error("the reference " + std::to_string(id) +
                             " names no object or component of this file");
  }
  return it->second;
}

ReadContext* ReadContext::Current() {
  return currentContext;
}

ReadContext::Scope::Scope(ReadContext& ctx) : previous_(currentContext) {
  currentContext = &ctx;
}

// Restoring the previous pointer rather than null lets reads nest: a prefab loaded in the middle
// of a scene can run its own read on this thread, and the scene's context is current again
// afterwards.
ReadContext::Scope::~Scope() {
  currentContext = previous_;
}

namespace detail {

scene::Ref<scene::Object> LoadAsset(std::type_index type, const std::string& path) {
  ReadContext* ctx = ReadContext::Current();
  if (!ctx) throw std::runtime_error("asset references can only be read inside a scene or prefab");
  return ctx->World().GetResources().LoadOrThrow(type, path);
}

std::string JsonTypeName(const nlohmann::json& j) {
  if (j.is_number_integer()) return "integer";
  if (j.is_number()) return "number";
  return j.type_name();
}

glm::quat ReadQuat(const nlohmann::json& j) {
  const glm::vec4 v = ReadVector<4>(j);
  // The quaternion constructor takes w first, while ReadVector delivers x, y, z, w.
  const glm::quat q(v.w, v.x, v.y, v.z);
  const float len = glm::length(q);
  if (!(len > 1e-6f)) throw std::runtime_error("a rotation must not be the zero quaternion");
  return q / len;
}

}  // namespace detail
}  // namespace engine::serial
