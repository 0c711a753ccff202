/*
 * Bakes the navigation mesh by loading a cut-down copy of the scene's "City" object into a
 * temporary World. BakeView reduces the JSON and lists the voxel models it meets, CityNavMeshFile
 * gives each loaded mesh filter the mesh of its model, and the surface then collects its sources
 * for the build. Filters and model paths are paired by index alone, so the walk in BakeView and
 * the filter search must visit objects in the same order.
 */
#include "tools/citygen/nav_output.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "voxels/engine/jobs/voxel_mesher.h"

namespace tarnwell::tools::citygen {

namespace {

namespace en = engine::nav;
namespace er = engine::render;
namespace es = engine::scene;
using J = nlohmann::ordered_json;

// Looks at root objects only and returns the first match, as a reference into city.Scene that
// lives no longer than the city.
const J& CityObject(const City& city) {
  for (const J& object : city.Scene.at("objects")) {
    if (object.at("name") == "City") return object;
  }
  throw std::runtime_error(
      "citygen: the scene has no \"City\" object to bake a navigation mesh of");
}

// What the bake reads of an object: its pose, activity, the navigation components and a mesh
// filter where a voxel model is drawn. `models` gets those models' paths in hierarchy order.
J BakeView(const J& object, bool ignored, std::vector<std::string>& models) {
  J out = J::object();
  for (const char* key : {"name", "active", "transform"}) {
    if (object.contains(key)) out[key] = object[key];
  }
  J components = J::array();
  for (const J& c : object.value("components", J::array())) {
    const std::string type = c.at("type");
    // The flag is passed by value, so it reaches this object and its descendants but not its
    // siblings. A nearer modifier replaces an inherited one: without an "ignore" key it turns
    // ignoring off again.
    if (type == "NavMeshSurface" || type == "NavMeshModifier") {
      components.push_back(c);
      if (type == "NavMeshModifier") ignored = c.value("ignore", false);
    } else if (type == "VoxelsContainer") {
      // One path and one filter are added together, even under an ignored object, which keeps both
      // lists the same length. Other components, a MeshFilter in the scene included, are dropped;
      // copying one would shift the pairing.
      models.push_back(c.at("Asset").at("asset"));
      components.push_back({{"type", "MeshFilter"}});
    }
  }
  // Checked after the component loop, because the object's own modifier may be what ignores it.
  if (object.contains("prefab") && !ignored) {
    throw std::runtime_error("citygen: '" + object.value("name", std::string()) +
                             "' is a template copy in the navigation mesh's geometry");
  }
  out["components"] = std::move(components);
  J children = J::array();
  // An ignored template copy stays as a node without children. Elsewhere a parent's models are
  // listed before those of its children.
  if (!object.contains("prefab")) {
    for (const J& child : object.value("children", J::array())) {
      children.push_back(BakeView(child, ignored, models));
    }
  }
  out["children"] = std::move(children);
  return out;
}

// Builds a new mesh on each call, in voxel units; the scale to metres comes from the object's
// transform, which BakeView keeps.
std::shared_ptr<er::Mesh> MeshOf(const City& city, const std::string& path) {
  for (const CityModel& m : city.Models) {
    if (m.Path != path) continue;
    er::MeshData data;
    quillast::voxel_engine::jobs::GenerateVoxelMesh(m.Grid.Cells(), m.Grid.SizeX(), m.Grid.SizeY(),
                                                    m.Grid.SizeZ(), data);
    auto mesh = std::make_shared<er::Mesh>(path);
    mesh->ApplyAndDisposeWritableMeshData(data);
    return mesh;
  }
  throw std::runtime_error("citygen: the navigation mesh's geometry names model '" + path +
                           "', which the city does not make");
}

}  // namespace

std::pair<std::string, std::vector<std::uint8_t>> CityNavMeshFile(const City& city) {
  std::vector<std::string> models;
  const J view = {{"objects", J::array({BakeView(CityObject(city), false, models)})}};

  // These are the component types BakeView lets through; another type kept there has to be
  // registered here too.
  engine::serial::TypeRegistry registry;
  registry.Register<en::NavMeshSurface>("NavMeshSurface");
  registry.Register<en::NavMeshModifier>("NavMeshModifier");
  registry.Register<er::MeshFilter>("MeshFilter");
  es::World world;
  auto roots = engine::serial::ReadObjects(world, registry, view.dump(), "City bake view");
  world.AttachToScene(*roots.front(), world.Scenes().CreateScene("City"));

  // BakeView lists the models of inactive objects as well, so their filters must be found here or
  // later indices would be off.
  const auto filters = roots.front()->GetComponentsInChildren<er::MeshFilter>(true);
  std::map<std::string, std::shared_ptr<er::Mesh>> meshes;
  for (std::size_t i = 0; i < filters.size(); ++i) {
    // The first use of a path creates an empty entry, filled through the reference; further
    // placements of that model share the mesh.
    auto& mesh = meshes[models[i]];
    if (!mesh) mesh = MeshOf(city, models[i]);
    filters[i]->SetSharedMesh(mesh);
  }
  const auto surface = roots.front()->GetComponent<en::NavMeshSurface>();
  if (!surface) throw std::runtime_error("citygen: the \"City\" object has no NavMeshSurface");
  // Sources are collected only now, since the filters were loaded without meshes.
  const auto sources = surface->CollectSources();
  return {"resources/" + std::string(kNavMeshAsset) + ".bytes",
          en::NavMeshData::Build(sources, surface->Settings())->Serialize()};
}

}  // namespace tarnwell::tools::citygen
