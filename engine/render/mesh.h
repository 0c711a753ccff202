#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/mesh_data.h"

namespace engine::render {

// A CPU-side triangle mesh: per-vertex positions, normals and colours, 32-bit indices split into
// sub-meshes, and bounds. Meshes are shared through std::shared_ptr<Mesh>; they live on the main
// thread (jobs fill a MeshData instead).
//
// Renderers: Id() names the mesh for its whole life (also the id physics bakes by), Version()
// changes on every edit, so a GPU copy is refreshed when the version it was made from is stale.
// BackendCache() is a slot the renderer may keep its GPU buffers in; it dies with the mesh.
class Mesh {
 public:
  Mesh();
  explicit Mesh(std::string name);
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Id() const { return id_; }
  uint64_t Version() const { return version_; }

  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  const MeshBuffer<glm::vec3>& Vertices() const { return vertices_; }
  const MeshBuffer<glm::vec3>& Normals() const { return normals_; }
  const MeshBuffer<glm::vec4>& Colors() const { return colors_; }
  // The first texture-coordinate channel; empty when the mesh has none.
  const MeshBuffer<glm::vec2>& UV() const { return uv_; }
  const MeshBuffer<uint32_t>& Indices() const { return indices_; }
  const std::vector<SubMeshDescriptor>& SubMeshes() const { return subMeshes_; }
  int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  const Bounds& GetBounds() const { return bounds_; }

  // Setting vertices keeps the other streams only when their lengths still match.
  void SetVertices(std::span<const glm::vec3> vertices);
  void SetVertices(std::initializer_list<glm::vec3> v) { SetVertices({v.begin(), v.size()}); }
  void SetNormals(std::span<const glm::vec3> normals);
  void SetNormals(std::initializer_list<glm::vec3> n) { SetNormals({n.begin(), n.size()}); }
  void SetColors(std::span<const glm::vec4> colors);
  void SetColors(std::initializer_list<glm::vec4> c) { SetColors({c.begin(), c.size()}); }
  void SetUVs(std::span<const glm::vec2> uv);
  void SetUVs(std::initializer_list<glm::vec2> uv) { SetUVs({uv.begin(), uv.size()}); }
  // Replaces all indices with one triangle sub-mesh over them. Throws std::out_of_range when an
  // index names no vertex or the count is not a multiple of 3.
  void SetTriangles(std::span<const uint32_t> indices);
  void SetTriangles(std::initializer_list<uint32_t> i) { SetTriangles({i.begin(), i.size()}); }
  void SetBounds(const Bounds& bounds);

  // Removes all vertex and index data; the name, id and dynamic hint stay.
  void Clear();
  // Flat normals where no vertex is shared; shared vertices get the area-weighted average.
  void RecalculateNormals();
  // Bounds of all vertices; zero bounds for an empty mesh.
  void RecalculateBounds();

  // Hint that the mesh is rebuilt often (the renderer keeps its buffers streaming).
  void MarkDynamic() { dynamic_ = true; }
  bool IsDynamic() const { return dynamic_; }

  // Takes over the buffers of data (no copy) and leaves data empty. Vertex streams whose length
  // differs from the position count are dropped; no sub-mesh means one over all indices.
  // Bounds and normals are not recalculated here. Throws std::out_of_range, leaving the mesh as it
  // was, when an index names no vertex.
  void ApplyAndDisposeWritableMeshData(MeshData& data);

  std::shared_ptr<void>& BackendCache() { return backendCache_; }

 private:
  void Touch() { ++version_; }

  std::string name_;
  int id_;
  uint64_t version_ = 1;
  bool dynamic_ = false;
  MeshBuffer<glm::vec3> vertices_;
  MeshBuffer<glm::vec3> normals_;
  MeshBuffer<glm::vec4> colors_;
  MeshBuffer<glm::vec2> uv_;
  MeshBuffer<uint32_t> indices_;
  std::vector<SubMeshDescriptor> subMeshes_;
  Bounds bounds_;
  std::shared_ptr<void> backendCache_;
};

}  // namespace engine::render
