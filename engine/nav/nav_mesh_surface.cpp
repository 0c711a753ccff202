/*
 * Gathers the meshes at and below the surface's object as world-space triangles with areas, and
 * turns them into the world's navigation mesh. Awake records where each mesh stands, and Update
 * waits until the meshes are filled in before it calls BuildNavMesh once. BuildNavMesh
 * fingerprints the collected sources, tries the baked asset against that fingerprint, bakes when
 * this fails, and hands the result to the NavSystem.
 */
#include "engine/nav/nav_mesh_surface.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/nav/nav_system.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"

namespace engine::nav {

// Settings missing from the JSON take the struct's default values, so files that name only some of
// them still load.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NavMeshBuildSettings, agentRadius, agentHeight,
                                                agentClimb, agentSlope, cellSize, cellHeight,
                                                tileSize, minRegionArea)

void NavMeshModifier::DeclareFields(serial::Fields<NavMeshModifier>& fields) {
  fields.Add("area", &NavMeshModifier::area_).Add("ignore", &NavMeshModifier::ignore_);
}

void NavMeshSurface::DeclareFields(serial::Fields<NavMeshSurface>& fields) {
  fields.Add("asset", &NavMeshSurface::asset_)
      .Add("defaultArea", &NavMeshSurface::defaultArea_)
      .Add("settings", &NavMeshSurface::settings_)
      .Add("buildOnLoad", &NavMeshSurface::buildOnLoad_);
}

namespace {

// The area of a mesh below the surface's object; -1 when it is left out.
int AreaOf(const scene::GameObject& go, const scene::Transform& root, int fallback) {
  // Climbs from the mesh to the surface's own object, which is included; modifiers above the
  // surface have no say. The first one met decides, so an inner modifier with an area brings a
  // mesh back in below an outer one that ignores.
  for (const scene::Transform* t = &go.GetTransform(); t; t = t->Parent()) {
    if (auto m = t->GetGameObject().GetComponent<NavMeshModifier>()) {
      return m->Ignore() ? -1 : m->Area();
    }
    if (t == &root) break;
  }
  return fallback;
}

}  // namespace

std::vector<NavMeshBuildSource> NavMeshSurface::CollectSources() const {
  std::vector<NavMeshBuildSource> out;
  const scene::Transform& root = GetTransform();
  for (const auto& filter : GetGameObject().GetComponentsInChildren<render::MeshFilter>(true)) {
    const auto& mesh = filter->SharedMesh();
    if (!mesh || mesh->VertexCount() == 0) continue;
    NavMeshBuildSource src;
    src.area = AreaOf(filter->GetGameObject(), root, defaultArea_);
    if (src.area < 0) continue;
    // Meshes that were not below the surface at Awake have no recorded pose and count where they
    // stand now.
    const auto loaded = loadedPoses_.find(filter->GetInstanceID());
    const glm::mat4& toWorld =
        loaded != loadedPoses_.end() ? loaded->second : filter->GetTransform().LocalToWorldMatrix();
    const auto& vertices = mesh->Vertices();
    src.vertices.reserve(vertices.size());
    for (const glm::vec3& v : vertices)
      src.vertices.push_back(glm::vec3(toWorld * glm::vec4(v, 1.0f)));
    // A mirrored object turns its faces inside out: wind them back.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
    const auto& indices = mesh->Indices();
    src.indices.reserve(indices.size());
    // Swapping the last two corners reverses a face: (0, 1, 2) becomes (0, 2, 1). One or two
    // indices left over at the end are dropped.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      src.indices.push_back(static_cast<int>(indices[i]));
      src.indices.push_back(static_cast<int>(indices[i + (mirrored ? 2 : 1)]));
      src.indices.push_back(static_cast<int>(indices[i + (mirrored ? 1 : 2)]));
    }
    out.push_back(std::move(src));
  }
  return out;
}

std::shared_ptr<NavMeshData> NavMeshSurface::LoadAsset(std::uint64_t fingerprint) const {
  // Each failure here is thrown as NavMeshAssetError, the one type BuildNavMesh catches to fall
  // back to baking.
  if (auto refused = scene::Resources::CheckPath(asset_)) throw NavMeshAssetError(asset_, *refused);
  const auto file = GetWorld().GetResources().FindFile(asset_, {".bytes"});
  if (!file) throw NavMeshAssetError(asset_ + ".bytes", "there is no such file");
  std::ifstream in(*file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  if (!in && !in.eof()) throw NavMeshAssetError(file->string(), "it cannot be read");
  return NavMeshData::Read(bytes, file->string(), fingerprint);
}

void NavMeshSurface::Awake() {
  // The true matches CollectSources, which also takes in objects that are switched off; their
  // poses must be recorded too.
  for (const auto& filter : GetGameObject().GetComponentsInChildren<render::MeshFilter>(true)) {
    loadedPoses_[filter->GetInstanceID()] = filter->GetTransform().LocalToWorldMatrix();
  }
}

bool NavMeshSurface::GeometryReady() const {
  // Meshes that a modifier leaves out are waited for as well. With no mesh filters at all the
  // surface is ready at once.
  for (const auto& filter : GetGameObject().GetComponentsInChildren<render::MeshFilter>(true)) {
    const auto& mesh = filter->SharedMesh();
    if (!mesh || mesh->VertexCount() == 0) return false;
  }
  return true;
}

void NavMeshSurface::Update() {
  if (!buildOnLoad_ || built_) return;
  // waited_ counts only frames in which something is still missing; on the 300th of them the bake
  // goes ahead without it. An earlier call to BuildNavMesh from elsewhere sets built_ and cancels
  // this one.
  if (!GeometryReady() && ++waited_ < kLoadWaitFrames) return;
  BuildNavMesh();
}

std::shared_ptr<NavMeshData> NavMeshSurface::BuildNavMesh() {
  const auto sources = CollectSources();
  std::shared_ptr<NavMeshData> data;
  usedAsset_ = false;
  if (!asset_.empty()) {
    try {
      // The fingerprint comes from the same sources a bake would use, so an accepted asset stands
      // for exactly this geometry. usedAsset_ is set only once loading has succeeded.
      data = LoadAsset(NavMeshData::Fingerprint(sources, settings_));
      usedAsset_ = true;
    } catch (const NavMeshAssetError& e) {
      scene::LogError(std::string(e.what()) + "; baking it from the level's geometry");
    }
  }
  if (!data) data = NavMeshData::Build(sources, settings_);
  NavSystem::For(GetWorld()).SetNavMeshData(data);
  built_ = true;
  return data;
}

}  // namespace engine::nav
