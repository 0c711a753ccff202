/*
 * Reads a scene description from a string and checks that the editor fields reach the components
 * and that the model reference resolves to a loaded asset. The world needs the asset folder and
 * the registry needs the engine's types before ReadObjects can turn names into assets and
 * components.
 */
#include "voxels/engine/voxel_engine_types.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "voxels/engine/effects/voxel_particles_system.h"
#include "voxels/engine/voxels_container.h"

namespace quillast::voxel_engine {
namespace {

TEST(VoxelEngineTypesTest, AContainerReadsItsEditorFieldsAndModelFromASceneFile) {
  engine::scene::World world(engine::scene::WorldOptions{TARNWELL_ASSETS_DIR});
  engine::serial::TypeRegistry registry;
  RegisterVoxelEngineTypes(registry);
  const auto roots = engine::serial::ReadObjects(world, registry, R"({"objects": [{
      "name": "Block",
      "components": [
        {"type": "VoxelsContainer", "Asset": {"asset": "Voxels/Block_8"},
         "updateMeshFilterOnStart": true, "useBakeJob": true, "isColliderDisabled": true},
        {"type": "VoxelParticlesSystem", "mod": 3}]}]})",
                                                 "Block.scene.json");
  // These are ASSERTs because the lines below index the first root and dereference the container
  // and its asset.
  ASSERT_EQ(roots.size(), 1u);
  auto container = roots[0]->GetComponent<VoxelsContainer>();
  ASSERT_TRUE(container);
  EXPECT_TRUE(container->updateMeshFilterOnStart);
  EXPECT_TRUE(container->useBakeJob);
  // This field is read back through its accessor, unlike the two plain fields above.
  EXPECT_TRUE(container->IsColliderDisabled());
  ASSERT_TRUE(container->Asset);
  EXPECT_GT(container->Asset->Bytes().size(), 1u);
  EXPECT_EQ(container->Asset->Bytes()[0], 1);  // shipped models are gzip assets
  EXPECT_EQ(roots[0]->GetComponent<effects::VoxelParticlesSystem>()->mod, 3);
}

}  // namespace
}  // namespace quillast::voxel_engine
