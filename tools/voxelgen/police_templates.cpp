/*
 * Builds the JSON prefabs of a police officer and of the car that carries officers. The officer is
 * a general person template extended with a list of components and a list of child objects; the
 * two lists are tied together by the OfficerId numbers, so they only make sense in the same
 * document. The car starts from the ordinary police car document, which is edited in place, and it
 * names the officer's prefab by path instead of embedding it.
 */
#include "tools/voxelgen/police_templates.h"

#include "tools/voxelgen/car.h"

namespace tarnwell::tools::voxelgen {

namespace {

using Json = nlohmann::ordered_json;

// Ids of the officer's own objects and components, above those every person has.
enum OfficerId : int { kAgent = 80, kDetection, kGunParent, kRetreatBack, kRetreatSide };

// Shared by the detection trigger, the gun holder's detectRadius and the pistol's attackRadius, so
// that the three stay equal when it changes.
constexpr float kDetectRadius = 12.0f;  // m
// Set on the NavMeshAgent and as both speeds of AgentLink; a different value in one of them would
// make the navigation data disagree.
constexpr float kChaseSpeed = 5.0f;     // m/s, as the police systems drive them

Json Ref(int id) {
  return {{"ref", id}};
}

// A one-hand pistol: a few officers firing together outpace the monster's healing.
Json PolicePistol() {
  // The base damage of 6 is the middle of the 4 to 8 range, and 200 rounds make 25 full clips of
  // 8.
  return {{"category", "Light"},
          {"title", "Police Pistol"},
          {"gunPrefab", "Prefabs/Weapons/Pistol"},
          {"rangeWeapon", true},
          {"attackRadius", kDetectRadius},
          {"autoAimRange", 20},
          {"upTime", 0.4},
          {"downTime", 0.3},
          {"bulletImpulse", 0.6},
          {"bulletDelay", 0.5},
          {"reloadTime", 2},
          {"bulletDamage", 6},
          {"bulletDamageMin", 4},
          {"bulletDamageMax", 8},
          {"gunClipSize", 8},
          {"gunAmmoSize", 200},
          {"animationType", "OneHandGun"},
          {"bulletSpread", {{"x", 0.02}, {"y", 0.02}}}};
}

// Only kAgent is declared in this list. The detection, gun and retreat references resolve to ids
// on the objects from OfficerChildren, so an id removed there leaves a dangling reference here.
Json OfficerComponents() {
  return Json::array({
      {{"type", "PoliceUnitLink"}, {"Value", {{"FollowPlayer", true}}}},
      {{"type", "GunHolderLink"},
       {"Value",
        {{"sphereCollider", Ref(kDetection)},
         {"gunParent", Ref(kGunParent)},
         {"detectRadius", kDetectRadius}}}},
      {{"type", "AutoShootLink"}},
      {{"type", "SpawnWeaponVfxOnAttackLink"}},
      {{"type", "BattleModeLink"}, {"Value", {{"alwaysOn", true}}}},
      {{"type", "LoadGunLink"}, {"Value", {{"gunConfig", PolicePistol()}}}},
      MoneyDropReward(10, 20, 50),
      {{"type", "RetreatToLink"},
       {"Value",
        {{"nextPoints", Json::array({Ref(kRetreatBack), Ref(kRetreatSide)})},
         {"distanceThreshold", 1.0}}}},
      {{"id", kAgent},
       {"type", "NavMeshAgent"},
       {"speed", kChaseSpeed},
       {"angularSpeed", 360},
       {"acceleration", 10},
       {"radius", 0.3},
       {"height", kHumanHeight}},
      {{"type", "NavAgentLink"}, {"Value", {{"agent", Ref(kAgent)}}}},
      {{"type", "AgentLink"},
       {"Value",
        {{"speed", kChaseSpeed},
         {"originalSpeed", kChaseSpeed},
         {"pointDistanceThresh", 1.0},
         {"stopDistance", 1.25}}}},
  });
}

Json OfficerChildren() {
  // Ref(2) lies outside OfficerId, whose values start at 80, and neither officer list declares it,
  // so it depends on the ids of the person template. The two retreat points are 6 m straight back,
  // and 5 m aside with 4 m back, which is about 6.4 m away.
  return Json::array({
      {{"name", "Detection"},
       {"components", Json::array({{{"id", kDetection},
                                    {"type", "SphereCollider"},
                                    {"isTrigger", true},
                                    {"radius", kDetectRadius}},
                                   {{"type", "OnTriggerStayChecker"}, {"monoEntity", Ref(2)}},
                                   {{"type", "OnTriggerExitChecker"}, {"monoEntity", Ref(2)}}})}},
      {{"name", "Gun Holder"},
       {"id", kGunParent},
       {"transform", {{"position", Json::array({0.3, 1.1, 0.35})}}}},
      // Where it steps to while it reloads, taken where it stands when the reload starts.
      {{"name", "Retreat Back"},
       {"id", kRetreatBack},
       {"transform", {{"position", Json::array({0.0, 0.0, -6.0})}}}},
      {{"name", "Retreat Side"},
       {"id", kRetreatSide},
       {"transform", {{"position", Json::array({5.0, 0.0, -4.0})}}}},
  });
}

}  // namespace

HumanColors PoliceColors() {
  // The colours are matched by position, so their order has to follow the fields of HumanColors.
  return {Color(226, 186, 150), Color(25, 22, 20), Color(30, 30, 40),
          Color(30, 45, 95),    Color(20, 28, 60), Color(15, 15, 18)};
}

Json PoliceOfficerPrefab() {
  // Officers never panic.
  const PersonLook look{"PoliceOfficer", kPoliceFigure, 0.0f, 0.0f, 0.0f, "Police"};
  return PersonTemplate(look, OfficerComponents(), OfficerChildren());
}

Json PoliceUnitCarPrefab() {
  Json car = PoliceCarPrefab();
  // A reference into car, so the edits below land in the returned document; a plain Json would be
  // a copy and the edits would be lost.
  Json& root = car["objects"][0];
  root["name"] = "PoliceUnitCar";
  root["components"].push_back(
      {{"type", "PoliceUnitLink"},
       {"Value", {{"FollowPlayer", true}, {"InsaneCarProbability", kInsanePoliceCarProbability}}}});
  // One entry per seat, all naming the same prefab. The list length and the count field both come
  // from kPoliceCarOfficers, so they can't drift apart.
  Json officers = Json::array();
  for (int i = 0; i < kPoliceCarOfficers; ++i)
    officers.push_back({{"asset", kPoliceOfficerPrefab}});
  // The list is moved into the component, so officers must not be used after this.
  root["components"].push_back(
      {{"type", "CarPassengersLink"},
       {"Value", {{"count", kPoliceCarOfficers}, {"prefabs", std::move(officers)}}}});
  return car;
}

}  // namespace tarnwell::tools::voxelgen
