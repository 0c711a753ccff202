/*
 * Checks a ragdoll from knock-over to standing up: the push on its bones, the blend back that
 * starts from how the hips lie, the player's camera, and the handing back of control at the end.
 * Figure builds the body with its bone parts, Start runs both ragdoll systems and one first frame,
 * and Knock writes the active component that sets a fall going. From then on the remaining time in
 * that component drives the phases, and the tests cut or set it to reach the phase they want.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "../ecs_scene_fixture.h"
#include "core/config/game_config.h"
#include "engine/anim/animator.h"
#include "engine/camera/virtual_camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/physics/activate_ragdoll_system.h"
#include "gameplay/physics/ragdoll_system.h"

namespace {

using namespace tarnwell::core::ecs;
using engine::physics::Rigidbody;
using engine::scene::GameObject;
using engine::scene::Ref;
using rag_doll::ActiveRagDollComp;
using rag_doll::RagDollComp;

// A two-bone figure (hips and a leg under them) standing on a floor, with both ragdoll systems
// and a camera rig.
class Ragdoll : public tarnwell::testing::EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    engine::physics::PhysicsSystem::For(scene_);
    auto floor = GameObject::Create(scene_, "Floor");
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->GetTransform().SetLocalScale({20, 1, 20});
    floor->AddComponent<engine::physics::BoxCollider>();
    auto rigObject = GameObject::Create(scene_, "Rig");
    rig_ = rigObject->AddComponent<tarnwell::camera::CameraRig>();
    rig_->RagDollCamera =
        GameObject::Create(scene_, "RagDoll Camera")->AddComponent<engine::camera::VirtualCamera>();
    // Starts at the bottom, so the 100 seen while the player is down and the return to 0 can both
    // be told apart from the initial state.
    rig_->RagDollCamera->SetPriority(0);
  }
  // The figure; `boneSuffix` false names its parts without the bones' suffix.
  int Figure(bool boneSuffix = true) {
    const int entity = NewObjectEntity({0, 0, 0}, "Figure");
    GameObject& body = *Get<common::GameObjectComp>(entity).GameObject;
    auto main = body.AddComponent<Rigidbody>();
    main->SetConstraints(engine::physics::RigidbodyConstraints::FreezeRotation);
    Add<animation_controller::AnimControllerComp>(entity).Animator =
        body.AddComponent<engine::anim::Animator>();
    // Parts are taken as bones by the suffix in their names, so the plain names give a figure
    // whose ragdoll has none.
    auto hips = Part(body.GetTransform(), boneSuffix ? "Hips_bone" : "Hips", {0, 1, 0});
    // A child of the hips, so its position is relative: the leg's centre is at a height of 0.5.
    Part(hips->GetTransform(), boneSuffix ? "Leg_bone" : "Leg", {0, -0.5f, 0});
    RagDollComp& r = Add<RagDollComp>(entity);
    r.Root = Ref<engine::scene::Transform>(&hips->GetTransform());
    r.MainBody = main;
    r.StandUpFaceUpAnimName = "Up";
    r.StandUpFaceDownAnimName = "Down";
    return entity;
  }
  Ref<GameObject> Part(engine::scene::Transform& parent, const char* name, const glm::vec3& at) {
    auto part = GameObject::Create(parent, name);
    part->GetTransform().SetLocalPosition(at);
    part->AddComponent<engine::physics::BoxCollider>()->SetSize({0.3f, 0.4f, 0.3f});
    // Held still until the ragdoll takes over; a kinematic body also tells the tests that control
    // is back with the animation.
    part->AddComponent<Rigidbody>()->SetKinematic(true);
    return part;
  }
  void Start() {
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    // RagDollSystem is added first and so runs first in a frame. Figures are made before this, and
    // the frame below lets both systems meet them before any knock.
    systems_->Add<rag_doll::RagDollSystem>().Add<rag_doll::ActivateRagDollSystem>();
    systems_->Inject(&config_, &scene_.GetTime(), rig_.Get());
    systems_->Init();
    Frame();
  }
  ActiveRagDollComp& Knock(int entity, float time, const glm::vec3& direction, float impulse) {
    // A second knock reuses the component and overwrites time, direction and impulse, but leaves
    // the other fields as they are, which is how one fall can hold several blends.
    ActiveRagDollComp& k = Has<ActiveRagDollComp>(entity) ? Get<ActiveRagDollComp>(entity)
                                                          : Add<ActiveRagDollComp>(entity);
    k.Time = time;
    k.Direction = direction;
    k.Impulse = impulse;
    return k;
  }
  // Needs a filled list, with the hips as its first entry; this holds for the figure without bone
  // names too.
  Rigidbody& Hips(int entity) { return *Get<RagDollComp>(entity).Rigidbodies.front(); }
  // The time left at which the blend towards standing up begins, being the sum of its two phases.
  float Full() const { return config_.StandUpTime + config_.MoveBonesTime; }

  tarnwell::core::configs::GameConfig config_;
  Ref<tarnwell::camera::CameraRig> rig_;
};

TEST_F(Ragdoll, ThePushIsOneMassFreeAccelerationAlongTheNormalisedDirection) {
  struct Case {
    glm::vec3 direction;
    float impulse;
    float sideways;  // m/s along x after one frame
  } cases[] = {{{0, 0, 0}, 500, 0}, {{1, 0, 0}, 0, 0}, {{3, 0, 0}, 60, 60 * 0.02f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.impulse);
    const int entity = Figure();
    Start();
    Knock(entity, 5, c.direction, c.impulse);
    Frame();
    Frame();
    const ActiveRagDollComp& k = Get<ActiveRagDollComp>(entity);
    EXPECT_TRUE(k.Activated);
    EXPECT_FLOAT_EQ(k.Impulse, 0);
    EXPECT_FALSE(Hips(entity).IsKinematic());
    EXPECT_NEAR(Hips(entity).Velocity().x, c.sideways, 0.05f);
    // While the bones fall freely, the main body is frozen in position as well as rotation.
    EXPECT_EQ(Get<RagDollComp>(entity).MainBody->Constraints(),
              engine::physics::RigidbodyConstraints::FreezeAll);
    systems_->Destroy();
    // The order matters: the object is reached through the entity's component, so it goes before
    // the entity does, and the tick lets the scene finish removing it before the next case builds
    // its own figure.
    GameObject::Destroy(Get<common::GameObjectComp>(entity).GameObject);
    ecs_.DelEntity(entity);
    scene_.Tick(1.0 / 60.0);
  }
}

// Each blend start reads which way the hips lie, so a body knocked over again within one
// knock-over can stand up either way; the body turns to the clip's first frame: feet ahead when
// it lies on its back, head ahead when on its front.
TEST_F(Ragdoll, EachBlendStartTakesFaceUpFromTheHipsAndTurnsTheBody) {
  const int entity = Figure();
  Start();
  const float quarter = glm::half_pi<float>();
  struct Case {
    const char* name;
    float turn, tilt;  // about the vertical, then forward (+) or back (-)
    bool faceUp;
    glm::vec3 forward;
  };
  const Case cases[] = {{"on its back, head to -x", quarter, -quarter, true, {1, 0, 0}},
                        {"on its front, head to -x", -quarter, quarter, false, {-1, 0, 0}},
                        {"on its back, head to +z", 2 * quarter, -quarter, true, {0, 0, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Slightly more than the blend needs: one frame wakes the ragdoll without reaching the blend,
    // which leaves room to turn the hips, and the next two frames cross into it.
    Knock(entity, Full() + 0.05f, {0, 0, 0}, 0);
    Frame();
    EXPECT_TRUE(Get<ActiveRagDollComp>(entity).Activated);
    EXPECT_FALSE(Get<ActiveRagDollComp>(entity).ResettingBones);
    // The tilt applies first, then the turn. In the first case tilting by -90 degrees points the
    // face up and the head to -z, and turning by +90 brings the head to -x, so the feet and the
    // body's new forward are at +x.
    Get<RagDollComp>(entity).Root->SetRotation(glm::angleAxis(c.turn, glm::vec3(0, 1, 0)) *
                                               glm::angleAxis(c.tilt, glm::vec3(1, 0, 0)));
    Frame();
    Frame();
    const ActiveRagDollComp& k = Get<ActiveRagDollComp>(entity);
    // Stops the test if the blend has not begun, since the facing and the turn below are taken at
    // its start.
    ASSERT_TRUE(k.ResettingBones);
    EXPECT_EQ(k.FaceUp, c.faceUp);
    EXPECT_TRUE(k.SetTrigger);
    const glm::vec3 forward = TransformOf(entity).Forward();
    EXPECT_NEAR(forward.x, c.forward.x, 1e-3f);
    EXPECT_NEAR(forward.z, c.forward.z, 1e-3f);
  }
}

TEST_F(Ragdoll, ThePlayersRagdollCameraIsLiveWhileActiveAndTimeZeroHandsBack) {
  const int entity = Figure();
  // Marks the figure as the player's, whose fall raises the ragdoll camera.
  Add<player::PlayerComp>(entity);
  Start();
  Knock(entity, 5, {1, 0, 0}, 10);
  Frame();
  EXPECT_EQ(rig_->RagDollCamera->Priority(), 100);
  // Fallen out of the world: the time is cut to 0.
  Get<ActiveRagDollComp>(entity).Time = 0;
  Frame();
  EXPECT_FALSE(Has<ActiveRagDollComp>(entity));
  // Ending takes two frames: the first swaps the active component for this mark and lowers the
  // camera, and after the second the mark is gone, the bones are kinematic and the animator is on.
  EXPECT_TRUE(Has<rag_doll::DisableRagDollComp>(entity));
  EXPECT_EQ(rig_->RagDollCamera->Priority(), 0);
  Frame();
  EXPECT_FALSE(Has<rag_doll::DisableRagDollComp>(entity));
  EXPECT_TRUE(Hips(entity).IsKinematic());
  EXPECT_TRUE(Get<animation_controller::AnimControllerComp>(entity).Animator->Enabled());
}

TEST_F(Ragdoll, ARagdollWithoutBonesIsReportedOnceAndNeverKnockedOver) {
  const int entity = Figure(false);
  Start();
  // Already reported after Start, before any knock.
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("Ragdoll of 'Figure' has no bones"), std::string::npos) << errors_[0];
  Knock(entity, 5, {1, 0, 0}, 10);
  Frame();
  Frame();
  // The component stays but is not acted on, so the bones remain under the animation instead of
  // falling.
  EXPECT_FALSE(Get<ActiveRagDollComp>(entity).Activated);
  EXPECT_TRUE(Hips(entity).IsKinematic());
  // The knock and two more frames add no further message.
  EXPECT_EQ(errors_.size(), 1u);
}

}  // namespace
