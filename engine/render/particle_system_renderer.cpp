/*
 * Turns the live particles of a ParticleSystem into per-instance data for one shared cube mesh,
 * and computes their world box in the same pass. The render system calls BuildInstances with a
 * buffer it keeps, while GetBounds runs the same pass on a scratch buffer.
 */
#include "engine/render/particle_system_renderer.h"

#include <array>
#include <cstdint>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/fx/particle_system.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine::render {

namespace {

std::unique_ptr<Mesh> MakeUnitCube() {
  // Per face its outward normal n and two edges with cross(u, v) = n, so (0, 1, 2) and (0, 2, 3)
  // wind as the voxel mesher's faces do.
  struct Face {
    glm::vec3 n, u, v;
  };
  const std::array<Face, 6> faces = {{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
                                      {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
                                      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                                      {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}}};
  std::vector<glm::vec3> positions, normals;
  std::vector<std::uint32_t> indices;
  for (const Face& f : faces) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    const glm::vec3 c = f.n * 0.5f, u = f.u * 0.5f, v = f.v * 0.5f;
    // Corners run counter to no shared vertex: each face adds its own four, so 24 in all, and
    // normals stay flat. For the +x face, c is (0.5, 0, 0), which makes the first corner (0.5,
    // -0.5, -0.5) and the second (0.5, 0.5, -0.5).
    positions.insert(positions.end(), {c - u - v, c + u - v, c + u + v, c - u + v});
    normals.insert(normals.end(), 4, f.n);
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  auto mesh = std::make_unique<Mesh>("ParticleCube");
  mesh->SetVertices(positions);
  mesh->SetNormals(normals);
  // White vertex colours leave the particle's own colour unchanged when multiplied.
  mesh->SetColors(std::vector<glm::vec4>(positions.size(), glm::vec4(1.0f)));
  mesh->SetTriangles(indices);
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

Mesh& ParticleSystemRenderer::UnitCube() {
  // Built on first use and then kept, so all particle systems share one mesh id and can share one
  // GPU copy.
  static const std::unique_ptr<Mesh> cube = MakeUnitCube();
  return *cube;
}

Bounds ParticleSystemRenderer::BuildInstances(std::vector<MeshInstance>& out) const {
  out.clear();
  auto system = GetComponent<fx::ParticleSystem>();
  // out is already empty here, which the render system takes as nothing to draw. The zero-size box
  // sits at the object's position.
  if (!system || system->ParticleCount() == 0) return Bounds{GetTransform().Position(), {}};
  const auto& particles = system->Particles();
  out.resize(particles.size());
  // Inverted limits, so the first particle replaces both; the early return above guarantees there
  // is one.
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (std::size_t i = 0; i < particles.size(); ++i) {
    const fx::Particle& p = particles[i];
    const glm::vec3 size = system->CurrentSize(p);
    out[i] = MeshInstance{p.Position, size, p.Rotation3D, p.StartColor};
    // Half the diagonal holds the cube however it is turned.
    const float reach = 0.5f * glm::length(size);
    // The scalar applies to each axis. A size of (2, 1, 2) has length 3, so the box reaches 1.5
    // from the particle's position in every direction.
    lo = glm::min(lo, p.Position - reach);
    hi = glm::max(hi, p.Position + reach);
  }
  return Bounds::FromMinMax(lo, hi);
}

// Costs a full pass over the particles and a temporary buffer on each call.
Bounds ParticleSystemRenderer::GetBounds() const {
  std::vector<MeshInstance> scratch;
  return BuildInstances(scratch);
}

}  // namespace engine::render
