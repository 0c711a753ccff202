/*
 * Runs the agent move system on entities with a target and checks their position, heading and
 * stopped flag after a frame or two. A plain agent is turned and moved by the system itself, while
 * an entity with a navigation agent has its target passed on as a destination. The two kinds
 * measure the stop distance differently, and separate tests pin down each boundary. Tests with
 * navigation bake the floor before they add an agent.
 */
#include "gameplay/movement/agent_move_system.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../ecs_scene_fixture.h"
#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/game_object.h"
#include "tests/engine/nav/nav_fixture.h"

namespace {

using namespace tarnwell::core::ecs;
using movement::AgentComp;

class AgentMoveTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  // Each test calls this before its first frame, as nothing else in the fixture creates the
  // system.
  void Start() {
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<movement::AgentMoveSystem>().Inject(&scene_.GetTime());
    systems_->Init();
  }
  // A new walker has no rotation and so faces +z. Targets along x therefore reveal whether it was
  // turned.
  int Walker(const glm::vec3& at, const glm::vec3& target, float stop, float speed = 6.0f) {
    const int e = NewObjectEntity(at, "Walker");
    AgentComp& a = Add<AgentComp>(e);
    a.hasTarget = true;
    a.targetPoint = target;
    a.stopDistance = stop;
    a.speed = speed;
    return e;
  }
  void BakeFloor() { nav_test::BakeFloor(scene_); }
  // Called once the floor is baked, so that there is a mesh for the new agent to stand on.
  engine::scene::Ref<engine::nav::NavMeshAgent> NavWalker(int e) {
    auto agent = TransformOf(e).GetGameObject().AddComponent<engine::nav::NavMeshAgent>();
    Add<movement::NavAgentComp>(e).agent = agent;
    return agent;
  }
};

TEST_F(AgentMoveTest, APlainAgentTurnsAndSlidesUntilItsStopDistanceOnTheGroundPlane) {
  Start();
  // The target 2 m away on the ground plane, 5 m higher: the height does not count.
  const int atBoundary = Walker({0, 0, 0}, {2, 5, 0}, 2.0f);
  const int beyond = Walker({10, 0, 0}, {10, 0, 3}, 2.0f);
  Frame(0.25);
  // Exactly 2 m away counts as arrived for a plain agent. It is still turned towards the target in
  // the same frame.
  EXPECT_TRUE(Get<AgentComp>(atBoundary).isStopped);
  EXPECT_EQ(TransformOf(atBoundary).Position(), glm::vec3(0, 0, 0));
  EXPECT_LT(glm::distance(TransformOf(atBoundary).Forward(), glm::vec3(1, 0, 0)), 1e-5f);
  // The flag is judged on the 3 m left before the move. The step of 1.5 m ends inside the stop
  // distance, but the flag does not show that yet.
  EXPECT_FALSE(Get<AgentComp>(beyond).isStopped);
  // 6 m/s for a quarter second along its new forward axis.
  EXPECT_LT(glm::distance(TransformOf(beyond).Position(), glm::vec3(10, 0, 1.5f)), 1e-4f);
}

TEST_F(AgentMoveTest, RootMotionOnlyTurnsAndAZeroDirectionKeepsTheRotation) {
  Start();
  const int animated = Walker({0, 0, 0}, {-5, 0, 0}, 1.0f);
  Get<AgentComp>(animated).rootMotion = true;
  // Set by hand although the target is 5 m away and the stop distance is 1 m; with root motion the
  // system leaves the flag as it finds it.
  Get<AgentComp>(animated).isStopped = true;
  // The target is straight overhead, so the direction on the ground plane has zero length and
  // gives no heading to turn to.
  const int onTop = Walker({3, 0, 3}, {3, 4, 3}, 0.0f);
  TransformOf(onTop).SetRotation(engine::scene::LookRotation({1, 0, 0}));
  Frame();
  EXPECT_LT(glm::distance(TransformOf(animated).Forward(), glm::vec3(-1, 0, 0)), 1e-5f);
  EXPECT_EQ(TransformOf(animated).Position(), glm::vec3(0, 0, 0));
  EXPECT_TRUE(Get<AgentComp>(animated).isStopped);
  EXPECT_LT(glm::distance(TransformOf(onTop).Forward(), glm::vec3(1, 0, 0)), 1e-5f);
}

