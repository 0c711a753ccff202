/*
 * Checks the camera rig's offset blends, the systems that drive it, and the components that keep
 * cameras in step. A blend takes its first step in the call that starts it and goes on as a
 * waiting task, so the tests count frames exactly and need the task scheduler attached. The
 * systems run without a scene tick and act on the rig injected into them. Culling mask and field
 * of view are read back from the real camera components.
 */
#include "gameplay/camera/camera_rig.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../ecs_scene_fixture.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_offset.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/scene/player_loop.h"
#include "engine/tasks/world_tasks.h"
#include "gameplay/camera/camera_behaviours.h"
#include "gameplay/camera/camera_systems.h"

namespace {

using namespace tarnwell::core::ecs;
using camera::CameraDirectionComp;
using camera::SignedHeading;
using engine::scene::GameObject;
using engine::scene::Ref;
using tarnwell::camera::CameraRig;

TEST(CameraHeading, SignedAngleFromWorldForwardOnTheGroundPlane) {
  struct Case {
    glm::vec3 forward;
    float angle;
  };
  // Height is ignored, so (1, -5, 1) gives 45, and a vector straight down has no direction on the
  // ground and gives 0. Angles are positive towards +x and negative towards -x.
  const Case cases[] = {
      {{0, 0, 1}, 0},    {{0, -1, 0}, 0},  {{0, 0, -1}, 180},      {{1, 0, 0}, 90},
      {{-1, 0, 0}, -90}, {{1, -5, 1}, 45}, {{-1, 0.3f, -1}, -135},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.forward.x << "," << c.forward.y << "," << c.forward.z);
    EXPECT_NEAR(SignedHeading(c.forward), c.angle, 1e-3f);
  }
}

// Builds a rig with two offset children, A and B, and a main camera that also carries the brain.
// Tests compare the offset on a child with what the rig was asked for.
class CameraRigTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    auto root = GameObject::Create(scene_, "Rig");
    auto a = GameObject::Create(root->GetTransform(), "A");
    offsetA_ = a->AddComponent<engine::camera::CameraOffset>();
    auto b = GameObject::Create(root->GetTransform(), "B");
    offsetB_ = b->AddComponent<engine::camera::CameraOffset>();
    auto main = GameObject::Create(root->GetTransform(), "Main");
    camera_ = main->AddComponent<engine::render::Camera>();
    brain_ = main->AddComponent<engine::camera::CameraBrain>();
    // The rig is added after its children, and nothing here hands it the two offsets that
    // Offsets() is later expected to hold.
    rig_ = root->AddComponent<CameraRig>();
    rig_->Brain = brain_;
    rig_->Camera = camera_;
    tasks_ = engine::tasks::AttachScheduler(scene_);
  }
  void TearDown() override {
    // The scheduler's registration is let go before the base fixture tears down.
    tasks_ = {};
    EcsSceneFixture::TearDown();
  }
  // A frame of `dt` seconds; waiting tasks resume inside it, after the updates.
  void Step(float dt) { scene_.Tick(dt); }
  engine::scene::PhaseRegistration tasks_;
  Ref<engine::camera::CameraOffset> offsetA_, offsetB_;
  Ref<engine::render::Camera> camera_;
  Ref<engine::camera::CameraBrain> brain_;
  Ref<CameraRig> rig_;
};

// Progress 0.5 a frame, as with the default speed and frames of 0.5 s.
TEST_F(CameraRigTest, ABlendStepsFromTheOffsetReachedAndRunsOneStepPastProgressOne) {
  ASSERT_EQ(rig_->Offsets().size(), 2u);
  // A speed of 2 and frames of 0.25 s give the same 0.5 of progress a frame.
  rig_->_offsetChangeSpeed = 2;
  rig_->SetOffsetImmediate({2, 0, 0});
  EXPECT_EQ(offsetB_->Offset(), glm::vec3(2, 0, 0));
  scene_.Tick(0.25);  // the frame in which the request is made
  rig_->SetOffset({10, 0, 0});
  EXPECT_NEAR(offsetA_->Offset().x, 6.0f, 1e-5f) << "2 + 8 x 0.5 at once";
  Step(0.25);  // a wait begun between frames is first looked at in the frame after next
  EXPECT_NEAR(offsetA_->Offset().x, 6.0f, 1e-5f);
  Step(0.25);
  EXPECT_NEAR(offsetA_->Offset().x, 10.0f, 1e-5f) << "lands at progress 1";
  // One more step at progress 1.5 writes the target again, then it ends.
  rig_->SetOffsetImmediate({0, 0, 0});
  Step(0.25);
  EXPECT_NEAR(offsetA_->Offset().x, 10.0f, 1e-5f);
  // The zero is a marker: a blend still running would overwrite it with 10, as it did a frame ago.
  rig_->SetOffsetImmediate({0, 0, 0});
  Step(0.25);
  EXPECT_NEAR(offsetA_->Offset().x, 0.0f, 1e-5f) << "ended";
  // To the offset it already has: a blend that writes the same value.
  rig_->SetOffset({0, 0, 0});
  Step(0.25);
  EXPECT_EQ(offsetA_->Offset(), glm::vec3(0.0f));
}

