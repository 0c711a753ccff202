/*
 * Reads scenes and prefabs from JSON into a world and checks the objects, references and errors
 * that result. The fixture registers component types by name, then installs the registry in a
 * world whose assets root is the fixture folder. From there tests either load by name through the
 * world's scenes and resources, or pass JSON text straight to ReadObjects. Both ways create the
 * objects, fill their declared fields and link references by id or asset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"

namespace engine::serial {
namespace {

using scene::GameObject;
using scene::Ref;
using scene::Transform;

// A plain struct used as one field. The macro below gives it JSON conversions in which a key left
// out takes the value of a default Tuning, so {"Gain": 2.5} would leave Name as "default".
struct Tuning {
  float Gain = 1.0f;
  std::string Name = "default";
  Ref<Transform> Anchor;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Tuning, Gain, Name, Anchor)

class Mover : public scene::Behaviour {
 public:
  float speed = 1.0f;
  Ref<Transform> target;
  Ref<Mover> buddy;
  Ref<GameObject> bullet;
  std::vector<glm::vec3> path;
  Tuning tuning;
  // What Awake saw: every object of the file exists by then.
  bool targetSetInAwake = false;
  int awakes = 0;

  // Ties each JSON key to a member. A key that is not declared here is an error, as the "sped"
  // case below shows, so a new field must be added to be readable.
  static void DeclareFields(Fields<Mover>& f) {
    f.Add("speed", &Mover::speed)
        .Add("target", &Mover::target)
        .Add("buddy", &Mover::buddy)
        .Add("bullet", &Mover::bullet)
        .Add("path", &Mover::path)
        .Add("tuning", &Mover::tuning);
  }

 protected:
  void Awake() override {
    ++awakes;
    // Takes a snapshot during Awake, since looking at target later could not tell whether it was
    // linked before or after waking.
    targetSetInAwake = static_cast<bool>(target);
  }
};

// Derives from Component and not from Behaviour, so it has no enabled state; one error case
// depends on that.
class Marker : public scene::Component {};

// A generic base whose field every derived link type takes over, the way component links are
// declared.
template <class V>
class Link : public scene::Component {
 public:
  V Value{};
  static void DeclareFields(Fields<Link>& f) { f.Add("Value", &Link::Value); }
};
class SpeedLink final : public Link<float> {
 public:
  bool boost = false;
  static void DeclareFields(Fields<SpeedLink>& f) {
    // Inherit brings in the base's "Value" key; without it SpeedLink would accept "boost" alone.
    f.Inherit<Link<float>>().Add("boost", &SpeedLink::boost);
  }
};

const std::filesystem::path kAssets = std::filesystem::path(TARNWELL_TEST_FIXTURES) / "serial";

struct SerialTest : ::testing::Test {
  // Types are registered before any load, because a component is looked up by its "type" name
  // while the file is read.
  SerialTest() {
    registry.Register<Mover>("Mover");
    registry.Register<Marker>("Marker");
    registry.Register<SpeedLink>("SpeedLink");
    scene::WorldOptions options;
    options.assetsRoot = kAssets;
    world = std::make_unique<scene::World>(options);
    Install(*world, registry);
  }
  // Declared before the world and so destroyed after it, as loads through the world look types up
  // here.
  TypeRegistry registry;
  std::unique_ptr<scene::World> world;
};

TEST_F(SerialTest, LoadsASceneWithReferencesAssetsAndPrefabInstances) {
  // The scene is there as soon as this returns; no tick is needed, unlike LoadSceneAsync further
  // down.
  world->Scenes().LoadScene("Level");
  scene::Scene level = world->Scenes().GetActiveScene();
  EXPECT_EQ(level.Name(), "Level");
  auto roots = level.GetRootGameObjects();
  ASSERT_EQ(roots.size(), 3u);  // the follower went under the target
  GameObject& player = *roots[0];
  EXPECT_EQ(player.Name(), "Player");
  EXPECT_EQ(player.Tag(), "Player");
  EXPECT_EQ(player.Layer(), 4);
  EXPECT_EQ(player.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  // The forward axis points along +x, which shows that the rotation in the file was applied; the
  // tolerance allows for rounding.
  EXPECT_NEAR(player.GetTransform().Forward().x, 1.0f, 1e-5f);
  EXPECT_EQ(player.GetTransform().LocalScale(), glm::vec3(2));
  auto mover = player.GetComponent<Mover>();
  ASSERT_TRUE(mover);
  EXPECT_FLOAT_EQ(mover->speed, 3.5f);
  EXPECT_EQ(mover->target->GetGameObject().Name(), "Target");
  EXPECT_TRUE(mover->targetSetInAwake);
  EXPECT_EQ(mover->awakes, 1);
  ASSERT_TRUE(mover->bullet);
  // An asset reference yields the template itself and puts no bullet into the scene, so the root
  // count stays at 3.
  EXPECT_TRUE(mover->bullet->IsTemplate());
  EXPECT_FLOAT_EQ(mover->bullet->GetComponent<Mover>()->speed, 50.0f);
  EXPECT_EQ(mover->path, (std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}}));
  EXPECT_FLOAT_EQ(mover->tuning.Gain, 2.5f);
  EXPECT_EQ(mover->tuning.Name, "fast");
  // References inside a nested struct are linked too, not just those that are fields of the
  // component.
  EXPECT_EQ(mover->tuning.Anchor.Get(), &player.GetTransform().GetChild(0));

  GameObject& target = *roots[1];
  // Target is inactive in the file, which makes its child inactive in the hierarchy and explains
  // the follower's zero awakes below.
  EXPECT_FALSE(target.ActiveSelf());
  ASSERT_EQ(target.GetTransform().ChildCount(), 1u);
  GameObject& follower = target.GetTransform().GetChild(0).GetGameObject();
  auto followerMover = follower.GetComponent<Mover>();
  EXPECT_EQ(mover->buddy, followerMover) << "an object id given for a component field";
  EXPECT_FALSE(followerMover->Enabled());
  EXPECT_EQ(followerMover->awakes, 0) << "inactive objects do not wake";
  EXPECT_EQ(followerMover->target.Get(), &player.GetTransform());

  GameObject& car = *roots[2];
  EXPECT_EQ(car.Name(), "ParkedCar");
  EXPECT_EQ(car.GetTransform().Position(), glm::vec3(10, 0, 0));
  ASSERT_EQ(car.GetTransform().ChildCount(), 1u);
  auto carMover = car.GetComponent<Mover>();
  EXPECT_FLOAT_EQ(carMover->speed, 12.0f);
  // A reference inside a prefab has to be redirected for each instance; one left pointing at the
  // template would not equal this car's own child.
  EXPECT_EQ(carMover->target.Get(), &car.GetTransform().GetChild(0)) << "points into the copy";
  EXPECT_TRUE(car.GetComponent<Marker>());
  EXPECT_EQ(carMover->awakes, 1);
}

TEST_F(SerialTest, DerivedTypesTakeOverTheFieldsOfTheirBase) {
  // Reads from text without any file; the last argument is the name that errors would carry.
  auto roots = ReadObjects(*world, registry,
                           R"({"objects": [{"components": [
                               {"type": "SpeedLink", "Value": 4.5, "boost": true}]}]})",
                           "Link.prefab.json");
  ASSERT_EQ(roots.size(), 1u);
  auto link = roots[0]->GetComponent<SpeedLink>();
  ASSERT_TRUE(link);
  EXPECT_FLOAT_EQ(link->Value, 4.5f);
  EXPECT_TRUE(link->boost);
  // A name belongs to one type: taking "SpeedLink" for Marker is a programming error and throws.
  EXPECT_THROW(registry.Register<Marker>("SpeedLink"), std::logic_error);
}

TEST_F(SerialTest, PrefabsLoadAsTemplatesThroughResources) {
  auto bullet = world->GetResources().Load<GameObject>("Prefabs/Bullet");
  ASSERT_TRUE(bullet);
  EXPECT_EQ(bullet->GetComponent<Mover>()->awakes, 0);
  auto asComponent = world->GetResources().Load<Mover>("Prefabs/Bullet");
  // Both loads lead to the same template: asking for a component type returns the one on the
  // already loaded object, not on a second copy.
  EXPECT_EQ(asComponent, bullet->GetComponent<Mover>());
  auto copy = scene::Instantiate(bullet);
  EXPECT_EQ(copy->GetComponent<Mover>()->awakes, 1);
  scene::SetLogEcho(false);
  // A prefab that doesn't load gives an empty reference and no exception; echo is off around it to
  // keep the expected message out of the output.
  EXPECT_FALSE(world->GetResources().Load<GameObject>("Prefabs/TwoRoots"));
  scene::SetLogEcho(true);
}

struct BadCase {
  const char* json;
  const char* path;     // the JSON path the error must name
  const char* problem;  // a piece of the problem text
};

TEST_F(SerialTest, ErrorsNameTheFileAndTheJsonPath) {
  // Each row breaks one rule. For pairs the later object is blamed: with ids 1 and 1 the error is
  // at /objects/1/id, and in the parent loop object 0 is accepted and object 1 closes the circle.
  // A refused asset path is told apart from one that is merely not found.
  const BadCase cases[] = {
      {R"({"objects": [{"name": "A"}, {"components": [{"type": "Nope"}]}]})",
       "/objects/1/components/0/type", "unknown component type 'Nope'"},
      {R"({"objects": [{}, {}, {}, {"components": [{"type": "Mover", "speed": "fast"}]}]})",
       "/objects/3/components/0/speed", "expected a number"},
      {R"({"objects": [{"components": [{"type": "Mover", "sped": 1}]}]})",
       "/objects/0/components/0/sped", "unknown field 'sped' of Mover"},
      {R"({"objects": [{"components": [{"type": "Mover", "target": {"ref": 99}}]}]})",
       "/objects/0/components/0/target", "99"},
      {R"({"objects": [{"id": 1}, {"components": [{"type": "Mover", "buddy": {"ref": 1}}]}]})",
       "/objects/1/components/0/buddy", "has no"},
      {R"({"objects": [{"components": [{"type": "Mover", "bullet": {"asset": "../x"}}]}]})",
       "/objects/0/components/0/bullet", "refused"},
      {R"({"objects": [{"components": [{"type": "Mover", "bullet": {"asset": "Prefabs/None"}}]}]})",
       "/objects/0/components/0/bullet", "not found"},
      {R"({"objects": [{"components": [{"type": "Mover", "tuning": {"Gain": "x"}}]}]})",
       "/objects/0/components/0/tuning", "number"},
      {R"({"objects": [{"id": 1}, {"id": 1}]})", "/objects/1/id", "used twice"},
      {R"({"objects": [{"id": 1, "parent": 2}, {"id": 2, "parent": 1}]})", "/objects/1/parent",
       "itself or one of its children"},
      {R"({"objects": [{"layer": "NoLayer"}]})", "/objects/0/layer", "no layer is named"},
      {R"({"objects": [{"transform": {"position": [1, 2]}}]})", "/objects/0/transform/position",
       "3 numbers"},
      {R"({"objects": [{"colour": 1}]})", "/objects/0/colour", "unknown key"},
      {R"({"objects": [{"components": [{"type": "Marker", "enabled": false}]}]})",
       "/objects/0/components/0/enabled", "cannot be disabled"},
      {R"({"objects": [{"prefab": "Prefabs/Missing"}]})", "/objects/0/prefab", "not found"},
      {R"({"objects": 3})", "/objects", "array"},
      {R"({"objects": [}")", "/", "not valid JSON"},
  };
  for (const BadCase& c : cases) {
    // Some cases fail after earlier objects were read, so the count taken here proves that a
    // failed read removes what it had already made.
    const auto before = world->ObjectCount();
    try {
      ReadObjects(*world, registry, c.json, "Broken.scene.json");
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const SerialError& e) {
      EXPECT_EQ(e.File(), "Broken.scene.json");
      // Text that isn't JSON has no place to point to, so its path is empty; the table writes that
      // case as "/".
      EXPECT_EQ(e.Path(), c.path == std::string("/") ? "" : c.path) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
      // rfind with position 0 matches at the start only, so the message must begin with the file
      // name.
      EXPECT_EQ(std::string(e.what()).rfind("Broken.scene.json: ", 0), 0u) << e.what();
    }
    EXPECT_EQ(world->ObjectCount(), before) << "nothing left behind by " << c.json;
  }
}

// Failures of an asynchronous load are kept in the operation and read through Error after a tick.
// A name that climbs out of the assets folder is refused, while an unknown one is reported with
// the path that was tried.
TEST_F(SerialTest, MissingOrEscapingSceneNamesFailTheLoad) {
  scene::SetLogEcho(false);
  auto missing = world->Scenes().LoadSceneAsync("NoSuchScene");
  auto escaping = world->Scenes().LoadSceneAsync("../../etc/passwd");
  world->Tick(1.0 / 60);
  scene::SetLogEcho(true);
  EXPECT_NE(missing->Error().find("scenes/NoSuchScene.scene.json"), std::string::npos)
      << missing->Error();
  EXPECT_NE(escaping->Error().find("refused"), std::string::npos) << escaping->Error();
  EXPECT_EQ(world->Scenes().SceneCount(), 0u);
}

TEST_F(SerialTest, ScenesLoadAdditivelyByConfiguredName) {
  world->Scenes().LoadScene("Level");
  // "Level" and "Scenes/Level" lead to the same scene, and loading it again adds a second copy
  // beside the first.
  auto op = world->Scenes().LoadSceneAsync("Scenes/Level");
  world->Tick(1.0 / 60);
  ASSERT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Error().empty()) << op->Error();
  EXPECT_EQ(world->Scenes().SceneCount(), 2u);
  // Player, follower and car have one Mover each, so two copies give 6. Passing true is needed to
  // count the inactive followers; the bullet template is left out.
  EXPECT_EQ(world->FindObjectsOfType<Mover>(true).size(), 6u);
}

}  // namespace
}  // namespace engine::serial
