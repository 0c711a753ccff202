/*
 * Runs virtual cameras in a ticking world and checks the picture they give the main camera. On
 * each tick the brain picks the live virtual camera, blends if it has changed and writes the
 * result to the main camera's transform and lens. The tests change priorities, targets or settings
 * between ticks and then compare positions, so a change shows only after Frames has run. Most
 * expected values follow from the 0.1 s step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_offset.h"
#include "engine/camera/impulse.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace ec = engine::camera;
namespace es = engine::scene;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class VirtualCameras : public ::testing::Test {
 protected:
  void SetUp() override {
    main_ = es::GameObject::Create(world_, "Main Camera");
    camera_ = main_->AddComponent<engine::render::Camera>();
    brain_ = main_->AddComponent<ec::CameraBrain>();
    target_ = es::GameObject::Create(world_, "Target");
  }
  // A lens or priority can still be changed through the returned reference, as nothing is
  // evaluated before the next tick.
  es::Ref<ec::VirtualCamera> Vcam(const char* name, int priority, glm::vec3 at = {}) {
    auto go = es::GameObject::Create(world_, name);
    go->GetTransform().SetPosition(at);
    auto v = go->AddComponent<ec::VirtualCamera>();
    v->SetPriority(priority);
    return v;
  }
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) world_.Tick(dt);
  }
  glm::vec3 Shown() { return main_->GetTransform().Position(); }

  es::World world_;
  es::Ref<es::GameObject> main_, target_;
  es::Ref<engine::render::Camera> camera_;
  es::Ref<ec::CameraBrain> brain_;
};

TEST_F(VirtualCameras, HighestPriorityIsLiveAndActivationsAreAnnounced) {
  // Cuts make each switch show at once. With the default blend the position check below would
  // still see the old camera.
  brain_->DefaultBlend().Style = ec::BlendStyle::Cut;
  std::vector<std::pair<std::string, std::string>> seen;
  auto sub = brain_->SubscribeCameraActivated([&](const auto& now, const auto& was) {
    // Either side can be null, as the first activation has no camera before it.
    seen.emplace_back(now ? now->Name() : "none", was ? was->Name() : "none");
  });
  auto player = Vcam("Player", 10, {0, 0, 0});
  auto wasted = Vcam("Wasted", 0, {5, 0, 0});
  auto ragdoll = Vcam("RagDoll", 0, {9, 0, 0});
  Frames(1);
  EXPECT_EQ(brain_->ActiveVirtualCamera(), player);
  wasted->SetPriority(100);
  Frames(1);
  EXPECT_EQ(brain_->ActiveVirtualCamera(), wasted);
  ExpectNear(Shown(), {5, 0, 0});
  // The highest priority no longer counts once the camera is disabled, so the next one down takes
  // over.
  wasted->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(brain_->ActiveVirtualCamera(), player);
  // Equal priorities: the one enabled last wins.
  ragdoll->SetPriority(10);
  // Switching off and on makes this the latest enabled camera. Both happen between two ticks, so
  // only one activation is announced.
  ragdoll->SetEnabled(false);
  ragdoll->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(brain_->ActiveVirtualCamera(), ragdoll);
  EXPECT_EQ(
      seen,
      (std::vector<std::pair<std::string, std::string>>{
          {"Player", "none"}, {"Wasted", "Player"}, {"Player", "Wasted"}, {"RagDoll", "Player"}}));
}

TEST_F(VirtualCameras, BlendsEaseFromTheOldCameraToTheNewOverTheBlendTime) {
  auto a = Vcam("A", 10, {0, 0, 0});
  auto b = Vcam("B", 5, {10, 0, 0});
  b->Lens().FieldOfView = 30.0f;
  Frames(1);
  ExpectNear(Shown(), {0, 0, 0});
  EXPECT_FLOAT_EQ(camera_->FieldOfView(), 60.0f);
  b->SetPriority(20);
  // This tick only begins the blend, at weight 0, so the ten ticks after it are a full second of
  // blending.
  Frames(1);  // the blend starts from the old picture
  EXPECT_TRUE(brain_->IsBlending());
  ExpectNear(Shown(), {0, 0, 0});
  Frames(10);  // 1 s of the default 2 s ease-in-out: halfway
  ExpectNear(Shown(), {5, 0, 0});
  // Halfway from the default 60 degrees to 30. The curve is symmetric, so half the time is also
  // half the way.
  EXPECT_NEAR(camera_->FieldOfView(), 45.0f, 1e-3f);
  Frames(10);
  EXPECT_FALSE(brain_->IsBlending());
  ExpectNear(Shown(), {10, 0, 0});
  EXPECT_NEAR(camera_->FieldOfView(), 30.0f, 1e-3f);
}

TEST_F(VirtualCameras, FollowKeepsTheOffsetInTheTargetsHeadingWithDamping) {
  auto v = Vcam("Follow", 10);
  v->SetFollow(&target_->GetTransform());
  ec::OrbitalFollow& body = v->AddOrbitalFollow();
  body.FollowOffset = {0, 5, -10};
  // The target sits at the origin facing +z, so the result is the offset itself.
  Frames(1);
  ExpectNear(Shown(), {0, 5, -10});  // the first update places it without damping
  target_->GetTransform().SetPosition({10, 0, 0});
  Frames(10);  // one damping time (1 s) covers 99%
  // The gap closes by 99% in one damping time, so 0.1 of the 10 units is left.
  EXPECT_NEAR(Shown().x, 9.9f, 1e-3f);
  // Turned to face +x, the camera goes behind it: at -x.
  target_->GetTransform().SetEulerAngles({0, 90, 0});
  // Drops the damping history, so the next tick goes straight to the goal. Otherwise the camera
  // would still be on its way there.
  v->SetPreviousStateIsValid(false);
  Frames(1);
  // A turn of 90 degrees takes the offset's -10 on z to -10 on x, and 10 - 10 leaves x at 0.
  ExpectNear(Shown(), {0, 5, 0});
  EXPECT_TRUE(v->PreviousStateIsValid());
  body.XDamping = body.YDamping = body.ZDamping = 0.0f;
  target_->GetTransform().SetPosition({20, 0, 0});
  Frames(1);
  ExpectNear(Shown(), {10, 5, 0});  // no damping follows at once
  body.Binding = ec::BindingMode::WorldSpace;
  Frames(1);
  // In world space the target's turn no longer matters: 20 on x from the target, plus the offset
  // unrotated.
  ExpectNear(Shown(), {20, 5, -10});
}

TEST_F(VirtualCameras, ComposerTurnsToTheLookAtTargetWithDampedYaw) {
  auto v = Vcam("Aim", 10, {0, 0, -10});
  v->SetLookAt(&target_->GetTransform());
  ec::Composer& aim = v->AddComposer();
  aim.HorizontalDamping = 1.0f;
  aim.VerticalDamping = 0.0f;
  Frames(1);
  ExpectNear(main_->GetTransform().Forward(), {0, 0, 1});
  target_->GetTransform().SetPosition({10, 0, -10});  // 90 degrees to the right
  Frames(10);
  glm::vec3 f = main_->GetTransform().Forward();
  // The yaw is 0 along +z and grows towards +x. One damping time covers 99% of the 90 degrees,
  // which is 89.1.
  EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 89.1f, 0.05f);
  aim.HorizontalDamping = aim.VerticalDamping = 0.0f;
  // The small step on z keeps the direction just off vertical, where a heading could no longer be
  // worked out.
  target_->GetTransform().SetPosition({0, 10, -10 + 1e-3f});  // nearly straight up
  Frames(1);
  EXPECT_NEAR(main_->GetTransform().Forward().y, 1.0f, 1e-3f);
}

TEST_F(VirtualCameras, OffsetExtensionShiftsTheOutputInCameraSpaceOnly) {
  auto v = Vcam("Offset", 10, {0, 0, 0});
  v->GetTransform().SetEulerAngles({0, 90, 0});  // camera right is world -z
  auto offset = v->GetGameObject().AddComponent<ec::CameraOffset>();
  offset->SetOffset({2, 0, 0});
  Frames(1);
  // Two units to the right of a camera facing +x are two units along -z.
  ExpectNear(Shown(), {0, 0, -2});
  ExpectNear(v->GetTransform().Position(), {0, 0, 0});  // the virtual camera itself stays
  offset->SetEnabled(false);
  Frames(1);
  ExpectNear(Shown(), {0, 0, 0});
}

TEST_F(VirtualCameras, HandlersMayUnsubscribeWhileTheEventIsDelivered) {
  int first = 0, second = 0;
  // Declared before the first handler because that one captures it by reference. It is still empty
  // then and is filled by the second subscription.
  ec::BrainSubscription b;
  ec::BrainSubscription a = brain_->SubscribeCameraActivated([&](const auto&, const auto&) {
    ++first;
    b.Reset();
  });
  b = brain_->SubscribeCameraActivated([&](const auto&, const auto&) { ++second; });
  Vcam("One", 1);
  // Handlers run in the order they subscribed, so the first one removes the second in the middle
  // of this delivery.
  Frames(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0) << "removed before its turn";
}

TEST_F(VirtualCameras, ImpulsesShakeListeningCamerasAndDieAway) {
  auto v = Vcam("Shaken", 10, {0, 0, 0});
  v->GetGameObject().AddComponent<ec::ImpulseListener>();
  auto source = target_->AddComponent<ec::ImpulseSource>();
  // At 2.5 Hz a period lasts 0.4 s, so the single tick after the impulse lands on the crest, where
  // the shift is easiest to see.
  source->SetFrequency(2.5f);  // a quarter wave after 0.1 s
  source->SetDuration(1.0f);
  // Makes the camera live and settled before the impulse starts.
  Frames(1);
  source->GenerateImpulse({0, 1, 0});
  Frames(1);
  EXPECT_GT(std::abs(Shown().y), 0.1f);
  // Together with the tick before, this is 1.3 s, past the impulse's duration of 1 s, so the shift
  // has to be gone.
  Frames(12);
  ExpectNear(Shown(), {0, 0, 0});
}

}  // namespace
