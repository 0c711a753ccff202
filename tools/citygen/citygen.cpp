#include "tools/citygen/citygen.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>

#include <glm/trigonometric.hpp>

#include "tools/citygen/city_objects.h"
#include "tools/citygen/districts.h"
#include "tools/citygen/interaction_points.h"
#include "tools/citygen/parking.h"
#include "tools/citygen/people.h"
#include "tools/citygen/pond.h"
#include "tools/citygen/traffic.h"
#include "tools/citygen/world_state.h"
#include "tools/voxelgen/car.h"
#include "voxels/engine/native_array3d_serializer.h"

namespace tarnwell::tools::citygen {

namespace {

using voxelgen::Color;
using voxelgen::FillBox;
using voxelgen::Grid;

// Own generator and ranges: standard distributions differ between libraries, and the city must
// come out the same everywhere.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // lo..hi, both included.
  int Range(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  bool Chance(int percent) { return Range(0, 99) < percent; }

 private:
  std::uint64_t state_;
};

// Sizes in voxels; placements convert to metres.
constexpr int kStreetWidth = 16;
constexpr int kBlockSize = 56;
constexpr int kPitch = kStreetWidth + kBlockSize;
constexpr int kSidewalk = 4;
constexpr int kStreetHeight = 1;
// Sidewalks are flush with the road, so bodies walk onto them and into buildings without a step.
constexpr int kBaseHeight = 1;
constexpr int kLotSize = (kBlockSize - 2 * kSidewalk) / 2;  // two by two lots per block
static_assert(kLotSize == kCarParkSize, "a car park takes a lot");

struct Scheme {
  int32_t wall, band, window, roof, door;
};

const Scheme kSchemes[] = {
    {Color(170, 74, 58), Color(120, 52, 42), Color(150, 200, 230), Color(78, 74, 80),
     Color(90, 55, 30)},  // red brick
    {Color(216, 198, 160), Color(170, 150, 118), Color(90, 150, 200), Color(120, 100, 80),
     Color(110, 70, 40)},  // sandstone
    {Color(236, 236, 230), Color(180, 180, 176), Color(70, 120, 180), Color(100, 100, 108),
     Color(60, 60, 70)},  // white render
    {Color(66, 96, 136), Color(40, 60, 90), Color(150, 210, 245), Color(50, 56, 66),
     Color(30, 40, 50)},  // blue glass
    {Color(232, 192, 92), Color(180, 140, 60), Color(110, 170, 210), Color(140, 80, 50),
     Color(100, 60, 30)},  // ochre
    {Color(72, 152, 148), Color(44, 104, 100), Color(200, 230, 235), Color(60, 70, 72),
     Color(40, 60, 60)},  // teal
    {Color(150, 150, 154), Color(110, 110, 116), Color(180, 220, 240), Color(90, 90, 96),
     Color(70, 70, 74)},  // concrete
    {Color(224, 156, 164), Color(176, 110, 120), Color(120, 180, 215), Color(110, 80, 90),
     Color(90, 50, 60)},  // rose
};
constexpr int kSchemeCount = static_cast<int>(sizeof kSchemes / sizeof kSchemes[0]);

const int32_t kAsphalt = Color(62, 62, 68);
const int32_t kLaneWhite = Color(228, 228, 222);
const int32_t kPavement = Color(178, 176, 170);
const int32_t kPavementLine = Color(156, 154, 150);
const int32_t kCurb = Color(204, 202, 196);
const int32_t kLotPaving = Color(132, 128, 122);
const int32_t kGrass = Color(88, 150, 70);
const int32_t kPath = Color(196, 180, 140);

Grid StreetSegment() {
  // Runs along x; 16 across in z with a dashed centre line and solid edge lines.
  Grid g(kBlockSize, kStreetHeight, kStreetWidth);
  FillBox(g, 0, 0, 0, kBlockSize, kStreetHeight, kStreetWidth, kAsphalt);
  for (int x = 0; x < kBlockSize; ++x) {
    if (x % 8 < 4) FillBox(g, x, 0, 7, x + 1, 1, 9, kLaneWhite);
  }
  FillBox(g, 0, 0, 1, kBlockSize, 1, 2, kLaneWhite);
  FillBox(g, 0, 0, kStreetWidth - 2, kBlockSize, 1, kStreetWidth - 1, kLaneWhite);
  return g;
}

Grid Crossing() {
  Grid g(kStreetWidth, kStreetHeight, kStreetWidth);
  FillBox(g, 0, 0, 0, kStreetWidth, kStreetHeight, kStreetWidth, kAsphalt);
  // Zebra bars on the four entries.
  for (int i = 2; i < kStreetWidth - 2; i += 3) {
    FillBox(g, i, 0, 0, i + 2, 1, 3, kLaneWhite);
    FillBox(g, i, 0, kStreetWidth - 3, i + 2, 1, kStreetWidth, kLaneWhite);
    FillBox(g, 0, 0, i, 3, 1, i + 2, kLaneWhite);
    FillBox(g, kStreetWidth - 3, 0, i, kStreetWidth, 1, i + 2, kLaneWhite);
  }
  return g;
}

Grid BlockBase(bool park) {
  Grid g(kBlockSize, kBaseHeight, kBlockSize);
  FillBox(g, 0, 0, 0, kBlockSize, kBaseHeight, kBlockSize, kPavement);
  const int top = kBaseHeight - 1;
  // Paving joints every four cells on the sidewalk, the curb on the outer ring.
  for (int i = 0; i < kBlockSize; i += 4) {
    FillBox(g, i, top, 0, i + 1, top + 1, kBlockSize, kPavementLine);
    FillBox(g, 0, top, i, kBlockSize, top + 1, i + 1, kPavementLine);
  }
  FillBox(g, 0, top, 0, kBlockSize, top + 1, 1, kCurb);
  FillBox(g, 0, top, kBlockSize - 1, kBlockSize, top + 1, kBlockSize, kCurb);
  FillBox(g, 0, top, 0, 1, top + 1, kBlockSize, kCurb);
  FillBox(g, kBlockSize - 1, top, 0, kBlockSize, top + 1, kBlockSize, kCurb);
  const int a = kSidewalk, b = kBlockSize - kSidewalk;
  FillBox(g, a, top, a, b, top + 1, b, park ? kGrass : kLotPaving);
  if (park) {
    // Two crossing paths through the park.
    const int m = kBlockSize / 2;
    FillBox(g, a, top, m - 2, b, top + 1, m + 2, kPath);
    FillBox(g, m - 2, top, a, m + 2, top + 1, b, kPath);
  }
  return g;
}

// A block whose lot (lx, lz) is left open for a car park's floor.
Grid BlockWithCarPark(int lx, int lz) {
  Grid g = BlockBase(false);
  const int x0 = kSidewalk + lx * kLotSize, z0 = kSidewalk + lz * kLotSize;
  FillBox(g, x0, 0, z0, x0 + kLotSize, kBaseHeight, z0 + kLotSize, 0);
  return g;
}

std::string CarParkBlockModel(int lx, int lz) {
  return "Voxels/City/Block_CarPark_" + std::to_string(lx) + "_" + std::to_string(lz);
}

// A building with a coloured band at every floor and a box on the roof.
Grid BuildingModel(int width, int storeys, int depth, const Scheme& scheme, Rng& rng) {
  voxelgen::BuildingPlan plan = voxelgen::DefaultBuilding(width, storeys * 4 + 1, depth);
  plan.FloorHeight = 4;
  plan.WallColor = scheme.wall;
  plan.FloorColor = scheme.band;
  plan.WindowColor = scheme.window;
  plan.RoofColor = scheme.roof;
  plan.DoorColor = scheme.door;
  Grid body = voxelgen::Building(plan);
  const int h = plan.Height, roofBox = 3;
  Grid g(width, h + roofBox, depth);
  for (int z = 0; z < depth; ++z) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < width; ++x) {
        int32_t word = body(x, y, z);
        const bool outer = x == 0 || z == 0 || x == width - 1 || z == depth - 1;
        if (word != 0 && outer && y > 0 && y < h - 1 && y % plan.FloorHeight == 0) {
          word = scheme.band;
        }
        // A shell under its roof, without floors inside: the monster walks in on the ground and
        // has no slab to wedge under as it grows.
        if (y < h - 1 && !outer) word = 0;
        g(x, y, z) = word;
      }
    }
  }
  const int bw = rng.Range(3, std::max(3, width / 3)), bd = rng.Range(3, std::max(3, depth / 3));
  const int bx = rng.Range(1, width - bw - 1), bz = rng.Range(1, depth - bd - 1);
  FillBox(g, bx, h, bz, bx + bw, h + roofBox, bz + bd, scheme.band);
  return g;
}

