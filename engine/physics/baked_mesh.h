#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/physics_types.h"

namespace engine::physics {

namespace detail {
struct BakedMeshData;
}

// The physics data of a mesh collider, baked from positions and triangle indices: a bounding
// volume tree over the triangles (concave), or a convex hull. Baking is pure computation over the
// given arrays, so it may run on a job's worker thread; the result is immutable and may be handed
// to the main thread and shared by any number of colliders:
//
//   // in a job (positions and indices are the job's own native containers)
//   result = BakedMesh::Bake(positions.AsSpan(), indices.AsSpan(), convex);
//   // on the main thread, after the job completed
//   meshCollider->SetBakedMesh(result);
class BakedMesh {
 public:
  // Throws std::invalid_argument when the index count is not a multiple of three or an index is
  // outside the positions. An empty mesh bakes to a shape that touches nothing.
  static std::shared_ptr<const BakedMesh> Bake(std::span<const glm::vec3> positions,
                                               std::span<const int> indices, bool convex);

  ~BakedMesh();
  BakedMesh(const BakedMesh&) = delete;
  BakedMesh& operator=(const BakedMesh&) = delete;

  bool IsConvex() const;
  bool IsEmpty() const;
  int VertexCount() const;
  int TriangleCount() const;
  // The hull's corner points (convex bakes only).
  std::span<const glm::vec3> HullPoints() const;
  std::span<const glm::vec3> Positions() const;
  std::span<const int> Indices() const;
  // Local-space box around the positions (zero box for an empty mesh).
  Bounds LocalBounds() const;

  // Bullet-side data; for the physics area's own code.
  const detail::BakedMeshData& Data() const { return *data_; }

 private:
  BakedMesh();
  std::unique_ptr<detail::BakedMeshData> data_;
};

}  // namespace engine::physics
