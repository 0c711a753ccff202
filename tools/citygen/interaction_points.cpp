/*
 * Turns the city's kiosk placements and spawn position into interaction objects of the level's
 * JSON, and builds the marker model and two UI templates that go with them. AddInteractionPoints
 * passes one id counter through Point, so ids follow the order in which the points are appended.
 * The templates are documents of their own and take nothing from the city. QuestTargetSmall refers
 * to the marker only by resource path, the one QuestMarkerModel returns its grid under.
 */
#include "tools/citygen/interaction_points.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "tools/citygen/city_objects.h"

namespace tarnwell::tools::citygen {

namespace {

using J = nlohmann::ordered_json;

// Ids of the points' objects in the level file, after the pond's.
constexpr int kFirstPointId = 9200;

J Vec3(float x, float y, float z) {
  return J::array({x, y, z});
}

// Takes the next id for the child object and advances the caller's counter; the link's ref and the
// child's id must stay the same number. The child sits 1.5 along the parent's local z, so the
// parent's yaw swings it round: at yaw 90 it lies towards +x.
J Point(const std::string& name, const glm::vec3& at, int yaw, int requiredLevel, int& id) {
  const int point = id++;
  J components = J::array(
      {{{"type", "MonoEntity"}, {"autoMake", true}},
       {{"type", "InteractionObjectLink"}, {"Value", {{"InteractionPoint", {{"ref", point}}}}}}});
  // Level 0 means an open point: it gets no restriction component at all, rather than one asking
  // for level 0.
  if (requiredLevel > 0) {
    components.push_back({{"type", "InteractionPlayerLevelRestrictionLink"},
                          {"Value", {{"requiredLevel", requiredLevel}}}});
  }
  return {{"name", name},
          {"transform", {{"position", Vec(at)}, {"euler", {0, yaw, 0}}}},
          {"components", components},
          {"children", J::array({{{"id", point},
                                  {"name", "InteractionPoint"},
                                  {"transform", {{"position", Vec3(0, 0, 1.5f)}}}}})}};
}

// A world-space canvas of `size` pixels, a fiftieth of a metre each, facing the camera.
J WorldCanvas(const char* name, J components, J children) {
  // The canvas measures 400 by 120 pixels, which at the 0.02 scale below is 8 by 2.4 metres. The
  // caller's components follow these four.
  J all = J::array({{{"type", "MonoEntity"}, {"autoMake", false}},
                    {{"type", "RectTransform"}, {"sizeDelta", {400, 120}}},
                    {{"type", "Canvas"}, {"renderMode", 2}},
                    {{"type", "FaceCamera"}}});
  for (auto& c : components) all.push_back(std::move(c));
  return {{"objects", J::array({{{"name", name},
                                 {"transform", {{"scale", Vec3(0.02f, 0.02f, 0.02f)}}},
                                 {"components", all},
                                 {"children", children}}})}};
}

J QuestTargetSmall() {
  constexpr float kMarkerVoxel = 0.25f;
  const J model = {{"name", "Model"},
                   {"transform",
                    {{"position", Vec3(-1.5f * kMarkerVoxel, 0, -1.5f * kMarkerVoxel)},
                     {"scale", Vec3(kMarkerVoxel, kMarkerVoxel, kMarkerVoxel)}}},
                   {"components", J::array({{{"type", "VoxelsContainer"},
                                             {"Asset", {{"asset", kQuestMarkerModel}}},
                                             {"updateMeshFilterOnStart", true},
                                             {"isColliderDisabled", true}},
                                            {{"type", "MeshFilter"}},
                                            {{"type", "MeshRenderer"}}})}};
  // It floats over the point and pulses.
  const J pulse = {{"name", "Pulse"},
                   {"transform", {{"position", Vec3(0, 3, 0)}}},
                   {"components", J::array({{{"type", "TweenAnimation"},
                                             {"animationType", 1},
                                             {"from", {1, 1, 1, 1}},
                                             {"to", {1.3, 1.3, 1.3, 1}},
                                             {"duration", 0.6},
                                             {"ease", "InOutSine"},
                                             {"loops", -1},
                                             {"loopType", 1}}})},
                   {"children", J::array({model})}};
  return {{"objects",
           J::array({{{"name", "QuestTargetSmall"},
                      {"components", J::array({{{"type", "MonoEntity"}, {"autoMake", false}}})},
                      {"children", J::array({pulse})}}})}};
}

// Ids 2 and 3 tie the document together: the link refers to the panel component, and the panel to
// the text object.
J LevelRestrictedPanel() {
  constexpr int kPanel = 2, kText = 3;
  const J text = {{"id", kText},
                  {"name", "Text"},
                  {"components", J::array({{{"type", "RectTransform"}, {"sizeDelta", {400, 120}}},
                                           {{"type", "Text"},
                                            {"fontSize", 40},
                                            {"alignment", 4},
                                            {"wrap", true},
                                            {"color", {1, 1, 1, 1}},
                                            {"raycastTarget", false}}})}};
  // WorldCanvas gives its single root a transform with only a scale, so the position is added to
  // that root afterwards.
  J doc = WorldCanvas(
      "LevelRestrictedPanel",
      J::array({{{"id", kPanel}, {"type", "LevelRestrictedPanel"}, {"text", {{"ref", kText}}}},
                {{"type", "LevelRestrictedPanelLink"}, {"Value", {{"panel", {{"ref", kPanel}}}}}}}),
      J::array({text}));
  // Over the point's marker height, readable from the monster's camera.
  doc["objects"][0]["transform"]["position"] = Vec3(0, 4, 0);
  return doc;
}

}  // namespace

// FillBox's upper bounds are exclusive: the tip is the one cell (1, 0, 1) and the body fills y 1
// to 3. QuestTargetSmall's shift of 1.5 voxels is half this grid's width, so the two change
// together.
CityModel QuestMarkerModel() {
  voxelgen::Grid g(3, 4, 3);
  const int32_t gold = voxelgen::Color(255, 200, 40);
  voxelgen::FillBox(g, 1, 0, 1, 2, 1, 2, gold);  // the tip, pointing down at the point
  voxelgen::FillBox(g, 0, 1, 0, 3, 4, 3, gold);
  voxelgen::FillBox(g, 1, 2, 1, 2, 3, 2, voxelgen::Color(255, 250, 220));
  return {kQuestMarkerModel, std::move(g)};
}

// Kiosks come first, in placement order, then the two arrest points. With four kiosks the rob
// points take ids 9200 to 9203 and the arrest points 9204 and 9205, so adding a kiosk moves the
// ids after it.
void AddInteractionPoints(const City& city, J& objects) {
  int id = kFirstPointId;
  int kiosk = 0;
  for (const Placement& p : city.Placements) {
    if (p.Model != "Voxels/City/Kiosk") continue;
    const float yaw = static_cast<float>(p.Yaw);
    // Unit vector the kiosk faces along: yaw 0 gives +z, 90 gives +x, 180 gives -z.
    const glm::vec3 front = glm::vec3(std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw)));
    const glm::vec3 middle((p.Min.x + p.Max.x) / 2, p.Min.y, (p.Min.z + p.Max.z) / 2);
    const glm::vec3 at = middle + front * ((p.Max.z - p.Min.z) / 2);
    // The counter advances for kiosks only, so kiosks 1, 3 and so on are locked whatever else is
    // placed between them.
    objects.push_back(
        Point("Rob Point " + std::to_string(kiosk), at, p.Yaw, kiosk % 2 ? kRobLevel : 0, id));
    ++kiosk;
  }
  // On the corner sidewalks of the spawn's crossing: a locked one the monster starts beside and
  // an open one across the street.
  const glm::vec3 spawn = city.SpawnPosition;
  // With the child's 1.5 offset at yaw 0, the usable spot is at spawn + (-3.5, 0, 5). The open
  // point below is turned by 180, which puts its spot at spawn + (5, 0, -6.5).
  objects.push_back(
      Point("Arrest Point 0", spawn + glm::vec3(-3.5f, 0, 3.5f), 0, kArrestLevel, id));
  objects.push_back(Point("Arrest Point 1", spawn + glm::vec3(5.0f, 0, -5.0f), 180, 0, id));
}

std::vector<std::pair<std::string, J>> InteractionPrefabs() {
  return {{kQuestTargetSmallPrefab, QuestTargetSmall()},
          {kLevelRestrictedPanelPrefab, LevelRestrictedPanel()}};
}

}  // namespace tarnwell::tools::citygen
