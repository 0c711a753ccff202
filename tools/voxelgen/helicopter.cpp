/*
 * Builds the police helicopter's voxel model and the JSON template that turns it into a game
 * object. The root stays at street level, while the collider, model, effects and gun are all
 * placed kHelicopterHover above it or higher. Components describes the root and Children the
 * objects below it; they refer to one another through the shared ids, so a change of id affects
 * both. The voxel and particle parts come from the helpers in car.h.
 */
#include "tools/voxelgen/helicopter.h"

#include "tools/voxelgen/car.h"

namespace tarnwell::tools::voxelgen {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kModel = "Voxels/Police/Helicopter";
constexpr float kVoxel = 0.5f;
// Shared by the grid, the collider and the model's offset, so these keep the same extent; the
// boxes in HelicopterModel are mostly fixed numbers and need changing by hand.
constexpr int kWidth = 6, kHeight = 5, kLength = 14;
constexpr float kMass = 900.0f;
constexpr float kChaseSpeed = 5.0f;     // m/s, as the police systems fly it
constexpr float kDetectRadius = 24.0f;  // m: it shoots from above the street
constexpr int kFreezeAll = 126;         // position and rotation held

// Numbering starts at 1, as VoxelComponents reads 0 as "no id". car.cpp has an enum of the same
// name with other values; both sit in unnamed namespaces, so the two do not clash.
enum Id : int {
  kRoot = 1,
  kEntity,
  kBody,
  kCollider,
  kImpulse,
  kDetection,
  kModelObject,
  kRenderer,
  kSmoke,
  kFire,
  kExplosion,
  kGunParent,
};

Json Ref(int id) {
  return {{"ref", id}};
}

Json Vec(float x, float y, float z) {
  return Json::array({x, y, z});
}

// A door gun: slow, heavy rounds from far off.
Json HelicopterGun() {
  return {{"category", "Light"},
          {"title", "Helicopter Gun"},
          {"gunPrefab", "Prefabs/Weapons/Pistol"},
          {"rangeWeapon", true},
          {"attackRadius", kDetectRadius},
          {"autoAimRange", kDetectRadius + 6},
          {"upTime", 0.4},
          {"downTime", 0.3},
          {"bulletImpulse", 0.8},
          {"bulletDelay", 0.8},
          {"reloadTime", 3},
          {"bulletDamage", 4},
          {"bulletDamageMin", 3},
          {"bulletDamageMax", 5},
          {"gunClipSize", 10},
          {"gunAmmoSize", 0},  // no reserve to run out of
          {"animationType", "OneHandGun"},
          {"bulletSpread", {{"x", 0.03}, {"y", 0.03}}}};
}

Json Components() {
  const float u = kVoxel;
  return Json::array({
      {{"id", kEntity}, {"type", "MonoEntity"}, {"autoMake", true}},
      {{"id", kBody}, {"type", "Rigidbody"}, {"mass", kMass}, {"constraints", kFreezeAll}},
      {{"id", kCollider},
       {"type", "BoxCollider"},
       {"center", Vec(0, kHelicopterHover + kHeight * u / 2, 0)},
       {"size", Vec(kWidth * u, kHeight * u, kLength * u)}},
      {{"type", "ColliderMonoEntity"}, {"MonoEntity", Ref(kEntity)}},
      {{"id", kImpulse},
       {"type", "ImpulseSource"},
       {"amplitude", 1.2},
       {"frequency", 12},
       {"duration", 0.6}},
      {{"type", "HelicopterLink"}},
      {{"type", "PoliceUnitLink"}, {"Value", {{"FollowPlayer", true}}}},
      {{"type", "FireAbleLink"},
       {"Value",
        {{"Smoke", Ref(kSmoke)},
         {"Fire", Ref(kFire)},
         {"Explosion", Ref(kExplosion)},
         {"ImpulseSource", Ref(kImpulse)},
         {"BodyMeshRenderers", Json::array({Ref(kRenderer)})}}}},
      {{"type", "HealthLink"},
       {"Value", {{"MaxHealth", kHelicopterHealth}, {"Health", kHelicopterHealth}}}},
      {{"type", "AgentLink"},
       {"Value",
        {{"speed", kChaseSpeed},
         {"originalSpeed", kChaseSpeed},
         {"pointDistanceThresh", 1.0},
         {"stopDistance", 1.25}}}},
      {{"type", "FractionLink"}, {"Value", {{"fraction", "Police"}}}},
      {{"type", "GunHolderLink"},
       {"Value",
        {{"sphereCollider", Ref(kDetection)},
         {"gunParent", Ref(kGunParent)},
         {"detectRadius", kDetectRadius}}}},
      {{"type", "AutoShootLink"}},
      {{"type", "SpawnWeaponVfxOnAttackLink"}},
      {{"type", "BattleModeLink"}, {"Value", {{"alwaysOn", true}}}},
      {{"type", "LoadGunLink"}, {"Value", {{"gunConfig", HelicopterGun()}}}},
  });
}

Json Children() {
  const float u = kVoxel;
  const float top = kHelicopterHover + kHeight * u;
  Json model = {{"name", "Body"},
                {"id", kModelObject},
                {"transform",
                 {{"position", Vec(-kWidth * u / 2, kHelicopterHover, -kLength * u / 2)},
                  {"scale", Vec(u, u, u)}}},
                {"components", VoxelComponents(kModel, 0, 0, kRenderer)}};
  Json detection = {
      {"name", "Detection"},
      {"transform", {{"position", Vec(0, kHelicopterHover, 0)}}},
      {"components",
       Json::array({{{"id", kDetection},
                     {"type", "SphereCollider"},
                     {"isTrigger", true},
                     {"radius", kDetectRadius}},
                    {{"type", "OnTriggerStayChecker"}, {"monoEntity", Ref(kEntity)}},
                    {{"type", "OnTriggerExitChecker"}, {"monoEntity", Ref(kEntity)}}})}};
  return Json::array({
      std::move(model),
      Effect("Smoke", kSmoke, Vec(0, top, -1), true, 10, {90, 90, 94, 200}, 0.5f, 1.5f, 1.6f),
      Effect("Fire", kFire, Vec(0, top - 0.5f, 0), true, 16, {250, 120, 30, 230}, 0.6f, 2.0f, 0.8f),
      Effect("Explosion", kExplosion, Vec(0, kHelicopterHover + 1, 0), false, 48,
             {255, 170, 60, 255}, 0.7f, 10.0f, 0.9f),
      std::move(detection),
      {{"name", "Gun Holder"},
       {"id", kGunParent},
       {"transform", {{"position", Vec(0, kHelicopterHover, kLength * u / 2 - 1)}}}},
  });
}

}  // namespace

