/*
 * Checks how a list of voxels and a matrix become debris particles, and how the pooled instance
 * finds its way back. The fixture's tests take an instance of one template from the pool, call
 * Play on it and read the particles straight from its particle system. Time passes only through
 * Frame(), which ticks the world and then the main task scheduler; a test that doesn't call it
 * sees the particles just as they were emitted. The last test reads the component's fields from
 * prefab text instead.
 */
#include "gameplay/vfx/poolable_voxel_particles_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "gameplay/vfx/vfx_types.h"
#include "tests/gameplay/vfx/voxel_debris_fixture.h"

namespace vfx_test {
namespace {

using engine::fx::Particle;
using tarnwell::pooling::PoolingSystem;

class VoxelDebris : public ::testing::Test {
 protected:
  VoxelDebris() {
    world.Scenes().CreateScene("Level");
    prefab = MakeDebrisTemplate(world);
  }
  // Idle instances are counted per template, under the template's instance id.
  int Key() const { return prefab->GetInstanceID(); }

  // Declared before the template reference, so the world is built first and destroyed last.
  engine::scene::World world;
  engine::scene::Ref<PoolableVoxelParticlesSystem> prefab;
};

// One row of the table: what Play is given and what should come of it. The expected particle count
// is alive plus the size of from.
struct PlayCase {
  const char* name;
  int voxels;
  int mod;
  int alive;              // particles already live, of 100
  std::vector<int> from;  // the voxels the new particles came from
};

class VoxelDebrisPlay : public VoxelDebris, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(VoxelDebrisPlay, EmitsForEveryModthVoxelIntoTheFreeSlots) {
  const PlayCase& c = GetParam();
  auto effect = PoolingSystem::Pool(prefab);
  // The template's step is changed after the instance was taken, so rows with a step other than 1
  // fail if Play reads the template's value.
  prefab->mod = 1;
  effect->mod = c.mod;
  auto& ps = *effect->ParticleSystem();
  ps.Emit(c.alive);
  const auto voxels = NumberedVoxels(c.voxels);
  effect->Play(voxels, glm::mat4(1.0f));
  ASSERT_EQ(ps.ParticleCount(), c.alive + static_cast<int>(c.from.size()));
  for (std::size_t i = 0; i < c.from.size(); ++i) {
    // New particles follow the live ones. With 90 alive, voxel 0 is at index 90 and voxel 9 at
    // index 99. Under the identity matrix a particle sits half a unit below its voxel on each
    // axis: voxel 3 gives (2.5, -0.5, -0.5).
    const Particle& p = ps.Particles()[static_cast<std::size_t>(c.alive) + i];
    EXPECT_EQ(p.StartColor.r, c.from[i]) << "particle " << i;
    EXPECT_EQ(p.Position, glm::vec3(static_cast<float>(c.from[i]), 0, 0) + glm::vec3(-0.5f));
  }
  EXPECT_EQ(effect->IsMaxParticlesReached(), ps.ParticleCount() == 100);
}

// Ten voxels with a step of 3 give three particles, as many as whole steps fit into ten, so voxel
// 9 is left out. With 90 of 100 slots taken only the first ten voxels get one. A zero or negative
// step gives none.
INSTANTIATE_TEST_SUITE_P(
    Table, VoxelDebrisPlay,
    ::testing::Values(PlayCase{"TenWithModThree", 10, 3, 0, {0, 3, 6}},
                      PlayCase{"NinetyOfHundredAlive", 100, 1, 90, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                      PlayCase{"Full", 10, 1, 100, {}}, PlayCase{"ModZero", 10, 0, 0, {}},
                      PlayCase{"ModNegative", 10, -2, 0, {}},
                      PlayCase{"OriginUnderIdentity", 1, 1, 0, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Start size is the matrix scale times addScale, 2 * 1.5 = 3. The rotation comes from the
// quaternion's y of about 0.7071 read as radians, which is about 40.5 degrees for this turn of 90.
TEST_F(VoxelDebris, TheMatrixSetsStartSizeByItsScaleAndStartRotationByItsQuaternion) {
  auto effect = PoolingSystem::Pool(prefab);
  effect->addScale = 1.5f;
  const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  const glm::mat4 m = glm::translate(glm::mat4(1.0f), {10, 0, 0}) * glm::mat4_cast(turn) *
                      glm::scale(glm::mat4(1.0f), glm::vec3(2.0f));
  effect->Play(NumberedVoxels(2), m);
  const auto& ps = *effect->ParticleSystem();
  ASSERT_EQ(ps.ParticleCount(), 2);
  const Particle& p = ps.Particles()[1];
  EXPECT_NEAR(p.StartSize3D.x, 3.0f, 1e-5f);
  EXPECT_NEAR(p.StartSize3D.z, 3.0f, 1e-5f);
  // The quaternion's y (sin 45 degrees) taken as radians.
  EXPECT_NEAR(p.Rotation3D.y, glm::degrees(std::sin(glm::radians(45.0f))), 1e-3f);
  EXPECT_NEAR(p.Rotation3D.x, 0.0f, 1e-4f);
  // Voxel 1 at (1, 0, 0) + Offset, scaled by 2, turned a quarter about y, moved 10 along x.
  const glm::vec3 expected = glm::vec3(10, 0, 0) + turn * (2.0f * glm::vec3(0.5f, -0.5f, -0.5f));
  // In numbers: (1, -1, -1) after scaling, (-1, -1, -1) after the turn, (9, -1, -1) after the
  // move.
  EXPECT_NEAR(glm::distance(p.Position, expected), 0.0f, 1e-4f);
}

TEST_F(VoxelDebris, NonFiniteVoxelsOrMatricesGiveNoParticles) {
  auto effect = PoolingSystem::Pool(prefab);
  auto voxels = NumberedVoxels(4);
  // A single bad voxel costs only its own particle; the other three are still emitted.
  voxels[1].Position.x = std::numeric_limits<float>::quiet_NaN();
  effect->Play(voxels, glm::mat4(1.0f));
  Frame(world);
  const auto& ps = *effect->ParticleSystem();
  ASSERT_EQ(ps.ParticleCount(), 3);
  for (const Particle& p : ps.Particles()) EXPECT_TRUE(std::isfinite(p.Position.x));
  glm::mat4 bad(1.0f);
  bad[3][0] = std::numeric_limits<float>::infinity();
  effect->Play(NumberedVoxels(4), bad);
  // A bad matrix spoils every position, so this Play adds nothing. The three particles from before
  // are still alive, only one frame into their one-second life.
  EXPECT_EQ(ps.ParticleCount(), 3);
}

TEST_F(VoxelDebris, AReusedInstanceGoesBackAfterEveryLifeAlsoWhenNothingWasRemoved) {
  engine::scene::Ref<PoolableVoxelParticlesSystem> first;
  for (int life = 0; life < 3; ++life) {
    auto effect = PoolingSystem::Pool(prefab, glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
    if (life == 0) first = effect;
    // Getting the same object back shows that the pool handed out its idle instance and made no
    // new one.
    EXPECT_EQ(effect, first) << "life " << life;
    // The third hit removed nothing.
    effect->Play(NumberedVoxels(life == 2 ? 0 : 20), glm::mat4(1.0f));
    // Thirty frames are 0.5 s, past the 0.1 s cycle but within the debris's life. The 45 below
    // bring it to 1.25 s, when the debris is gone too.
    for (int i = 0; i < 30; ++i) Frame(world);
    // Debris lives a second; a hit that removed nothing ends with its 0.1 s cycle.
    EXPECT_EQ(effect->GetGameObject().ActiveSelf(), life != 2) << "life " << life;
    for (int i = 0; i < 45; ++i) Frame(world);
    EXPECT_FALSE(effect->GetGameObject().ActiveSelf()) << "life " << life;
    // Exactly one: the instance came back, and it was not put in twice.
    EXPECT_EQ(PoolingSystem::IdleCount(Key()), 1u);
  }
}

TEST_F(VoxelDebris, AnOverriddenMaterialLastsUntilThePool) {
  auto effect = PoolingSystem::Pool(prefab);
  auto renderer = effect->Renderer();
  ASSERT_TRUE(renderer);
  auto original = std::make_shared<engine::render::Material>("Debris");
  renderer->SetSharedMaterial(original);
  effect->OverrideMaterial(std::make_shared<engine::render::Material>("A"));
  auto b = std::make_shared<engine::render::Material>("B");
  // The second override must not make "A" the material to return to. Pushing to the pool has to
  // bring back the one set before the first override.
  effect->OverrideMaterial(b);
  EXPECT_EQ(renderer->SharedMaterial(), b);
  effect->PushToPool();
  EXPECT_EQ(renderer->SharedMaterial(), original);
  EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
}

TEST(VoxelDebrisTypes, FieldsReadFromAPrefabFile) {
  engine::scene::World world;
  engine::serial::TypeRegistry registry;
  // The reader gets the component's type by name from this registry, so registration comes before
  // reading.
  tarnwell::core::ecs::vfx::RegisterVfxTypes(registry);
  const auto roots = engine::serial::ReadObjects(world, registry, R"({"objects": [{"components": [
      {"type": "PoolableVoxelParticlesSystem", "mod": 2, "addScale": 0.5,
       "autoPushToPool": false}]}]})",
                                                 "Debris.prefab.json");
  auto debris = roots.at(0)->GetComponent<PoolableVoxelParticlesSystem>();
  ASSERT_TRUE(debris);
  EXPECT_EQ(debris->mod, 2);
  EXPECT_FLOAT_EQ(debris->addScale, 0.5f);
  EXPECT_FALSE(debris->autoPushToPool);
}

}  // namespace
}  // namespace vfx_test
