#include "tools/citygen/city_objects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "tools/voxelgen/car.h"

namespace tarnwell::tools::citygen {

namespace {

using J = nlohmann::ordered_json;

// The project's "Player" layer: the monster's body sounds a building's destruction.
constexpr int kPlayerLayerMask = 1 << 13;
// Bodies of props weigh this much per voxel (kg).
constexpr float kPropKgPerVoxel = 2.0f;
// The project's "Destructibles" layer, by number: the names exist only once physics runs.
constexpr int kDestructiblesLayer = 11;

J Ref(int id) {
  return {{"ref", id}};
}

J Scale() {
  return {kVoxelSize, kVoxelSize, kVoxelSize};
}

J Transform(const Placement& p) {
  return {{"position", Vec(p.Position)}, {"euler", {0, p.Yaw, 0}}, {"scale", Scale()}};
}

// The destruction sound's size switch value by the building's height in metres.
const char* SizeSwitch(const Placement& p) {
  const float height = p.Max.y - p.Min.y;
  return height < 10.0f ? "SMALL" : height < 20.0f ? "MID" : "BIG";
}

J Sound(const Placement& p) {
  return {{"type", "SoundOnDestruction"},
          {"size", {{"Group", "SW_OBJECT_SIZE"}, {"Name", SizeSwitch(p)}}},
          {"playerLayer", kPlayerLayerMask}};
}

// The drawn grid of a voxel object; a `colliderId` of 0 or more gives it the mesh collider the
// grid bakes, under that id.
void AddVoxels(J& components, const std::string& model, int containerId, int colliderId) {
  components.push_back({{"id", containerId},
                        {"type", "VoxelsContainer"},
                        {"Asset", {{"asset", model}}},
                        {"updateMeshFilterOnStart", true},
                        {"isColliderDisabled", colliderId < 0}});
  components.push_back({{"type", "MeshFilter"}});
  components.push_back({{"type", "MeshRenderer"}});
  if (colliderId >= 0) components.push_back({{"id", colliderId}, {"type", "MeshCollider"}});
}

// A destructible's collider whose contacts a body of the damage size or more softens.
void AddPenetration(J& components, int colliderId) {
  components.push_back(
      {{"type", "PenetrationColliderLink"}, {"Value", {{"Collider", Ref(colliderId)}}}});
}

// One fracture object: its entity, grid, collider, score and size gates. A cluster of a tall
// building passes `destructible` 0 or more and gets back the id of the DestructableVoxels that
// the cluster graph names; a single building passes -1.
J FractureComponents(const std::string& model, int score, bool house, Ids& ids, int& destructible) {
  const int entity = ids.Next(), container = ids.Next(), fracture = ids.Next(),
            collider = ids.Next();
  J c = J::array();
  c.push_back({{"id", entity}, {"type", "MonoEntity"}, {"autoMake", true}});
  AddVoxels(c, model, container, collider);
  c.push_back({{"type", "ColliderMonoEntity"}, {"MonoEntity", Ref(entity)}});
  c.push_back(
      {{"id", fracture}, {"type", "VoxelsFractureObject"}, {"voxelsContainer", Ref(container)}});
  if (destructible >= 0) {
    // The cluster graph's view of the same grid.
    destructible = ids.Next();
    c.push_back({{"id", destructible},
                 {"type", "DestructableVoxels"},
                 {"voxelsContainer", Ref(container)},
                 {"makePhysicalOnCollapse", true}});
  }
  c.push_back({{"type", "FractureLink"}, {"Value", {{"FractureObject", Ref(fracture)}}}});
  c.push_back({{"type", "ScoreLink"}, {"Value", {{"Score", score}}}});
  c.push_back({{"type", "DamageSizeRequirementLink"}, {"Value", {{"Size", kDamageSize}}}});
  AddPenetration(c, collider);
  if (house) {
    c.push_back(
        {{"type", "DestructionSizeRequirementLink"}, {"Value", {{"Size", kHouseSwallowSize}}}});
  }
  return c;
}

// A building in one piece; some drop rubble at the middle of their footprint once mostly gone.
J SingleBuilding(const Placement& p, int index, Ids& ids) {
  const bool house = p.Max.y - p.Min.y <= kHouseHeight;
  int noCluster = -1;
  J o = {{"name", p.Name}, {"id", ids.Next()}, {"transform", Transform(p)}};
  J components = FractureComponents(p.Model, BuildingScore(p.Voxels), house, ids, noCluster);
  if (index % 3 == 0) {
    const int point = ids.Next();
    components.push_back({{"type", "SpawnOnDestructionLink"},
                          {"Value",
                           {{"prefab", {{"asset", kRubblePrefab}}},
                            {"transform", Ref(point)},
                            {"threshold", Round(kRubbleThreshold)}}}});
    const glm::vec3 middle{p.Size.x / 2.0f, 0.0f, p.Size.z / 2.0f};  // in the model's voxels
    o["children"] = J::array(
        {{{"name", "Rubble Point"}, {"id", point}, {"transform", {{"position", Vec(middle)}}}}});
  }
  components.push_back(Sound(p));
  o["components"] = components;
  return o;
}

// A tall building as a stack of clusters, each a fracture object of its own laid out in voxel
// units under the building; the bottom one stands on the ground.
J ClusteredBuilding(const Placement& p, Ids& ids) {
  J o = {{"name", p.Name}, {"id", ids.Next()}, {"transform", Transform(p)}};
  J children = J::array();
  std::vector<int> roots;
  for (std::size_t i = 0; i < p.Parts.size(); ++i) {
    const Part& part = p.Parts[i];
    int destructible = 0;
    J components =
        FractureComponents(part.Model, BuildingScore(part.Voxels), false, ids, destructible);
    components.push_back(Sound(p));
    roots.push_back(destructible);
    children.push_back({{"name", "Cluster " + std::to_string(i)},
                        {"transform", {{"position", {0, part.OffsetY, 0}}}},
                        {"components", components}});
  }
  J graph = J::array();
  for (std::size_t i = 0; i < roots.size(); ++i) {
    J links = J::array();
    if (i > 0) links.push_back(Ref(roots[i - 1]));
    if (i + 1 < roots.size()) links.push_back(Ref(roots[i + 1]));
    graph.push_back({{"root", Ref(roots[i])}, {"isFixed", i == 0}, {"connections", links}});
  }
  o["components"] =
      J::array({{{"type", "VoxelsClustersDestructionContainer"}, {"connections", graph}}});
  o["children"] = children;
  return o;
}

// A free-standing body boxed by its model, destructible by sphere cuts; a kinematic one waits
// for the monster's wake-up zone. Anything may be chipped from the first size, and the monster
// presses through what it could damage.
J BodyComponents(const Placement& p, float mass, bool kinematic, Ids& ids, int& entity, int& body,
                 int& destructible) {
  entity = ids.Next();
  const int container = ids.Next();
  body = ids.Next();
  destructible = ids.Next();
  const int collider = ids.Next();
  const glm::vec3 size(p.Size);
  J c = J::array();
  c.push_back({{"id", entity}, {"type", "MonoEntity"}, {"autoMake", true}});
  AddVoxels(c, p.Model, container, -1);
  c.push_back(
      {{"id", body}, {"type", "Rigidbody"}, {"mass", Round(mass)}, {"isKinematic", kinematic}});
  c.push_back({{"id", collider},
               {"type", "BoxCollider"},
               {"center", Vec(size * 0.5f)},
               {"size", Vec(size)}});
  c.push_back({{"type", "ColliderMonoEntity"}, {"MonoEntity", Ref(entity)}});
  c.push_back(
      {{"id", destructible}, {"type", "DestructableVoxels"}, {"voxelsContainer", Ref(container)}});
  c.push_back({{"type", "DamageSizeRequirementLink"}, {"Value", {{"Size", kDamageSize}}}});
  AddPenetration(c, collider);
  return c;
}

// The radius of a culling sphere at the object's origin (a corner of its box) that holds all of
// it.
double CullingRadius(const Placement& p) {
  return Round(glm::length(p.Max - p.Min));
}

}  // namespace

double Round(float v) {
  return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

nlohmann::ordered_json Vec(const glm::vec3& v) {
  return {Round(v.x), Round(v.y), Round(v.z)};
}

int BuildingScore(int voxels) {
  return std::max(1, voxels / 4);
}

int PropScore(const std::string& model) {
  if (model.ends_with("Kiosk")) return 60;
  if (model.ends_with("Tree")) return 40;
  return 25;
}

float PropSwallowSize(const std::string& model) {
  return model.ends_with("Kiosk") || model.ends_with("Tree") ? 5.5f : 4.0f;
}

J BuildingObject(const Placement& p, int index, Ids& ids) {
  return p.Parts.empty() ? SingleBuilding(p, index, ids) : ClusteredBuilding(p, ids);
}

J PropObject(const Placement& p, Ids& ids) {
  int entity = 0, body = 0, destructible = 0;
  J c = BodyComponents(p, kPropKgPerVoxel * static_cast<float>(p.Voxels), true, ids, entity, body,
                       destructible);
  c.push_back(
      {{"type", "DestructibleLink"},
       {"Value", {{"DestructibleVoxels", Ref(destructible)}, {"PlayerInteractable", true}}}});
  c.push_back({{"type", "ScoreLink"}, {"Value", {{"Score", PropScore(p.Model)}}}});
  c.push_back({{"type", "DestructionSizeRequirementLink"},
               {"Value", {{"Size", PropSwallowSize(p.Model)}}}});
  // Out of view it casts no shadow, and the world hears when it comes and goes; far from the
  // monster it is switched off.
  c.push_back({{"type", "ShadowCasterCulling"},
               {"cullingRadius", CullingRadius(p)},
               {"monoEntity", Ref(entity)}});
  c.push_back({{"type", "VisibleChecker"}, {"monoEntity", Ref(entity)}});
  c.push_back({{"type", "DisableByDistanceLink"}});
  return {{"name", p.Name},
          {"layer", kDestructiblesLayer},
          {"transform", Transform(p)},
          {"components", c}};
}

J CarObject(const Placement& p) {
  // A copy of the car template of the model's colour, centred on its footprint on the street and
  // standing empty: it rests on its physical wheels until something pushes it.
  const int colour = std::stoi(p.Model.substr(p.Model.rfind('_') + 1));
  const glm::vec3 at((p.Min.x + p.Max.x) / 2, p.Min.y, (p.Min.z + p.Max.z) / 2);
  return {
      {"name", p.Name},
      {"prefab", voxelgen::CarPrefabPath(colour)},
      {"transform", {{"position", Vec(at)}, {"euler", {0, p.Yaw, 0}}}},
      // Out of the camera's view a parked car leaves the simulation; the culler takes the
      // template's body.
      {"components", J::array({{{"type", "EmptyCarLink"}},
                               {{"type", "CarCulling"},
                                {"cullingRadius", Round(glm::length(p.Max - p.Min) / 2.0f)}}})}};
}

voxelgen::Grid RubbleModel() {
  // A low mound of broken wall, floor and glass.
  constexpr int kSize = 14, kHeight = 4;
  const int32_t colours[] = {voxelgen::Color(150, 146, 140), voxelgen::Color(120, 112, 104),
                             voxelgen::Color(176, 120, 96), voxelgen::Color(96, 92, 90)};
  voxelgen::Grid g(kSize, kHeight, kSize);
  const float c = (kSize - 1) / 2.0f;
  for (int z = 0; z < kSize; ++z) {
    for (int x = 0; x < kSize; ++x) {
      const float r = std::hypot(static_cast<float>(x) - c, static_cast<float>(z) - c) / c;
      const int h = static_cast<int>(std::lround((1.0f - r) * kHeight + ((x * 7 + z * 3) % 3) - 1));
      for (int y = 0; y < std::min(h, kHeight); ++y) g(x, y, z) = colours[(x + 2 * z + y) % 4];
    }
  }
  return g;
}

J RubblePrefabDocument(const glm::ivec3& size) {
  const glm::vec3 half = glm::vec3(size) * (kVoxelSize / 2.0f);
  J model = {{"name", "Model"},
             {"transform", {{"position", Vec({-half.x, 0.0f, -half.z})}, {"scale", Scale()}}},
             {"components",
              {{{"type", "VoxelsContainer"},
                {"Asset", {{"asset", kRubbleModel}}},
                {"updateMeshFilterOnStart", true},
                {"isColliderDisabled", true}},
               {{"type", "MeshFilter"}},
               {{"type", "MeshRenderer"}}}}};
  J rubble = {{"name", "Rubble"},
              {"components", {{{"type", "MonoEntity"}, {"autoMake", false}}}},
              {"children", J::array({model})}};
  return {{"objects", J::array({rubble})}};
}

}  // namespace tarnwell::tools::citygen
