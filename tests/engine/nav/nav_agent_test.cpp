/*
 * Walks agents over small baked levels and checks where they go, what they avoid and when they
 * keep or lose their path. The fixture builds a level out of boxes, bakes it, places walkers and
 * ticks the world at 60 frames a second; the bake comes first because a destination is refused to
 * an agent that is off the mesh. An agent has a position in the crowd and an object with a
 * transform, which move together unless position updates are off. The last tests read components
 * from JSON and let a surface bake itself on load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_registration.h"
#include "engine/nav/nav_system.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "tests/engine/nav/nav_fixture.h"

namespace engine::nav {
namespace {

using scene::GameObject;
using scene::Ref;

// Distance on the ground only. Height is left out because the baked floor may lie a little above
// or below the point a test names.
float Flat(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// A 24 x 12 m yard with its top at y 0; optionally a 2 m block in the middle, baked into the
// mesh as static geometry.
class NavAgents : public ::testing::Test {
 protected:
  // The boxes have to be in place before BuildNavMesh, since one added later is not in the mesh
  // until the next bake.
  void BakeYard(bool block) {
    level_ = GameObject::Create(world_, "Level");
    auto surface = level_->AddComponent<NavMeshSurface>();
    surface->Settings() = nav_test::SmallSettings();
    AddBox("Ground", {-12, -1, -6}, {24, 1, 12});
    if (block) AddBox("Block", {-1, 0, -1}, {2, 2, 2});
    surface->BuildNavMesh();
  }
  // The position is the box's lowest corner and the scale its size: the ground at (-12, -1, -6)
  // sized (24, 1, 12) spans x -12 to 12 and z -6 to 6, with its top at y 0. Needs level_ to be
  // set, as the box becomes its child.
  void AddBox(const char* name, const glm::vec3& at, const glm::vec3& size) {
    auto box = GameObject::Create(level_->GetTransform(), name);
    box->GetTransform().SetPosition(at);
    box->GetTransform().SetLocalScale(size);
    box->AddComponent<render::MeshFilter>()->SetSharedMesh(nav_test::UnitBoxMesh());
  }
  Ref<NavMeshAgent> Walker(const glm::vec3& at, float speed = 3.0f) {
    auto go = GameObject::Create(world_, "Walker");
    go->GetTransform().SetPosition(at);
    auto agent = go->AddComponent<NavMeshAgent>();
    // The obstacle test below works out its clearance from this radius.
    agent->SetRadius(0.4f);
    agent->SetSpeed(speed);
    return agent;
  }
  // Runs frames of 1/60 s; `each` sees every frame.
  template <class Each>
  void Run(float seconds, Each&& each) {
    // Whole frames only, so 0.5 s is 30 ticks. The callback runs after each tick and sees that
    // frame's result.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      world_.Tick(1.0 / 60.0);
      each();
    }
  }
  void Run(float seconds) {
    Run(seconds, [] {});
  }

  scene::World world_;
  Ref<GameObject> level_;
};

TEST_F(NavAgents, AnAgentWalksToItsDestinationAndStandsWithinItsStoppingDistance) {
  BakeYard(false);
  auto agent = Walker({-9, 0, 0});
  agent->SetStoppingDistance(1.5f);
  ASSERT_TRUE(agent->IsOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({9, 0, 0}));
  EXPECT_TRUE(std::isinf(agent->RemainingDistance()));  // planned at the next step
  float fastest = 0.0f;
  Run(10.0f, [&] { fastest = std::max(fastest, glm::length(agent->Velocity())); });

  const glm::vec3 at = agent->GetTransform().Position();
  EXPECT_LE(Flat(at, {9, 0, 0}), 1.5f + 0.05f);
  // Together with the line above this puts the stop between 1 and 1.55 m from the target. The
  // lower bound shows that the agent didn't walk on to the point itself.
  EXPECT_GE(Flat(at, {9, 0, 0}), 1.0f);
  EXPECT_LT(glm::length(agent->Velocity()), 0.05f);
  EXPECT_NEAR(fastest, 3.0f, 0.1f);
  EXPECT_NEAR(agent->RemainingDistance(), Flat(at, {9, 0, 0}), 0.05f);
  // It faces the way it walked.
  EXPECT_GT(agent->GetTransform().Forward().x, 0.95f);
  // Arriving doesn't clear the destination, so arrival has to be told from the remaining distance
  // and not from this flag.
  EXPECT_TRUE(agent->HasDestination());
}

TEST_F(NavAgents, AnAgentWalksRoundABakedBlockFacingItsWay) {
  BakeYard(true);
  auto agent = Walker({-6, 0, 0});
  // Turning fast lets the facing keep up at the corners of the path, which the check below relies
  // on.
  agent->SetAngularSpeed(720.0f);
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  float widest = 0.0f;
  bool facedItsWay = true;
  Run(8.0f, [&] {
    const glm::vec3 p = agent->GetTransform().Position();
    widest = std::max(widest, std::abs(p.z));
    EXPECT_FALSE(std::abs(p.x) < 1.0f && std::abs(p.z) < 1.0f) << "walked into the block";
    const glm::vec3 v = agent->Velocity();
    // At low speed, when starting or stopping, the direction isn't judged. A dot product above 0.7
    // means facing within about 45 degrees of the movement.
    if (glm::length(v) > 1.0f) {
      facedItsWay =
          facedItsWay && glm::dot(agent->GetTransform().Forward(), v / glm::length(v)) > 0.7f;
    }
  });
  EXPECT_LT(Flat(agent->GetTransform().Position(), {6, 0, 0}), 0.3f);
  // The block reaches to z 1 on either side, so the agent's centre has to swing out further than
  // that.
  EXPECT_GT(widest, 1.0f);
  EXPECT_TRUE(facedItsWay);
}

TEST_F(NavAgents, AnAgentSteersAroundAnObstacleOnItsWay) {
  BakeYard(false);
  auto rock = GameObject::Create(world_, "Monster");
  auto obstacle = rock->AddComponent<NavMeshObstacle>();
  // How far the walker's centre came into the obstacle's footprint (negative: it kept clear).
  std::function<float(const glm::vec3&)> inside;
  struct Case {
    const char* name;
    std::function<void()> shape;
  };
  const std::vector<Case> cases = {
      {"capsule",
       [&] {
         obstacle->SetShape(NavMeshObstacleShape::Capsule);
         obstacle->SetRadius(1.5f);
         obstacle->SetHeight(3.0f);
         obstacle->SetCenter({0, 1.5f, 0});
         // Radius minus distance from the centre: 2 m away gives -0.5, half a metre clear.
         inside = [](const glm::vec3& p) { return 1.5f - Flat(p, {0, 0, 0}); };
       }},
      {"box turned and scaled",
       [&] {
         obstacle->SetShape(NavMeshObstacleShape::Box);
         obstacle->SetSize({1.0f, 1.0f, 1.5f});
         obstacle->SetCenter({0, 0.5f, 0});
         rock->GetTransform().SetLocalScale({2, 2, 2});
         rock->GetTransform().SetEulerAngles({0, 30, 0});
         // Measures in the box's own space, so its 30 degree turn is taken out. The factor 2 turns
         // local units back into metres, against half sides of 1.0 * 2 / 2 = 1 and 1.5 * 2 / 2 =
         // 1.5. The smaller value counts, because a point is inside only when it is inside along
         // both axes.
         inside = [&](const glm::vec3& p) {
           const glm::vec3 local = rock->GetTransform().InverseTransformPoint(p);
           return std::min(1.0f - 2.0f * std::abs(local.x), 1.5f - 2.0f * std::abs(local.z));
         };
       }},
  };
  // Changes sign after each case, so the next agent starts where the last one arrived and walks
  // the other way.
  float from = -9.0f;
  for (const Case& c : cases) {
    c.shape();
    auto agent = Walker({from, 0, 0.1f});
    ASSERT_TRUE(agent->SetDestination({-from, 0, 0.1f}));
    float deepest = -100.0f;
    Run(14.0f, [&] { deepest = std::max(deepest, inside(agent->GetTransform().Position())); });
    // An agent of radius 0.4 should keep its centre 0.4 m outside. The factor allows 30 percent of
    // overlap, so the centre must stay at least 0.28 m clear.
    EXPECT_LT(deepest, -0.4f * 0.7f) << c.name;
    EXPECT_LT(Flat(agent->GetTransform().Position(), {-from, 0, 0.1f}), 0.3f)
        << c.name << " at " << agent->GetTransform().Position().x << " "
        << agent->GetTransform().Position().z;
    // The finished walker stands where the next one starts, so it has to leave the crowd first.
    agent->GetGameObject().SetActive(false);
    from = -from;
  }

  // Disabled, it is no longer in the way: the walk is straight through.
  obstacle->SetEnabled(false);
  auto agent = Walker({from, 0, 0.1f});
  ASSERT_TRUE(agent->SetDestination({-from, 0, 0.1f}));
  float closest = 100.0f;
  Run(10.0f, [&] {
    closest = std::min(closest, Flat(agent->GetTransform().Position(), {0, 0, 0}));
  });
  // The straight line passes 0.1 m from the middle, well inside the space the obstacle used to
  // block.
  EXPECT_LT(closest, 0.5f);
}

TEST_F(NavAgents, AnAgentWalksOnlyOnTheAreasOfItsMask) {
  level_ = GameObject::Create(world_, "Level");
  auto surface = level_->AddComponent<NavMeshSurface>();
  surface->Settings() = nav_test::SmallSettings();
  // A yard of area 0 with an L of street (area 3) round two of its sides.
  AddBox("Ground", {-12, -1, -6}, {24, 1, 12});
  auto street = GameObject::Create(level_->GetTransform(), "Streets");
  // Set on the parent, the area holds for the street boxes made below it.
  street->AddComponent<NavMeshModifier>()->SetArea(3);
  auto add = [&](const glm::vec3& at, const glm::vec3& size) {
    auto box = GameObject::Create(street->GetTransform(), "Street");
    box->GetTransform().SetPosition(at);
    box->GetTransform().SetLocalScale(size);
    box->AddComponent<render::MeshFilter>()->SetSharedMesh(nav_test::UnitBoxMesh());
  };
  add({-12, 0, -10}, {24, 0.05f, 4});  // along z -10..-6
  add({12, 0, -10}, {4, 0.05f, 16});   // along x 12..16
  surface->BuildNavMesh();

  auto car = Walker({-10, 0, -8}, 6.0f);
  // The mask has one bit per area: 1 << 3 is 8, which allows area 3 and nothing else, not even the
  // yard's area 0.
  car->SetAreaMask(1 << 3);
  ASSERT_TRUE(car->SetDestination({14, 0, 4}));
  float highestZ = -100.0f;
  Run(10.0f, [&] {
    const glm::vec3 p = car->GetTransform().Position();
    // Looks at the first leg only. Past x 11 the car is on the second leg, where z rises to 4 as
    // it should.
    if (p.x < 11.0f) highestZ = std::max(highestZ, p.z);
  });
  EXPECT_LT(Flat(car->GetTransform().Position(), {14, 0, 4}), 0.3f);
  // The first street ends at z -6; half a metre more is allowed. The short cut over the yard would
  // go far beyond it.
  EXPECT_LT(highestZ, -5.5f) << "cut across the yard";
  // A destination off its areas is not taken.
  EXPECT_FALSE(car->SetDestination({0, 0, 0}));
}

TEST_F(NavAgents, WarpMovesTheAgentAndDropsItsPath) {
  BakeYard(false);
  auto agent = Walker({-9, 0, 0});
  ASSERT_TRUE(agent->SetDestination({9, 0, 0}));
  Run(0.5f);
  ASSERT_TRUE(agent->Warp({5, 0.5f, 4}));
  EXPECT_NEAR(Flat(agent->GetTransform().Position(), {5, 0, 4}), 0.0f, 1e-3f);
  EXPECT_NEAR(agent->NextPosition().y, 0.0f, 0.15f);  // on the floor under the point
  EXPECT_FALSE(agent->HasDestination());
  // A second of frames shows that the old walk to x 9 isn't taken up again.
  Run(1.0f);
  EXPECT_NEAR(Flat(agent->GetTransform().Position(), {5, 0, 4}), 0.0f, 1e-3f);
  // Far from any mesh it stays where it is.
  EXPECT_FALSE(agent->Warp({50, 0, 50}));
  EXPECT_NEAR(Flat(agent->GetTransform().Position(), {5, 0, 4}), 0.0f, 1e-3f);
}

// A walker whose object was put away (as a pooled person is) and taken out elsewhere joins the
// crowd where it now stands, with no path; one whose agent was only switched off for a while
// goes on to where it was going.
TEST_F(NavAgents, AnAgentPutAwayWithItsObjectComesBackWithoutItsPath) {
  BakeYard(false);
  auto pooled = Walker({-9, 0, -3});
  auto paused = Walker({-9, 0, 3});
  ASSERT_TRUE(pooled->SetDestination({9, 0, -3}));
  ASSERT_TRUE(paused->SetDestination({9, 0, 3}));
  Run(0.5f);
  // The two ways of leaving the crowd differ: putting the whole object away drops the path,
  // switching off only the component keeps the destination.
  pooled->GetGameObject().SetActive(false);
  paused->SetEnabled(false);
  // Moved while inactive, so on its return the agent has to join at the new place and not where it
  // left.
  pooled->GetTransform().SetPosition({4, 0, -2});
  Run(0.5f);
  pooled->GetGameObject().SetActive(true);
  paused->SetEnabled(true);
  EXPECT_TRUE(pooled->IsOnNavMesh());
  EXPECT_FALSE(pooled->HasDestination());
  EXPECT_EQ(pooled->RemainingDistance(), 0.0f);
  EXPECT_TRUE(paused->HasDestination());
  Run(2.0f);
  EXPECT_NEAR(Flat(pooled->GetTransform().Position(), {4, 0, -2}), 0.0f, 0.05f);
  // The half second before the pause brings it to x -7.5 at most, at 3 m/s. Beyond -6 it must have
  // walked on afterwards.
  EXPECT_GT(paused->GetTransform().Position().x, -6.0f);
}

TEST_F(NavAgents, AnAnimatedBodyDragsItsAgentWithoutLosingThePath) {
  BakeYard(false);
  auto agent = Walker({-9, 0, 0});
  // The crowd still moves the agent, but the object's position is left alone. NextPosition tells
  // where the agent is.
  agent->SetUpdatePosition(false);
  ASSERT_TRUE(agent->SetDestination({9, 0, 3}));
  Run(1.0f);
  // The crowd does not move the object; it turns it toward where the agent steers.
  EXPECT_NEAR(Flat(agent->GetTransform().Position(), {-9, 0, 0}), 0.0f, 1e-4f);
  EXPECT_GT(agent->NextPosition().x, -8.0f);
  EXPECT_GT(agent->GetTransform().Forward().x, 0.8f);
  // The animation puts the body somewhere else: the agent goes on from there, same destination.
  agent->SetNextPosition({0, 0, -3});
  EXPECT_NEAR(Flat(agent->NextPosition(), {0, 0, -3}), 0.0f, 0.05f);
  EXPECT_TRUE(agent->HasDestination());
  Run(6.0f);
  EXPECT_LT(Flat(agent->NextPosition(), {9, 0, 3}), 0.3f);
  // Position updates back on: the object jumps to the agent.
  agent->SetUpdatePosition(true);
  // Holds straight after the switch, with no frame run in between.
  EXPECT_LT(Flat(agent->GetTransform().Position(), {9, 0, 3}), 0.3f);
}

TEST_F(NavAgents, AnAgentOffTheMeshIsNotOnItAndTakesNoDestination) {
  BakeYard(false);
  // The yard ends at x 12 and z 6, so there is no mesh anywhere near.
  auto agent = Walker({40, 0, 40});
  EXPECT_FALSE(agent->IsOnNavMesh());
  std::vector<std::string> errors;
  auto sub = scene::SubscribeLog([&](const scene::LogMessage& m) {
    if (m.type == scene::LogType::Error) errors.push_back(m.message);
  });
  // Refused with false and a single logged error, not an exception. The message names the object,
  // so the log tells which agent it was.
  EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Walker"), std::string::npos);
  // Disabled, an agent leaves the crowd; enabled again where there is floor, it is on the mesh.
  agent->SetEnabled(false);
  agent->GetTransform().SetPosition({3, 0, 0});
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->IsOnNavMesh());
  // Leaving and joining again must not leave a second entry behind.
  EXPECT_EQ(NavSystem::For(world_).AgentCount(), 1);
}

TEST_F(NavAgents, ManyAgentsGrowTheCrowdAndKeepTheirDestinations) {
  BakeYard(false);
  std::vector<Ref<NavMeshAgent>> agents;
  for (int i = 0; i < 150; ++i) {
    // Rows of 15 in a 15 by 10 grid, from x -10 to 6.8 and z -5 to 4. Agent 16 is in column 1 of
    // row 1, at (-8.8, -4).
    agents.push_back(Walker({-10.0f + static_cast<float>(i % 15) * 1.2f, 0,
                             -5.0f + static_cast<float>(i / 15) * 1.0f}));
    // Set while the crowd is still filling up, so each growth has to carry over the destinations
    // given earlier.
    ASSERT_TRUE(agents.back()->SetDestination({10, 0, 0}));
  }
  for (auto& a : agents) EXPECT_TRUE(a->IsOnNavMesh() && a->HasDestination());
  Run(0.5f);
  int moving = 0;
  for (auto& a : agents) moving += glm::length(a->Velocity()) > 0.5f ? 1 : 0;
  // Not all 150 are asked for: they stand close together and share one target, so some may be held
  // up by others.
  EXPECT_GT(moving, 100);
}

// Sees where its agent is in Update and in LateUpdate.
class Watcher : public scene::Behaviour {
 public:
  // Has to be set before the first tick, as both callbacks use it unchecked.
  Ref<NavMeshAgent> agent;
  std::vector<float> inUpdate, inLateUpdate;

 protected:
  void Update() override { inUpdate.push_back(agent->NextPosition().x); }
  void LateUpdate() override { inLateUpdate.push_back(agent->NextPosition().x); }
};

TEST_F(NavAgents, TheCrowdStepsOncePerFrameBetweenUpdateAndLateUpdate) {
  BakeYard(false);
  auto agent = Walker({-9, 0, 0});
  ASSERT_TRUE(agent->SetDestination({9, 0, 0}));
  auto watcher = agent->GetGameObject().AddComponent<Watcher>();
  watcher->agent = agent;
  Run(1.0f);
  // 60 ticks and 60 readings: each callback ran exactly once a frame.
  ASSERT_EQ(watcher->inUpdate.size(), 60u);
  ASSERT_EQ(watcher->inLateUpdate.size(), 60u);
  // Starts at 1 because the first Update has no earlier frame to compare with.
  for (std::size_t i = 1; i < 60; ++i) {
    // Updates see last frame's step; the step of this frame is done before LateUpdate.
    EXPECT_FLOAT_EQ(watcher->inUpdate[i], watcher->inLateUpdate[i - 1]);
  }
  // Shows that the agent really moved within the last frame. For one standing still, the
  // comparisons above would hold whatever the order.
  EXPECT_GT(watcher->inLateUpdate.back(), watcher->inUpdate.back());
}

TEST_F(NavAgents, ANewMeshPlacesAgentsAgainWithTheirDestinations) {
  BakeYard(false);
  auto agent = Walker({-9, 0, 0});
  ASSERT_TRUE(agent->SetDestination({9, 0, 0}));
  Run(1.0f);
  const float walked = agent->GetTransform().Position().x;
  // The level is baked again (say with a block that was not there).
  AddBox("Block", {-1, 0, -1}, {2, 2, 2});
  // Baking again replaces the mesh under a walking agent. The checks that follow come before any
  // tick, so the agent must be placed again, destination included, as part of the build.
  level_->GetComponent<NavMeshSurface>()->BuildNavMesh();
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_TRUE(agent->HasDestination());
  EXPECT_NEAR(agent->GetTransform().Position().x, walked, 1e-3f);
  Run(8.0f);
  // The new block stands on the old straight line, so arriving takes a path planned on the new
  // mesh.
  EXPECT_LT(Flat(agent->GetTransform().Position(), {9, 0, 0}), 0.3f);
}

TEST_F(NavAgents, AMirroredObjectKeepsItsFloor) {
  level_ = GameObject::Create(world_, "Level");
  auto surface = level_->AddComponent<NavMeshSurface>();
  surface->Settings() = nav_test::SmallSettings();
  // Scaled by -1 along x the box's faces turn inside out; the bake winds them back.
  AddBox("Ground", {12, -1, -6}, {-24, 1, 12});
  surface->BuildNavMesh();
  // The box runs from x 12 to 12 - 24 = -12, the same ground as the plain yard. With its faces
  // left inside out, the top would face down and there would be no floor to find.
  EXPECT_TRUE(NavSystem::For(world_).SamplePosition({0, 0.5f, 0}, nullptr, 1.0f, kAllAreas));
}

TEST(NavFiles, AgentsAndObstaclesReadTheirFieldsFromSceneFiles) {
  scene::World world;
  serial::TypeRegistry registry;
  // The reader looks component types up by name in the registry, so they have to be registered
  // before the text is read.
  RegisterNavTypes(registry);
  const auto roots = serial::ReadObjects(world, registry, R"({"objects": [
    {"name": "Walker", "components": [{"type": "NavMeshAgent", "speed": 1.5, "angularSpeed": 360,
      "acceleration": 20, "stoppingDistance": 0.75, "radius": 0.3, "height": 1.7,
      "areaMask": 9}]},
    {"name": "Monster", "components": [{"type": "NavMeshObstacle", "shape": 0, "radius": 2,
      "height": 6, "center": [0, 3, 0]}]},
    {"name": "City", "components": [{"type": "NavMeshSurface", "asset": "Nav/City",
      "defaultArea": 0, "settings": {"agentRadius": 0.3, "agentClimb": 0.55}},
      {"type": "NavMeshModifier", "area": 3}]}]})",
                                         "test.prefab.json");
  ASSERT_EQ(roots.size(), 3u);
  auto agent = roots[0]->GetComponent<NavMeshAgent>();
  EXPECT_FLOAT_EQ(agent->Speed(), 1.5f);
  EXPECT_FLOAT_EQ(agent->AngularSpeed(), 360.0f);
  EXPECT_FLOAT_EQ(agent->Acceleration(), 20.0f);
  EXPECT_FLOAT_EQ(agent->StoppingDistance(), 0.75f);
  EXPECT_FLOAT_EQ(agent->Radius(), 0.3f);
  EXPECT_FLOAT_EQ(agent->Height(), 1.7f);
  // 9 is 1 + 8, the bits of areas 0 and 3.
  EXPECT_EQ(agent->AreaMask(), 9);
  auto obstacle = roots[1]->GetComponent<NavMeshObstacle>();
  // The file stores the shape as a number, with 0 for Capsule, so changing the order of the enum
  // would change what existing files mean.
  EXPECT_EQ(obstacle->Shape(), NavMeshObstacleShape::Capsule);
  EXPECT_FLOAT_EQ(obstacle->Radius(), 2.0f);
  EXPECT_EQ(obstacle->Center(), glm::vec3(0, 3, 0));
  auto surface = roots[2]->GetComponent<NavMeshSurface>();
  EXPECT_EQ(surface->Asset(), "Nav/City");
  EXPECT_FLOAT_EQ(surface->Settings().agentRadius, 0.3f);
  EXPECT_FLOAT_EQ(surface->Settings().agentClimb, 0.55f);
  EXPECT_FLOAT_EQ(surface->Settings().agentHeight, 2.0f);  // the default stays
  EXPECT_EQ(roots[2]->GetComponent<NavMeshModifier>()->Area(), 3);
}

}  // namespace
}  // namespace engine::nav

namespace engine::nav {
namespace {

// A level whose meshes are filled in over the first frames, as voxel objects are.
TEST(NavLoad, ASurfaceBuildingOnLoadWaitsForTheMeshesAndLeavesIgnoredObjectsOut) {
  scene::World world;
  world.Scenes().CreateScene("Level");
  auto level = GameObject::Create(world, "Level");
  auto surface = level->AddComponent<NavMeshSurface>();
  surface->Settings() = nav_test::SmallSettings();
  // Nothing here calls BuildNavMesh; the surface bakes itself during a tick once its meshes are
  // ready.
  surface->SetBuildOnLoad(true);
  auto add = [&](const char* name, const glm::vec3& at, const glm::vec3& size) {
    auto box = GameObject::Create(level->GetTransform(), name);
    box->GetTransform().SetPosition(at);
    box->GetTransform().SetLocalScale(size);
    return box->AddComponent<render::MeshFilter>();
  };
  add("Ground", {-10, -1, -10}, {20, 1, 20})->SetSharedMesh(nav_test::UnitBoxMesh());
  auto late = add("Island", {30, 0, 0}, {4, 1, 4});
  // A mesh that is there but still empty. The surface must take it as not ready yet and hold off
  // the bake, or the island would be missing.
  late->SetSharedMesh(std::make_shared<render::Mesh>("not made yet"));
  auto car = add("Car", {-2, 0, -2}, {4, 1, 4});
  car->SetSharedMesh(nav_test::UnitBoxMesh());
  // Marked before the first tick, so the mark is in place whenever the bake happens.
  car->GetGameObject().AddComponent<NavMeshModifier>()->SetIgnore(true);
  for (int i = 0; i < 3; ++i) world.Tick(1.0 / 60.0);
  // Three frames have passed and the other meshes are ready, so the empty one alone holds the
  // build back.
  EXPECT_FALSE(surface->Built());
  late->SetSharedMesh(nav_test::UnitBoxMesh());
  world.Tick(1.0 / 60.0);
  ASSERT_TRUE(surface->Built());
  auto& nav = NavSystem::For(world);
  NavMeshHit hit;
  // The island covers x 30 to 34 and z 0 to 4 with its top at y 1, far from the ground. A hit
  // within 0.5 m can come only from the mesh that was filled in late.
  EXPECT_TRUE(nav.SamplePosition({32, 1, 2}, &hit, 0.5f, kAllAreas));
  // The ignored car's roof is no floor; the ground under it is.
  ASSERT_TRUE(nav.SamplePosition({0, 1, 0}, &hit, 2.0f, kAllAreas));
  // The sample starts at the height of the car's roof, y 1, so a roof in the mesh would be the
  // nearest hit. A result near 0 means the car was left out and the ground below it kept.
  EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
}

}  // namespace
}  // namespace engine::nav
