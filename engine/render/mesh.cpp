/*
 * Holds a mesh's vertex streams, indices, submeshes and bounds, and keeps them consistent.
 * Normals, colours and UVs are each either empty or as long as the vertices, so vertices have to
 * be set before the rest. Changes to this data end in Touch. Bounds do not follow the vertices by
 * themselves: RecalculateBounds or SetBounds must be called after the positions change.
 */
#include "engine/render/mesh.h"

#include <atomic>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine::render {
namespace {

int NextMeshId() {
  static std::atomic<int> next{1};
  // The atomic increment gives meshes created on different threads different ids; relaxed order is
  // enough because no other data depends on the counter.
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(NextMeshId()) {}

void Mesh::SetVertices(std::span<const glm::vec3> vertices) {
  vertices_.assign(vertices.begin(), vertices.end());
  // A stream of matching length is kept, so old normals remain beside new positions until they are
  // replaced. Indices are not rechecked here.
  if (normals_.size() != vertices_.size()) normals_.clear();
  if (colors_.size() != vertices_.size()) colors_.clear();
  if (uv_.size() != vertices_.size()) uv_.clear();
  Touch();
}

void Mesh::SetNormals(std::span<const glm::vec3> normals) {
  // An empty span is accepted and removes the normals.
  if (!normals.empty() && normals.size() != vertices_.size()) {
    throw std::out_of_range("Mesh::SetNormals: " + std::to_string(normals.size()) +
                            " normals for " + std::to_string(vertices_.size()) + " vertices");
  }
  normals_.assign(normals.begin(), normals.end());
  Touch();
}

void Mesh::SetColors(std::span<const glm::vec4> colors) {
  if (!colors.empty() && colors.size() != vertices_.size()) {
    throw std::out_of_range("Mesh::SetColors: " + std::to_string(colors.size()) + " colours for " +
                            std::to_string(vertices_.size()) + " vertices");
  }
  colors_.assign(colors.begin(), colors.end());
  Touch();
}

void Mesh::SetUVs(std::span<const glm::vec2> uv) {
  if (!uv.empty() && uv.size() != vertices_.size()) {
    throw std::out_of_range("Mesh::SetUVs: " + std::to_string(uv.size()) + " UVs for " +
                            std::to_string(vertices_.size()) + " vertices");
  }
  uv_.assign(uv.begin(), uv.end());
  Touch();
}

void Mesh::SetTriangles(std::span<const uint32_t> indices) {
  if (indices.size() % 3 != 0) {
    throw std::out_of_range("Mesh::SetTriangles: index count " + std::to_string(indices.size()) +
                            " is not a multiple of 3");
  }
  // All indices are checked before any are stored, so a throw leaves the mesh as it was.
  for (uint32_t index : indices) {
    if (index >= vertices_.size()) {
      throw std::out_of_range("Mesh::SetTriangles: index " + std::to_string(index) +
                              " past the vertex count " + std::to_string(vertices_.size()));
    }
  }
  indices_.assign(indices.begin(), indices.end());
  // Replaces earlier submeshes with one covering everything: 6 indices give {0, 6}.
  subMeshes_.assign(1, SubMeshDescriptor{0, static_cast<int>(indices_.size())});
  Touch();
}

void Mesh::SetBounds(const Bounds& bounds) {
  bounds_ = bounds;
  Touch();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  colors_.clear();
  uv_.clear();
  indices_.clear();
  subMeshes_.clear();
  bounds_ = Bounds{};
  Touch();
}

void Mesh::RecalculateNormals() {
  MeshBuffer<glm::vec3> normals(vertices_.size(), glm::vec3(0.0f));
  const size_t triangles = indices_.size() / 3;
  for (size_t t = 0; t < triangles; ++t) {
    const uint32_t i0 = indices_[3 * t], i1 = indices_[3 * t + 1], i2 = indices_[3 * t + 2];
    // Indices can point past the end after SetVertices has shrunk the mesh; such triangles are
    // skipped.
    if (i0 >= vertices_.size() || i1 >= vertices_.size() || i2 >= vertices_.size()) continue;
    // The cross product's length is twice the area: larger triangles weigh more.
    const glm::vec3 n = glm::cross(vertices_[i1] - vertices_[i0], vertices_[i2] - vertices_[i0]);
    normals[i0] += n;
    normals[i1] += n;
    normals[i2] += n;
  }
  for (glm::vec3& n : normals) {
    const float length = glm::length(n);
    // A vertex that no triangle uses, or whose contributions cancel out, gets a zero normal
    // instead of a division by zero.
    n = length > 0.0f ? n / length : glm::vec3(0.0f);
  }
  normals_.assign(normals.begin(), normals.end());
  Touch();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds{};
  } else {
    glm::vec3 lo = vertices_[0], hi = vertices_[0];
    for (const glm::vec3& v : vertices_) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
  }
  Touch();
}

// Moves the buffers out of `data` and disposes of it, so the caller must not expect its contents
// afterwards. The mesh's bounds keep their previous value.
void Mesh::ApplyAndDisposeWritableMeshData(MeshData& data) {
  const auto vertexCount = static_cast<uint32_t>(data.Positions.size());
  uint32_t maxIndex = 0;
  for (uint32_t index : data.Indices) maxIndex = index > maxIndex ? index : maxIndex;
  // Checking the largest index covers them all. This runs before the first move, so a throw leaves
  // both the mesh and `data` untouched.
  if (!data.Indices.empty() && maxIndex >= vertexCount) {
    throw std::out_of_range("Mesh::ApplyAndDisposeWritableMeshData: index " +
                            std::to_string(maxIndex) + " past the vertex count " +
                            std::to_string(vertexCount));
  }
  vertices_ = std::move(data.Positions);
  normals_ = std::move(data.Normals);
  colors_ = std::move(data.Colors);
  indices_ = std::move(data.Indices);
  subMeshes_ = std::move(data.SubMeshes);
  data.Dispose();
  if (normals_.size() != vertices_.size()) normals_.clear();
  if (colors_.size() != vertices_.size()) colors_.clear();
  // UVs are not taken from `data`; the mesh's existing ones survive only if the vertex count still
  // matches.
  if (uv_.size() != vertices_.size()) uv_.clear();
  // Indices that arrive without submeshes get one spanning them all, as SetTriangles does.
  if (subMeshes_.empty() && !indices_.empty()) {
    subMeshes_.push_back(SubMeshDescriptor{0, static_cast<int>(indices_.size())});
  }
  Touch();
}

}  // namespace engine::render
