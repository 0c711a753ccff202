#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "tests/engine/render/voxel_box.h"

namespace nav_test {

// A box from `lo` to `hi` wound as the voxel mesher winds its faces.
inline engine::nav::NavMeshBuildSource BoxSource(const glm::vec3& lo, const glm::vec3& hi,
                                                 int area = 0) {
  const render_test::VoxelBox unit(1.0f, {});
  engine::nav::NavMeshBuildSource src;
  src.area = area;
  for (const glm::vec3& p : unit.positions) src.vertices.push_back(lo + p * (hi - lo));
  for (std::uint32_t i : unit.indices) src.indices.push_back(static_cast<int>(i));
  return src;
}

// The same box with every triangle wound the other way.
inline engine::nav::NavMeshBuildSource Flipped(engine::nav::NavMeshBuildSource src) {
  for (std::size_t i = 0; i < src.indices.size(); i += 3)
    std::swap(src.indices[i + 1], src.indices[i + 2]);
  return src;
}

// A unit voxel box as a drawable mesh, to scale and place with a transform.
inline std::shared_ptr<engine::render::Mesh> UnitBoxMesh() {
  const render_test::VoxelBox unit(1.0f, {});
  auto mesh = std::make_shared<engine::render::Mesh>("box");
  mesh->SetVertices(unit.positions);
  mesh->SetTriangles(unit.indices);
  return mesh;
}

// Small settings so that the test meshes bake in a few milliseconds.
inline engine::nav::NavMeshBuildSettings SmallSettings() {
  engine::nav::NavMeshBuildSettings s;
  s.agentRadius = 0.4f;
  s.cellSize = 0.2f;
  s.tileSize = 64;
  return s;
}

// A 20 x 20 m floor at y 0 baked into the scene's navigation mesh.
inline void BakeFloor(engine::scene::World& world) {
  auto level = engine::scene::GameObject::Create(world, "Level");
  auto surface = level->AddComponent<engine::nav::NavMeshSurface>();
  surface->Settings() = SmallSettings();
  auto floor = engine::scene::GameObject::Create(level->GetTransform(), "Floor");
  floor->GetTransform().SetPosition({-10, -1, -10});
  floor->GetTransform().SetLocalScale({20, 1, 20});
  floor->AddComponent<engine::render::MeshFilter>()->SetSharedMesh(UnitBoxMesh());
  surface->BuildNavMesh();
}

}  // namespace nav_test
