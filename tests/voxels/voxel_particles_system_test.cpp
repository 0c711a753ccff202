/*
 * Checks how VoxelParticlesSystem turns a list of voxels and a matrix into particles of a
 * ParticleSystem on the same object. Every test plays a row of voxels along x, with the voxel's
 * index as its red channel, and reads the particles back by slot. No frame is ticked, so Play has
 * to fill the particles before it returns.
 */
#include "voxels/engine/effects/voxel_particles_system.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace quillast::voxel_engine::effects {
namespace {

using engine::fx::ParticleSystem;

struct VoxelParticlesSystemTest : ::testing::Test {
  engine::scene::World world;
  engine::scene::Ref<ParticleSystem> system;
  engine::scene::Ref<VoxelParticlesSystem> effect;
  void SetUp() override {
    auto go = engine::scene::GameObject::Create(world, "debris fx");
    system = go->AddComponent<ParticleSystem>();
    effect = go->AddComponent<VoxelParticlesSystem>();
    effect->particles = system;
  }
  static std::vector<VoxelData> Voxels(int n) {
    std::vector<VoxelData> v;
    for (int i = 0; i < n; ++i) v.push_back({glm::vec3(i, 0, 0), Color32(i, 0, 0, 255)});
    return v;
  }
};

TEST_F(VoxelParticlesSystemTest, EveryModthVoxelBecomesAParticle) {
  system->Main().MaxParticles = 100;
  effect->mod = 3;
  // Ten voxels at mod 3 give 10 / 3 = 3 particles, taken from voxels 0, 3 and 6; voxel 9 gets
  // none.
  effect->Play(Voxels(10), glm::mat4(1.0f));
  ASSERT_EQ(system->ParticleCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(system->Particles()[i].StartColor, Color32(3 * i, 0, 0, 255));
    EXPECT_EQ(system->Particles()[i].Position, glm::vec3(3 * i - 0.5f, -0.5f, -0.5f));
  }
}

TEST_F(VoxelParticlesSystemTest, OnlyFreeSlotsAreFilledAndAttributesComeFromTheParticleBefore) {
  system->Main().MaxParticles = 50;
  system->Main().StartLifetime = 7.0f;
  system->Emit(45);
  // Changed once the 45 old particles exist, so a lifetime of 7 marks a value taken from an old
  // particle.
  system->Main().StartLifetime = 1.0f;
  effect->Play(Voxels(10), glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0)));
  ASSERT_EQ(system->ParticleCount(), 50);
  EXPECT_TRUE(effect->IsMaxParticlesReached());
  for (int i = 45; i < 50; ++i) {
    EXPECT_EQ(system->Particles()[i].StartColor, Color32(i - 45, 0, 0, 255));
    // The block is read one slot early: the first new particle copies the last old one, each
    // further one the new particle before it.
    EXPECT_FLOAT_EQ(system->Particles()[i].RemainingLifetime, i == 45 ? 7.0f : 1.0f);
  }
  // Voxel 0 at x = 0, moved by 10 and set back half a unit: 9.5.
  EXPECT_EQ(system->Particles()[45].Position, glm::vec3(9.5f, -0.5f, -0.5f));
  effect->Play(Voxels(10), glm::mat4(1.0f));  // no free slot: nothing emitted
  EXPECT_EQ(system->ParticleCount(), 50);
}

TEST_F(VoxelParticlesSystemTest, RotationAndScaleOfTheMatrixSetStartRotationAndSize) {
  glm::mat4 m = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
  // glm::scale multiplies on the right, so the scale acts along the voxel's own axes before the
  // turn; the other order would give lengths 4, 3, 2.
  m = glm::scale(m, glm::vec3(2, 3, 4));
  effect->Play(Voxels(1), m);
  ASSERT_EQ(system->ParticleCount(), 1);
  const auto& p = system->Particles()[0];
  EXPECT_NEAR(p.Rotation3D.y, 90.0f, 1e-3f);
  EXPECT_NEAR(p.StartSize3D.x, 2.0f, 1e-5f);
  EXPECT_NEAR(p.StartSize3D.y, 3.0f, 1e-5f);
  EXPECT_NEAR(p.StartSize3D.z, 4.0f, 1e-5f);
}

}  // namespace
}  // namespace quillast::voxel_engine::effects