TEST_F(CameraRigTest, TwoBlendsBothStepAndTheLastToFinishDecides) {
  rig_->_offsetChangeSpeed = 2;
  scene_.Tick(0.25);
  rig_->SetOffset({0, 8, 0});  // 0.5 progress
  Step(0.25);                  // this one at 1.0; the next starts here
  rig_->SetOffset({0, 0, 4});
  // Four frames are enough for both blends to run out. What remains must be the later target, with
  // nothing left of the 8 in y.
  for (int i = 0; i < 4; ++i) Step(0.25);
  EXPECT_NEAR(glm::distance(rig_->CurrentOffset(), glm::vec3(0, 0, 4)), 0.0f, 1e-5f);
  EXPECT_EQ(offsetA_->Offset(), rig_->CurrentOffset());
}

TEST_F(CameraRigTest, ABlendOutlivingItsRigEndsQuietly) {
  scene_.Tick(0.1);
  rig_->SetOffset({5, 5, 5});
  // The blend is still waiting at this point, so its task has to cope with a rig that no longer
  // exists.
  scene_.DestroyImmediate(rig_->GetGameObject());
  Step(0.1);
  // A wait is first looked at in the second frame, so a single step would not reach the blend. The
  // message below reads errors_.front() only when the check fails, when there is an entry.
  Step(0.1);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(CameraRigTest, SystemsPublishTheHeadingAndCarryOutOffsetRequests) {
  systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
  // The rig is injected before Init, so the systems have it from the start.
  systems_->Add<camera::CameraDirectionSystem>().Add<camera::CameraDistanceSystem>().Inject(
      rig_.Get());
  systems_->Init();
  // A quarter turn about the y axis takes forward from +z to +x, which is a heading of 90.
  brain_->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  const int onFoot = ecs_.NewEntity();
  Add<input::InputComp>(onFoot);
  const int inCar = ecs_.NewEntity();
  Add<input::InputComp>(inCar);
  Add<car::InCarComp>(inCar);
  const int request = ecs_.NewEntity();
  Add<camera::ChangeCameraOffsetComp>(request) = {{1, 2, 3}, true};
  systems_->Run();
  // Entities with input get the direction whether or not they are in a car.
  for (int e : {onFoot, inCar}) {
    EXPECT_NEAR(Get<CameraDirectionComp>(e).Angle, 90.0f, 1e-3f);
    EXPECT_LT(glm::distance(Get<CameraDirectionComp>(e).Direction, glm::vec3(1, 0, 0)), 1e-5f);
  }
  // The full offset is there after one Run and without a frame, so this request did not blend.
  EXPECT_EQ(offsetA_->Offset(), glm::vec3(1, 2, 3));
  // The request entity is used up, so another Run would not apply it again.
  EXPECT_FALSE(ecs_.IsEntityAlive(request));
}

TEST_F(CameraRigTest, TheMainCameraMaskFollowsTheLiveVirtualCamera) {
  // This is the mask captured on the first update, so it must be set before the component is used.
  camera_->SetCullingMask(0xff);
  auto wishing = GameObject::Create(scene_, "Wishing");
  auto vcam = wishing->AddComponent<engine::camera::VirtualCamera>();
  wishing->AddComponent<tarnwell::camera::VirtualCameraCullingMask>()->CullingMask = 0x0f;
  auto plain = GameObject::Create(scene_, "Plain");
  auto other = plain->AddComponent<engine::camera::VirtualCamera>();
  auto mask = camera_->GetGameObject().AddComponent<tarnwell::camera::CameraBrainCullingMask>();
  mask->UpdateCullingMask(vcam);
  EXPECT_EQ(camera_->CullingMask(), 0x0f);
  // The camera going live comes first and the one it replaces second. The new one asks for no
  // mask, so the captured one returns.
  mask->HandleCameraActivation(other, vcam);
  EXPECT_EQ(camera_->CullingMask(), 0xff) << "back to the mask captured on first use";
  // Through the brain: the camera of highest priority goes live.
  vcam->SetPriority(50);
  // The brain picks the live camera during the frame, so raising the priority alone changes
  // nothing yet.
  Step(1.0f / 60);
  EXPECT_EQ(camera_->CullingMask(), 0x0f);
}

TEST_F(CameraRigTest, TheFieldOfViewIsCopiedAfterTheUpdates) {
  auto ui = GameObject::Create(scene_, "UI")->AddComponent<engine::render::Camera>();
  auto sync = rig_->GetGameObject().AddComponent<tarnwell::camera::SyncCamerasFov>();
  // The value flows from _targetCamera to _syncedCamera, so the UI camera takes over the 33 set on
  // the main one.
  sync->_syncedCamera = ui;
  sync->_targetCamera = camera_;
  camera_->SetFieldOfView(33);
  Step(1.0f / 60);
  EXPECT_FLOAT_EQ(ui->FieldOfView(), 33.0f);
}

}  // namespace
