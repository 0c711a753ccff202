// Navigation: baking the City, a path across it, and the crowd stepping its agents.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/component_types.h"
#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "gameplay/movement/agent_move_system.h"
#include "gameplay/movement/animation_controller_system.h"
#include "voxels/engine/jobs/voxel_mesher.h"
#include "voxels/engine/native_array3d_serializer.h"

namespace {

using engine::scene::GameObject;
using engine::scene::Ref;

// Reads an array of three numbers under the key, or returns the fallback when the key is absent,
// so a scene may leave out any part of a transform.
glm::vec3 Vec(const nlohmann::json& j, const char* key, glm::vec3 fallback) {
  if (!j.contains(key)) return fallback;
  const auto& v = j.at(key);
  return glm::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

// Meshes are kept by asset name for the life of the process, so a model used by many objects, or
// by a second load of the City, is read and meshed once and then shared.
std::shared_ptr<engine::render::Mesh> VoxelMesh(const std::string& asset) {
  static std::map<std::string, std::shared_ptr<engine::render::Mesh>> meshes;
  // A reference to the map's slot: a new name inserts an empty pointer, which the assignment
  // further down fills in. The test that follows tells a mesh built earlier from a slot just
  // inserted.
  auto& mesh = meshes[asset];
  if (mesh) return mesh;
  std::ifstream in(std::string(TARNWELL_ASSETS_DIR) + "/resources/" + asset + ".bytes",
                   std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  // The bytes become a grid of cells, the mesher turns the grid into vertex and index data, and
  // the mesh takes that data over; the grid is not needed after that.
  const auto grid = quillast::voxel_engine::NativeArray3dSerializer::Deserialize(bytes);
  engine::render::MeshData data;
  quillast::voxel_engine::jobs::GenerateVoxelMesh(grid.Cells(), grid.SizeX(), grid.SizeY(),
                                                  grid.SizeZ(), data);
  mesh = std::make_shared<engine::render::Mesh>(asset);
  mesh->ApplyAndDisposeWritableMeshData(data);
  return mesh;
}

// The City scene's objects with their voxel models meshed, as the level shows them; streets
// and crossings are area 3.
void AddObjects(engine::scene::Transform& parent, const nlohmann::json& objects) {
  for (const auto& o : objects) {
    auto go = GameObject::Create(parent, o.value("name", "Object"));
    const auto t = o.value("transform", nlohmann::json::object());
    // Values are local to the parent passed in, so nested objects compose their transforms as in
    // the scene.
    go->GetTransform().SetLocalPosition(Vec(t, "position", glm::vec3(0.0f)));
    go->GetTransform().SetLocalEulerAngles(Vec(t, "euler", glm::vec3(0.0f)));
    // The fallback is 1, not 0: a missing scale must leave the object and its children at full
    // size.
    go->GetTransform().SetLocalScale(Vec(t, "scale", glm::vec3(1.0f)));
    // The name decides the area. The path benchmark later selects the streets with the mask 1 <<
    // 3, so this number and that mask have to change together.
    if (go->Name() == "Streets") go->AddComponent<engine::nav::NavMeshModifier>()->SetArea(3);
    for (const auto& c : o.value("components", nlohmann::json::array())) {
      // Other component types in the scene file are passed over; geometry is all that the bake
      // needs here.
      if (c.value("type", "") == "VoxelsContainer") {
        go->AddComponent<engine::render::MeshFilter>()->SetSharedMesh(
            VoxelMesh(c.at("Asset").at("asset").get<std::string>()));
      }
    }
    // Goes down into the children with this object as their parent; an absent list becomes an
    // empty array, which ends the recursion.
    AddObjects(go->GetTransform(), o.value("children", nlohmann::json::array()));
  }
}

Ref<engine::nav::NavMeshSurface> LoadCity(engine::scene::World& world) {
  std::ifstream in(std::string(TARNWELL_ASSETS_DIR) + "/scenes/City.scene.json");
  const auto scene = nlohmann::json::parse(in);
  auto root = GameObject::Create(world, "Level");
  for (const auto& o : scene.at("objects")) {
    // Only the top-level object named City is taken. It is wrapped in an array of one because
    // AddObjects walks a list.
    if (o.value("name", "") == "City") AddObjects(root->GetTransform(), nlohmann::json::array({o}));
  }
  // The surface sits on the root, above all the City's objects. The caller collects from it or
  // bakes with it.
  return root->AddComponent<engine::nav::NavMeshSurface>();
}

void BM_BakeCity(benchmark::State& state) {
  engine::scene::World world;
  auto surface = LoadCity(world);
  // Collected once before the loop, so the time covers the build alone and not the gathering of
  // geometry.
  const auto sources = surface->CollectSources();
  std::size_t triangles = 0;
  // Three indices make a triangle.
  for (const auto& s : sources) triangles += s.indices.size() / 3;
  // Declared outside the loop so the counters below can read the last bake; each new build
  // replaces the one before.
  std::shared_ptr<engine::nav::NavMeshData> data;
  for (auto _ : state) {
    data = engine::nav::NavMeshData::Build(sources, surface->Settings());
    benchmark::DoNotOptimize(data.get());
  }
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["tiles"] = data->TileCount();
  state.counters["polygons"] = data->PolygonCount();
  // Counts only the polygons of area 3, which shows whether the streets came through the bake with
  // their area.
  state.counters["street polygons"] = data->PolygonCount(3);
}
// The number of bakes is fixed, so the library does not search for an iteration count of its own.
BENCHMARK(BM_BakeCity)->Unit(benchmark::kMillisecond)->Iterations(3);

// One baked City shared by the query and crowd benchmarks.
struct City {
  engine::scene::World world;
  std::shared_ptr<engine::nav::NavMeshData> data;
  std::vector<glm::vec3> points;  // random floor points on the sidewalks and streets

  // Draws random spots between -120 and 120 on both axes, a metre up, and keeps the mesh position
  // found within a metre of each. A miss just draws again, so the list always ends at 2000 points.
  // The seed is fixed, which repeats the same points from run to run on the same mesh and library.
  City() {
    auto surface = LoadCity(world);
    // Must come before the sampling below, which needs a mesh to find points on.
    data = surface->BuildNavMesh();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-120.0f, 120.0f);
    auto& nav = engine::nav::NavSystem::For(world);
    while (points.size() < 2000) {
      engine::nav::NavMeshHit hit;
      if (nav.SamplePosition({coord(rng), 1.0f, coord(rng)}, &hit, 1.0f, engine::nav::kAllAreas) &&
          hit.position.y < 2.0f) {
        points.push_back(hit.position);
      }
    }
  }
  // Built at the first call and kept until the process ends. The benchmarks call it before their
  // timed loops, so the load and the bake are not measured; a run that selects only BM_BakeCity
  // never builds it.
  static City& Get() {
    static City city;
    return city;
  }
};

void BM_CityPathAcross(benchmark::State& state) {
  auto& city = City::Get();
  engine::nav::NavMeshPath path;
  engine::nav::NavMeshHit from, to;
  auto& nav = engine::nav::NavSystem::For(city.world);
  // Start and goal lie near opposite corners, each searched for within 20 m. The mask 1 << 3 is 8,
  // the bit for area 3, so both ends and the path between them keep to the streets.
  nav.SamplePosition({-112, 1, -112}, &from, 20.0f, 1 << 3);
  nav.SamplePosition({112, 1, 112}, &to, 20.0f, 1 << 3);
  for (auto _ : state) {
    nav.CalculatePath(from.position, to.position, 1 << 3, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  // Read before the reachability test below, which reuses the same path object and overwrites its
  // corners and status.
  state.counters["corners"] = static_cast<double>(path.corners.size());
  state.counters["complete"] = path.status == engine::nav::NavMeshPathStatus::PathComplete;
  // How much of the floor a walker can reach: random pairs of floor points joined by a path.
  int joined = 0;
  // Pairs points 0 with 1, 2 with 3, up to 398 with 399: 200 pairs in all, on any area.
  for (std::size_t i = 0; i + 1 < 400; i += 2) {
    nav.CalculatePath(city.points[i], city.points[i + 1], engine::nav::kAllAreas, path);
    joined += path.status == engine::nav::NavMeshPathStatus::PathComplete ? 1 : 0;
  }
  // Out of 200 pairs, half the count is the percentage: 150 joined pairs give 75.
  state.counters["pairs joined %"] = joined / 2.0;
}
BENCHMARK(BM_CityPathAcross)->Unit(benchmark::kMicrosecond);

// The figure's body and ragdoll bones: this world has no floor for the body to stand on, and the
// physics step is measured by the physics benchmarks, not here.
void DropPhysics(GameObject& figure) {
  // Joints go first because they connect rigidbodies, then the colliders, and the bodies last, so
  // nothing is removed while another part still relies on it.
  for (auto& j : figure.GetComponentsInChildren<engine::physics::CharacterJoint>(true)) {
    engine::scene::Object::DestroyImmediate(j);
  }
  for (auto& c : figure.GetComponentsInChildren<engine::physics::Collider>(true)) {
    engine::scene::Object::DestroyImmediate(c);
  }
  for (auto& r : figure.GetComponentsInChildren<engine::physics::Rigidbody>(true)) {
    engine::scene::Object::DestroyImmediate(r);
  }
}

// N of the city's people, the level's figures with their animators, walking between random
// floor points of the City mesh: a whole frame of the systems that move them (agent movement,
// animation control), the crowd step and the animators.
void BM_PeopleFrame(benchmark::State& state) {
  namespace ecs = tarnwell::core::ecs;
  auto& city = City::Get();
  engine::physics::NameProjectLayers();
  engine::serial::TypeRegistry registry;
  tarnwell::app::RegisterComponentTypes(registry);
  engine::scene::WorldOptions options;
  options.assetsRoot = TARNWELL_ASSETS_DIR;
  // A world of its own, apart from the City's: the people share only the baked mesh data, not a
  // crowd with agents that other benchmarks put into the City's world.
  engine::scene::World world(options);
  engine::serial::Install(world, registry);
  engine::anim::InstallAnimLoaders(world);
  engine::render::InstallMaterialLoader(world);
  world.Scenes().CreateScene("Level");
  // The mesh is set before any agent is created, so the agents have ground to be placed on.
  engine::nav::NavSystem::For(world).SetNavMeshData(city.data);

  engine::ecs::EcsWorld game;
  tarnwell::core::configs::GameConfig config;
  engine::ecs::EcsSystems systems(game);
  systems.Add<ecs::movement::AgentMoveSystem>()
      .Add<ecs::animation_controller::AnimationControllerSystem>()
      .Inject(&world.GetTime(), &config);
  systems.Init();

  const int n = static_cast<int>(state.range(0));
  std::mt19937 rng(3);
  // The generator starts from the same seed for every population size, so a run repeats its
  // choices.
  auto pick = [&] { return city.points[rng() % city.points.size()]; };
  for (int i = 0; i < n; ++i) {
    // Takes the four figures in turn: person 5 is Human_1.
    auto figure =
        world.GetResources().Load<GameObject>("Prefabs/People/Human_" + std::to_string(i % 4));
    // The quaternion is given with w first, so this is no rotation.
    auto go = world.Instantiate(*figure, pick(), glm::quat(1, 0, 0, 0));
    // Done before the agent is added, so only navigation moves the figure.
    DropPhysics(*go);
    auto agent = go->AddComponent<engine::nav::NavMeshAgent>();
    agent->SetRadius(0.3f);
    agent->SetSpeed(1.4f);
    const int e = game.NewEntity();
    auto& body = game.GetPool<ecs::common::GameObjectComp>().Add(e);
    body.GameObject = go;
    body.Transform = Ref<engine::scene::Transform>(&go->GetTransform());
    auto& walker = game.GetPool<ecs::movement::AgentComp>().Add(e);
    // Filled by position, so the values must follow the order in which AgentComp declares its
    // fields. The speed of 1.4 matches the one set on the agent above.
    walker = {1.4f, 1.4f, 1.0f, false, true, false, pick(), 0.5f};
    game.GetPool<ecs::movement::NavAgentComp>().Add(e).agent = agent;
    game.GetPool<ecs::animation_controller::AnimControllerComp>().Add(e).Animator =
        go->GetComponent<engine::anim::Animator>();
    game.GetPool<ecs::animation_controller::AnimParamsComp>().Add(e) = {
        {1.1f, 1.6f}, {0.0f, 1.0f}, {0.0f, 1.0f}};
  }
  auto walkers = game.Filter<engine::ecs::Inc<ecs::movement::AgentComp>>();
  // One frame as the game would run it: new targets first, then the systems that act on them, then
  // the world's tick.
  auto frame = [&] {
    for (int e : walkers) {
      auto& a = walkers.Pool<ecs::movement::AgentComp>().Get(e);
      // Walkers that have stopped get a new point, so the crowd keeps walking however long the
      // benchmark runs.
      if (a.isStopped) a.targetPoint = pick();
    }
    systems.Run();
    world.Tick(1.0 / 60.0);
  };
  // Half a second of frames before timing, so the first round of path planning is not counted.
  for (int i = 0; i < 30; ++i) frame();  // paths planned
  for (auto _ : state) frame();
  systems.Destroy();
}
BENCHMARK(BM_PeopleFrame)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

// N agents of the engine walking between random floor points: one crowd step per iteration.
void BM_CrowdStep(benchmark::State& state) {
  // The agents are added to the shared City world, not to a world of their own, which is why the
  // end of this function has to remove them.
  auto& city = City::Get();
  const int n = static_cast<int>(state.range(0));
  std::vector<Ref<GameObject>> people;
  std::mt19937 rng(3);
  auto pick = [&] { return city.points[rng() % city.points.size()]; };
  for (int i = 0; i < n; ++i) {
    auto go = GameObject::Create(city.world, "Person");
    go->GetTransform().SetPosition(pick());
    auto agent = go->AddComponent<engine::nav::NavMeshAgent>();
    agent->SetRadius(0.3f);
    agent->SetSpeed(1.4f);
    // Position and destination are drawn in turn from seed 3. BM_RawCrowd draws in the same order
    // from the same seed, so person i gets the same two points in both.
    agent->SetDestination(pick());
    people.push_back(go);
  }
  auto& nav = engine::nav::NavSystem::For(city.world);
  for (int i = 0; i < 30; ++i) nav.Step(1.0f / 60.0f);  // paths planned
  // Steps the navigation system directly, without a world tick, so other components and systems
  // are not part of the time.
  for (auto _ : state) nav.Step(1.0f / 60.0f);
  // Without this the 50 people of one run would still be walking in the run with 200 and add to
  // its cost.
  for (auto& p : people) engine::scene::Object::DestroyImmediate(p);
}
BENCHMARK(BM_CrowdStep)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

// The same agents on a bare Detour crowd, for the cost of the engine's own work around it.
void BM_RawCrowd(benchmark::State& state) {
  auto& city = City::Get();
  const int n = static_cast<int>(state.range(0));
  // Detour's own allocation pair: an object from dtAllocCrowd has to be released by dtFreeCrowd,
  // so the pointer carries that function as its deleter.
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd(dtAllocCrowd(), dtFreeCrowd);
  // Room for one agent more than is added, with 1.0 as the largest agent radius. The mesh is
  // borrowed from the shared City, which outlives the crowd.
  crowd->init(n + 1, 1.0f, &city.data->Mesh());
  // A copy of slot 0 is edited and written back. The agents below leave their avoidance type at
  // zero, so this is the slot they use.
  dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 7;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 3;
  crowd->setObstacleAvoidanceParams(0, &avoidance);
  std::mt19937 rng(3);
  auto pick = [&] { return city.points[rng() % city.points.size()]; };
  const dtNavMeshQuery* query = crowd->getNavMeshQuery();
  const float extents[3] = {2, 3, 2};
  for (int i = 0; i < n; ++i) {
    // Zeroed first, so fields not set here, among them the filter and avoidance types, select
    // entry 0.
    dtCrowdAgentParams p{};
    p.radius = 0.3f;
    p.height = 2.0f;
    p.maxAcceleration = 8.0f;
    p.maxSpeed = 1.4f;
    // Scaled from the radius of 0.3: neighbours are looked for within 3.6 m, and the path is
    // optimised over up to 9 m.
    p.collisionQueryRange = 0.3f * 12.0f;
    p.pathOptimizationRange = 0.3f * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.separationWeight = 2.0f;
    const glm::vec3 at = pick();
    // Detour takes a pointer to three floats, which the address of x gives because the vector
    // stores x, y and z in a row.
    const int idx = crowd->addAgent(&at.x, &p);
    const glm::vec3 to = pick();
    dtPolyRef ref = 0;
    float nearest[3];
    // A move request needs a polygon as well as a position, so the goal is first matched to the
    // nearest polygon within 2 m sideways and 3 m up or down.
    query->findNearestPoly(&to.x, extents, crowd->getFilter(0), &ref, nearest);
    crowd->requestMoveTarget(idx, ref, nearest);
  }
  // The same 30 steps of warm-up as in BM_CrowdStep, so both are timed from a comparable state.
  for (int i = 0; i < 30; ++i) crowd->update(1.0f / 60.0f, nullptr);
  for (auto _ : state) crowd->update(1.0f / 60.0f, nullptr);
}
BENCHMARK(BM_RawCrowd)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
