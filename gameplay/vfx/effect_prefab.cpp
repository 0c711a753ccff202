/*
 * Holds the error text for EffectPrefab outside the template, so the header does not need the
 * logging include.
 */
#include "gameplay/vfx/effect_prefab.h"

#include "engine/scene/log.h"

namespace tarnwell::core::ecs::vfx {

void ReportUnresolvedEffect(std::string_view field, std::string_view path) {
  engine::scene::LogError("GameConfig." + std::string(field) + ": the effect '" +
                          std::string(path) + "' does not load; it is not played");
}

}  // namespace tarnwell::core::ecs::vfx
