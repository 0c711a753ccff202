/*
 * Checks how materials, ambient settings and meshes reach a frame renderer, and how material files
 * are read. The renderer cases run on a null backend, which still counts draws and fills the
 * picture with the clear colour. Setting a material property raises its revision, and the
 * renderer's copy of a mesh follows changes to that mesh. Loading by path needs a loader installed
 * in the world first.
 */
#include <gtest/gtest.h>

#include "engine/render/backend.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "tests/engine/render/voxel_box.h"

namespace er = engine::render;

TEST(Material, NamedPropertiesKeepTheirKindAndDefaults) {
  er::Material m("Flash");
  EXPECT_EQ(m.GetColor(), er::Color::White()) << "no _Color means white";
  EXPECT_FALSE(m.HasProperty("_BlendTint"));
  // A missing float reads as 0, so HasProperty is the way to tell an unset property from one set
  // to zero.
  EXPECT_EQ(m.GetFloat("_BlendTint"), 0.0f);
  auto before = m.Revision();
  m.SetFloat("_BlendTint", 0.75f);
  m.SetColor("_Color", {0.1f, 0.2f, 0.3f, 1.0f});
  EXPECT_GT(m.Revision(), before);
  EXPECT_EQ(m.GetFloat("_BlendTint"), 0.75f);
  EXPECT_EQ(m.GetColor(), er::Color(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_FALSE(m.FindColor("_BlendTint").has_value()) << "a float is not read as a colour";
  er::Material copy = m;  // a renderer's own instance starts as a copy
  // The copy owns its properties, so writing to it leaves the material it came from as it was.
  copy.SetFloat("_BlendTint", 0.0f);
  EXPECT_EQ(m.GetFloat("_BlendTint"), 0.75f);
}

TEST(RenderSettings, AmbientByMode) {
  er::RenderSettings s;
  s.ambientSkyColor = {1, 0, 0, 1};
  s.ambientEquatorColor = {0, 1, 0, 1};
  s.ambientGroundColor = {0, 0, 1, 1};
  s.ambientMode = er::AmbientMode::Flat;
  // Flat mode gives the sky colour even for -1, while Trilight picks sky, equator or ground for 1,
  // 0 and -1.
  EXPECT_EQ(s.AmbientFor(-1.0f), er::Color(1, 0, 0, 1));
  s.ambientMode = er::AmbientMode::Trilight;
  EXPECT_EQ(s.AmbientFor(1.0f), er::Color(1, 0, 0, 1));
  EXPECT_EQ(s.AmbientFor(0.0f), er::Color(0, 1, 0, 1));
  EXPECT_EQ(s.AmbientFor(-1.0f), er::Color(0, 0, 1, 1));
}

TEST(NullBackend, CountsLikeTheRealOneAndShowsTheClearColour) {
  auto backend = er::CreateNullBackend(64, 32);
  render_test::VoxelBox box(1.0f, {});
  auto mesh = backend->UploadMesh(box.Geometry());
  // Six faces of two triangles with three indices each: 6 x 2 x 3 = 36, hence the 12 triangles
  // counted below.
  EXPECT_EQ(mesh->IndexCount(), 36u);
  er::FrameRenderer renderer(*backend);
  er::CameraView view;
  view.background = {0, 1, 0, 1};
  view.projection.SetScreenSize(64, 32);
  view.projection.SetPose({0.5f, 0.5f, -5}, glm::quat(1, 0, 0, 0));
  er::RenderItem item;
  item.mesh = mesh.get();
  item.draws = {{0, 36, nullptr}};
  item.worldMax = glm::vec3(1.0f);
  renderer.BeginFrame();
  renderer.RenderView(view, std::span(&item, 1), {}, er::RenderSettings{});
  EXPECT_EQ(renderer.Stats().drawCalls, 1);
  EXPECT_EQ(renderer.Stats().triangles, 12);
  er::Image image = backend->ReadPixels();
  ASSERT_EQ(image.width, 64);
  EXPECT_EQ(image.At(10, 10)[1], 255);
  EXPECT_EQ(image.At(10, 10)[0], 0);
}

TEST(FrameRenderer, KeepsOneGpuCopyPerMeshVersion) {
  auto backend = er::CreateNullBackend(8, 8);
  er::FrameRenderer renderer(*backend);
  er::Mesh mesh("box");
  render_test::VoxelBox box(1.0f, {});
  mesh.SetVertices(box.positions);
  mesh.SetTriangles(box.indices);
  const er::GpuMesh* first = renderer.Prepare(mesh);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(renderer.Prepare(mesh), first);
  // The mesh changes after its first upload, so the next Prepare has to return a copy with 3
  // indices, not the earlier one with 36.
  mesh.SetTriangles({0, 1, 2});
  const er::GpuMesh* second = renderer.Prepare(mesh);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->IndexCount(), 3u);
  mesh.Clear();
  EXPECT_EQ(renderer.Prepare(mesh), nullptr) << "an empty mesh draws nothing";
  // Another backend does not reuse this one's copy.
  mesh.SetVertices(box.positions);
  mesh.SetTriangles(box.indices);
  renderer.Prepare(mesh);
  auto other = er::CreateNullBackend(8, 8);
  er::FrameRenderer otherRenderer(*other);
  EXPECT_EQ(otherRenderer.Prepare(mesh)->IndexCount(), 36u);
}

#include "engine/render/material_asset.h"

TEST(MaterialAsset, ReadsShaderAndPropertiesAndNamesWhatIsWrong) {
  // No shader is given, so the standard one is used. In the loop below, a colour of two numbers,
  // an unknown key, a shader that is not a string and broken JSON are each refused by exception.
  auto m = er::ParseMaterial(R"({"properties": {"_Color": [0.2, 0.3, 0.4, 1], "_BlendTint": 0.5}})",
                             "CarDestroyed", "Materials/CarDestroyed");
  EXPECT_EQ(m->Name(), "CarDestroyed");
  EXPECT_EQ(m->Shader(), er::Material::kStandardShader);
  EXPECT_EQ(m->GetColor(), er::Color(0.2f, 0.3f, 0.4f, 1));
  EXPECT_EQ(m->GetFloat("_BlendTint"), 0.5f);
  for (const char* bad : {R"({"properties": {"_Color": [1, 2]}})", R"({"colour": 1})",
                          R"({"shader": 3})", R"(not json)"}) {
    EXPECT_THROW(er::ParseMaterial(bad, "X", "Materials/X"), std::runtime_error) << bad;
  }
}

#include "engine/scene/world.h"

TEST(MaterialAsset, ShippedMaterialsLoadByPathAndAreShared) {
  engine::scene::WorldOptions options;
  options.assetsRoot = TARNWELL_ASSETS_DIR;
  engine::scene::World world(options);
  er::InstallMaterialLoader(world);
  auto burnt = er::LoadMaterial(world, "Materials/CarDestroyed");
  ASSERT_TRUE(burnt);
  EXPECT_LT(burnt->GetColor().r, 0.5f);
  // Compares pointers, not contents: a change made through one holder shows for the other.
  EXPECT_EQ(er::LoadMaterial(world, "Materials/CarDestroyed"), burnt) << "one shared material";
  EXPECT_TRUE(er::LoadMaterial(world, "Materials/Voxel"));
  EXPECT_FALSE(er::LoadMaterial(world, ""));
  EXPECT_FALSE(er::LoadMaterial(world, "Materials/Missing"));
  // A path that climbs out of the assets root yields null, just like a missing file, and does not
  // throw.
  EXPECT_FALSE(er::LoadMaterial(world, "../outside"));
}

TEST(MaterialTest, TextureOffsetsAreKeptPerTextureProperty) {
  er::Material m;
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.0f));
  const auto revision = m.Revision();
  m.SetTextureOffset("_MainTex", {0.25f, -0.5f});
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), glm::vec2(0.25f, -0.5f));
  // Offsets are stored by texture name, so one that was never set still reads as zero.
  EXPECT_EQ(m.GetTextureOffset("_DetailTex"), glm::vec2(0.0f));
  EXPECT_GT(m.Revision(), revision);
}
