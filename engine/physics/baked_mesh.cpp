/*
 * Turns positions and triangle indices into read-only collision data that several colliders can
 * share. Bake checks the input, copies it into the mesh's own arrays, then builds either a list of
 * hull points or a Bullet triangle tree that points into those copies. The arrays must therefore
 * not be resized once the tree exists. The span accessors are views of the same storage and are
 * valid only while the mesh lives.
 */
#include "engine/physics/baked_mesh.h"

#include <stdexcept>
#include <string>

#include <LinearMath/btConvexHullComputer.h>

#include "engine/physics/baked_mesh_data.h"

namespace engine::physics {

BakedMesh::BakedMesh() : data_(std::make_unique<detail::BakedMeshData>()) {}

BakedMesh::~BakedMesh() {
  // The tree refers to the triangle view, which refers to the arrays: release in that order.
  data_->tree.reset();
  data_->triangles.reset();
}

namespace {

// Runs before any copy is made, because Bullet later reads vertices through raw pointers without a
// range check. With 4 positions, index 3 passes and index 4 throws.
void CheckMesh(std::span<const glm::vec3> positions, std::span<const int> indices) {
  if (indices.size() % 3 != 0) {
    throw std::invalid_argument("BakedMesh: index count " + std::to_string(indices.size()) +
                                " is not a multiple of 3");
  }
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= positions.size()) {
      throw std::invalid_argument("BakedMesh: index " + std::to_string(indices[i]) + " at " +
                                  std::to_string(i) + " is outside the " +
                                  std::to_string(positions.size()) + " positions");
    }
  }
}

Bounds BoundsOf(std::span<const glm::vec3> points) {
  if (points.empty()) return {};
  glm::vec3 lo = points[0];
  glm::vec3 hi = points[0];
  for (const auto& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Bounds::FromMinMax(lo, hi);
}

std::vector<glm::vec3> ConvexHull(std::span<const glm::vec3> positions) {
  if (positions.empty()) return {};
  btConvexHullComputer computer;
  // Bullet reads three floats per point at a stride of one glm::vec3. The two zeros turn off
  // shrinking, so the hull keeps the full extent of the points.
  computer.compute(&positions[0].x, static_cast<int>(sizeof(glm::vec3)),
                   static_cast<int>(positions.size()), 0.0f, 0.0f);
  std::vector<glm::vec3> hull;
  hull.reserve(static_cast<std::size_t>(computer.vertices.size()));
  for (int i = 0; i < computer.vertices.size(); ++i) {
    const btVector3& v = computer.vertices[i];
    hull.emplace_back(v.x(), v.y(), v.z());
  }
  // Flat or degenerate input gives no hull: keep the points so the shape still has an extent.
  if (hull.empty()) hull.assign(positions.begin(), positions.end());
  return hull;
}

}  // namespace

std::shared_ptr<const BakedMesh> BakedMesh::Bake(std::span<const glm::vec3> positions,
                                                 std::span<const int> indices, bool convex) {
  CheckMesh(positions, indices);
  // The constructor is private, so std::make_shared could not reach it.
  std::shared_ptr<BakedMesh> mesh(new BakedMesh());
  auto& data = *mesh->data_;
  data.convex = convex;
  data.positions.assign(positions.begin(), positions.end());
  data.indices.assign(indices.begin(), indices.end());
  // Covers every position, including those that no triangle uses.
  data.localBounds = BoundsOf(positions);
  if (convex) {
    data.hull = ConvexHull(positions);
  } else if (!data.indices.empty()) {
    // Bullet keeps these pointers and copies nothing, so they must point at the mesh's own vectors
    // and not at the caller's spans, which may be gone after Bake returns.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(data.indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data.indices.data());
    part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
    part.m_numVertices = static_cast<int>(data.positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(data.positions.data());
    part.m_vertexStride = static_cast<int>(sizeof(glm::vec3));
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    data.triangles = std::make_unique<btTriangleIndexVertexArray>();
    data.triangles->addIndexedMesh(part, PHY_INTEGER);
    // The last argument builds the tree here, so its cost falls on the baking thread.
    data.tree = std::make_unique<btBvhTriangleMeshShape>(data.triangles.get(), true, true);
  }
  return mesh;
}

bool BakedMesh::IsConvex() const {
  return data_->convex;
}
// Goes by indices: positions without triangles count as empty, although a convex bake of them
// still has hull points.
bool BakedMesh::IsEmpty() const {
  return data_->indices.empty();
}
int BakedMesh::VertexCount() const {
  return static_cast<int>(data_->positions.size());
}
int BakedMesh::TriangleCount() const {
  return static_cast<int>(data_->indices.size() / 3);
}
std::span<const glm::vec3> BakedMesh::HullPoints() const {
  return data_->hull;
}
std::span<const glm::vec3> BakedMesh::Positions() const {
  return data_->positions;
}
std::span<const int> BakedMesh::Indices() const {
  return data_->indices;
}
Bounds BakedMesh::LocalBounds() const {
  return data_->localBounds;
}

}  // namespace engine::physics