// Each of the four has a target along x, so a single turn or step would show against the start
// position and the +z heading.
TEST_F(AgentMoveTest, BlockedSleepingDeadOrTargetlessAgentsAreNeitherTurnedNorMoved) {
  Start();
  const int blocked = Walker({0, 0, 0}, {5, 0, 0}, 0.0f);
  Add<movement::BlockMovementComp>(blocked);
  const int asleep = Walker({0, 0, 0}, {5, 0, 0}, 0.0f);
  Add<common::SleepComp>(asleep).Time = 1;
  const int dead = Walker({0, 0, 0}, {5, 0, 0}, 0.0f);
  Add<death::DeadComp>(dead);
  const int idle = Walker({0, 0, 0}, {5, 0, 0}, 0.0f);
  Get<AgentComp>(idle).hasTarget = false;
  Frame();
  for (int e : {blocked, asleep, dead, idle}) {
    EXPECT_EQ(TransformOf(e).Position(), glm::vec3(0, 0, 0)) << e;
    EXPECT_LT(glm::distance(TransformOf(e).Forward(), glm::vec3(0, 0, 1)), 1e-5f) << e;
  }
}

TEST_F(AgentMoveTest, ANavigationAgentIsStoppedOnlyCloserThanItsStopDistanceIn3D) {
  BakeFloor();
  Start();
  // Here the comparison is strict: at exactly 2 m the agent goes on, and at 1.9 m it is stopped.
  const int atBoundary = Walker({0, 0, 0}, {0, 0, 2}, 2.0f);
  auto agent = NavWalker(atBoundary);
  const int inside = Walker({4, 0, 0}, {4, 0, 1.9f}, 2.0f);
  NavWalker(inside);
  Frame();
  EXPECT_FALSE(Get<AgentComp>(atBoundary).isStopped);
  EXPECT_TRUE(Get<AgentComp>(inside).isStopped);
  ASSERT_TRUE(agent->HasDestination());
  const glm::vec3 d = agent->Destination();
  // Only x and z are compared, as the mesh need not lie at the height of the target.
  EXPECT_LT(glm::distance(glm::vec2(d.x, d.z), glm::vec2(0, 2)), 0.05f);
}

TEST_F(AgentMoveTest, ANavigationAgentOffTheMeshKeepsItsDestinationAndStoppedFlag) {
  BakeFloor();
  Start();
  const int e = Walker({0, 0, 0}, {0, 0, 5}, 1.0f);
  auto agent = NavWalker(e);
  Frame();
  ASSERT_TRUE(agent->IsOnNavMesh());
  const glm::vec3 before = agent->Destination();
  // Carried far off the floor: no new destination, isStopped as it was.
  agent->GetTransform().SetPosition({100, 0, 100});
  // Switching the agent off and on makes it look for the mesh at its new position, where there is
  // none.
  agent->SetEnabled(false);
  agent->SetEnabled(true);
  // A new target and a raised flag, both far from the values the system would produce, so an
  // update of either would be noticed.
  Get<AgentComp>(e).targetPoint = {3, 0, 3};
  Get<AgentComp>(e).isStopped = true;
  Frame();
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_EQ(agent->Destination(), before);
  EXPECT_TRUE(Get<AgentComp>(e).isStopped);
}

TEST_F(AgentMoveTest, TheAgentSwitchesItsObstacleOffFollowsAnEnabledAnimatorAndSleepsOff) {
  BakeFloor();
  Start();
  const int e = Walker({0, 0, 0}, {0, 0, 5}, 0.5f);
  auto agent = NavWalker(e);
  // Starts switched off, so that it is the system that has to enable it.
  agent->SetEnabled(false);
  auto& body = TransformOf(e).GetGameObject();
  auto obstacle = body.AddComponent<engine::nav::NavMeshObstacle>();
  Add<movement::NavObstacleComp>(e).obstacle = obstacle;
  auto animator = body.AddComponent<engine::anim::Animator>();
  Add<animation_controller::AnimControllerComp>(e).Animator = animator;
  Frame();
  EXPECT_TRUE(agent->Enabled());
  EXPECT_FALSE(obstacle->Enabled());
  EXPECT_FALSE(agent->UpdatePosition());  // the animation moves the body
  // With no animation running, nothing else carries the body, so the agent takes over its position
  // again.
  animator->SetEnabled(false);
  Frame();
  EXPECT_TRUE(agent->UpdatePosition());

  Add<common::SleepComp>(e).Time = 5;
  Frame();
  EXPECT_FALSE(agent->Enabled());
}

TEST_F(AgentMoveTest, ADestroyedNavigationAgentIsDroppedFromItsEntity) {
  BakeFloor();
  Start();
  const int e = Walker({0, 0, 0}, {0, 0, 5}, 0.5f);
  auto agent = NavWalker(e);
  // The component now refers to a destroyed object. The system removes the component instead of
  // using it.
  engine::scene::Object::DestroyImmediate(agent);
  Frame();
  EXPECT_FALSE(Has<movement::NavAgentComp>(e));
  // Now a plain agent, it walks by itself.
  Frame();
  EXPECT_GT(TransformOf(e).Position().z, 0.0f);
}

}  // namespace
