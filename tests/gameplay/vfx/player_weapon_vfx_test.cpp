/*
 * Checks that player events and gun attacks end in visible effects, by running the real systems
 * over a scene world one tick at a time. The player tests raise bus events and then look at the
 * spawn requests, transforms and pooled objects that come out. The weapon tests put request
 * components on a holder entity and look at whether the gun's particle systems play. The systems
 * run inside the tick, so an event or component has to be in place before Frame() to count in that
 * frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/common/prefab_factory.h"
#include "core/common/spawn_system.h"
#include "core/common/transform_systems.h"
#include "core/config/scene_config.h"
#include "core/event_bus/bus_events.h"
#include "core/pooling/poolable_particles.h"
#include "engine/fx/particle_system.h"
#include "gameplay/combat/gun.h"
#include "gameplay/vfx/player_vfx_system.h"
#include "gameplay/vfx/weapon_vfx_system.h"
#include "tests/gameplay/vfx/vfx_fixture.h"

namespace tarnwell::testing {
namespace {

namespace ce = core::ecs;
using ce::common::CopyTransformComp;
using ce::common::SpawnPrefabComp;
using engine::fx::ParticleSystem;
using engine::scene::GameObject;
using engine::scene::Ref;

// The player entity stands at (2, 0, 1) with a scale of 3, values an effect would not have by
// default, so an effect that ignores the player's place or size shows up in the tests.
class PlayerEffects : public VfxFixture {
 protected:
  void SetUp() override {
    VfxFixture::SetUp();
    config_.PlayerLevelUpEffectPrefab = "Effects/Ring";
    config_.PlayerDisappearEffectPrefab = "Effects/Burst";
    auto holder = GameObject::Create(scene_, "Services");
    sceneConfig_ = holder->AddComponent<core::configs::SceneConfig>();
    factory_ = holder->AddComponent<ce::common::PrefabFactory>();
    factory_->SetWorld(&ecs_);
    sceneConfig_->PrefabFactory = factory_;
    // Built by hand and not with Start(), because the scene configuration has to be injected too.
    // The order matters: SpawnSystem comes before PlayerVfxSystem, so a request made in one frame
    // is served in the next.
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<ce::common::CopyTransformSystem>();
    systems_->Add<ce::common::SpawnSystem>();
    systems_->Add<ce::vfx::PlayerVfxSystem>();
    systems_->Inject(&config_, &bus_, &scene_.GetTime(), &scene_, sceneConfig_.Get());
    systems_->Init();
    player_ = NewObjectEntity({2, 0, 1}, "Monster");
    Add<ce::player::PlayerComp>(player_);
    TransformOf(player_).SetLocalScale(glm::vec3(3.0f));
  }
  int player_ = -1;
  Ref<core::configs::SceneConfig> sceneConfig_;
  Ref<ce::common::PrefabFactory> factory_;
};

TEST_F(PlayerEffects,
       ALevelUpAndAnUpgradeInOneFrameGiveOneEffectSizedLikeTheMonsterAndFollowingIt) {
  bus_.NewEventSingleton<ce::events::PlayerLevelUpEvent>();
  bus_.NewEventSingleton<ce::events::PlayerUpgradeEvent>();
  Frame();
  // Two events leave one request. It is still waiting here because the spawn system had already
  // had its turn in this frame.
  ASSERT_EQ(Count<SpawnPrefabComp>(), 1);
  ASSERT_EQ(Count<CopyTransformComp>(), 1);
  // The test takes the events down itself. Left up, they would be seen again in the next frame.
  bus_.DestroyEventSingleton<ce::events::PlayerLevelUpEvent>();
  bus_.DestroyEventSingleton<ce::events::PlayerUpgradeEvent>();
  Frame();  // spawned
  EXPECT_EQ(Count<SpawnPrefabComp>(), 0);
  int effect = -1;
  // The copy component was there a frame ago; together with an object component it marks the
  // effect that has now been spawned.
  for (int e : ecs_.Filter<engine::ecs::Inc<CopyTransformComp, ce::common::GameObjectComp>>()) {
    effect = e;
  }
  ASSERT_NE(effect, -1);
  engine::scene::Transform& ring = TransformOf(effect);
  EXPECT_EQ(ring.LocalScale(), glm::vec3(3.0f));
  EXPECT_EQ(ring.Position(), glm::vec3(2, 0, 1));
  // Moving the player after the spawn tells a position copied in later frames from one set only
  // once.
  TransformOf(player_).SetPosition({10, 0, 5});
  Frame();
  EXPECT_EQ(ring.Position(), glm::vec3(10, 0, 5));
  // The ring's particles start three times as far out as the template's radius allows.
  auto particles = ring.GetGameObject().GetComponent<ParticleSystem>();
  ASSERT_GT(particles->ParticleCount(), 0);
  // Measured on the ground plane from (2, 1), where the ring was spawned, although the ring itself
  // has moved on to (10, 5).
  float widest = 0.0f;
  for (const auto& p : particles->Particles()) {
    widest = std::max(widest, glm::length(glm::vec2(p.Position.x - 2, p.Position.z - 1)));
  }
  EXPECT_GT(widest, 1.0f);
  EXPECT_LE(widest, 3.0f + 1e-3f);
  EXPECT_EQ(System<ce::vfx::PlayerVfxSystem>().LevelUps(), 1);
}

TEST_F(PlayerEffects, DeathPlaysThePooledDisappearEffectWhereTheMonsterIs) {
  bus_.NewEventSingleton<ce::events::PlayerDeadEvent>();
  Frame();
  // One frame is enough here and no spawn request is left over, unlike the level-up effect, which
  // appears a frame after its event.
  const auto effects = scene_.FindObjectsOfType<pooling::PoolableParticles>();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->GetTransform().Position(), glm::vec3(2, 0, 1));
  EXPECT_EQ(effects[0]->GetTransform().LocalScale(), glm::vec3(3.0f));
  EXPECT_TRUE(effects[0]->ParticleSystem()->IsAlive());
  EXPECT_EQ(Count<SpawnPrefabComp>(), 0);
}

// ---- weapons ----

using ce::shoot::AttackComp;
using ce::shoot::GunHolderComp;
using ce::vfx::weapon_vfx::SpawnWeaponVfxOnAttackComp;
using ce::vfx::weapon_vfx::WeaponVfxComp;
using ce::vfx::weapon_vfx::WeaponVfxSystem;

// Gun and holder stay unconnected after the setup, so a test decides when the holder gets the gun
// and which effects the gun lists.
class WeaponEffects : public VfxFixture {
 protected:
  void SetUp() override {
    VfxFixture::SetUp();
    Start<WeaponVfxSystem>();
    holder_ = NewObjectEntity({});
    auto gunObject = GameObject::Create(scene_, "Gun");
    gun_ = gunObject->AddComponent<ce::guns::Gun>();
    for (int i = 0; i < 2; ++i) {
      auto flash = GameObject::Create(scene_, "Flash");
      flash->SetActive(false);  // set up as its template is, before it wakes
      auto ps = flash->AddComponent<ParticleSystem>();
      // Without this a flash could start by itself on waking, and IsPlaying() would say nothing
      // about the weapon system.
      ps->Main().PlayOnAwake = false;
      ps->Main().Looping = false;
      // Three frames of 1/60 s long, so a flash started in a frame is still playing when the test
      // looks after it.
      ps->Main().Duration = 0.05f;
      ps->Emission().Bursts = {{0.0f, 3}};
      flash->SetActive(true);
      flashes_.push_back(ps);
    }
  }
  void Arm(std::vector<Ref<ParticleSystem>> vfx) {
    gun_->vfx = std::move(vfx);
    Add<GunHolderComp>(holder_).gun = gun_;
  }
  int holder_ = -1;
  Ref<ce::guns::Gun> gun_;
  std::vector<Ref<ParticleSystem>> flashes_;
};

TEST_F(WeaponEffects, AnAttackWithTheAnimationsEventInOneFramePlaysTheGunsEffectsOnce) {
  Arm({flashes_[0], {}, flashes_[1]});  // an empty slot between
  // The marker and the attack ask for the effects together, and the request component below asks
  // once more. Played() counts the two as one.
  Add<SpawnWeaponVfxOnAttackComp>(holder_);
  Add<AttackComp>(holder_);
  Add<WeaponVfxComp>(holder_);  // the animation's event this frame
  Frame();
  EXPECT_TRUE(flashes_[0]->IsPlaying());
  EXPECT_TRUE(flashes_[1]->IsPlaying());
  EXPECT_FALSE(Has<WeaponVfxComp>(holder_));
  EXPECT_EQ(System<WeaponVfxSystem>().Played(), 1);
  // The marker stays on the holder, so the next frame shows that it plays nothing without an
  // attack.
  ecs_.GetPool<AttackComp>().Del(holder_);
  Frame();
  EXPECT_EQ(System<WeaponVfxSystem>().Played(), 1) << "no attack, no effect";
}

// The request has to outlive two different gaps, an empty gun reference and then a gun with an
// empty list, and is used up only in the frame where something can play.
TEST_F(WeaponEffects, AHolderWithoutAGunOrItsListKeepsTheRequestUntilItHoldsOne) {
  Add<WeaponVfxComp>(holder_);
  Add<GunHolderComp>(holder_);
  Frame();
  EXPECT_TRUE(Has<WeaponVfxComp>(holder_));
  Get<GunHolderComp>(holder_).gun = gun_;  // a gun with no effects
  Frame();
  EXPECT_TRUE(Has<WeaponVfxComp>(holder_));
  gun_->vfx = {flashes_[0]};
  Frame();
  EXPECT_FALSE(Has<WeaponVfxComp>(holder_));
  EXPECT_TRUE(flashes_[0]->IsPlaying());
}

}  // namespace
}  // namespace tarnwell::testing
