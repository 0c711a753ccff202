#pragma once

// Bullet-side contents of a BakedMesh. Included by the area's .cpp files only.

#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/physics/baked_mesh.h"

namespace engine::physics::detail {

struct BakedMeshData {
  bool convex = false;
  std::vector<glm::vec3> positions;
  std::vector<int> indices;
  std::vector<glm::vec3> hull;
  Bounds localBounds;
  // Concave bakes: the triangle view over positions/indices and the tree built on it. The tree is
  // only read once baked; scaled wrappers in each world share it.
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::unique_ptr<btBvhTriangleMeshShape> tree;
};

}  // namespace engine::physics::detail
