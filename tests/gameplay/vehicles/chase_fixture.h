#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/world.h"
#include "tests/engine/nav/nav_fixture.h"

namespace chase_test {

// A small level baked once: ground of area 0 (x, z in -40..40) with streets of area 3 on it:
// - "Main", 8 m wide along z: x -4..4, z -36..10;
// - "Side", turning off Main to +x at its end: x -4..36, z 2..10 (an L with Main);
// - "Island", a stretch no street leads to: x -4..4, z 33..39.
inline std::shared_ptr<engine::nav::NavMeshData> StreetsMesh() {
  static const std::shared_ptr<engine::nav::NavMeshData> mesh = [] {
    using nav_test::BoxSource;
    const std::vector<engine::nav::NavMeshBuildSource> sources = {
        BoxSource({-40, -1, -40}, {40, 0, 40}),
        BoxSource({-4, 0, -36}, {4, 0.05f, 10}, 3),
        BoxSource({-4, 0, 2}, {36, 0.05f, 10}, 3),
        BoxSource({-4, 0, 33}, {4, 0.05f, 39}, 3),
    };
    return engine::nav::NavMeshData::Build(sources, nav_test::SmallSettings());
  }();
  return mesh;
}

inline void UseStreets(engine::scene::World& world) {
  engine::nav::NavSystem::For(world).SetNavMeshData(StreetsMesh());
}

}  // namespace chase_test
