/*
 * Reads scenes from JSON text and checks that camera, light and virtual camera components take
 * their fields, or fail with an error that names the bad part. The fixture fills a type registry
 * first, and Read passes it with the world to the scene reader. Objects come back in the order of
 * the JSON array, which is how the tests find them.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_types.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_types.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"

namespace es = engine::scene;

namespace {

class SceneTypes : public ::testing::Test {
 protected:
  // Both sets of types are needed: the scenes mix render components with camera ones, and a
  // component is found by its registered "type" name.
  SceneTypes() {
    engine::render::RegisterRenderTypes(registry_);
    engine::camera::RegisterCameraTypes(registry_);
  }
  // The file name is made up and nothing is opened, as the scene is the text itself.
  std::vector<es::Ref<es::GameObject>> Read(const std::string& text) {
    return engine::serial::ReadObjects(world_, registry_, text, "test.scene.json");
  }
  engine::serial::TypeRegistry registry_;
  es::World world_;
};

TEST_F(SceneTypes, CamerasLightsAndVirtualCamerasReadTheirFields) {
  // Only the target carries an id, because only it is referred to. "follow" and "lookAt" name it
  // by that number.
  auto roots = Read(R"({"objects": [
    {"id": 1, "name": "Target"},
    {"name": "Main Camera", "tag": "MainCamera", "components": [
      {"type": "Camera", "fieldOfView": 50, "farClipPlane": 400, "clearFlags": 2,
       "backgroundColor": [0.5, 0.6, 0.7, 1], "rect": [0, 0, 0.5, 1]},
      {"type": "CameraBrain", "defaultBlend": {"Style": "Linear", "Time": 0.5}}]},
    {"name": "Sun", "components": [{"type": "Light", "intensity": 1.2, "color": [1, 0.9, 0.8, 1]}]},
    {"name": "Player Camera", "components": [
      {"type": "VirtualCamera", "priority": 20, "follow": {"ref": 1}, "lookAt": {"ref": 1},
       "lens": {"FieldOfView": 45},
       "orbitalFollow": {"Binding": "WorldSpace", "FollowOffset": [0, 10, -12], "ZDamping": 0.5},
       "composer": {"HorizontalDamping": 0}}]}]})");
  // Guards the fixed indexes used from here on.
  ASSERT_EQ(roots.size(), 4u);
  auto cam = roots[1]->GetComponent<engine::render::Camera>();
  ASSERT_TRUE(cam);
  EXPECT_EQ(cam->FieldOfView(), 50.0f);
  EXPECT_EQ(cam->FarClipPlane(), 400.0f);
  // The JSON gives the flags as the number 2, which has to arrive as SolidColor.
  EXPECT_EQ(cam->ClearFlags(), engine::render::CameraClearFlags::SolidColor);
  EXPECT_EQ(cam->BackgroundColor(), engine::render::Color(0.5f, 0.6f, 0.7f, 1));
  // The third of the four rect numbers is the width.
  EXPECT_EQ(cam->GetRect().width, 0.5f);
  EXPECT_EQ(roots[1]->GetComponent<engine::camera::CameraBrain>()->DefaultBlend().Style,
            engine::camera::BlendStyle::Linear);
  EXPECT_EQ(roots[2]->GetComponent<engine::render::Light>()->Intensity(), 1.2f);
  auto vcam = roots[3]->GetComponent<engine::camera::VirtualCamera>();
  EXPECT_EQ(vcam->Priority(), 20);
  // The reference names an object, but the camera holds that object's transform.
  EXPECT_EQ(vcam->Follow().Get(), &roots[0]->GetTransform());
  EXPECT_EQ(vcam->Lens().FieldOfView, 45.0f);
  // The "orbitalFollow" key in the JSON is what gives this camera the part, and the pointer is
  // null without one. The same goes for the composer below.
  ASSERT_NE(vcam->GetOrbitalFollow(), nullptr);
  EXPECT_EQ(vcam->GetOrbitalFollow()->Binding, engine::camera::BindingMode::WorldSpace);
  EXPECT_EQ(vcam->GetOrbitalFollow()->FollowOffset, glm::vec3(0, 10, -12));
  EXPECT_EQ(vcam->GetOrbitalFollow()->ZDamping, 0.5f);
  EXPECT_EQ(vcam->GetOrbitalFollow()->XDamping, 1.0f) << "unset keys keep their defaults";
  ASSERT_NE(vcam->GetComposer(), nullptr);
  // Zero is a real setting that turns damping off, so it must not be mistaken for an unset key.
  EXPECT_EQ(vcam->GetComposer()->HorizontalDamping, 0.0f);
}

TEST_F(SceneTypes, BadValuesAreErrorsNamingWhatIsWrong) {
  // Each pair is a component and the word its error has to contain: an unknown enum name, an
  // unknown key, a number outside the enum, or a colour with too few parts.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"type": "VirtualCamera", "orbitalFollow": {"Binding": "Orbit"}})", "Orbit"},
      {R"({"type": "VirtualCamera", "composer": {"Damping": 1}})", "Damping"},
      {R"({"type": "Camera", "clearFlags": 9})", "clearFlags"},
      {R"({"type": "CameraBrain", "defaultBlend": {"Style": "Smooth"}})", "Smooth"},
      {R"({"type": "Light", "color": [1, 1]})", "color"},
  };
  for (const auto& [component, mention] : cases) {
    // Puts the component into a scene with one unnamed object, the least that Read accepts here.
    std::string text = std::string(R"({"objects": [{"components": [)") + component + "]}]}";
    try {
      Read(text);
      ADD_FAILURE() << "accepted " << component;
    } catch (const std::exception& e) {
      // The handler takes any standard exception, so the test fixes what the message mentions and
      // not the type of the error.
      EXPECT_NE(std::string(e.what()).find(mention), std::string::npos) << e.what();
    }
  }
}

}  // namespace
