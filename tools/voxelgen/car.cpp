/*
 * Builds the cars' voxel grids and the JSON templates that assemble them into game objects.
 * CarPrefab and PoliceCarPrefab both go through CarTemplate, which nests the body, two wheel sets
 * and the effects under one root and ties them together with numeric ids. CarModels produces the
 * grids those templates name by asset path, so the paths and grid sizes must agree between the
 * two. VoxelComponents and Effect are also open to other templates, which pass in ids of their
 * own.
 */
#include "tools/voxelgen/car.h"

#include <array>
#include <stdexcept>

#include <glm/vec3.hpp>

namespace tarnwell::tools::voxelgen {

namespace {

using Json = nlohmann::ordered_json;

// Templates use these paths as they are, while CarModels adds ".bytes" for the file.
constexpr const char* kWheelModel = "Voxels/Cars/Wheel";
constexpr const char* kFlashLightModel = "Voxels/Cars/FlashLight";
const int32_t kTyre = Color(28, 28, 30);
const int32_t kGlass = Color(150, 200, 225);
const int32_t kHeadlight = Color(255, 244, 190);
const int32_t kTaillight = Color(200, 30, 30);

// Wheel centres in the car's frame (metres): 1.25 m out, 1.5 m fore and aft, radius 0.5.
constexpr float kWheelX = 1.25f, kWheelY = 0.5f, kWheelZ = 1.5f;
constexpr float kWheelRadius = 0.5f;
constexpr float kSuspensionRest = 0.3f;

// Ids inside one template.
enum Id : int {
  kRoot = 1,
  kEntity,
  kBody,
  kCollider,
  kCar,
  kTrafficCar,
  kHolder,
  kContainer,
  kDestructible,
  kRenderer,
  kWheels,
  kWheelsControl,
  kSmoke,
  kFire,
  kExplosion,
  kDisappear,
  kExhaust,
  kFlashLight,
  kSmokeCuller,
  kFireCuller,
  kExhaustCuller,
};

Json Ref(int id) {
  return {{"ref", id}};
}

Json Vec(float x, float y, float z) {
  return Json::array({x, y, z});
}

Json Asset(const std::string& path) {
  return {{"asset", path}};
}

// The body's paint and glass from the first voxel layer above the wheels.
void PaintBody(Grid& g, int32_t body, int y0) {
  FillBox(g, 0, y0, 0, kCarWidth, y0 + 2, kCarLength, body);
  FillBox(g, 1, y0 + 2, 3, 5, y0 + 3, 9, kGlass);
  FillBox(g, 1, y0 + 3, 3, 5, y0 + 4, 9, body);
  FillBox(g, 1, y0 + 1, 10, 2, y0 + 2, 11, kHeadlight);
  FillBox(g, 4, y0 + 1, 10, 5, y0 + 2, 11, kHeadlight);
  FillBox(g, 1, y0 + 1, 0, 2, y0 + 2, 1, kTaillight);
  FillBox(g, 4, y0 + 1, 0, 5, y0 + 2, 1, kTaillight);
}

Grid WheelModel() {
  // The size must match the {1, 2, 3} that WheelSet uses to centre the model.
  return SolidBlock(1, 2, 3, kTyre);
}

}  // namespace

// Ids of 0 are left out of the JSON. A destructible part refers to the container by id, so a
// positive destructibleId needs a positive containerId as well.
Json VoxelComponents(const std::string& model, int containerId, int destructibleId,
                     int rendererId) {
  Json c = Json::array();
  Json container = Json::object();
  if (containerId > 0) container["id"] = containerId;
  container["type"] = "VoxelsContainer";
  container["Asset"] = Asset(model);
  container["updateMeshFilterOnStart"] = true;
  container["isColliderDisabled"] = true;
  c.push_back(container);
  c.push_back({{"type", "MeshFilter"}});
  Json renderer = Json::object();
  if (rendererId > 0) renderer["id"] = rendererId;
  renderer["type"] = "MeshRenderer";
  c.push_back(renderer);
  if (destructibleId > 0) {
    c.push_back({{"id", destructibleId},
                 {"type", "DestructableVoxels"},
                 {"voxelsContainer", Ref(containerId)}});
  }
  return c;
}

namespace {

// A voxel model object laid with its grid centred on x and z at `y` metres.
Json ModelObject(const std::string& name, glm::ivec3 size, float y, Json components) {
  // The offset of half the size puts the middle of the grid on the parent's axis. The car body of
  // 6 x 4 x 11 voxels lands at x = -1.5 and z = -2.75.
  const float u = kCarVoxel;
  return {{"name", name},
          {"transform",
           {{"position", Vec(-size.x * u / 2, y, -size.z * u / 2)}, {"scale", Vec(u, u, u)}}},
          {"components", std::move(components)}};
}

// Four wheels under one object, each a tyre model centred on its wheel's centre.
Json WheelSet(const char* name, int id, bool active) {
  Json wheels = Json::array();
  // The centres agree with the tyres drawn by CarModel: its rear tyre covers z voxels 1 to 3, or
  // 0.5 to 2 m, whose middle at 1.25 less half the car's length of 2.75 gives -1.5.
  for (float z : {-kWheelZ, kWheelZ}) {
    for (float x : {-kWheelX, kWheelX}) {
      Json tyre =
          ModelObject("Tyre", {1, 2, 3}, -kWheelRadius, VoxelComponents(kWheelModel, 0, 0, 0));
      wheels.push_back({{"name", "Wheel"},
                        {"transform", {{"position", Vec(x, kWheelY, z)}}},
                        {"children", Json::array({std::move(tyre)})}});
    }
  }
  return {{"name", name}, {"id", id}, {"active", active}, {"children", std::move(wheels)}};
}

}  // namespace

Json Effect(const char* name, int id, const Json& at, bool looping, int count,
            std::array<int, 4> colour, float size, float speed, float lifetime) {
  // A looping effect emits `count` particles per second; the other kind releases them all at time
  // 0. Speed, lifetime and size are upper or lower ends of a range: a lifetime of 0.9 gives 0.54
  // to 0.9 s, a speed of 9 gives 4.5 to 9, and a size runs from its value to twice that.
  Json main = {
      {"duration", looping ? 1.0f : 0.6f},
      {"looping", looping},
      {"startLifetime", {{"min", lifetime * 0.6f}, {"max", lifetime}}},
      {"startSpeed", {{"min", speed * 0.5f}, {"max", speed}}},
      {"startSize", {{"min", Vec(size, size, size)}, {"max", Vec(2 * size, 2 * size, 2 * size)}}},
      {"startColor", colour},
      {"gravityModifier", looping ? -0.1f : 0.3f},
      {"maxParticles", looping ? 4 * count : count}};
  Json emission = looping
                      ? Json{{"rateOverTime", count}}
                      : Json{{"rateOverTime", 0}, {"bursts", {{{"time", 0}, {"count", count}}}}};
  return {{"name", name},
          {"id", id},
          {"active", false},
          {"transform", {{"position", at}}},
          {"components",
           {{{"type", "ParticleSystem"},
             {"main", main},
             {"emission", emission},
             {"shape", {{"enabled", true}, {"shapeType", looping ? 2 : 0}, {"radius", 0.4f}}}},
            {{"type", "ParticleSystemRenderer"}}}}};
}

namespace {

// A looping effect paused while the camera cannot see it.
Json Culled(Json effect, int cullerId) {
  // The list is rebuilt so that the entity comes ahead of the particle components and the link
  // follows the culler it refers to. The effect must already have its "components" array, as the
  // result of Effect does.
  Json components = Json::array({{{"type", "MonoEntity"}, {"autoMake", true}}});
  for (auto& c : effect["components"]) components.push_back(std::move(c));
  components.push_back({{"id", cullerId}, {"type", "ParticleSystemCulling"}, {"cullingRadius", 3}});
  components.push_back(
      {{"type", "ParticleCullingLink"}, {"Value", {{"cullingGroup", Ref(cullerId)}}}});
  effect["components"] = std::move(components);
  return effect;
}

Json CarTemplate(const std::string& name, const std::string& bodyModel, bool police) {
  const float top = kCarHeight * kCarVoxel;
  // The body grid has no wheel layer, so it is one voxel lower than the car and raised by one
  // voxel, 0.5 m, to sit where CarModel draws it.
  Json holder = ModelObject("CarHolder", {kCarWidth, kCarHeight - 1, kCarLength}, kCarVoxel,
                            VoxelComponents(bodyModel, kContainer, kDestructible, kRenderer));
  holder["id"] = kHolder;
  Json exhaust = Culled(Effect("Exhaust", kExhaust, Vec(0.8f, 0.6f, -kCarLength * kCarVoxel / 2),
                               true, 6, {120, 120, 124, 160}, 0.15f, 0.8f, 0.8f),
                        kExhaustCuller);
  // Must be set before `children` is built, which takes a copy of the exhaust.
  exhaust["active"] = true;
  Json children = Json::array({
      holder,
      WheelSet("Wheels", kWheels, !police),
      WheelSet("WheelsControl", kWheelsControl, police),
      Culled(Effect("Smoke", kSmoke, Vec(0, top, 2), true, 10, {90, 90, 94, 200}, 0.4f, 1.5f, 1.6f),
             kSmokeCuller),
      Culled(Effect("Fire", kFire, Vec(0, top, 1), true, 16, {250, 120, 30, 230}, 0.5f, 2.0f, 0.8f),
             kFireCuller),
      Effect("Explosion", kExplosion, Vec(0, 1.2f, 0), false, 40, {255, 170, 60, 255}, 0.6f, 9.0f,
             0.9f),
      Effect("DisappearVfx", kDisappear, Vec(0, 1.0f, 0), false, 24, {230, 230, 230, 220}, 0.4f,
             3.0f, 0.7f),
      exhaust,
  });
  // Each Ref here needs an object or component with that id in the same template. The police
  // fields have to be added before `link` is copied into the components below.
  Json link = {{"Car", Ref(kCar)},
               {"TrafficCar", Ref(kTrafficCar)},
               {"Rigidbody", Ref(kBody)},
               {"DestructibleVoxels", Ref(kDestructible)},
               {"CarHolder", Ref(kHolder)},
               {"Wheels", Ref(kWheels)},
               {"WheelsControl", Ref(kWheelsControl)},
               {"Explosion", Ref(kExplosion)},
               {"Smoke", Ref(kSmoke)},
               {"Fire", Ref(kFire)},
               {"DisappearVfx", Ref(kDisappear)},
               {"Exhausts", Json::array({Ref(kExhaust)})},
               {"BodyMeshRenderers", Json::array({Ref(kRenderer)})}};
  if (police) {
    // A red and blue bar on the roof, lit while the car is on duty.
    Json bar =
        ModelObject("FlashLight", {4, 1, 1}, top, VoxelComponents(kFlashLightModel, 0, 0, 0));
    bar["id"] = kFlashLight;
    bar["active"] = false;
    children.push_back(std::move(bar));
    link["IgnoreTraffic"] = true;  // police cars never drive in the traffic
    link["FlashLight"] = Ref(kFlashLight);
    link["HasFlashLight"] = true;
  }
  Json components = Json::array({
      {{"id", kEntity}, {"type", "MonoEntity"}, {"autoMake", true}},
      {{"id", kBody}, {"type", "Rigidbody"}, {"mass", kCarMass}},
      {{"id", kCollider},
       {"type", "BoxCollider"},
       {"center", Vec(0, 1.5f, 0)},
       {"size", Vec(kCarWidth * kCarVoxel, 2.0f, kCarLength * kCarVoxel)}},
      {{"type", "ColliderMonoEntity"}, {"MonoEntity", Ref(kEntity)}},
      {{"id", kCar},
       {"type", "Car"},
       {"wheelRadius", kWheelRadius},
       {"suspensionRestLength", kSuspensionRest},
       {"wheelsControl", Ref(kWheelsControl)}},
      {{"id", kTrafficCar}, {"type", "TrafficCar"}},
      {{"type", "CarLink"}, {"Value", link}},
      {{"type", "HealthLink"}, {"Value", {{"MaxHealth", kCarHealth}, {"Health", kCarHealth}}}},
      {{"type", "ScoreLink"}, {"Value", {{"Score", kCarScore}}}},
      {{"type", "DamageSizeRequirementLink"}, {"Value", {{"Size", kCarDamageSize}}}},
      {{"type", "DestructionSizeRequirementLink"}, {"Value", {{"Size", kCarSwallowSize}}}},
      {{"type", "PenetrationColliderLink"}, {"Value", {{"Collider", Ref(kCollider)}}}},
  });
  Json root = {{"name", name},
               {"id", kRoot},
               {"layer", "Traffic"},
               {"components", std::move(components)},
               {"children", std::move(children)}};
  return {{"objects", Json::array({std::move(root)})}};
}

// Shared by CarPrefab and CarModels, so a template's asset path and the shipped file's name cannot
// drift apart.
std::string BodyModelPath(int colour) {
  return "Voxels/Cars/Body_" + std::to_string(colour);
}

}  // namespace

// The position in this list is the number in the template and model names. Reordering it repaints
// existing cars, and appending a colour adds a model in CarModels and widens the range CarPrefab
// accepts.
std::vector<int32_t> CarColours() {
  return {Color(200, 40, 40), Color(40, 90, 190),  Color(240, 240, 236),
          Color(36, 36, 40),  Color(240, 196, 40), Color(60, 150, 80)};
}

std::string CarPrefabPath(int colour) {
  return "Prefabs/Cars/Car_" + std::to_string(colour);
}

Grid CarModel(int32_t body) {
  Grid g(kCarWidth, kCarHeight, kCarLength);
  PaintBody(g, body, 1);
  // The tyres overwrite the outer columns of the body's lowest layer, so they have to follow
  // PaintBody.
  for (int z : {1, 7}) {
    FillBox(g, 0, 0, z, 1, 2, z + 3, kTyre);
    FillBox(g, 5, 0, z, 6, 2, z + 3, kTyre);
  }
  return g;
}

Grid CarBodyModel(int32_t body) {
  Grid g(kCarWidth, kCarHeight - 1, kCarLength);
  PaintBody(g, body, 0);
  return g;
}

Grid PoliceCarBodyModel() {
  Grid g = CarBodyModel(Color(240, 240, 236));
  // The band stays on the lowest layer and so leaves the lamps, one layer up, as they were.
  FillBox(g, 0, 0, 2, kCarWidth, 1, 9, Color(30, 50, 120));  // the blue band along the doors
  return g;
}

nlohmann::ordered_json CarPrefab(int colour) {
  // Valid numbers run from 0 to 5 with the six colours above; others throw rather than name a
  // model that CarModels does not ship.
  if (colour < 0 || colour >= static_cast<int>(CarColours().size())) {
    throw std::invalid_argument("CarPrefab: no colour " + std::to_string(colour));
  }
  return CarTemplate("Car_" + std::to_string(colour), BodyModelPath(colour), false);
}

nlohmann::ordered_json PoliceCarPrefab() {
  return CarTemplate("PoliceCar", "Voxels/Cars/Body_Police", true);
}

std::vector<ShippedModel> CarModels() {
  std::vector<ShippedModel> models;
  const auto colours = CarColours();
  for (int k = 0; k < static_cast<int>(colours.size()); ++k) {
    models.push_back({BodyModelPath(k) + ".bytes", CarBodyModel(colours[k])});
  }
  models.push_back({"Voxels/Cars/Body_Police.bytes", PoliceCarBodyModel()});
  models.push_back({std::string(kWheelModel) + ".bytes", WheelModel()});
  // Red fills x = 0 and 1, blue x = 2 and 3.
  Grid bar(4, 1, 1);
  FillBox(bar, 0, 0, 0, 2, 1, 1, Color(230, 30, 30));
  FillBox(bar, 2, 0, 0, 4, 1, 1, Color(30, 60, 230));
  models.push_back({std::string(kFlashLightModel) + ".bytes", std::move(bar)});
  return models;
}

}  // namespace tarnwell::tools::voxelgen
