/*
 * Creates copies of prefabs, given directly or by resource path, and offers small layer and alpha
 * helpers. The path overload loads a template and passes it to the prefab overload with the
 * transform reset on. The two treat a missing source differently: an empty prefab reference gives
 * an empty result, while a path that yields nothing throws.
 */
#include "core/utils/extensions/game_object_utils.h"

#include "core/utils/extensions/component_extensions.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"

namespace tarnwell::utils::GameObjectUtils {

void SetLayerRecursivelly(engine::scene::GameObject& gameObject, int layer) {
  Extensions::SetLayerForAllInChildAndParent(gameObject, layer);
}

engine::scene::Ref<engine::scene::GameObject> Instantiate(
    const engine::scene::Ref<engine::scene::GameObject>& prefab, engine::scene::Transform* parent,
    bool resetTransform) {
  if (!prefab) return {};
  auto copy = prefab->GetWorld().Instantiate(*prefab, parent, false);
  if (!copy) return {};
  // Gives the copy exactly the prefab's name, so the name alone does not tell them apart.
  copy->SetName(prefab->Name());
  // Resets only position and rotation; local scale is left as instantiated.
  if (resetTransform) {
    copy->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    copy->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  return copy;
}

engine::scene::Ref<engine::scene::GameObject> detail::LoadTemplate(engine::scene::World& world,
                                                                   std::string_view path) {
  // A refused path (absolute, "..") names nothing the game may load.
  auto go = engine::scene::Resources::CheckPath(path)
                ? engine::scene::Ref<engine::scene::GameObject>{}
                : world.GetResources().Load<engine::scene::GameObject>(path);
  // Refused paths and failed loads end in the same exception, so callers cannot tell them apart by
  // type.
  if (!go) throw std::invalid_argument("Resource " + std::string(path) + " not found");
  return go;
}

engine::scene::Ref<engine::scene::GameObject> Instantiate(engine::scene::World& world,
                                                          std::string_view path,
                                                          engine::scene::Transform* parent) {
  return Instantiate(detail::LoadTemplate(world, path), parent, true);
}

}  // namespace tarnwell::utils::GameObjectUtils

namespace tarnwell::utils::GraphicUtils {

void SetAlpha(engine::ui::Graphic& graphic, float alpha) {
  // Starts from the current colour so that red, green and blue are kept.
  engine::render::Color c = graphic.GetColor();
  c.a = alpha;
  graphic.SetColor(c);
}

}  // namespace tarnwell::utils::GraphicUtils
