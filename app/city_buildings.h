#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace engine::scene {
class GameObject;
class Transform;
class World;
}  // namespace engine::scene

namespace tarnwell::app {

// The level's buildings: the objects right under its "Buildings" group (a tall one holds its
// clusters below it).
std::vector<engine::scene::Ref<engine::scene::GameObject>> CityBuildings(
    const engine::scene::World& world);

// The building `part` belongs to (itself or the ancestor right under "Buildings"), or none.
const engine::scene::GameObject* BuildingOf(const engine::scene::Transform& part);

}  // namespace tarnwell::app
