/*
 * Checks the voxel models on disk in two passes: a walk through the resources folder reads each
 * model and writes it back in both forms, then the generator's own list is compared with the files
 * it names. The second pass finds files that are out of date with the generator, which the first
 * cannot notice.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/voxelgen/voxelgen.h"
#include "voxels/engine/native_array3d_serializer.h"

namespace quillast::voxel_engine {
namespace {

// A file that cannot be opened gives an empty vector, which Deserialize turns into a grid that is
// not created.
std::vector<uint8_t> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every voxel model under assets/resources/ reads, writes back to the same grid, and (for the
// generated ones) still matches what the generator makes.
TEST(ShippedVoxelAssetsTest, EveryModelRoundTripsAndMatchesItsGenerator) {
  const std::filesystem::path root = std::filesystem::path(TARNWELL_ASSETS_DIR) / "resources";
  int models = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".bytes") continue;
    // Baked navigation meshes are ".bytes" resources too, in their own folder.
    if (std::filesystem::relative(entry.path(), root).begin()->string() == "Nav") continue;
    SCOPED_TRACE(entry.path().string());
    ++models;
    const auto bytes = ReadFile(entry.path());
    const auto grid = NativeArray3dSerializer::Deserialize(bytes);
    // Stops the test at the first unreadable model, before its cells are used.
    ASSERT_TRUE(grid.IsCreated());
    EXPECT_GT(grid.Length(), 0);
    for (bool zip : {false, true}) {
      const auto back =
          NativeArray3dSerializer::Deserialize(NativeArray3dSerializer::Serialize(grid, zip));
      EXPECT_EQ(back.SizeX(), grid.SizeX());
      EXPECT_EQ(back.SizeY(), grid.SizeY());
      EXPECT_EQ(back.SizeZ(), grid.SizeZ());
      EXPECT_EQ(back.ToArray(), grid.ToArray());
    }
  }
  for (const auto& model : tarnwell::tools::voxelgen::ShippedModels()) {
    SCOPED_TRACE(model.Path);
    const auto file = root / model.Path;
    ASSERT_TRUE(std::filesystem::exists(file)) << "run voxelgen to write it";
    const auto grid = NativeArray3dSerializer::Deserialize(ReadFile(file));
    EXPECT_EQ(grid.ToArray(), model.Model.ToArray());
  }
  // The walk passes trivially if it finds nothing, so this lower bound shows that it did visit the
  // models. Extra models that the generator does not make are allowed.
  EXPECT_GE(models, static_cast<int>(tarnwell::tools::voxelgen::ShippedModels().size()));
}

}  // namespace
}  // namespace quillast::voxel_engine
