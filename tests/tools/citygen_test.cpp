/*
 * Checks the generated city as data, as files and as a picture. Many tests read one shared City:
 * its placements give the boxes for counting and spacing, and its scene JSON is walked by object
 * and group name down to the components. Small geometry helpers on the ground plane measure how
 * far parked cars stand from the lanes. Other tests generate the city anew, or compare its bytes
 * with the stored assets. Tests that turn layer names into numbers register the project layers
 * first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/layers.h"
#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "tests/offscreen.h"
#include "tools/citygen/city_view.h"
#include "tools/citygen/nav_output.h"
#include "tools/citygen/traffic.h"
#include "tools/voxelgen/car.h"

namespace cg = tarnwell::tools::citygen;
namespace er = engine::render;
namespace es = engine::scene;

namespace {

// Built on the first call and then shared by the tests of this process, which saves a generation
// for each; it is const, so no test can change what another one sees.
const cg::City& TheCity() {
  static const cg::City city = cg::GenerateCity();
  return city;
}

// The comparisons are strict, so boxes that only touch do not overlap: one ending at x = 2 and one
// starting at x = 2 pass.
bool Overlap(const cg::Placement& a, const cg::Placement& b) {
  return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.z < b.Max.z && b.Min.z < a.Max.z &&
         a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}

// These kinds lie under the others, so the overlap test leaves them out.
bool IsGround(const cg::Placement& p) {
  return p.What == cg::Kind::Street || p.What == cg::Kind::Crossing || p.What == cg::Kind::Block ||
         p.What == cg::Kind::CarPark;
}

// Distances on the ground (x, z) from a box to a point and to a segment.
float PointToBox(glm::vec2 p, glm::vec2 lo, glm::vec2 hi) {
  // On each axis at most one of the two differences is positive, and it is the gap; inside the
  // range both are negative or zero and the gap becomes 0. For the box (0,0) to (2,1) the point
  // (3,3) has gaps of 1 and 2, so its distance is about 2.24.
  return glm::length(glm::max(glm::max(lo - p, p - hi), glm::vec2(0.0f)));
}

float PointToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  // The clamp keeps the nearest point on the segment instead of on the endless line. The two ends
  // must differ, as the division is by the squared length.
  const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab));
}

// Narrows the stretch t0..t1 of the segment, from 0 at a to 1 at b, to the part that lies within
// the box on both axes. If nothing is left, it misses. From (3,3) to (5,1) against the box (0,0)
// to (2,1), x allows only t from -1.5 to -0.5, so t1 falls below t0 = 0.
bool SegmentCrossesBox(glm::vec2 a, glm::vec2 b, glm::vec2 lo, glm::vec2 hi) {
  float t0 = 0.0f, t1 = 1.0f;
  for (int k = 0; k < 2; ++k) {
    const float d = b[k] - a[k];
    // A segment that hardly moves on this axis would divide by almost zero. It is either outside
    // the range for its whole length or not limited by this axis.
    if (std::abs(d) < 1e-6f) {
      if (a[k] < lo[k] || a[k] > hi[k]) return false;
      continue;
    }
    float u = (lo[k] - a[k]) / d, v = (hi[k] - a[k]) / d;
    // A segment running towards smaller values meets the hi side first, so the two limits come out
    // reversed.
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
  }
  return t0 <= t1;
}

// A segment and a box that do not meet are nearest at an end of the segment or at a corner of the
// box, so two ends and four corners are enough. The crossing test has to come first: a segment
// from (-1,0.5) to (3,0.5) through the box (0,0) to (2,1) would otherwise measure 0.5, its
// distance from the corners, instead of 0.
float SegmentToBox(glm::vec2 a, glm::vec2 b, glm::vec2 lo, glm::vec2 hi) {
  if (SegmentCrossesBox(a, b, lo, hi)) return 0.0f;
  float d = std::min(PointToBox(a, lo, hi), PointToBox(b, lo, hi));
  for (const glm::vec2 corner : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
    d = std::min(d, PointToSegment(corner, a, b));
  }
  return d;
}

TEST(CityGen, SegmentToBoxMeasuresTheGap) {
  // In the slanted case the nearest corner is (2,1): t is 2 / 8 = 0.25, the nearest point is
  // (3.5,2.5), and the distance is 1.5 times the root of 2. Either end of the segment is farther
  // away, so this case depends on the corner checks.
  const glm::vec2 lo(0, 0), hi(2, 1);
  const struct {
    glm::vec2 a, b;
    float distance;
  } cases[] = {{{-1, 0.5f}, {3, 0.5f}, 0.0f},      // straight through
               {{1, 0.5f}, {1.5f, 0.7f}, 0.0f},    // inside
               {{-1, 3}, {3, 3}, 2.0f},            // alongside
               {{3, 3}, {5, 1}, 1.5f * 1.4142f}};  // slanted past a corner
  for (const auto& c : cases) {
    EXPECT_NEAR(SegmentToBox(c.a, c.b, lo, hi), c.distance, 1e-3f) << c.a.x << "," << c.a.y;
  }
}

// The traffic drives every lane's way point to the next: a car on it sweeps half its width to
// either side, and no parked car stands in that.
TEST(CityGen, ParkedCarsStandClearOfEveryLane) {
  const cg::City& city = TheCity();
  // Points and legs are gathered from all lanes before anything is measured, because a leg may
  // name a point that is read later.
  std::map<std::string, glm::vec2> points;
  std::vector<std::pair<std::string, std::string>> legs;
  for (const auto& lane : cg::CityLanes(city)) {
    for (const auto& p : lane["points"]) {
      const std::string name = p["name"];
      points[name] = {p["position"][0].get<float>(), p["position"][2].get<float>()};
      for (const auto& next : p.value("next", nlohmann::ordered_json::array())) {
        legs.emplace_back(name, next.get<std::string>());
      }
    }
  }
  // Without enough legs the loop below would pass while checking almost nothing.
  ASSERT_GT(legs.size(), 100u);
  // The car width is counted in voxels, so the voxel size turns it into the units of the
  // placements.
  const float halfWidth = tarnwell::tools::voxelgen::kCarWidth * cg::kVoxelSize / 2.0f;
  int cars = 0;
  for (const auto& p : city.Placements) {
    if (p.What != cg::Kind::Car) continue;
    ++cars;
    const glm::vec2 lo(p.Min.x, p.Min.z), hi(p.Max.x, p.Max.z);
    for (const auto& [from, to] : legs) {
      ASSERT_TRUE(points.contains(to)) << to;
      EXPECT_GT(SegmentToBox(points.at(from), points.at(to), lo, hi), halfWidth)
          << p.Name << " stands in the lane from " << from << " to " << to;
    }
  }
  EXPECT_GE(cars, 10);
}

TEST(CityGen, TheSameSeedGivesTheSameFilesAndAnotherSeedAnotherCity) {
  // Both cities are generated here, since the shared one would only be compared with itself.
  auto first = cg::CityFiles(cg::GenerateCity());
  auto second = cg::CityFiles(cg::GenerateCity());
  EXPECT_EQ(first, second);
  cg::CityOptions other;
  other.Seed = 99;
  EXPECT_NE(cg::CityFiles(cg::GenerateCity(other)), first);
}

// The level ships in assets/: it must be exactly what the generator makes now, its baked
// navigation mesh included.
TEST(CityGen, CommittedAssetsAreTheGeneratorsOutput) {
  const std::filesystem::path root = TARNWELL_ASSETS_DIR;
  auto files = cg::CityFiles(TheCity());
  // The navigation mesh is a file of its own beside those from CityFiles, so it is added for the
  // same comparison.
  files.push_back(cg::CityNavMeshFile(TheCity()));
  for (const auto& [relative, bytes] : files) {
    std::ifstream in(root / relative, std::ios::binary);
    // A missing file ends the test, while a differing one lets the loop go on, so one run can name
    // several outdated files.
    ASSERT_TRUE(in) << relative << " is missing: run citygen";
    std::vector<std::uint8_t> stored((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // Comparing inside EXPECT_TRUE keeps a failure from printing both byte vectors.
    EXPECT_TRUE(stored == bytes) << relative << " differs from the generator's output";
  }
}

// The level starts from its "Level" object; the cameras come with the rig template.
TEST(CityGen, TheLevelRootStartsTheLevelAndHoldsNoCamera) {
  const auto& objects = TheCity().Scene.at("objects");
  int levels = 0;
  for (const auto& object : objects) {
    // Searching the dumped text covers children at any depth. The quotes in the pattern keep
    // longer names that merely contain the word from matching.
    const std::string dump = object.dump();
    EXPECT_EQ(dump.find("\"Camera\""), std::string::npos) << object.at("name");
    if (object.at("name") != "Level") continue;
    ++levels;
    std::vector<std::string> types;
    for (const auto& c : object.at("components")) types.push_back(c.at("type"));
    // Comparing vectors checks the order of the components too, not just their presence.
    EXPECT_EQ(types, (std::vector<std::string>{"LevelEntryPoint", "EcsSystemsRunner",
                                               "SoundLevelInitializer", "SoundOnEnableDisable",
                                               "LevelStartCutscene"}));
  }
  EXPECT_EQ(levels, 1);
  bool rigFile = false;
  for (const auto& [relative, bytes] : cg::CityFiles(TheCity())) {
    if (relative == "resources/" + std::string(cg::kCameraRigPrefab) + ".prefab.json") {
      rigFile = true;
    }
  }
  EXPECT_TRUE(rigFile);
}

TEST(CityGen, ADistrictOfStreetsBlocksBuildingsPropsAndCarsThatDoNotCollide) {
  const cg::City& city = TheCity();
  std::map<cg::Kind, int> count;
  std::set<std::string> models;
  for (const auto& m : city.Models) models.insert(m.Path);
  std::set<std::string> usedBuildings;
  for (const auto& p : city.Placements) {
    ++count[p.What];
    // A placement made of parts is checked through the model of each part instead of its own.
    if (p.Parts.empty()) {
      EXPECT_TRUE(models.contains(p.Model)) << p.Model;
    }
    for (const auto& part : p.Parts) EXPECT_TRUE(models.contains(part.Model)) << part.Model;
    EXPECT_GE(p.Min.x, city.ExtentMin.x);
    EXPECT_GE(p.Min.z, city.ExtentMin.z);
    EXPECT_LE(p.Max.x, city.ExtentMax.x);
    EXPECT_LE(p.Max.z, city.ExtentMax.z);
    if (p.What == cg::Kind::Building) usedBuildings.insert(p.Model);
  }
  // Three by three blocks are framed by 4 x 4 = 16 crossings, with 2 x 4 x 3 = 24 street pieces
  // between them.
  EXPECT_EQ(count[cg::Kind::Crossing], 16);
  EXPECT_EQ(count[cg::Kind::Street], 24);
  EXPECT_EQ(count[cg::Kind::Block], 9);
  // Four lots in each block but the park, less the four car parks' lots.
  EXPECT_EQ(count[cg::Kind::CarPark], 4);
  // Eight blocks with four lots each make 32, and 32 - 4 = 28.
  EXPECT_EQ(count[cg::Kind::Building], 28);
  EXPECT_GE(usedBuildings.size(), 8u) << "many sizes and colour schemes";
  EXPECT_GE(count[cg::Kind::Prop], 100);
  EXPECT_GE(count[cg::Kind::Car], 10);
  // Solid things stand apart: buildings, props and cars never overlap one another.
  for (std::size_t i = 0; i < city.Placements.size(); ++i) {
    const auto& a = city.Placements[i];
    if (IsGround(a)) continue;
    // Starting after i compares each pair once and never a placement with itself.
    for (std::size_t j = i + 1; j < city.Placements.size(); ++j) {
      const auto& b = city.Placements[j];
      if (IsGround(b)) continue;
      EXPECT_FALSE(Overlap(a, b)) << a.Name << " overlaps " << b.Name;
    }
  }
}

// Every building sounds its destruction by its size when the player's body touches it.
TEST(CityGen, BuildingsSoundTheirDestructionByTheirSize) {
  const cg::City& city = TheCity();
  // The layer names have to be registered before NameToLayer looks up "Player" below.
  engine::physics::NameProjectLayers();
  std::map<std::string, int> sizes;
  for (const auto& object : city.Scene["objects"]) {
    if (object.value("name", "") != "City") continue;
    for (const auto& group : object["children"]) {
      if (group["name"] != "Buildings") continue;
      for (const auto& building : group["children"]) {
        // A tall building sounds from each of its clusters.
        const auto& part =
            building.contains("children") && building["children"][0].contains("components")
                ? building["children"][0]
                : building;
        // The sound component is expected last, so adding a component after it in the generator
        // fails here.
        const auto& sound = part["components"].back();
        ASSERT_EQ(sound["type"], "SoundOnDestruction") << building["name"];
        EXPECT_EQ(sound["size"]["Group"], "SW_OBJECT_SIZE");
        // The field holds a layer mask, so the layer number is shifted into its bit.
        EXPECT_EQ(sound["playerLayer"], 1 << engine::scene::LayerMask::NameToLayer("Player"));
        ++sizes[sound["size"]["Name"].get<std::string>()];
      }
    }
  }
  // This also fails if no building was reached at all, for example after a group was renamed.
  EXPECT_EQ(sizes.size(), 3u) << "small, mid-rise and tall buildings";
}

// The city drawn offscreen from its default view: the ground and the buildings in their colours
// under the sky colour.
TEST(CityGen, DefaultViewShowsTheLitCity) {
  const cg::City& city = TheCity();
  auto backend = tarnwell::tests::OffscreenBackend(640, 360);
  ASSERT_TRUE(backend);
  es::World world;
  er::RenderSystem system(world, *backend);
  cg::PlaceCityMeshes(world, city);
  auto c = cg::AddCityCamera(world, city);
  c->SetClearFlags(er::CameraClearFlags::SolidColor);
  // A flat background makes sky pixels recognisable by exact value: 0.58, 0.75 and 0.92 times 255
  // round to 148, 191 and 235, the bytes counted as sky below.
  c->SetBackgroundColor({0.58f, 0.75f, 0.92f, 1});
  auto sun = es::GameObject::Create(world, "Sun");
  sun->GetTransform().SetEulerAngles({50, -30, 0});
  sun->AddComponent<er::Light>();
  world.Tick(1.0 / 60.0);

  er::Image image = system.Capture();
  // Setting this variable to a directory keeps the picture for looking at; the checks do not
  // depend on it.
  if (const char* keep = std::getenv("TARNWELL_KEEP_TEST_PNG")) {
    er::WritePng(image, std::string(keep) + "/city_preview.png");
  }
  EXPECT_GT(system.LastFrame().visibleRenderers, 200);
  EXPECT_GT(system.LastFrame().triangles, 10000);
  std::set<int> colours;
  int sky = 0;
  // Every fourth pixel in each direction is enough: 640 x 360 gives 160 x 90 = 14400 samples, so
  // the sky must hold more than 1440 and fewer than 8640 of them.
  for (int y = 0; y < image.height; y += 4) {
    for (int x = 0; x < image.width; x += 4) {
      const std::uint8_t* p = image.At(x, y);
      // Packs the three colour bytes into one number, so that the set counts distinct colours.
      colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
      if (p[0] == 148 && p[1] == 191 && p[2] == 235) ++sky;
    }
  }
  EXPECT_GT(colours.size(), 60u) << "many lit colours";
  const int samples = (image.width / 4) * (image.height / 4);
  EXPECT_LT(sky, samples * 3 / 5) << "the city fills much of the view";
  EXPECT_GT(sky, samples / 10) << "the sky shows above it";
  // The top corners are sky, the bottom middle is city.
  EXPECT_EQ(image.At(2, 2)[2], 235);
  // Only the blue byte is compared, which is enough to tell this pixel from the background.
  EXPECT_NE(image.At(image.width / 2, image.height - 3)[2], 235);
}

}  // namespace

namespace {

// The monster comes in on open road: over a street or crossing, clear of every car and object.
TEST(CityGen, ThePlayerSpawnPointStandsOnOpenRoad) {
  const auto city = cg::GenerateCity();
  const glm::vec3 at = city.SpawnPosition;
  bool onRoad = false;
  for (const auto& p : city.Placements) {
    // Only x and z matter here; the height is compared separately with the top of the road.
    const bool inside = at.x >= p.Min.x && at.x <= p.Max.x && at.z >= p.Min.z && at.z <= p.Max.z;
    if (p.What == cg::Kind::Street || p.What == cg::Kind::Crossing) {
      onRoad = onRoad || inside;
      if (inside) {
        EXPECT_FLOAT_EQ(at.y, p.Max.y);
      }
    } else if (p.What != cg::Kind::Block) {
      // The monster's body is 5 m across at scale 1 and starts smaller.
      const bool clear = at.x + 2.5f <= p.Min.x || at.x - 2.5f >= p.Max.x ||
                         at.z + 2.5f <= p.Min.z || at.z - 2.5f >= p.Max.z;
      // Being apart on one axis is enough, and touching counts as clear: with the spawn at x = 10,
      // an object starting at x = 12.5 passes. Car parks are obstacles here, although the overlap
      // test treats them as ground.
      EXPECT_TRUE(clear) << p.Name;
    }
  }
  EXPECT_TRUE(onRoad);
  bool linked = false;
  for (const auto& object : city.Scene["objects"]) {
    if (object.value("name", "") != "Player Spawn Point") continue;
    for (const auto& c : object["components"])
      linked = linked || c["type"] == "PlayerSpawnPointLink";
  }
  EXPECT_TRUE(linked);
}

}  // namespace

namespace {

// A set drops order and repeats, which suits the callers, as they only ask whether a type is
// present.
std::set<std::string> Types(const nlohmann::ordered_json& object) {
  std::set<std::string> types;
  for (const auto& c : object["components"]) types.insert(c["type"].get<std::string>());
  return types;
}

// What breaks, and how: buildings (and each cluster of a tall one) are scored fracture objects,
void ExpectPenetrationOnItsCollider(const nlohmann::ordered_json& part) {
  // The link names its collider by component id, so the ids of the whole part are collected first;
  // the collider may come after the link.
  std::map<int, std::string> byId;
  const nlohmann::ordered_json* link = nullptr;
  for (const auto& c : part["components"]) {
    if (c.contains("id")) byId[c["id"].get<int>()] = c["type"].get<std::string>();
    if (c["type"] == "PenetrationColliderLink") link = &c;
  }
  // This leaves only the helper when it fails, and the calling test continues with the next part.
  ASSERT_NE(link, nullptr) << part["name"];
  // An id that is not in this part yields an empty type, which the next check reports.
  const std::string type = byId[(*link)["Value"]["Collider"]["ref"].get<int>()];
  EXPECT_TRUE(type == "MeshCollider" || type == "BoxCollider") << part["name"] << ": " << type;
}

// props destructible bodies that a grown monster swallows, parked cars cars with their voxels;
// every voxel object carries the half-metre scale. Each destructible part softens the contacts of
// a monster of the damage size on its own collider.
TEST(CityGen, BuildingsPropsAndCarsBreakAtTheWorldScale) {
  const cg::City& city = TheCity();
  engine::physics::NameProjectLayers();
  // Component types required of each part in a group. Groups not listed here are still checked for
  // their scale.
  const std::map<std::string, std::set<std::string>> needs = {
      {"Buildings",
       {"VoxelsFractureObject", "FractureLink", "ScoreLink", "MeshCollider",
        "DamageSizeRequirementLink", "ColliderMonoEntity", "MonoEntity"}},
      {"Props",
       {"Rigidbody", "BoxCollider", "DestructableVoxels", "DestructibleLink", "ScoreLink",
        "DestructionSizeRequirementLink", "ShadowCasterCulling"}}};
  int clustered = 0, rubble = 0;
  for (const auto& object : city.Scene["objects"]) {
    if (object.value("name", "") != "City") continue;
    for (const auto& group : object["children"]) {
      if (group["name"] == "Pond") continue;  // an object of its own, in the city for the bake
      for (const auto& item : group["children"]) {
        if (group["name"] == "Parked Cars") {
          // Copies of the car templates, which carry the scale in their models, standing empty.
          EXPECT_TRUE(item["prefab"].get<std::string>().starts_with("Prefabs/Cars/Car_"));
          EXPECT_TRUE(Types(item).contains("EmptyCarLink")) << item["name"];
          EXPECT_TRUE(Types(item).contains("CarCulling")) << item["name"];
          continue;
        }
        EXPECT_EQ(item["transform"]["scale"], nlohmann::ordered_json({0.5, 0.5, 0.5}))
            << item["name"];
        auto it = needs.find(group["name"].get<std::string>());
        if (it == needs.end()) continue;
        // The required components sit on the item itself, or on each of its children when it is
        // split into clusters; both cases go through the same loop.
        std::vector<nlohmann::ordered_json> parts{item};
        if (Types(item).contains("VoxelsClustersDestructionContainer")) {
          ++clustered;
          parts.assign(item["children"].begin(), item["children"].end());
          EXPECT_TRUE(item["components"][0]["connections"][0]["isFixed"]) << "stands on the ground";
        }
        for (const auto& part : parts) {
          const auto types = Types(part);
          for (const auto& type : it->second) EXPECT_TRUE(types.contains(type)) << type;
          EXPECT_TRUE(types.contains("DamageSizeRequirementLink")) << part["name"];
          ExpectPenetrationOnItsCollider(part);
          rubble += types.contains("SpawnOnDestructionLink");
        }
        if (group["name"] == "Props") {
          // The component is found by its position, so reordering a prop's components in the
          // generator breaks this check.
          EXPECT_EQ(item["components"][4]["isKinematic"], true) << "waits for the wake-up zone";
          EXPECT_EQ(item["layer"], es::LayerMask::NameToLayer("Destructibles"));
        }
      }
    }
  }
  EXPECT_GT(clustered, 0);
  EXPECT_GT(rubble, 0);
  // The city is 3 * 72 + 16 = 232 voxels wide, or 116 m at half a metre each; the closing 16
  // voxels are one street of 8 m.
  EXPECT_EQ(city.ExtentMax.x - city.ExtentMin.x, (3 * 72 + 16) * 0.5f) << "a street is 8 m";
}

}  // namespace
