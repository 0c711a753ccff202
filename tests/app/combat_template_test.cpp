/*
 * Checks knock-over and stand-up on shipped prefabs with real physics, and the making of a gun's
 * entity by the loading system. The fixture loads whichever prefab template_ names, finds its
 * single ragdoll entity and lets tests request a fall by writing the knock component. The two
 * ragdoll systems then take that component through activation, lying, blending and standing up,
 * and remove it at the end, so its presence and flags tell the tests which phase the body is in.
 * The gun test leaves those systems aside and runs its own ECS world and system list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "app/component_types.h"
#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/config/gun_config.h"
#include "core/mono_links/mono_entity.h"
#include "core/services/service_locator.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material_asset.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"
#include "gameplay/combat/damage_components.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/combat/gun_components.h"
#include "gameplay/combat/load_gun_system.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/monster/ragdoll_components.h"
#include "gameplay/physics/activate_ragdoll_system.h"
#include "gameplay/physics/ragdoll_system.h"
#include "tests/app/template_world.h"

namespace tarnwell::app {
namespace {

using core::ecs::rag_doll::ActivateRagDollSystem;
using core::ecs::rag_doll::ActiveRagDollComp;
using core::ecs::rag_doll::DisableRagDollComp;
using core::ecs::rag_doll::RagDollComp;
using core::ecs::rag_doll::RagDollSystem;
using engine::scene::GameObject;
using engine::scene::Ref;

// A shipped person on flat ground with real physics and the two ragdoll systems run after each
// frame, as the runner runs them.
class ShippedCombat : public TemplateWorld {
 protected:
  void SetUp() override {
    MakeWorld();
    MakeEcs();
    auto activate = std::make_unique<ActivateRagDollSystem>();
    // Taken before the move below hands ownership to the system list; the tests read the
    // activation count through it.
    activate_ = activate.get();
    systems_->Add<RagDollSystem>().Add(std::move(activate));
    systems_->Inject(&config_, &world_->GetTime());
    systems_->Init();
    AddGround(40);
    // The prefab name is read here and not earlier, so a derived fixture can replace it in its
    // constructor.
    auto tmpl = world_->GetResources().Load<GameObject>(template_);
    ASSERT_TRUE(tmpl);
    human_ = world_->Instantiate(*tmpl);
    // The monster waits for the player's creation to make its entity.
    auto mono = human_->GetComponent<core::ecs::mono_links::MonoEntity>();
    // The Made check keeps an entity that already exists from being made a second time.
    if (mono && !mono->Made()) mono->AutoMake(*ecs_);
    Frames(3);
    auto ragdolls = ecs_->Filter<engine::ecs::Inc<RagDollComp>>();
    // Exactly one ragdoll must exist, which makes the id taken below unambiguous and front()
    // valid.
    ASSERT_EQ(ragdolls.GetEntitiesCount(), 1);
    entity_ = ragdolls.Entities().front();
  }
  RagDollComp& Ragdoll() { return ecs_->GetPool<RagDollComp>().Get(entity_); }
  bool Active() { return ecs_->GetPool<ActiveRagDollComp>().Has(entity_); }
  // Valid only while Active() holds, so the tests check that first.
  ActiveRagDollComp& Knock() { return ecs_->GetPool<ActiveRagDollComp>().Get(entity_); }
  // Reuses the component if the body is already down and writes these three fields only. On a
  // repeated hit the phase flags keep their old values, so it is the systems and not this helper
  // that must clear them.
  void KnockOver(float time, const glm::vec3& direction, float impulse) {
    auto& pool = ecs_->GetPool<ActiveRagDollComp>();
    ActiveRagDollComp& k = pool.Has(entity_) ? pool.Get(entity_) : pool.Add(entity_);
    k.Time = time;
    k.Direction = direction;
    k.Impulse = impulse;
  }
  bool AnimatorOn() { return human_->GetComponent<engine::anim::Animator>()->Enabled(); }
  // True only if every body is dynamic and detects collisions. A false result therefore says that
  // at least one body is switched off, not that all are.
  bool BonesPhysical() {
    for (const auto& body : Ragdoll().Rigidbodies) {
      if (body->IsKinematic() || !body->DetectCollisions()) return false;
    }
    return true;
  }
  // The largest gap between a joint's anchor as its two bones carry it.
  float WorstJointGap() {
    float worst = 0.0f;
    for (const auto& joint : human_->GetComponentsInChildren<engine::physics::CharacterJoint>()) {
      const auto* core = joint->Core();
      // A joint without its physics counterpart counts as an enormous gap, so it fails the limit
      // instead of being passed over.
      if (!core) return 1e9f;
      worst = std::max(worst, glm::length(core->WorldAnchor() - core->ConnectedWorldAnchor()));
    }
    return worst;
  }
  float HipsHeight() { return Ragdoll().Root->Position().y; }

  // Must be set before SetUp runs, since the prefab is loaded there.
  const char* template_ = "Prefabs/People/Human_0";
  ActivateRagDollSystem* activate_ = nullptr;
  core::configs::GameConfig config_;
  Ref<GameObject> human_;
  int entity_ = -1;
};

TEST_F(ShippedCombat, BakesBonesDepthFirstBodiesOffAndBothStandUpPoses) {
  const RagDollComp& r = Ragdoll();
  EXPECT_TRUE(ecs_->GetPool<core::ecs::common::RagDollReadyComp>().Has(entity_));
  ASSERT_EQ(r.Bones.size(), 7u);
  // Depth first means that a branch is finished before its sibling starts: the torso is followed
  // by the head and arms, and only then come the legs.
  const char* order[] = {"Hips_bone",     "Torso_bone",   "Head_bone",    "LeftArm_bone",
                         "RightArm_bone", "LeftLeg_bone", "RightLeg_bone"};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(r.Bones[i]->GetGameObject().Name(), order[i]);
  ASSERT_EQ(r.Rigidbodies.size(), 7u);
  // The first body must sit on the root object, the one HipsHeight measures.
  EXPECT_EQ(&r.Rigidbodies[0]->GetGameObject(), &r.Root->GetGameObject());
  EXPECT_EQ(r.Colliders.size(), 7u);
  for (const auto& c : r.Colliders) EXPECT_FALSE(c->Enabled());
  EXPECT_FALSE(BonesPhysical());
  // Both first frames lie the hips low, turned opposite ways; the body itself was put back.
  EXPECT_NEAR(r.StandUpFaceUpBoneTransforms[0].Position.y, 0.2f, 1e-4f);
  EXPECT_NEAR(r.StandUpFaceDownBoneTransforms[0].Position.y, 0.2f, 1e-4f);
  // Pitch is in radians, so each pose is tipped by more than 57 degrees, one backwards and the
  // other forwards.
  EXPECT_LT(glm::pitch(r.StandUpFaceUpBoneTransforms[0].Rotation), -1.0f);
  EXPECT_GT(glm::pitch(r.StandUpFaceDownBoneTransforms[0].Rotation), 1.0f);
  EXPECT_NEAR(human_->GetTransform().Position().y, 0.0f, 0.05f);
  EXPECT_FALSE(Active());
}

TEST_F(ShippedCombat, KnockedOverItFallsRestsBlendsAndStandsUpWithItsJointsHeld) {
  // Half a second to settle, so that the height taken next is that of a standing body.
  Frames(30);
  const float standing = HipsHeight();
  KnockOver(5, {1, 0, 0}, 300);
  // One frame is enough for the request to be taken up. The impulse must be back at zero after it,
  // or the same push could be applied again.
  Frames(1);
  ASSERT_TRUE(Active());
  EXPECT_TRUE(Knock().Activated);
  EXPECT_FLOAT_EQ(Knock().Impulse, 0);
  EXPECT_FALSE(AnimatorOn());
  EXPECT_TRUE(BonesPhysical());
  EXPECT_EQ(activate_->Activations(), 1);
  EXPECT_TRUE(ecs_->GetPool<core::ecs::common::SleepComp>().Has(entity_));
  float lowest = standing, worstGap = 0.0f;
  int frame = 0, blendStart = -1, handOver = -1;
  float timeAtHandOver = 0.0f;
  for (; frame < 8 * 60 && Active(); ++frame) {
    Frames(1);
    // The component can be removed during the step, and Knock() needs it, so the phase is checked
    // again before anything is read.
    if (!Active()) break;
    lowest = std::min(lowest, HipsHeight());
    // The gap is measured only outside the blend, while the joints are what holds the bones
    // together.
    if (!Knock().ResettingBones) worstGap = std::max(worstGap, WorstJointGap());
    if (blendStart < 0 && Knock().ResettingBones) blendStart = frame;
    if (handOver < 0 && Knock().StandingUp) {
      handOver = frame;
      // The remaining time is captured on the first frame of standing up; it should be the whole
      // StandUpTime, less two frames of slack at most.
      timeAtHandOver = Knock().Time;
      EXPECT_TRUE(ecs_->GetPool<DisableRagDollComp>().Has(entity_));
    }
  }
  EXPECT_LT(lowest, standing - 0.4f) << "it fell";
  EXPECT_LT(worstGap, 0.05f) << "joined bones stayed at their anchors";
  ASSERT_GE(blendStart, 0);
  ASSERT_GE(handOver, 0);
  EXPECT_LE(blendStart, 3 * 60 + 2) << "it lies physically for at most 3 s";
  EXPECT_NEAR((handOver - blendStart) / 60.0f, config_.MoveBonesTime, 2.0f / 60.0f);
  EXPECT_NEAR(timeAtHandOver, config_.StandUpTime, 2.0f / 60.0f);
  // The break above skips the increment, so frame still holds the index of the step in which the
  // component disappeared.
  EXPECT_NEAR((frame - handOver) / 60.0f, config_.StandUpTime, 2.0f / 60.0f);
  EXPECT_FALSE(Active());
  EXPECT_TRUE(AnimatorOn());
  EXPECT_FALSE(BonesPhysical());
  EXPECT_FALSE(ecs_->GetPool<DisableRagDollComp>().Has(entity_));
}

TEST_F(ShippedCombat, AReHitRestartsAndADeadBodyStaysPhysical) {
  KnockOver(5, {0, 0, 1}, 200);
  // Runs until the blend begins, at most 8 seconds. Active() is tested first because Knock() may
  // only be read while the component exists.
  for (int i = 0; i < 8 * 60 && !(Active() && Knock().ResettingBones); ++i) Frames(1);
  ASSERT_TRUE(Active() && Knock().ResettingBones);
  EXPECT_TRUE(Knock().SetTrigger);
  // The second hit lands in the middle of the blend, with the flags of the first fall still set;
  // the next frame has to clear them and count a second activation.
  KnockOver(5, {0, 0, -1}, 200);
  Frames(1);
  EXPECT_TRUE(Knock().Activated);
  EXPECT_FALSE(Knock().ResettingBones || Knock().SetTrigger || Knock().StandingUp);
  EXPECT_FLOAT_EQ(Knock().Impulse, 0);
  EXPECT_FALSE(AnimatorOn());
  EXPECT_EQ(activate_->Activations(), 2);
  // Dead, it never blends nor stands up: at rest its time is held.
  ecs_->GetPool<core::ecs::death::DeadComp>().Add(entity_);
  Frames(10 * 60);
  ASSERT_TRUE(Active());
  EXPECT_FALSE(Knock().ResettingBones || Knock().StandingUp);
  // 600 frames are twice the 5 seconds of the knock, yet the time has not run out: for a dead body
  // it stays at the sum of the stand-up and blend times.
  EXPECT_FLOAT_EQ(Knock().Time, config_.StandUpTime + config_.MoveBonesTime);
  EXPECT_TRUE(BonesPhysical());
  EXPECT_FALSE(AnimatorOn());
}

// The monster's figure is one voxel model: its ragdoll is one bone that carries it.
class ShippedMonster : public ShippedCombat {
 protected:
  // GoogleTest constructs the fixture before it calls SetUp, so this name is in place when the
  // prefab is loaded.
  ShippedMonster() { template_ = "Prefabs/Monster"; }
};

TEST_F(ShippedMonster, ItsBoneCarriesTheFigureOverLiesAndStandsBackUp) {
  const RagDollComp& r = Ragdoll();
  ASSERT_EQ(r.Bones.size(), 1u);
  EXPECT_EQ(r.Bones[0]->GetGameObject().Name(), "Root_bone");
  // Both stand-up clips start lying on the box's depth, turned opposite ways.
  EXPECT_NEAR(r.StandUpFaceUpBoneTransforms[0].Position.y, 1.5f, 1e-4f);
  EXPECT_NEAR(r.StandUpFaceDownBoneTransforms[0].Position.y, 1.5f, 1e-4f);
  EXPECT_LT(glm::pitch(r.StandUpFaceUpBoneTransforms[0].Rotation), -1.0f);
  EXPECT_GT(glm::pitch(r.StandUpFaceDownBoneTransforms[0].Rotation), 1.0f);
  Frames(30);
  const float standing = HipsHeight();
  EXPECT_NEAR(r.Root->LocalPosition().y, 4.0f, 1e-3f) << "upright between knock-overs";
  auto* figure = human_->GetTransform().Find("Root_bone/Figure");
  ASSERT_TRUE(figure);
  // The offset from bone to figure, with the bone's rotation undone. In the bone's own frame it
  // stays constant however the bone tumbles, as long as the figure is carried rigidly.
  const glm::vec3 held =
      glm::inverse(r.Root->Rotation()) * (figure->Position() - r.Root->Position());
  KnockOver(5, {1, 0, 0}, 600);
  float lowest = standing, worstSlip = 0.0f;
  for (int frame = 0; frame < 8 * 60 && (frame == 0 || Active()); ++frame) {
    Frames(1);
    lowest = std::min(lowest, HipsHeight());
    const glm::vec3 now =
        glm::inverse(r.Root->Rotation()) * (figure->Position() - r.Root->Position());
    worstSlip = std::max(worstSlip, glm::length(now - held));
  }
  EXPECT_LT(lowest, standing - 1.0f) << "it fell";
  EXPECT_LT(worstSlip, 1e-3f) << "the figure went with its bone";
  EXPECT_FALSE(Active());
  EXPECT_TRUE(AnimatorOn());
  // Two more seconds for the animator to bring the body back to its upright pose.
  Frames(2 * 60);
  EXPECT_NEAR(r.Root->LocalPosition().y, 4.0f, 1e-3f) << "back on its feet";
  // A rotation angle of zero means that no turn from the fall is left on the bone.
  EXPECT_NEAR(glm::angle(r.Root->LocalRotation()), 0.0f, 1e-3f);
}

// The shipped bat's entity component waits to be made; gun loading makes it, in the loading
// system's own world, bound to the holder as the damage's dealer.
TEST_F(ShippedCombat, GunLoadingMakesTheEntityOfAGunThatHasNone) {
  namespace ce = core::ecs;
  // Kept apart from the fixture's world, so that an entity made in the wrong one shows up in the
  // checks below.
  engine::ecs::EcsWorld own;
  engine::ecs::EcsSystems loading(own);
  loading.Add<ce::guns::LoadGunSystem>();
  loading.Inject(&config_, world_.get());
  // Injection has to precede Init, as in the fixture's SetUp.
  loading.Init();
  auto hand = GameObject::Create(*world_, "Hand");
  const int holder = own.NewEntity();
  auto& gun = own.GetPool<ce::shoot::GunHolderComp>().Add(holder);
  gun.gunParent = Ref<engine::scene::Transform>(&hand->GetTransform());
  auto bat = std::make_shared<core::configs::GunConfig>();
  bat->title = "Bat";
  bat->rangeWeapon = false;
  bat->gunPrefab = "Prefabs/Weapons/Bat";
  bat->gunClipSize = 1;
  // The request sits on the holder, next to the gun component whose parent was set above; running
  // the system once must turn it into a gun in the hand.
  own.GetPool<ce::guns::LoadGunComp>().Add(holder).gunConfig = bat;
  loading.Run();
  ASSERT_TRUE(gun.gunObject);
  EXPECT_EQ(&gun.gunObject->GetTransform().Parent()->GetGameObject(), hand.Get());
  auto* mono = gun.gunMonoEntity.Get();
  ASSERT_TRUE(mono && mono->Made());
  const int entity = mono->Entity();
  ASSERT_TRUE(own.IsEntityAlive(entity));
  EXPECT_EQ(own.GetPool<ce::common::GameObjectComp>().Get(entity).GameObject.Get(),
            gun.gunObject.Get());
  ASSERT_TRUE(own.GetPool<ce::damage::DamageComp>().Has(entity));
  int dealer = -1;
  // Unpack resolves the stored handle against this world and writes the id into dealer. The
  // initial -1 is no entity, so a failed unpack cannot look like a match.
  EXPECT_TRUE(own.GetPool<ce::damage::DamageComp>().Get(entity).dealerEntity.Unpack(&own, dealer));
  EXPECT_EQ(dealer, holder);
  // The clip starts full, and gunClipSize was set to 1.
  EXPECT_EQ(gun.inClip, 1);
  // Nothing of it went to the registered game world.
  EXPECT_FALSE(ecs_->GetPool<ce::damage::DamageComp>().Has(entity));
  loading.Destroy();
}

}  // namespace
}  // namespace tarnwell::app
