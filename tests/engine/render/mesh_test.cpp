/*
 * Checks how a Mesh takes over prepared data, derives normals and bounds when asked, and refuses
 * input that does not fit its vertices. Vertices come first: triangles and UVs are checked against
 * the vertex count at the moment they are set.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

// A unit quad in the z = 0 plane, made of two triangles that share corners 0 and 2.
MeshData OneQuad() {
  MeshData data;
  data.Positions = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  data.Colors.assign(4, glm::vec4(1, 0, 0, 1));
  data.Indices = {0, 1, 2, 0, 2, 3};
  return data;
}

TEST(MeshTest, AppliedDataIsTakenOverWithOneSubMeshAndRecalculated) {
  Mesh mesh("quad");
  MeshData data = OneQuad();
  const uint64_t before = mesh.Version();
  mesh.ApplyAndDisposeWritableMeshData(data);
  EXPECT_TRUE(data.Positions.empty());
  EXPECT_GT(mesh.Version(), before);
  ASSERT_EQ(mesh.VertexCount(), 4);
  ASSERT_EQ(mesh.SubMeshCount(), 1);
  EXPECT_EQ(mesh.SubMeshes()[0], (SubMeshDescriptor{0, 6, MeshTopology::Triangles}));

  mesh.RecalculateNormals();
  mesh.RecalculateBounds();
  // (second - first) x (third - first) of (0,0,0),(0,1,0),(1,1,0) points along -z.
  for (const glm::vec3& n : mesh.Normals()) EXPECT_EQ(n, glm::vec3(0, 0, -1));
  EXPECT_EQ(mesh.GetBounds(), Bounds::FromMinMax({0, 0, 0}, {1, 1, 0}));
  EXPECT_EQ(mesh.GetBounds().Size(), glm::vec3(1, 1, 0));
}

TEST(MeshTest, ClearKeepsIdentityAndDynamicHint) {
  Mesh mesh;
  mesh.MarkDynamic();
  MeshData data = OneQuad();
  mesh.ApplyAndDisposeWritableMeshData(data);
  const int id = mesh.Id();
  mesh.Clear();
  // With no vertices left, the bounds come out as the default Bounds.
  mesh.RecalculateBounds();
  EXPECT_EQ(mesh.VertexCount(), 0);
  EXPECT_EQ(mesh.SubMeshCount(), 0);
  EXPECT_TRUE(mesh.IsDynamic());
  EXPECT_EQ(mesh.Id(), id);
  EXPECT_EQ(mesh.GetBounds(), Bounds{});
  EXPECT_NE(Mesh().Id(), id);
}

TEST(MeshTest, IndicesPastTheVerticesAreRefused) {
  Mesh mesh;
  MeshData bad = OneQuad();
  // Four vertices allow indices 0 to 3, so 4 is the first bad one; the refused data leaves the
  // mesh empty.
  bad.Indices.back() = 4;
  EXPECT_THROW(mesh.ApplyAndDisposeWritableMeshData(bad), std::out_of_range);
  EXPECT_EQ(mesh.VertexCount(), 0);
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_THROW(mesh.SetTriangles({0, 1, 3}), std::out_of_range);
  // Two indices do not make a whole triangle.
  EXPECT_THROW(mesh.SetTriangles({0, 1}), std::out_of_range);
  mesh.SetTriangles({0, 1, 2});
  mesh.RecalculateNormals();
  // Here (1,0,0) x (0,1,0) gives +z, the opposite winding to the quad.
  EXPECT_EQ(mesh.Normals()[0], glm::vec3(0, 0, 1));
}

TEST(MeshTest, TheUVChannelFollowsTheVertexCount) {
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_TRUE(mesh.UV().empty());
  EXPECT_THROW(mesh.SetUVs({{0, 0}, {1, 0}}), std::out_of_range);
  mesh.SetUVs({{0, 0}, {1, 0}, {0, 1}});
  EXPECT_EQ(mesh.UV()[2], glm::vec2(0, 1));
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}});  // same count: kept
  EXPECT_EQ(mesh.UV().size(), 3u);
  // A different count drops the UVs, which would no longer match vertex for vertex.
  mesh.SetVertices({{0, 0, 0}});
  EXPECT_TRUE(mesh.UV().empty());
}

}  // namespace
}  // namespace engine::render
