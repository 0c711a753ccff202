/*
 * Supplies the untemplated half of InstantiateOverlay: copying a template into the world of the
 * graph's resolver, and logging.
 */
#include "presentation/timeline/overlay_template.h"

#include <stdexcept>

#include "core/utils/extensions/game_object_utils.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"

namespace tarnwell::timeline::detail {

engine::scene::Ref<engine::scene::GameObject> InstantiateOverlayObject(
    const engine::timeline::PlayableView& playable, const std::string& path, std::string& error) {
  auto resolver = playable.GetGraph().GetResolver();
  engine::scene::World* world = resolver ? resolver->GetWorldPtr() : nullptr;
  if (!world) {
    error = "Resource " + path + " has no world to load into";
    return {};
  }
  // A load failure becomes error text here, so no exception reaches the timeline's frame
  // processing. The caller takes an empty error as success, so each failing path must fill it.
  try {
    return utils::GameObjectUtils::Instantiate(*world, path, nullptr);
  } catch (const std::exception& e) {
    error = e.what();
    return {};
  }
}

void ReportOverlayError(const std::string& error) {
  engine::scene::LogError(error);
}

}  // namespace tarnwell::timeline::detail