int SolidCells(const Grid& grid) {
  return static_cast<int>(
      std::count_if(grid.Cells().begin(), grid.Cells().end(), [](int32_t w) { return w != 0; }));
}

// A tall building's clusters: slices of `storeys` floors each, the roof with the last.
std::vector<std::pair<int, Grid>> Slices(const Grid& g, int sliceHeight) {
  std::vector<std::pair<int, Grid>> out;
  for (int y0 = 0; y0 < g.SizeY();) {
    const int y1 = g.SizeY() - y0 < 2 * sliceHeight ? g.SizeY() : y0 + sliceHeight;
    Grid slice(g.SizeX(), y1 - y0, g.SizeZ());
    for (int z = 0; z < g.SizeZ(); ++z) {
      for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < g.SizeX(); ++x) slice(x, y - y0, z) = g(x, y, z);
      }
    }
    out.emplace_back(y0, std::move(slice));
    y0 = y1;
  }
  return out;
}

struct Builder {
  City city;
  Rng rng;
  float origin = 0.0f;  // x and z of the city's lower corner, in voxels
  std::map<std::string, glm::ivec3> sizes;
  std::map<std::string, int> solid;
  std::map<std::string, std::vector<Part>> parts;
  // The car parks' lots: where each starts (x, z of the city grid) and how its model turns.
  std::vector<std::pair<glm::vec2, int>> carParks;

