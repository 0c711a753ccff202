/*
 * Finds buildings through the scene hierarchy: a building is a direct child of the group object,
 * and both functions rely on that one name, downward to list them and upward to find a part's
 * owner.
 */
#include "app/city_buildings.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace tarnwell::app {

namespace {
constexpr const char* kGroup = "Buildings";
}

std::vector<engine::scene::Ref<engine::scene::GameObject>> CityBuildings(
    const engine::scene::World& world) {
  std::vector<engine::scene::Ref<engine::scene::GameObject>> out;
  const auto group = world.Find(kGroup);
  // A level without the group gives an empty list.
  if (!group) return out;
  const engine::scene::Transform& t = group->GetTransform();
  for (std::size_t i = 0; i < t.ChildCount(); ++i) {
    out.emplace_back(&t.GetChild(i).GetGameObject());
  }
  return out;
}

const engine::scene::GameObject* BuildingOf(const engine::scene::Transform& part) {
  // Climbs until the parent is the group; the group itself and objects outside it give null.
  for (const engine::scene::Transform* t = &part; t; t = t->Parent()) {
    const engine::scene::Transform* parent = t->Parent();
    if (parent && parent->GetGameObject().Name() == kGroup) return &t->GetGameObject();
  }
  return nullptr;
}

}  // namespace tarnwell::app
