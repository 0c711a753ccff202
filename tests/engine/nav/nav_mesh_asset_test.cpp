/*
 * Checks that a baked navigation mesh survives a trip through bytes, that unusable bytes are
 * refused with a message, and that a surface bakes from its geometry when its asset can't be used.
 * The first two tests work on NavMeshData alone. The surface tests run in a world rooted in a
 * scratch folder: they write City.bytes there or leave it out, call BuildNavMesh, then look at the
 * logged errors, UsedAsset and a sampled point. A fingerprint of sources and settings ties an
 * asset to its level.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_system.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/engine/nav/nav_fixture.h"

namespace engine::nav {
namespace {

// A floor with its top at y 0 and a 2 m block standing on its middle, so the bake has an obstacle
// to cut round.
std::vector<NavMeshBuildSource> Level() {
  return {nav_test::BoxSource({-10, -1, -10}, {10, 0, 10}),
          nav_test::BoxSource({-1, 0, -1}, {1, 2, 1})};
}

TEST(NavMeshAsset, ReadGivesBackTheBakedMesh) {
  const auto sources = Level();
  const auto settings = nav_test::SmallSettings();
  const auto baked = NavMeshData::Build(sources, settings);
  const auto bytes = baked->Serialize();
  const auto read =
      NavMeshData::Read(bytes, "City.bytes", NavMeshData::Fingerprint(sources, settings));
  EXPECT_EQ(read->TileCount(), baked->TileCount());
  EXPECT_EQ(read->PolygonCount(), baked->PolygonCount());
  // Writing the read mesh out again compares everything the format stores, not just the two
  // counts. It also needs Serialize to give the same bytes for the same mesh.
  EXPECT_EQ(read->Serialize(), bytes);
}

TEST(NavMeshAsset, DamagedOrMismatchedAssetsAreRefusedNamingFileAndFault) {
  const auto sources = Level();
  const auto settings = nav_test::SmallSettings();
  const std::uint64_t key = NavMeshData::Fingerprint(sources, settings);
  const auto good = NavMeshData::Build(sources, settings)->Serialize();
  auto other = settings;
  // The boxes stay the same and only the radius goes from 0.4 to 0.3, yet the key must differ:
  // settings are part of the fingerprint.
  other.agentRadius = 0.3f;

  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    std::uint64_t key;
    const char* fault;
  };
  // The fault texts also pin which check speaks up: a changed byte 0 or 4 must be reported as
  // wrong kind or version, not as a checksum error.
  const std::vector<Case> cases = {
      {"empty", [](auto& b) { b.clear(); }, key, "ends inside its header"},
      {"cut short", [](auto& b) { b.resize(b.size() / 2); }, key, "checksum"},
      {"a flipped byte", [](auto& b) { b[b.size() / 2] ^= 0x40; }, key, "checksum"},
      {"not ours", [](auto& b) { b[0] = 'X'; }, key, "not a navigation mesh"},
      {"a newer format", [](auto& b) { b[4] = 9; }, key, "format version 9"},
      {"other geometry", [](auto&) {}, NavMeshData::Fingerprint(sources, other), "other geometry"},
  };
  for (const Case& c : cases) {
    auto bytes = good;
    c.damage(bytes);
    try {
      NavMeshData::Read(bytes, "Nav/City.bytes", c.key);
      // Reached only when Read returns without throwing; the loop then still runs the remaining
      // cases.
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const NavMeshAssetError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("Nav/City.bytes"), std::string::npos) << c.name << ": " << what;
      EXPECT_NE(what.find(c.fault), std::string::npos) << c.name << ": " << what;
    }
  }
}

// A level in a world whose resources live in a scratch folder.
class SurfaceAsset : public ::testing::Test {
 protected:
  // The test's name is part of the folder, so tests of this fixture don't find each other's
  // City.bytes.
  SurfaceAsset()
      : root_(std::filesystem::temp_directory_path() /
              ("nav_asset_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        world_(scene::WorldOptions{root_, 1}) {
    std::filesystem::create_directories(root_ / "resources" / "Nav");
    auto level = scene::GameObject::Create(world_, "City");
    auto ground = scene::GameObject::Create(world_, "Ground");
    ground->GetTransform().SetParent(&level->GetTransform());
    ground->GetTransform().SetPosition({-10, -1, -10});
    ground->GetTransform().SetLocalScale({20, 1, 20});
    ground->AddComponent<render::MeshFilter>()->SetSharedMesh(nav_test::UnitBoxMesh());
    surface_ = level->AddComponent<NavMeshSurface>();
    surface_->Settings() = nav_test::SmallSettings();
    surface_->SetAsset("Nav/City");
  }
  // This body runs before the members are destroyed, so the folder goes while world_ still exists.
  ~SurfaceAsset() override { std::filesystem::remove_all(root_); }

  // The stream closes on return, so the file is complete before a build reads it.
  void WriteAsset(const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(root_ / "resources" / "Nav" / "City.bytes", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::string> BuildAndCollectErrors() {
    std::vector<std::string> errors;
    auto sub = scene::SubscribeLog([&](const scene::LogMessage& m) {
      if (m.type == scene::LogType::Error) errors.push_back(m.message);
    });
    surface_->BuildNavMesh();
    return errors;
  }

  // Declared before world_, whose initialiser reads it.
  std::filesystem::path root_;
  scene::World world_;
  scene::Ref<NavMeshSurface> surface_;
};

// Also once the ground has been nudged and switched off (out of sight) since the level woke: it is
// still the geometry, where it stood.
TEST_F(SurfaceAsset, AMatchingAssetIsUsed) {
  // Baked before the nudge below, so the fingerprint describes the ground where it first stood.
  WriteAsset(NavMeshData::Build(surface_->CollectSources(), surface_->Settings())->Serialize());
  auto ground = world_.Find("Ground");
  ground->GetTransform().SetPosition({-9.9f, -1, -10});
  ground->SetActive(false);
  EXPECT_TRUE(BuildAndCollectErrors().empty());
  // A fallback bake would satisfy the sample below as well; only this tells the two apart.
  EXPECT_TRUE(surface_->UsedAsset());
  EXPECT_TRUE(NavSystem::For(world_).SamplePosition({0, 0, 0}, nullptr, 1.0f, kAllAreas));
}

TEST_F(SurfaceAsset, ABadAssetIsLoggedAndTheMeshBakedFromTheGeometry) {
  // Missing, then damaged, then baked for a level that has changed since.
  const auto good =
      NavMeshData::Build(surface_->CollectSources(), surface_->Settings())->Serialize();
  auto damaged = good;
  damaged[damaged.size() / 3] ^= 1;
  auto changed = surface_->Settings();
  changed.agentHeight = 1.0f;
  const auto stale = NavMeshData::Build(surface_->CollectSources(), changed)->Serialize();
  const std::vector<std::pair<std::vector<std::uint8_t>, const char*>> cases = {
      {{}, "no such file"}, {damaged, "checksum"}, {stale, "other geometry"}};
  bool first = true;
  for (const auto& [bytes, fault] : cases) {
    // The first pass writes nothing, so its empty vector stands for a missing file.
    if (!first) WriteAsset(bytes);
    first = false;
    // Drops the mesh of the pass before, so the sample at the end can only succeed on this build's
    // own mesh.
    NavSystem::For(world_).SetNavMeshData(nullptr);
    const auto errors = BuildAndCollectErrors();
    ASSERT_EQ(errors.size(), 1u) << fault;
    EXPECT_NE(errors[0].find("City.bytes"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(fault), std::string::npos) << errors[0];
    EXPECT_FALSE(surface_->UsedAsset());
    EXPECT_TRUE(NavSystem::For(world_).SamplePosition({0, 0, 0}, nullptr, 1.0f, kAllAreas))
        << fault;
  }
}

}  // namespace
}  // namespace engine::nav