  explicit Builder(std::uint64_t seed) : rng(seed) {}

  void AddModel(const std::string& path, Grid grid) {
    sizes[path] = {grid.SizeX(), grid.SizeY(), grid.SizeZ()};
    solid[path] = SolidCells(grid);
    city.Models.push_back({path, std::move(grid)});
  }

  // A model shipped as stacked clusters of `sliceHeight` voxels; its size stays the whole one's.
  void AddSlicedModel(const std::string& path, const Grid& grid, int sliceHeight) {
    int index = 0;
    for (auto& [y0, slice] : Slices(grid, sliceHeight)) {
      const std::string part = path + "_Part_" + std::to_string(index++);
      parts[path].push_back({part, y0, SolidCells(slice)});
      AddModel(part, std::move(slice));
    }
    sizes[path] = {grid.SizeX(), grid.SizeY(), grid.SizeZ()};
    solid[path] = SolidCells(grid);
  }

  // Puts a model so that its turned footprint starts at (x, z) of the city grid.
  Placement& Place(std::string name, Kind kind, const std::string& model, float x, float y, float z,
                   int yaw) {
    const glm::ivec3 s = sizes.at(model);
    const bool turned = yaw == 90 || yaw == 270;
    const float fx = static_cast<float>(turned ? s.z : s.x);
    const float fz = static_cast<float>(turned ? s.x : s.z);
    glm::vec3 p{origin + x, y, origin + z};
    // Local (x, z) turns to (z, -x) at 90 degrees, (-x, -z) at 180, (-z, x) at 270.
    if (yaw == 90) p.z += static_cast<float>(s.x);
    if (yaw == 180) p += glm::vec3(static_cast<float>(s.x), 0, static_cast<float>(s.z));
    if (yaw == 270) p.x += static_cast<float>(s.z);
    Placement pl;
    pl.Name = std::move(name);
    pl.What = kind;
    pl.Model = model;
    pl.Position = p * kVoxelSize;
    pl.Yaw = yaw;
    pl.Min = glm::vec3(origin + x, y, origin + z) * kVoxelSize;
    pl.Max = pl.Min + glm::vec3(fx, static_cast<float>(s.y), fz) * kVoxelSize;
    pl.Size = s;
    pl.Voxels = solid.at(model);
    if (auto it = parts.find(model); it != parts.end()) pl.Parts = it->second;
    city.Placements.push_back(pl);
    return city.Placements.back();
  }
};

