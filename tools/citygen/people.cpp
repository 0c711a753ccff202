#include "tools/citygen/people.h"

#include <cmath>
#include <string>

#include "tools/citygen/nav_output.h"
#include "tools/citygen/parking.h"
#include "tools/citygen/pond.h"
#include "tools/voxelgen/humanoid.h"

namespace tarnwell::tools::citygen {

namespace {

using J = nlohmann::ordered_json;

// Where waypoints stand along a block's side, as parts of its length: the corners on the middle
// of the sidewalk, two between them clear of the lamps and benches.
constexpr float kAlong[] = {2.5f / 56.0f, 19.0f / 56.0f, 37.0f / 56.0f, 53.5f / 56.0f};
constexpr int kAlongCount = 4;
constexpr float kInset = 2.5f / 56.0f;  // from the block's edge
// The park's patrol route, as parts of the block's sides, clear of its trees, benches and pond.
constexpr float kPatrolRoute[][2] = {
    {12.0f / 56.0f, 12.0f / 56.0f},
    {40.0f / 56.0f, 12.0f / 56.0f},
    {40.0f / 56.0f, 26.0f / 56.0f},
    {24.0f / 56.0f, 26.0f / 56.0f},
};
// Spawners stand in the waypoints between each side's corners, one per side.
constexpr int kSpawnerAlong = 1;
// Spawned pedestrians in the whole city, at most: about as many as used to stand in it.
constexpr int kNpcCountLimit = 24;
// Ids of the people's objects and components in the level file.
constexpr int kWayPointIds = 20000;  // three per waypoint
constexpr int kPersonIds = 40000;    // eight per person
constexpr int kSpawnerIds = 50000;   // two per spawner
// The project's "Ignore Raycast" layer: casts pass through the waypoints' triggers.
constexpr int kIgnoreRaycastLayer = 2;

double Round(float v) {
  return std::round(static_cast<double>(v) * 100.0) / 100.0;
}
J Vec(const glm::vec3& v) {
  return {Round(v.x), Round(v.y), Round(v.z)};
}

std::vector<const Placement*> Blocks(const City& city) {
  std::vector<const Placement*> blocks;
  for (const Placement& p : city.Placements) {
    if (p.What == Kind::Block) blocks.push_back(&p);
  }
  return blocks;
}

// The ring of one block, corners first on each side: side s runs from corner s to corner s + 1.
std::vector<glm::vec3> Ring(const Placement& block) {
  const glm::vec3 size = block.Max - block.Min;
  const float y = block.Max.y;
  auto at = [&](float fx, float fz) {
    return glm::vec3(block.Min.x + fx * size.x, y, block.Min.z + fz * size.z);
  };
  const float lo = kInset, hi = 1.0f - kInset;
  std::vector<glm::vec3> ring;
  for (int i = 0; i + 1 < kAlongCount; ++i) ring.push_back(at(kAlong[i], lo));
  for (int i = 0; i + 1 < kAlongCount; ++i) ring.push_back(at(hi, kAlong[i]));
  for (int i = kAlongCount - 1; i > 0; --i) ring.push_back(at(kAlong[i], hi));
  for (int i = kAlongCount - 1; i > 0; --i) ring.push_back(at(lo, kAlong[i]));
  return ring;
}

bool IsCorner(int indexOnRing) {
  return indexOnRing % (kAlongCount - 1) == 0;
}

J WayPointObject(int index, const WayPoint& w) {
  const int id = kWayPointIds + index * 3;
  J next = J::array();
  for (int n : w.Next) next.push_back({{"ref", kWayPointIds + n * 3}});
  return {{"id", id},
          {"name", "WayPoint " + std::to_string(index)},
          {"layer", kIgnoreRaycastLayer},
          {"transform", {{"position", Vec(w.Position)}}},
          {"components",
           {{{"id", id + 1}, {"type", "MonoEntity"}, {"autoMake", true}},
            {{"type", "BoxCollider"},
             {"isTrigger", true},
             {"center", {0, 1, 0}},
             {"size", {1.5, 2, 1.5}}},
            {{"type", "OnTriggerEnterChecker"}, {"monoEntity", {{"ref", id + 1}}}},
            {{"type", "WayPointLink"}, {"Value", {{"nextPoints", next}}}}}}};
}

// A person of figure k at `at`. The figure's template brings the entity, its collider, the
// animator and its links; here come the navigation agent, on every area but the pond's, the
// walker's agent and the culler of its shadows and animator.
static_assert(voxelgen::kPedestrianAreaMask == ~(1 << kPondArea), "pedestrians avoid the pond");

J Person(int index, int k, const std::string& name, const glm::vec3& at, int yaw) {
  const int id = kPersonIds + index * 8;
  return {{"id", id},
          {"name", name},
          {"prefab", HumanPrefab(k)},
          {"transform", {{"position", Vec(at)}, {"euler", {0, yaw, 0}}}},
          {"components",
           {{{"id", id + 1},
             {"type", "NavMeshAgent"},
             {"speed", 1.4},
             {"angularSpeed", 360},
             {"acceleration", 8},
             {"radius", 0.3},
             {"height", 1.75},
             {"areaMask", ~(1 << kPondArea)}},
            {{"type", "NavAgentLink"}, {"Value", {{"agent", {{"ref", id + 1}}}}}},
            // Out of view the animator stops too: the agent then carries the body.
            {{"type", "ShadowCasterCulling"}, {"cullingRadius", 2}, {"animationCulling", true}},
            {{"type", "AgentLink"},
             {"Value",
              {{"speed", 1.4},
               {"originalSpeed", 1.4},
               {"pointDistanceThresh", 1.0},
               {"stopDistance", 0.2}}}}}}};
}

// A spawner of pooled pedestrians in the waypoint `w`, so a spawned walker's first trigger-enter
// sends it off; every figure may come, weighted differently from block to block.
J Spawner(int index, int block, const WayPoint& w) {
  const int id = kSpawnerIds + index * 2;
  J prefabs = J::array();
  for (int k = 0; k < kHumanPrefabs; ++k) {
    prefabs.push_back({{"Prefab", {{"asset", voxelgen::PedestrianPrefabPath(k)}}},
                       {"Weight", 1 + (k + block) % kHumanPrefabs}});
  }
  return {{"id", id},
          {"name", "Spawner " + std::to_string(index)},
          {"transform", {{"position", Vec(w.Position)}}},
          {"components",
           {{{"id", id + 1}, {"type", "MonoEntity"}, {"autoMake", true}},
            {{"type", "SpawnerLink"},
             {"Value",
              {{"SpawnerData", {{"Prefabs", prefabs}, {"NpcCountLimit", kNpcCountLimit}}}}}}}}};
}

// The park's patrol is placed for good: it is never despawned.
J PatrolPerson(int index, const Placement& park) {
  const glm::vec3 size = park.Max - park.Min;
  J points = J::array();
  for (const auto& f : kPatrolRoute) {
    const glm::vec3 at(park.Min.x + f[0] * size.x, park.Max.y, park.Min.z + f[1] * size.z);
    // Vectors inside a link's value are objects.
    points.push_back({{"position", {{"x", Round(at.x)}, {"y", Round(at.y)}, {"z", Round(at.z)}}},
                      {"speed", 1.3},
                      {"time", 2}});
  }
  const glm::vec3 start(park.Min.x + kPatrolRoute[0][0] * size.x, park.Max.y,
                        park.Min.z + kPatrolRoute[0][1] * size.z);
  J person = Person(index, index % kHumanPrefabs, "Park Patrol", start, 90);
  person["components"].push_back(
      {{"type", "PatrolLink"}, {"Value", {{"points", points}, {"loop", true}}}});
  person["components"].push_back({{"type", "KeepLoadedLink"}});
  return person;
}

J* Find(J& objects, const char* name) {
  for (auto& o : objects) {
    if (o.value("name", "") == name) return &o;
  }
  return nullptr;
}

}  // namespace

std::string HumanPrefab(int k) {
  return "Prefabs/People/Human_" + std::to_string(k);
}

std::vector<WayPoint> SidewalkGraph(const City& city) {
  std::vector<WayPoint> graph;
  std::vector<int> corners;
  for (const Placement* block : Blocks(city)) {
    const auto ring = Ring(*block);
    const int first = static_cast<int>(graph.size());
    const int n = static_cast<int>(ring.size());
    for (int i = 0; i < n; ++i) {
      graph.push_back(
          {ring[static_cast<std::size_t>(i)], {first + (i + n - 1) % n, first + (i + 1) % n}});
      if (IsCorner(i)) corners.push_back(first + i);
    }
  }
  // Corners facing each other across one street: on one line along x or z, nearer than the
  // other corners of their own blocks.
  const auto blocks = Blocks(city);
  const float reach = blocks.empty() ? 0.0f : 0.6f * (blocks[0]->Max.x - blocks[0]->Min.x);
  for (int a : corners) {
    for (int b : corners) {
      const glm::vec3 d =
          graph[static_cast<std::size_t>(b)].Position - graph[static_cast<std::size_t>(a)].Position;
      const bool inLine = std::abs(d.x) < 0.01f || std::abs(d.z) < 0.01f;
      const float distance = std::abs(d.x) + std::abs(d.z);
      if (a != b && inLine && distance < reach)
        graph[static_cast<std::size_t>(a)].Next.push_back(b);
    }
  }
  return graph;
}

void AddNavigation(J& objects) {
  J* city = Find(objects, "City");
  if (!city) return;
  (*city)["components"] = {{{"type", "NavMeshSurface"},
                            {"asset", kNavMeshAsset},
                            {"defaultArea", 0},
                            {"buildOnLoad", true}}};
  for (auto& group : (*city)["children"]) {
    if (group.at("name") == "Streets") {
      group["components"] = {{{"type", "NavMeshModifier"}, {"area", 3}}};
    } else if (group.at("name") == "Parked Cars") {
      group["components"] = {{{"type", "NavMeshModifier"}, {"ignore", true}}};
    } else if (group.at("name") == "Car Parks") {
      group["components"] = {{{"type", "NavMeshModifier"}, {"area", kCarParkArea}}};
    }
  }
}

void AddPeople(const City& city, J& objects) {
  const auto graph = SidewalkGraph(city);
  J waypoints = J::array();
  for (std::size_t i = 0; i < graph.size(); ++i) {
    waypoints.push_back(WayPointObject(static_cast<int>(i), graph[i]));
  }
  J people = J::array();
  J spawners = J::array();
  const int ringSize = 4 * (kAlongCount - 1);
  const auto blocks = Blocks(city);
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    for (int side = 0; side < 4; ++side) {
      const std::size_t onRing = static_cast<std::size_t>(side * (kAlongCount - 1) + kSpawnerAlong);
      spawners.push_back(Spawner(static_cast<int>(spawners.size()), static_cast<int>(b),
                                 graph[b * ringSize + onRing]));
    }
    if (blocks[b]->Name == "Park") people.push_back(PatrolPerson(0, *blocks[b]));
  }
  objects.push_back({{"name", "People"},
                     {"children",
                      {{{"name", "WayPoints"}, {"children", waypoints}},
                       {{"name", "Spawners"}, {"children", spawners}},
                       {{"name", "Pedestrians"}, {"children", people}}}}});
}

}  // namespace tarnwell::tools::citygen
