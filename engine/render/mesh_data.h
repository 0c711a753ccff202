#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_float4.hpp>

namespace engine::render {

// An allocator whose resize leaves new plain elements uninitialised, so that a job can size a
// buffer once and write every element exactly once.
template <class T>
struct DefaultInitAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = DefaultInitAllocator<U>;
  };
  DefaultInitAllocator() = default;
  template <class U>
  DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}

  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// The vertex and index buffers of meshes.
template <class T>
using MeshBuffer = std::vector<T, DefaultInitAllocator<T>>;

enum class MeshTopology { Triangles };

// A range of the index buffer drawn as one part of a mesh.
struct SubMeshDescriptor {
  int IndexStart = 0;
  int IndexCount = 0;
  MeshTopology Topology = MeshTopology::Triangles;

  friend bool operator==(const SubMeshDescriptor&, const SubMeshDescriptor&) = default;
};

// Axis-aligned box given by centre and half size.
struct Bounds {
  glm::vec3 Center{0.0f};
  glm::vec3 Extents{0.0f};

  glm::vec3 Size() const { return Extents * 2.0f; }
  glm::vec3 Min() const { return Center - Extents; }
  glm::vec3 Max() const { return Center + Extents; }
  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }

  friend bool operator==(const Bounds&, const Bounds&) = default;
};

// Writable mesh data: plain buffers that a background job fills without touching any engine
// object. The main thread then hands it to Mesh::ApplyAndDisposeWritableMeshData, which takes the
// buffers over without copying. Positions, Colors (and Normals, when set) are per vertex; Indices
// are 32-bit, three per triangle; SubMeshes cover ranges of Indices.
struct MeshData {
  MeshBuffer<glm::vec3> Positions;
  MeshBuffer<glm::vec3> Normals;
  MeshBuffer<glm::vec4> Colors;
  MeshBuffer<uint32_t> Indices;
  std::vector<SubMeshDescriptor> SubMeshes;

  int VertexCount() const { return static_cast<int>(Positions.size()); }
  // Empties every buffer, keeping their capacity for reuse.
  void Clear();
  // Frees the buffers.
  void Dispose();
};

}  // namespace engine::render