// JSON with one key per line but arrays of plain values on one line, so the level file stays
// readable and its diffs small.
void Pretty(const nlohmann::ordered_json& j, int indent, std::string& out) {
  const std::string pad(static_cast<std::size_t>(indent) * 2, ' ');
  const std::string inner(static_cast<std::size_t>(indent + 1) * 2, ' ');
  if (j.is_object() && !j.empty()) {
    out += "{\n";
    std::size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      out += inner + nlohmann::ordered_json(it.key()).dump() + ": ";
      Pretty(it.value(), indent + 1, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += pad + "}";
  } else if (j.is_array() && !j.empty() &&
             std::any_of(j.begin(), j.end(), [](const auto& e) { return e.is_structured(); })) {
    out += "[\n";
    for (std::size_t i = 0; i < j.size(); ++i) {
      out += inner;
      Pretty(j[i], indent + 1, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += pad + "]";
  } else if (j.is_array()) {
    out += "[";
    for (std::size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + j[i].dump();
    out += "]";
  } else {
    out += j.dump();
  }
}

// A trigger over the street, a few metres high: an abandoned car that leaves it is unloaded.
nlohmann::ordered_json OffSightTrigger(const Placement& p, Ids& ids) {
  const int entity = ids.Next();
  constexpr float kHeight = 6.0f / kVoxelSize;
  const glm::vec3 size(static_cast<float>(p.Size.x), kHeight, static_cast<float>(p.Size.z));
  return {{"name", "Off-Sight Trigger"},
          {"layer", 2},  // ignored by raycasts
          {"components",
           {{{"id", entity}, {"type", "MonoEntity"}, {"autoMake", true}},
            {{"type", "BoxCollider"},
             {"isTrigger", true},
             {"center", Vec(size * 0.5f)},
             {"size", Vec(size)}},
            {{"type", "OnTriggerExitChecker"}, {"monoEntity", {{"ref", entity}}}},
            {{"type", "OffSightTriggerLink"}}}}};
}

// Streets and blocks: drawn only; bodies stand on the ground box.
nlohmann::ordered_json GroundObject(const Placement& p, Ids& ids) {
  nlohmann::ordered_json o;
  o["name"] = p.Name;
  o["transform"] = {{"position", Vec(p.Position)},
                    {"euler", {0, p.Yaw, 0}},
                    {"scale", {kVoxelSize, kVoxelSize, kVoxelSize}}};
  o["components"] = {
      {{"type", "VoxelsContainer"},
       {"Asset", {{"asset", p.Model}}},
       {"updateMeshFilterOnStart", true},
       {"isColliderDisabled", true}},
      {{"type", "MeshFilter"}},
      {{"type", "MeshRenderer"}},
  };
  if (p.What == Kind::Street) o["children"] = {OffSightTrigger(p, ids)};
  return o;
}

// Ids of the city's objects and components in the level file; the pond's lie below.
constexpr int kFirstObjectId = 10000;

nlohmann::ordered_json VoxelObject(const Placement& p, int& buildings, Ids& ids) {
  switch (p.What) {
    case Kind::Building:
      return BuildingObject(p, buildings++, ids);
    case Kind::Prop:
      return PropObject(p, ids);
    case Kind::Car:
      return CarObject(p);
    default:
      return GroundObject(p, ids);
  }
}

const char* GroupName(Kind kind) {
  switch (kind) {
    case Kind::Street:
    case Kind::Crossing:
      return "Streets";
    case Kind::Block:
      return "Blocks";
    case Kind::CarPark:
      return "Car Parks";
    case Kind::Building:
      return "Buildings";
    case Kind::Prop:
      return "Props";
    case Kind::Car:
      return "Parked Cars";
  }
  return "City";
}

// The default camera rig template: the main camera with its brain, the world-UI camera and the
// three virtual cameras of the game, all at the city's default view.
nlohmann::ordered_json CameraRigDocument(const City& city) {
  using J = nlohmann::ordered_json;
  const J pose = {{"position", Vec(city.CameraPosition)}, {"euler", Vec(city.CameraEuler)}};
  const J lens = {{"FieldOfView", 50}, {"FarClipPlane", 800}};
  // Every layer but the world-space UI one, which the world-UI camera draws.
  constexpr int kWorldCullingMask = ~32;
  auto virtualCamera = [&](int id, const char* name, int priority) {
    return J{{"name", name},
             {"transform", pose},
             {"components",
              {{{"id", id}, {"type", "VirtualCamera"}, {"priority", priority}, {"lens", lens}},
               {{"type", "VirtualCameraCullingMask"}, {"CullingMask", kWorldCullingMask}}}}};
  };
  // Behind and above the monster, turning with its heading, damped; looks at its chest.
  J player = virtualCamera(5, "Player Camera", 10);
  player["components"][0]["orbitalFollow"] = {{"Binding", "LockToTargetWithWorldUp"},
                                              {"FollowOffset", {0, 6, -9}},
                                              {"XDamping", 1},
                                              {"YDamping", 1},
                                              {"ZDamping", 1}};
  player["components"][0]["composer"] = {
      {"TrackedObjectOffset", {0, 1.5, 0}}, {"HorizontalDamping", 0.5}, {"VerticalDamping", 0.5}};
  player["components"].push_back({{"type", "CameraOffset"}, {"offset", {0, 0, 0}}});
  J children = J::array();
  children.push_back(
      {{"name", "Main Camera"},
       {"tag", "MainCamera"},
       {"transform", pose},
       {"components",
        {{{"id", 2},
          {"type", "Camera"},
          {"fieldOfView", 50},
          {"farClipPlane", 800},
          // The sky: the light settings' skybox colour, or this one without.
          {"clearFlags", 1},
          {"backgroundColor", {0.58, 0.75, 0.92, 1.0}}},
         {{"id", 3}, {"type", "CameraBrain"}},
         {{"type", "CameraBrainCullingMask"}},
         {{"type", "SoundListenerInitializer"}},
         // Off until a window that blurs the world behind it opens.
         {{"type", "BlurCamera"}, {"enabled", false}, {"bMat", {{"asset", "Materials/Blur"}}}}}}});
  // Draws only the world-space UI layer, over the main camera's picture.
  children.push_back({{"name", "World UI Camera"},
                      {"transform", pose},
                      {"components",
                       {{{"id", 4},
                         {"type", "Camera"},
                         {"fieldOfView", 50},
                         {"farClipPlane", 800},
                         {"depth", 1},
                         {"clearFlags", 3},
                         {"cullingMask", 32}},
                        {{"type", "SyncCamerasFov"},
                         {"_syncedCamera", {{"ref", 4}}},
                         {"_targetCamera", {{"ref", 2}}}}}}});
  children.push_back(player);
  children.push_back(virtualCamera(6, "RagDoll Camera", 0));
  children.push_back(virtualCamera(7, "Wasted Camera", 0));
  J rig = {{"name", "CameraRig"},
           {"components",
            {{{"type", "CameraRig"},
              {"Camera", {{"ref", 2}}},
              {"Brain", {{"ref", 3}}},
              {"WorldUICamera", {{"ref", 4}}},
              {"PlayerCamera", {{"ref", 5}}},
              {"RagDollCamera", {{"ref", 6}}},
              {"WastedCamera", {{"ref", 7}}}}}},
           {"children", children}};
  return {{"objects", J::array({rig})}};
}

// Marks the objects the city's intro cutscene binds to: the building beside the main street
// ahead of the spawn as its landmark, so the intro looks down that street, and the parked car
// nearest the spawn as the car it brings into shot.
void AddTimelineReferences(const City& city, nlohmann::ordered_json& groups) {
  auto nearest = [&](const char* group, glm::vec3 to) -> nlohmann::ordered_json* {
    nlohmann::ordered_json* best = nullptr;
    float bestDistance = 0.0f;
    for (auto& g : groups) {
      if (g["name"] != group) continue;
      for (auto& o : g["children"]) {
        const auto& p = o["transform"]["position"];
        const float d = std::hypot(p[0].get<float>() - to.x, p[2].get<float>() - to.z);
        if (!best || d < bestDistance) best = &o, bestDistance = d;
      }
    }
    return best;
  };
  const std::pair<const char*, std::pair<const char*, glm::vec3>> marks[] = {
      {"Landmark", {GroupName(Kind::Building), city.SpawnPosition + glm::vec3(40, 0, 8)}},
      {"ParkedCar", {GroupName(Kind::Car), city.SpawnPosition}}};
  for (const auto& [id, where] : marks) {
    if (auto* o = nearest(where.first, where.second)) {
      auto& components = (*o)["components"];
      components.insert(components.begin(),
                        nlohmann::ordered_json{{"type", "TimelineReference"}, {"Id", id}});
    }
  }
}

nlohmann::ordered_json SceneDocument(const City& city) {
  using J = nlohmann::ordered_json;
  J objects = J::array();
  objects.push_back(
      {{"name", "Directional Light"},
       {"transform", {{"euler", {50, -30, 0}}}},
       {"components",
        {{{"type", "Light"}, {"color", {1.0, 0.96, 0.88, 1.0}}, {"intensity", 1.0}}}}});
  // The level's start: the entry point makes the camera rig, the runner drives the systems.
  objects.push_back({{"name", "Level"},
                     {"components",
                      {{{"type", "LevelEntryPoint"}},
                       {{"type", "EcsSystemsRunner"}},
                       {{"type", "SoundLevelInitializer"}},
                       {{"type", "SoundOnEnableDisable"}, {"soundOnEnable", "AMBIENCE_CITY"}},
                       {{"type", "LevelStartCutscene"}, {"_cutscene", "Cutscenes/CityIntro"}}}}});
  // The first tutorial's steps run as a graph while the level is loaded.
  objects.push_back(
      {{"name", "Tutorial"},
       {"components", {{{"type", "GraphOwner"}, {"_graph", "Tutorials/Graphs/FirstTutorial"}}}}});
  J groups = J::array();
  Ids ids(kFirstObjectId);
  int buildings = 0;
  for (Kind kind :
       {Kind::Street, Kind::Block, Kind::CarPark, Kind::Building, Kind::Prop, Kind::Car}) {
    J children = J::array();
    for (const Placement& p : city.Placements) {
      if (std::string(GroupName(p.What)) == GroupName(kind)) {
        children.push_back(VoxelObject(p, buildings, ids));
      }
    }
    groups.push_back({{"name", GroupName(kind)}, {"children", children}});
  }
  AddTimelineReferences(city, groups);
  AddPond(city, groups);
  objects.push_back({{"name", "City"}, {"children", groups}});
  // The ground bodies stand on: the streets' top face over the whole district and a wide apron
  // round it, so a monster pushed past the last buildings is not lost below the world.
  constexpr float kApron = 200.0f;
  const glm::vec3 size = city.ExtentMax - city.ExtentMin + glm::vec3(2.0f * kApron);
  const glm::vec3 middle = (city.ExtentMin + city.ExtentMax) * 0.5f;
  objects.push_back(
      {{"name", "Ground"},
       {"transform", {{"position", Vec({middle.x, kStreetHeight * kVoxelSize - 0.5f, middle.z})}}},
       {"components", {{{"type", "BoxCollider"}, {"size", Vec({size.x, 1.0f, size.z})}}}}});
  // Where the monster comes into the level: a crossing next to the district's centre.
  objects.push_back(
      {{"name", "Player Spawn Point"},
       {"transform", {{"position", Vec(city.SpawnPosition)}, {"euler", {0, city.SpawnYaw, 0}}}},
       {"components",
        {{{"type", "MonoEntity"}, {"autoMake", true}}, {{"type", "PlayerSpawnPointLink"}}}}});
  AddInteractionPoints(city, objects);
  AddNavigation(objects);
  AddPeople(city, objects);
  AddTraffic(city, objects);
  AddDistricts(city, objects);
  AddDressing(city, objects);
  return {{"objects", objects}};
}

void AddStreets(Builder& b, const CityOptions& o) {
  for (int i = 0; i <= o.BlocksX; ++i) {
    for (int j = 0; j <= o.BlocksZ; ++j) {
      const float x = static_cast<float>(i * kPitch), z = static_cast<float>(j * kPitch);
      b.Place("Crossing", Kind::Crossing, "Voxels/City/Crossing", x, 0, z, 0);
      if (i < o.BlocksX) {
        b.Place("Street", Kind::Street, "Voxels/City/Street", x + kStreetWidth, 0, z, 0);
      }
      if (j < o.BlocksZ) {
        b.Place("Street", Kind::Street, "Voxels/City/Street", x, 0, z + kStreetWidth, 90);
      }
    }
  }
}

// Every other block, checkerwise, parks cars on one lot: the one at the corner nearest the
// spawn's crossing, so the monster comes into the level beside parked cars. Gives the lot as
// (lx, lz), or (-1, -1) for none.
glm::ivec2 CarParkLot(const CityOptions& o, int i, int j) {
  if ((i + j) % 2 == 0) return {-1, -1};
  const glm::ivec2 spawn(o.BlocksX / 2, o.BlocksZ / 2);
  glm::ivec2 best(-1, -1);
  int bestDistance = 1 << 30;
  for (int lx = 0; lx < 2; ++lx) {
    for (int lz = 0; lz < 2; ++lz) {
      const glm::ivec2 d = glm::ivec2(i + lx, j + lz) - spawn;
      if (const int distance = d.x * d.x + d.y * d.y; distance < bestDistance) {
        best = {lx, lz};
        bestDistance = distance;
      }
    }
  }
  return best;
}

// The lot's model yaw: the car park opens onto its street along x, or along z where the patrol
// car drives that one, so nobody pulls out in front of it.
int CarParkYaw(int i, int j, glm::ivec2 lot) {
  if (!OnPatrolLoop(i, j + lot.y, true)) return lot.y == 0 ? 0 : 180;
  return lot.x == 0 ? 90 : 270;
}

// The parked cars stand in the car parks' bays, most of them taken; the streets stay clear for
// the traffic.
void AddParkedCars(Builder& b) {
  const int colours = static_cast<int>(voxelgen::CarColours().size());
  int n = 0;
  for (const auto& [lot, yaw] : b.carParks) {
    for (const Bay& bay : CarParkBays(yaw)) {
      if (!b.rng.Chance(80)) continue;
      const std::string model = "Voxels/City/Car_" + std::to_string(b.rng.Range(0, colours - 1));
      b.Place("Parked Car " + std::to_string(n++), Kind::Car, model, lot.x + bay.Min.x,
              kStreetHeight, lot.y + bay.Min.y, bay.Yaw);
    }
  }
}

void AddSidewalkProps(Builder& b, float bx, float bz, int& n) {
  // Lamps along the four sides, benches between some of them.
  const float y = kBaseHeight;
  for (float along : {10.0f, 28.0f, 46.0f}) {
    b.Place("Lamp " + std::to_string(n++), Kind::Prop, "Voxels/City/Lamp", bx + along, y, bz + 0.5f,
            0);
    b.Place("Lamp " + std::to_string(n++), Kind::Prop, "Voxels/City/Lamp", bx + along, y,
            bz + kBlockSize - 3.5f, 0);
    b.Place("Lamp " + std::to_string(n++), Kind::Prop, "Voxels/City/Lamp", bx + 0.5f, y, bz + along,
            0);
    b.Place("Lamp " + std::to_string(n++), Kind::Prop, "Voxels/City/Lamp", bx + kBlockSize - 3.5f,
            y, bz + along, 0);
  }
  for (float along : {16.0f, 34.0f}) {
    if (b.rng.Chance(50)) {
      b.Place("Bench " + std::to_string(n++), Kind::Prop, "Voxels/City/Bench", bx + along, y,
              bz + 0.5f, 180);
    }
    if (b.rng.Chance(50)) {
      b.Place("Bench " + std::to_string(n++), Kind::Prop, "Voxels/City/Bench", bx + along, y,
              bz + kBlockSize - 3.5f, 0);
    }
  }
}

void AddPark(Builder& b, float bx, float bz, int& n) {
  const float y = kBaseHeight;
  const float inner = kSidewalk + 2.0f;
  const float far = kBlockSize - kSidewalk - 9.0f;
  for (float tx : {inner, 17.0f, 32.0f, far}) {
    for (float tz : {inner, far}) {
      b.Place("Tree " + std::to_string(n++), Kind::Prop, "Voxels/City/Tree", bx + tx, y, bz + tz,
              0);
    }
  }
  b.Place("Tree " + std::to_string(n++), Kind::Prop, "Voxels/City/Tree", bx + inner, y, bz + 20, 0);
  b.Place("Tree " + std::to_string(n++), Kind::Prop, "Voxels/City/Tree", bx + far, y, bz + 30, 0);
  const float m = kBlockSize / 2.0f;
  // Clear of the pond's water, which would take a bench's body for something falling in.
  b.Place("Bench " + std::to_string(n++), Kind::Prop, "Voxels/City/Bench", bx + m - 13, y,
          bz + m + 1, 0);
  b.Place("Bench " + std::to_string(n++), Kind::Prop, "Voxels/City/Bench", bx + m + 5, y,
          bz + m - 6, 180);
  b.Place("Kiosk " + std::to_string(n++), Kind::Prop, "Voxels/City/Kiosk", bx + m + 5, y,
          bz + m + 4, 0);
  b.Place("Kiosk " + std::to_string(n++), Kind::Prop, "Voxels/City/Kiosk", bx + m - 11, y,
          bz + m - 9, 180);
}

void AddBlocks(Builder& b, const CityOptions& o, int catalogue) {
  int props = 0, buildings = 0;
  const int parkX = o.BlocksX / 2, parkZ = o.BlocksZ / 2;
  for (int i = 0; i < o.BlocksX; ++i) {
    for (int j = 0; j < o.BlocksZ; ++j) {
      const float bx = static_cast<float>(i * kPitch + kStreetWidth);
      const float bz = static_cast<float>(j * kPitch + kStreetWidth);
      const bool park = i == parkX && j == parkZ;
      const glm::ivec2 carPark = park ? glm::ivec2(-1, -1) : CarParkLot(o, i, j);
      std::string base = park ? "Voxels/City/Block_Park" : "Voxels/City/Block";
      if (carPark.x >= 0) {
        base = CarParkBlockModel(carPark.x, carPark.y);
        if (!b.sizes.contains(base)) b.AddModel(base, BlockWithCarPark(carPark.x, carPark.y));
      }
      b.Place(park ? "Park" : "Block", Kind::Block, base, bx, 0, bz, 0);
      AddSidewalkProps(b, bx, bz, props);
      if (park) {
        AddPark(b, bx, bz, props);
        continue;
      }
      for (int lx = 0; lx < 2; ++lx) {
        for (int lz = 0; lz < 2; ++lz) {
          const int pick = b.rng.Range(0, catalogue - 1);
          const std::string model =
              "Voxels/City/Building_" + std::string(pick < 10 ? "0" : "") + std::to_string(pick);
          // Doors face the street the lot lies on (x or z, chosen per lot).
          const bool faceX = b.rng.Chance(50);
          const int yaw = faceX ? (lx == 0 ? 270 : 90) : (lz == 0 ? 180 : 0);
          const glm::ivec3 s = b.sizes.at(model);
          const int fx = (yaw == 90 || yaw == 270) ? s.z : s.x;
          const int fz = (yaw == 90 || yaw == 270) ? s.x : s.z;
          // Pushed toward the street it faces, leaving the slack behind it.
          const float lotX = bx + kSidewalk + static_cast<float>(lx * kLotSize);
          const float lotZ = bz + kSidewalk + static_cast<float>(lz * kLotSize);
          if (carPark == glm::ivec2(lx, lz)) {
            // After the lot's draws, as a building's: the other lots keep their buildings.
            const int parkYaw = CarParkYaw(i, j, carPark);
            b.Place("Car Park", Kind::CarPark, kCarParkModel, lotX, 0, lotZ, parkYaw);
            b.carParks.emplace_back(glm::vec2(lotX, lotZ), parkYaw);
            continue;
          }
          const float slackX = static_cast<float>(kLotSize - fx);
          const float slackZ = static_cast<float>(kLotSize - fz);
          const float px = lotX + (lx == 0 ? 1.0f : slackX - 1.0f);
          const float pz = lotZ + (lz == 0 ? 1.0f : slackZ - 1.0f);
          b.Place("Building " + std::to_string(buildings++), Kind::Building, model, px, kBaseHeight,
                  pz, yaw);
        }
      }
    }
  }
}

}  // namespace

City GenerateCity(const CityOptions& options) {
  if (options.BlocksX < 1 || options.BlocksZ < 1 || options.BlocksX > 16 || options.BlocksZ > 16) {
    throw std::invalid_argument("citygen: blocks per side must be 1 to 16");
  }
  Builder b(options.Seed);
  const int spanX = options.BlocksX * kPitch + kStreetWidth;
  const int spanZ = options.BlocksZ * kPitch + kStreetWidth;
  b.origin = -static_cast<float>(std::max(spanX, spanZ)) / 2.0f;

  b.AddModel("Voxels/City/Street", StreetSegment());
  b.AddModel("Voxels/City/Crossing", Crossing());
  b.AddModel("Voxels/City/Block", BlockBase(false));
  b.AddModel("Voxels/City/Block_Park", BlockBase(true));
  b.AddModel(kCarParkModel, CarParkModel());
  b.AddModel("Voxels/City/Lamp", voxelgen::Prop(voxelgen::PropKind::Lamp));
  b.AddModel("Voxels/City/Bench", voxelgen::Prop(voxelgen::PropKind::Bench));
  b.AddModel("Voxels/City/Tree", voxelgen::Prop(voxelgen::PropKind::Tree));
  b.AddModel("Voxels/City/Kiosk", voxelgen::Prop(voxelgen::PropKind::Kiosk));
  b.AddModel(kRubbleModel, RubbleModel());
  for (CityModel& m : WorldStateModels()) b.AddModel(m.Path, std::move(m.Grid));
  for (CityModel& m : PondModels()) b.AddModel(m.Path, std::move(m.Grid));
  {
    CityModel marker = QuestMarkerModel();
    b.AddModel(marker.Path, std::move(marker.Grid));
  }
  const auto carColours = voxelgen::CarColours();
  for (int c = 0; c < static_cast<int>(carColours.size()); ++c) {
    b.AddModel("Voxels/City/Car_" + std::to_string(c), voxelgen::CarModel(carColours[c]));
  }
  // A catalogue of buildings: small, mid-rise and towers in every colour scheme. Towers are
  // stacks of clusters, so a bite re-meshes one slice and not the whole tower.
  constexpr int kClusteredStoreys = 10;
  constexpr int kClusterStoreys = 4;
  constexpr int kCatalogue = 16;
  for (int k = 0; k < kCatalogue; ++k) {
    const int storeys = k % 4 == 3 ? b.rng.Range(11, 15) : b.rng.Range(3, 9);
    const int width = 2 * b.rng.Range(6, 11), depth = 2 * b.rng.Range(6, 11);
    const std::string path =
        "Voxels/City/Building_" + std::string(k < 10 ? "0" : "") + std::to_string(k);
    Grid model = BuildingModel(width, storeys, depth, kSchemes[k % kSchemeCount], b.rng);
    if (storeys >= kClusteredStoreys) {
      b.AddSlicedModel(path, model, kClusterStoreys * 4);
    } else {
      b.AddModel(path, std::move(model));
    }
  }

  AddStreets(b, options);
  AddBlocks(b, options, kCatalogue);
  AddParkedCars(b);

  City city = std::move(b.city);
  city.ExtentMin = glm::vec3(b.origin, 0, b.origin) * kVoxelSize;
  city.ExtentMax = glm::vec3(b.origin + spanX, 0, b.origin + spanZ) * kVoxelSize;
  // The default view: from above the -x, -z corner, looking across the district's middle.
  glm::vec3 centre = (city.ExtentMin + city.ExtentMax) * 0.5f + glm::vec3(0, 4, 0);
  const float metresX = spanX * kVoxelSize, metresZ = spanZ * kVoxelSize;
  city.CameraPosition = centre + glm::vec3(-0.62f * metresX, 0.52f * metresX, -0.62f * metresZ);
  glm::vec3 d = centre - city.CameraPosition;
  float yaw = glm::degrees(std::atan2(d.x, d.z));
  float pitch = glm::degrees(std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)));
  city.CameraEuler = {std::round(pitch * 100.0f) / 100.0f, std::round(yaw * 100.0f) / 100.0f, 0};
  // The crossing at the south-west corner of the centre's block, clear of parked cars, facing
  // east along the street.
  city.SpawnPosition = glm::vec3(b.origin + (options.BlocksX / 2) * kPitch + kStreetWidth / 2.0f,
                                 static_cast<float>(kStreetHeight),
                                 b.origin + (options.BlocksZ / 2) * kPitch + kStreetWidth / 2.0f) *
                       kVoxelSize;
  city.SpawnYaw = 90;
  city.Scene = SceneDocument(city);
  return city;
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> CityFiles(const City& city) {
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
  std::string text;
  Pretty(city.Scene, 0, text);
  text += "\n";
  files.emplace_back("scenes/City.scene.json", std::vector<std::uint8_t>(text.begin(), text.end()));
  text.clear();
  Pretty(CameraRigDocument(city), 0, text);
  text += "\n";
  files.emplace_back("resources/" + std::string(kCameraRigPrefab) + ".prefab.json",
                     std::vector<std::uint8_t>(text.begin(), text.end()));
  text.clear();
  for (const CityModel& m : city.Models) {
    if (m.Path != kRubbleModel) continue;
    Pretty(RubblePrefabDocument({m.Grid.SizeX(), m.Grid.SizeY(), m.Grid.SizeZ()}), 0, text);
  }
  text += "\n";
  files.emplace_back("resources/" + std::string(kRubblePrefab) + ".prefab.json",
                     std::vector<std::uint8_t>(text.begin(), text.end()));
  text.clear();
  Pretty(RoadworksPrefabDocument(city), 0, text);
  text += "\n";
  files.emplace_back("resources/" + std::string(kRoadworksPrefab) + ".prefab.json",
                     std::vector<std::uint8_t>(text.begin(), text.end()));
  for (const auto& [path, doc] : InteractionPrefabs()) {
    text.clear();
    Pretty(doc, 0, text);
    text += "\n";
    files.emplace_back("resources/" + path + ".prefab.json",
                       std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  for (const CityModel& m : city.Models) {
    files.emplace_back("resources/" + m.Path + ".bytes",
                       quillast::voxel_engine::NativeArray3dSerializer::Serialize(m.Grid, true));
  }
  return files;
}

void WriteCity(const City& city, const std::filesystem::path& assetsRoot) {
  WriteFiles(CityFiles(city), assetsRoot);
}

void WriteFiles(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files,
                const std::filesystem::path& assetsRoot) {
  for (const auto& [relative, bytes] : files) {
    const std::filesystem::path file = assetsRoot / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("citygen: cannot write " + file.string());
  }
}

}  // namespace tarnwell::tools::citygen
