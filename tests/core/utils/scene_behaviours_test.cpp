/*
 * Drives small scene behaviours through real World ticks and checks what they leave on transforms,
 * a line renderer and a list of recorded calls. The camera tests go through the ServiceLocator,
 * which is shared by the whole process, so their fixture empties it around each test. The other
 * tests build their own World and touch no shared state. In each of them components are configured
 * first and ticked afterwards, because the behaviours do their first work during a tick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/services/service_locator.h"
#include "core/utils/behaviours/behaviour_types.h"
#include "core/utils/behaviours/face_camera.h"
#include "core/utils/behaviours/on_enable_disable_events.h"
#include "core/utils/behaviours/radius_renderer.h"
#include "core/utils/behaviours/rotation_locks.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "gameplay/camera/camera_rig.h"

namespace {

using engine::scene::GameObject;
using engine::scene::Ref;
using engine::scene::World;
using tarnwell::core::ServiceLocator;

constexpr double kFrame = 1.0 / 60.0;

// Compares per axis, so a failure shows which component is off. The default tolerance of 1e-4
// absorbs float error from the rotation maths.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class FaceCameraTest : public ::testing::Test {
 protected:
  // Clearing on both sides keeps a rig from an earlier test out of this one. The destructor body
  // runs before world_ is destroyed, so the locator is emptied while the rig's world still exists.
  FaceCameraTest() { ServiceLocator::Clear(); }
  ~FaceCameraTest() override { ServiceLocator::Clear(); }

  // Builds a rig with a child camera and registers it with the locator. The camera is assigned
  // before Reg, so whoever finds the rig there finds its camera too. Tests move the returned
  // camera to set the viewing distance.
  Ref<engine::render::Camera> RegisterRig() {
    auto rigObject = GameObject::Create(world_, "Rig");
    auto camera = GameObject::Create(rigObject->GetTransform(), "Main Camera")
                      ->AddComponent<engine::render::Camera>();
    auto rig = rigObject->AddComponent<tarnwell::camera::CameraRig>();
    rig->Camera = camera;
    ServiceLocator::Reg(rig, true);
    return camera;
  }

  World world_;
};

TEST_F(FaceCameraTest, ShrinksAsTheCameraComesCloseAndFacesItsViewDirection) {
  auto camera = RegisterRig();
  camera->GetTransform().SetEulerAngles({0, 90, 0});  // looking along +x
  auto board = GameObject::Create(world_, "Board");
  // A starting scale other than 1 shows that the factor multiplies the board's own scale: at 2.25
  // m the result is 2 * 0.625 = 1.25.
  board->GetTransform().SetLocalScale({2, 2, 2});
  board->AddComponent<tarnwell::core::FaceCamera>();
  struct Case {
    float distance, scale;
  } cases[] = {{2.25f, 0.625f}, {1.0f, 0.25f}, {0.1f, 0.25f}, {3.35f, 1.0f}, {4.0f, 1.0f}};
  // The order matters. The scale drops to 0.5 at 1 m and 0.1 m, then must return to 2 at 3.35 m,
  // which fails if the factor is applied to the already shrunken scale. The pairs at either end
  // show that it stays within 0.25 and 1.
  for (const Case& c : cases) {
    camera->GetTransform().SetPosition({-c.distance, 0, 0});
    world_.Tick(kFrame);
    ExpectNear(board->GetTransform().LocalScale(), glm::vec3(2.0f * c.scale));
  }
  // The board takes the camera's own forward, +x after the 90 degree yaw, rather than turning back
  // towards the camera.
  ExpectNear(board->GetTransform().Forward(), {1, 0, 0});
  ExpectNear(board->GetTransform().Up(), {0, 1, 0});
}

TEST_F(FaceCameraTest, PicksUpARigRegisteredLater) {
  auto board = GameObject::Create(world_, "Board");
  board->GetTransform().SetPosition({0, 0, 1});
  board->AddComponent<tarnwell::core::FaceCamera>();
  // With no rig registered, several ticks must leave scale and rotation alone, and the behaviour
  // must keep looking instead of giving up after its first try.
  for (int i = 0; i < 3; ++i) world_.Tick(kFrame);
  ExpectNear(board->GetTransform().LocalScale(), glm::vec3(1.0f));
  ExpectNear(board->GetTransform().Forward(), {0, 0, 1});

  auto camera = RegisterRig();
  camera->GetTransform().SetEulerAngles({0, 180, 0});  // 1 m away, looking along -z
  world_.Tick(kFrame);
  ExpectNear(board->GetTransform().LocalScale(), glm::vec3(0.25f));
  ExpectNear(board->GetTransform().Forward(), {0, 0, -1});
}

// Both children sit under a turning parent, and the checks read world rotation. NoRotation must
// end with no world turn at all, while FreezeRotation must keep the 45 degree yaw it had when the
// component was added.
TEST(RotationLocksTest, NoRotationAndFreezeRotationUndoTheFramesTurns) {
  World world;
  auto parent = GameObject::Create(world, "Parent");
  parent->GetTransform().SetEulerAngles({0, 30, 0});
  auto none = GameObject::Create(parent->GetTransform(), "None");
  none->AddComponent<tarnwell::core::NoRotation>();
  auto frozen = GameObject::Create(parent->GetTransform(), "Frozen");
  frozen->GetTransform().SetEulerAngles({0, 45, 0});
  frozen->AddComponent<FreezeRotation>();
  // This tick comes before the parent turns, so both locks have already run once when the parent's
  // rotation changes under them.
  world.Tick(kFrame);
  parent->GetTransform().SetEulerAngles({10, 120, 0});
  world.Tick(kFrame);
  ExpectNear(none->GetTransform().Forward(), {0, 0, 1});
  ExpectNear(frozen->GetTransform().EulerAngles(), {0, 45, 0}, 1e-3f);
}

TEST(RadiusRendererTest, DrawsAClosedCircleOnItsLineRenderer) {
  World world;
  auto go = GameObject::Create(world, "Circle");
  auto line = go->AddComponent<engine::render::LineRenderer>();
  auto circle = go->AddComponent<tarnwell::core::RadiusRenderer>();
  // These fields are set before the first tick because the circle is drawn in Start.
  circle->numSegments = 4;
  circle->radius = 2.0f;
  circle->width = 0.3f;
  circle->color = {1, 0, 0, 1};
  world.Tick(kFrame);  // Start draws
  // Four segments need five points, the last repeating the first to close the loop. Point i lies
  // at i * 90 degrees in the xz plane, so point 1 is (0, 0, 2).
  const std::vector<glm::vec3> expected{{2, 0, 0}, {0, 0, 2}, {-2, 0, 0}, {0, 0, -2}, {2, 0, 0}};
  ASSERT_EQ(line->PositionCount(), 5);
  for (int i = 0; i < 5; ++i)
    ExpectNear(line->GetPosition(i), expected[static_cast<std::size_t>(i)]);
  EXPECT_EQ(line->StartColor(), circle->color);
  EXPECT_FLOAT_EQ(line->EndWidth(), 0.3f);
  // SetRadius redraws at once: there is no tick between the call and the check.
  circle->SetRadius(1.0f);
  ExpectNear(line->GetPosition(1), {0, 0, 1});
}

// Counts the calls events make on it by name.
class Counter final : public engine::scene::Behaviour, public engine::ui::MethodTarget {
 public:
  // Accepts any method name and ignores the argument, so calls holds exactly the names raised, in
  // order.
  bool InvokeMethod(std::string_view method, const std::string&) override {
    calls.emplace_back(method);
    return true;
  }
  std::vector<std::string> calls;
};

TEST(OnEnableDisableEventsTest, RaisesTheEditorBoundListsFromTheSceneFile) {
  World world;
  engine::serial::TypeRegistry registry;
  tarnwell::core::RegisterSceneBehaviourTypes(registry);
  // Both the relay type and the test's own Counter are registered before reading, since the scene
  // text names its components by type. The ref 2 in the lists is the id of the Counter component,
  // not of its object.
  registry.Register<Counter>("Counter");
  auto roots = engine::serial::ReadObjects(world, registry, R"({"objects": [
    {"id": 1, "name": "Counter", "components": [{"id": 2, "type": "Counter"}]},
    {"name": "Relay", "components": [{"type": "OnEnableDisableEvents",
      "Started": [{"target": {"ref": 2}, "method": "OnStarted"}],
      "Enabled": [{"target": {"ref": 2}, "method": "OnShown"}],
      "Disabled": [{"target": {"ref": 2}, "method": "OnHidden"}, {"target": {"ref": 2}, "method": "Again"}]}]},
    {"name": "Silent", "components": [{"type": "OnEnableDisableEvents"}]}]})",
                                           "relay.scene.json");
  std::vector<GameObject*> raw;
  for (const auto& r : roots) raw.push_back(r.Get());
  world.AttachToScene(raw, world.Scenes().CreateScene("Relay"));
  auto counter = roots[0]->GetComponent<Counter>();
  world.Tick(kFrame);
  // Switching off raises both Disabled entries in list order. Switching on raises Enabled again
  // but not Started, which comes once and after the first Enabled. The Silent object has no lists,
  // so disabling it must add nothing.
  roots[1]->SetActive(false);
  roots[1]->SetActive(true);
  roots[2]->SetActive(false);
  EXPECT_EQ(counter->calls,
            (std::vector<std::string>{"OnShown", "OnStarted", "OnHidden", "Again", "OnShown"}));
}

}  // namespace
