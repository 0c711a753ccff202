#include "app/city_level.h"

#include "app/presentation.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "voxels/engine/voxels_container.h"

namespace tarnwell::app {

void RegisterCityLevelTypes(engine::serial::TypeRegistry& registry) {
  using quillast::voxel_engine::VoxelsContainer;
  if (registry.Find(typeid(VoxelsContainer)) != nullptr) return;
  engine::serial::Fields<VoxelsContainer> fields;
  fields.Add("Asset", &VoxelsContainer::Asset)
      .Add("updateMeshFilterOnStart", &VoxelsContainer::updateMeshFilterOnStart)
      .Add("useBakeJob", &VoxelsContainer::useBakeJob)
      .Add("isColliderDisabled", &VoxelsContainer::isColliderDisabled);
  registry.Add(engine::serial::ComponentType{
      "VoxelsContainer", typeid(VoxelsContainer),
      [] { return engine::scene::NewComponent<VoxelsContainer>(); }, fields.List()});
}

void LoadCityLevel(engine::scene::World& world) {
  world.Scenes().LoadScene(kDefaultLevelScene, engine::scene::LoadSceneMode::Additive);
}

}  // namespace tarnwell::app