Grid HelicopterModel() {
  const int32_t paint = Color(30, 45, 95);
  const int32_t band = Color(240, 240, 236);
  const int32_t glass = Color(150, 200, 225);
  const int32_t rotor = Color(40, 40, 44);
  Grid g(kWidth, kHeight, kLength);
  // Box ends are exclusive and later boxes replace earlier ones, so the band must follow the cabin
  // it is painted on. The mast fills layer 3, between the cabin's top layer 2 and the rotor on
  // layer 4.
  FillBox(g, 1, 0, 4, 5, 3, 12, paint);       // the cabin
  FillBox(g, 1, 1, 4, 5, 2, 12, band);        // the white band along it
  FillBox(g, 1, 1, 12, 5, 3, 14, glass);      // the nose
  FillBox(g, 2, 1, 0, 4, 2, 4, paint);        // the tail boom
  FillBox(g, 2, 2, 0, 4, 4, 1, paint);        // the fin
  FillBox(g, 2, 3, 7, 4, 4, 9, rotor);        // the mast
  FillBox(g, 0, 4, 7, kWidth, 5, 9, rotor);   // the rotor blades, across
  // Crosses the other blades at x = 2 and 3, z = 7 and 8, right above the mast.
  FillBox(g, 2, 4, 2, 4, 5, kLength, rotor);  // and along
  return g;
}

nlohmann::ordered_json HelicopterPrefab() {
  Json root = {{"name", "PoliceHelicopter"},
               {"id", kRoot},
               {"layer", "Traffic"},
               {"components", Components()},
               {"children", Children()}};
  return {{"objects", Json::array({std::move(root)})}};
}

std::vector<ShippedModel> HelicopterModels() {
  // The file name is the template's asset path plus ".bytes".
  return {{std::string(kModel) + ".bytes", HelicopterModel()}};
}

}  // namespace tarnwell::tools::voxelgen
