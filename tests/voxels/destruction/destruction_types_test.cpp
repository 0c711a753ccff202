/*
 * Checks that the destruction components can be found by name in a type registry and that their
 * fields can be filled from JSON, as the scene reader needs. Components are created through the
 * registry and then cast back to their real type to look at the result.
 */
#include "voxels/engine/destruction/destruction_types.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/serial/type_registry.h"
#include "voxels/engine/destruction/destructable_voxels.h"
#include "voxels/engine/structure/voxels_container_joint.h"

namespace quillast::voxel_engine::destructions {
namespace {

TEST(DestructionTypes, ComponentsAreNamedWithTheirEditorFields) {
  engine::serial::TypeRegistry registry;
  RegisterDestructionTypes(registry);
  for (const char* name :
       {"DestructableVoxels", "DestructableVoxelsRoot", "VoxelsFractureObject",
        "VoxelsClustersDestructionContainer", "VoxelsContainerJoint", "VoxelsJoint"}) {
    // The name is added to the message because the loop would otherwise not tell which type is
    // absent.
    EXPECT_NE(registry.Find(name), nullptr) << name;
  }

  const engine::serial::ComponentType* voxels = registry.Find("DestructableVoxels");
  auto component = voxels->create();
  // The JSON number is a double and is narrowed to the float field; 30 is exact in both.
  voxels->FindField("collapsePercentsThresh")->read(*component, nlohmann::json(30.0));
  voxels->FindField("makePhysicalOnCollapse")->read(*component, nlohmann::json(true));
  auto& destructible = static_cast<DestructableVoxels&>(*component);
  EXPECT_EQ(destructible.collapsePercentsThresh, 30.0f);
  EXPECT_TRUE(destructible.makePhysicalOnCollapse);

  const engine::serial::ComponentType* joint = registry.Find("VoxelsContainerJoint");
  auto jointComponent = joint->create();
  joint->FindField("joints")->read(
      *jointComponent, nlohmann::json::parse(R"([{"Radius": 2.5, "Center": [1, 2, 3]}])"));
  const auto& spheres = static_cast<VoxelsContainerJoint&>(*jointComponent).joints;
  ASSERT_EQ(spheres.size(), 1u);
  EXPECT_EQ(spheres[0].Radius, 2.5f);
  EXPECT_EQ(spheres[0].Center, glm::vec3(1, 2, 3));
  // An unknown key, here Size, is an error and not skipped, so a misspelt field name in a scene is
  // noticed.
  EXPECT_THROW(joint->FindField("joints")->read(
                   *jointComponent, nlohmann::json::parse(R"([{"Radius": 1, "Size": 2}])")),
               std::runtime_error);
}

}  // namespace
}  // namespace quillast::voxel_engine::destructions
