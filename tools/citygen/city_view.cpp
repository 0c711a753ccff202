/*
 * Turns a generated city into scene objects. Every model grid is meshed once and kept by path,
 * then each placement gets an object that shares those meshes, so repeated lamps or streets add no
 * geometry. The camera is separate and needs only the city's stored view.
 */
#include "tools/citygen/city_view.h"

#include <map>
#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "voxels/engine/jobs/voxel_mesher.h"

namespace tarnwell::tools::citygen {

namespace er = engine::render;
namespace es = engine::scene;

void PlaceCityMeshes(es::World& world, const City& city) {
  std::map<std::string, std::shared_ptr<er::Mesh>> meshes;
  for (const auto& m : city.Models) {
    er::MeshData data;
    quillast::voxel_engine::jobs::GenerateVoxelMesh(m.Grid.Cells(), m.Grid.SizeX(), m.Grid.SizeY(),
                                                    m.Grid.SizeZ(), data);
    auto mesh = std::make_shared<er::Mesh>(m.Path);
    // The mesh has to be filled before its normals and bounds can be worked out from it.
    mesh->ApplyAndDisposeWritableMeshData(data);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    meshes[m.Path] = mesh;
  }
  for (const auto& p : city.Placements) {
    auto go = es::GameObject::Create(world, p.Name);
    go->GetTransform().SetPosition(p.Position);
    go->GetTransform().SetEulerAngles({0, static_cast<float>(p.Yaw), 0});
    // Meshes are in voxel units while positions are already in metres, so only the scale converts.
    go->GetTransform().SetLocalScale(glm::vec3(kVoxelSize));
    if (p.Parts.empty()) {
      go->AddComponent<er::MeshFilter>()->SetSharedMesh(meshes.at(p.Model));
      go->AddComponent<er::MeshRenderer>();
      continue;
    }
    // A sliced tower has no mesh under its own path, only under its parts' paths, and at() throws
    // for an unknown one.
    for (const Part& part : p.Parts) {
      auto slice = es::GameObject::Create(world, part.Model);
      slice->GetTransform().SetParent(&go->GetTransform(), false);
      // OffsetY stays in voxels because the parent's scale applies: 16 becomes 16 * kVoxelSize
      // metres up.
      slice->GetTransform().SetLocalPosition({0, static_cast<float>(part.OffsetY), 0});
      slice->AddComponent<er::MeshFilter>()->SetSharedMesh(meshes.at(part.Model));
      slice->AddComponent<er::MeshRenderer>();
    }
  }
}

es::Ref<er::Camera> AddCityCamera(es::World& world, const City& city) {
  auto cam = es::GameObject::Create(world, "Camera");
  cam->GetTransform().SetPosition(city.CameraPosition);
  cam->GetTransform().SetEulerAngles(city.CameraEuler);
  auto camera = cam->AddComponent<er::Camera>();
  // Same angle as the lenses in the camera rig document.
  camera->SetFieldOfView(50);
  return camera;
}

}  // namespace tarnwell::tools::citygen
