/*
 * Checks the shipped people templates: that their files match the generator's output, that bodies
 * have the expected skeleton, and that animation and navigation move them. The fixture supplies a
 * world with physics; tests spawn a template, set animator parameters, step time with Run and read
 * back states and positions. The last test builds its own entity world and systems, because there
 * the movement systems choose the parameters instead of the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <glm/geometric.hpp>

#include "app/component_types.h"
#include "core/services/service_locator.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/material_asset.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"
#include "tests/app/template_world.h"
#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "gameplay/movement/agent_move_system.h"
#include "gameplay/movement/animation_controller_system.h"
#include "tests/engine/nav/nav_fixture.h"
#include "tools/voxelgen/humanoid.h"

namespace tarnwell::app {
namespace {

using engine::anim::Animator;
using engine::anim::StringToHash;
using engine::scene::GameObject;
using engine::scene::Ref;
using engine::scene::Transform;

// A file that cannot be opened gives an empty string, so the comparison with the generator's text
// fails instead of throwing.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The people's templates as the level instantiates them, with physics but no level around.
class PeopleTemplate : public TemplateWorld {
 protected:
  void SetUp() override {
    MakeWorld();
  }
  // Returns an empty reference when the template does not load, so callers assert on the result
  // before using it.
  Ref<GameObject> Spawn(int k) {
    auto tmpl =
        world_->GetResources().Load<GameObject>("Prefabs/People/Human_" + std::to_string(k));
    if (!tmpl) return {};
    return world_->Instantiate(*tmpl);
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame: 0.1 s gives 6 ticks, and 1/60 s gives 1 even
    // if the float product falls slightly short of 1.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) world_->Tick(1.0 / 60.0);
  }
  // Walks the tree depth first and tests the starting transform too, so a call on the hips counts
  // the hips themselves.
  static void Bones(const Transform& t, std::vector<std::string>& out) {
    if (t.GetGameObject().Name().ends_with("bone")) out.push_back(t.GetGameObject().Name());
    for (const Transform* c : t.Children()) Bones(*c, out);
  }

};

TEST_F(PeopleTemplate, ShippedFilesAreWhatTheGeneratorMakes) {
  const auto root = std::filesystem::path(TARNWELL_ASSETS_DIR) / "resources";
  for (const auto& doc : tools::voxelgen::ShippedDocuments()) {
    SCOPED_TRACE(doc.Path);
    // The whole text is compared, so a hand edit to a shipped file fails here until the generator
    // makes the same change.
    EXPECT_EQ(ReadText(root / doc.Path), tools::voxelgen::DocumentText(doc))
        << "run voxelgen to write it";
  }
}

TEST_F(PeopleTemplate, EachIsAnNpcBodyWithSevenBonesUnderItsHips) {
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    auto human = Spawn(k);
    ASSERT_TRUE(human);
    EXPECT_EQ(human->Layer(), engine::scene::LayerMask::NameToLayer("NPC"));
    auto capsule = human->GetComponent<engine::physics::CapsuleCollider>();
    ASSERT_TRUE(capsule);
    EXPECT_FLOAT_EQ(capsule->Height(), tools::voxelgen::kHumanHeight);
    auto animator = human->GetComponent<Animator>();
    ASSERT_TRUE(animator && animator->Controller());
    EXPECT_EQ(animator->Controller()->Name(), "Animation/Pedestrian");
    // The hips are taken as child 0 below, so a body without children has to stop here.
    ASSERT_GE(human->GetTransform().ChildCount(), 1u);
    const Transform& hips = human->GetTransform().GetChild(0);
    EXPECT_EQ(hips.GetGameObject().Name(), "Hips_bone");
    std::vector<std::string> bones;
    Bones(hips, bones);
    // The seven include the hips: six bones hang below them.
    EXPECT_EQ(bones.size(), 7u);
    // The head's top is the body's height, in metres.
    const Transform* head = hips.Find("Torso_bone/Head_bone");
    ASSERT_TRUE(head);
    // The top is taken as four voxels above the head bone's origin.
    EXPECT_NEAR(head->Position().y + 4 * tools::voxelgen::kHumanVoxel, 1.75f, 1e-4f);
    EXPECT_TRUE(animator->Controller()->FindClip("StandUpFaceUp"));
    EXPECT_TRUE(animator->Controller()->FindClip("StandUpFaceDown"));
  }
}

TEST_F(PeopleTemplate, TheBodyWalksAtItsParameterAndSwingsItsLegs) {
  // Gender picks the male (0) or female (1) set, and type picks relaxed or brisk. The values sit
  // away from the extremes: 0.2 and 0.1 must still be relaxed, 0.9 and 0.7 brisk.
  struct Case {
    float gender, type;
    const char* state;
  } cases[] = {{0, 0.2f, "Locomotion_Male_Relaxed"},
               {0, 0.9f, "Locomotion_Male_Brisk"},
               {1, 0.1f, "Locomotion_Female_Relaxed"},
               {1, 0.7f, "Locomotion_Female_Brisk"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    auto human = Spawn(0);
    ASSERT_TRUE(human);
    auto animator = human->GetComponent<Animator>();
    animator->SetFloat(StringToHash("Gender"), c.gender);
    animator->SetFloat(StringToHash("StandWalkRun_Type"), c.type);
    animator->SetFloat(StringToHash("Forward&Back"), 1.5f);
    // Six frames let the animator reach the chosen state before the walk is measured, so the start
    // position is taken after them.
    Run(0.1f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, StringToHash(c.state));
    const glm::vec3 start = human->GetTransform().Position();
    Transform* leg = human->GetTransform().Find("Hips_bone/LeftLeg_bone");
    ASSERT_TRUE(leg);
    // Both start at 0, so the leg has to swing past 15 degrees on each side of its zero pitch; a
    // leg held at a constant angle fails one of the two checks.
    float lowest = 0.0f, highest = 0.0f;
    // Sixty frames make one second, so the distance covered in metres equals the speed parameter,
    // 1.5. Height is dropped from the measure, so settling on the ground does not count as
    // walking.
    for (int i = 0; i < 60; ++i) {
      Run(1.0f / 60.0f);
      const float x = glm::degrees(glm::pitch(leg->LocalRotation()));
      lowest = std::min(lowest, x);
      highest = std::max(highest, x);
    }
    const glm::vec3 moved = human->GetTransform().Position() - start;
    EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), 1.5f, 0.1f);
    EXPECT_GT(moved.z, 1.3f) << "it walks the way it faces";
    EXPECT_LT(lowest, -15.0f);
    EXPECT_GT(highest, 15.0f);
    // Each case spawns a new body from the same template, so the old one is removed instead of
    // being left in its way.
    GameObject::Destroy(human);
  }
}

TEST_F(PeopleTemplate, APanicStartsOnceThenTheBodyRunsOn) {
  auto human = Spawn(2);
  ASSERT_TRUE(human);
  auto animator = human->GetComponent<Animator>();
  animator->SetFloat(StringToHash("Gender"), 1.0f);
  animator->SetFloat(StringToHash("Forward&Back"), 3.0f);
  Run(0.1f);
  // The flag is up for a single frame. The panic state has to be entered in that frame and then
  // play on without the flag.
  animator->SetBool(StringToHash("Panic"), true);
  Run(1.0f / 60.0f);
  animator->SetBool(StringToHash("Panic"), false);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, StringToHash("PanicStart"));
  // After a second the start of the panic is over and the body is back in locomotion. Gender 1
  // selects the female set; the type parameter is not set in this test, so the relaxed state comes
  // from its default.
  Run(1.0f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash,
            StringToHash("Locomotion_Female_Relaxed"));
}

// Out of view a person's animator may stop (animation culling): its navigation agent then moves
// the body itself, so the person still gets where it was going, as one animated would.
TEST_F(PeopleTemplate, APersonWithItsAnimatorOffKeepsWalkingToItsGoal) {
  namespace ecs = core::ecs;
  nav_test::BakeFloor(*world_);
  auto ground = GameObject::Create(*world_, "Ground");
  // The box is 1 m high and centred at -0.5, which puts its top at height 0, where the bodies
  // stand.
  ground->GetTransform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::physics::BoxCollider>()->SetSize({20, 1, 20});
  // Both passes must meet the same expectations; the animator switch is the only difference
  // between them. The entity world and systems are created inside the loop, so the second pass
  // inherits nothing from the first.
  for (const bool animated : {true, false}) {
    SCOPED_TRACE(animated ? "animated" : "animator off");
    engine::ecs::EcsWorld game;
    core::configs::GameConfig config;
    engine::ecs::EcsSystems systems(game);
    systems.Add<ecs::movement::AgentMoveSystem>()
        .Add<ecs::animation_controller::AnimationControllerSystem>()
        .Inject(&world_->GetTime(), &config);
    systems.Init();
    auto human = Spawn(1);
    ASSERT_TRUE(human);
    human->GetTransform().SetPosition({0, 0, -4});
    auto agent = human->AddComponent<engine::nav::NavMeshAgent>();
    agent->SetSpeed(1.4f);
    auto animator = human->GetComponent<Animator>();
    animator->SetEnabled(animated);
    const glm::vec3 goal(3, 0, 4);
    const int e = game.NewEntity();
    game.GetPool<ecs::common::GameObjectComp>().Add(e) = {
        human, Ref<Transform>(&human->GetTransform()), nullptr, false};
    // The target is written straight into the component, so no system has to choose a goal. The
    // speed matches the one set on the navigation agent.
    game.GetPool<ecs::movement::AgentComp>().Add(e) = {.speed = 1.4f,
                                                       .originalSpeed = 1.4f,
                                                       .hasTarget = true,
                                                       .targetPoint = goal,
                                                       .stopDistance = 0.5f};
    game.GetPool<ecs::movement::NavAgentComp>().Add(e).agent = agent;
    game.GetPool<ecs::animation_controller::AnimControllerComp>().Add(e).Animator = animator;
    game.GetPool<ecs::animation_controller::AnimParamsComp>().Add(e) = {
        {1.4f, 1.4f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    // The way from (0, 0, -4) to (3, 0, 4) is about 8.5 m. Stopping 0.5 m short leaves 8 m, or
    // roughly 5.7 s at 1.4 m/s, so the 12 s limit leaves room for starting and turning, and ends
    // the loop if the person never arrives.
    for (int i = 0; i < 12 * 60 && !game.GetPool<ecs::movement::AgentComp>().Get(e).isStopped;
         ++i) {
      // The systems run before the tick, so what they decide is acted on in the same frame.
      systems.Run();
      world_->Tick(1.0 / 60.0);
    }
    EXPECT_TRUE(game.GetPool<ecs::movement::AgentComp>().Get(e).isStopped);
    // The limit is the stop distance of 0.5 m plus 0.1 m of tolerance.
    EXPECT_LT(glm::distance(human->GetTransform().Position(), goal), 0.6f);
    // The systems are shut down while their entity world and the body they were moving still
    // exist.
    systems.Destroy();
    GameObject::Destroy(human);
  }
}

}  // namespace
}  // namespace tarnwell::app
