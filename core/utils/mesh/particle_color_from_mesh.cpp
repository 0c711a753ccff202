/*
 * Runs once at Start: it gathers distinct vertex colours from the mesh filter found through
 * GetComponentInParent and writes them as a gradient into the particle system's start colour. If a
 * needed piece is missing, it logs an error and returns before that write.
 */
#include "core/utils/mesh/particle_color_from_mesh.h"

#include <algorithm>
#include <vector>

#include "engine/fx/particle_system.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/log.h"
#include "engine/serial/fields.h"

namespace {

constexpr std::size_t kMaxColors = 5;

std::vector<glm::vec4> DistinctColors(const engine::render::Mesh* mesh) {
  std::vector<glm::vec4> colors;
  if (!mesh) return colors;
  for (const glm::vec4& c : mesh->Colors()) {
    // Colours are compared exactly and kept in vertex order, so nearly equal ones take separate
    // places.
    if (std::find(colors.begin(), colors.end(), c) == colors.end()) colors.push_back(c);
    if (colors.size() == kMaxColors) break;
  }
  return colors;
}

}  // namespace

void ParticleColorFromMesh::DeclareFields(engine::serial::Fields<ParticleColorFromMesh>& f) {
  f.Add("particles", &ParticleColorFromMesh::particles);
}

void ParticleColorFromMesh::Start() {
  if (!particles) {
    engine::scene::LogError("ParticleSystem is not assigned.");
    return;
  }
  meshFilter = GetComponentInParent<engine::render::MeshFilter>();
  if (!meshFilter) {
    engine::scene::LogError("MeshFilter is not found in parent objects.");
    return;
  }
  // A null mesh and a mesh without colours both yield an empty list, which the next check reports.
  const std::vector<glm::vec4> colors = DistinctColors(meshFilter->SharedMesh().get());
  if (colors.empty()) {
    engine::scene::LogError("Mesh must have at least 1 unique vertex color.");
    return;
  }
  std::vector<engine::fx::GradientColorKey> colorKeys;
  for (std::size_t i = 0; i < kMaxColors; ++i) {
    // Keys sit at 0, 0.25, 0.5, 0.75 and 1, and fewer colours repeat in turn: A and B give A, B,
    // A, B, A.
    colorKeys.push_back({colors[i % colors.size()], static_cast<float>(i) * 0.25f});
  }
  engine::fx::Gradient gradient;
  gradient.SetKeys(std::move(colorKeys), {{1.0f, 0.0f}, {1.0f, 1.0f}});
  particles->Main().StartColor = gradient;
}
