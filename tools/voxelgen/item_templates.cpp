/*
 * Builds the voxel grids of two dropped items and the JSON prefabs that put them in the world,
 * plus the prefab of the floating pickup number. Grids and prefabs meet only by name: the model
 * path, the asset string in the prefab and the prefab's own path each contain the item's name.
 * Within a prefab, components point at one another by numeric id through Ref. Nothing is written
 * to disk here; the two public functions return paths with their contents.
 */
#include "tools/voxelgen/item_templates.h"

#include <string>

namespace tarnwell::tools::voxelgen {

namespace {

using Json = nlohmann::ordered_json;

// The floats widen to double inside the JSON, so 0.1f is held as about 0.100000001, not as 0.1.
Json Vec(float x, float y, float z) {
  return Json::array({x, y, z});
}

// The double braces matter: they give the object {"ref": id}, while a single pair would give the
// array ["ref", id].
Json Ref(int id) {
  return {{"ref", id}};
}

// Later boxes overwrite earlier ones, so the band has to be filled after the green block; it
// recolours the whole slice x = 2.
Grid Money() {
  Grid g(5, 2, 3);
  FillBox(g, 0, 0, 0, 5, 2, 3, Color(70, 160, 80));
  FillBox(g, 2, 0, 0, 3, 2, 3, Color(230, 230, 200));  // the band round the bundle
  return g;
}

// The second box covers x = 1 and z = 1 to 3, which leaves a one-voxel border. The ticket is a
// single layer, so the mark shows from above and below.
Grid Ticket() {
  Grid g(3, 1, 5);
  FillBox(g, 0, 0, 0, 3, 1, 5, Color(250, 210, 70));
  FillBox(g, 1, 0, 1, 2, 1, 4, Color(210, 60, 90));
  return g;
}

struct ItemSpec {
  const char* Name;
  int X, Y, Z;  // model size, voxels
};

// The sizes repeat those of the grids in Money() and Ticket() and nothing checks that they agree.
// Change both together, or the model will sit off centre on its body.
constexpr ItemSpec kItems[] = {{"Money", 5, 2, 3}, {"Ticket", 3, 1, 5}};

Json ItemPrefab(const ItemSpec& item) {
  const float u = kItemVoxel;
  // The sphere's centre is raised by its own radius, so its lowest point is at the root's y = 0,
  // level with the model's underside.
  const float radius = 0.1f;
  // The shift by half the size centres the grid on the root in x and z. For Money that is -5 * 0.1
  // / 2 = -0.25 and -3 * 0.1 / 2 = -0.15.
  Json model = {
      {"name", "Model"},
      {"transform",
       {{"position", Vec(-item.X * u / 2, 0, -item.Z * u / 2)}, {"scale", Vec(u, u, u)}}},
      {"components", Json::array({{{"type", "VoxelsContainer"},
                                   {"Asset", {{"asset", std::string("Voxels/Items/") + item.Name}}},
                                   {"updateMeshFilterOnStart", true},
                                   {"isColliderDisabled", true}},
                                  {{"type", "MeshFilter"}},
                                  {{"type", "MeshRenderer"}}})}};
  // A small sphere under the model: the monster walks over it rather than into it.
  Json components = Json::array({
      {{"type", "MonoEntity"}, {"autoMake", false}},
      {{"id", 2}, {"type", "Rigidbody"}, {"mass", 1}},
      {{"type", "SphereCollider"}, {"center", Vec(0, radius, 0)}, {"radius", radius}},
      {{"type", "Drop"}},
      {{"type", "RigidbodyLink"}, {"Value", {{"Rigidbody", Ref(2)}}}},
      {{"type", "PropLink"}, {"Value", {{"DestroyDelay", 0.2f}}}},
      {{"type", "ItemMagnetLink"}},
  });
  Json root = {{"name", item.Name},
               {"components", std::move(components)},
               {"children", Json::array({std::move(model)})}};
  return {{"objects", Json::array({std::move(root)})}};
}

// A world-space label over where the money was picked up: it faces the camera, rises 3 m and
// fades out over a second, and its lifetime removes it.
Json CollectItemNumberPrefab() {
  // kText is declared on the child label but referenced from the root's NumberView, so ids must be
  // unique across the whole document, not just within one object.
  constexpr int kView = 2, kText = 3, kLabel = 4;
  // The anchored position equals the tween's start value of 150, so the label doesn't jump when
  // the animation begins.
  Json label = {{"id", kLabel},
                {"name", "Label"},
                {"components", Json::array({{{"type", "RectTransform"},
                                             {"sizeDelta", Json::array({300, 80})},
                                             {"anchoredPosition", Json::array({0, 150})}},
                                            {{"id", kText},
                                             {"type", "Text"},
                                             {"text", ""},
                                             {"fontSize", 64},
                                             {"alignment", 4},
                                             {"color", Json::array({1.0, 0.86, 0.2, 1.0})},
                                             {"raycastTarget", false}},
                                            {{"type", "TweenAnimation"},
                                             {"animationType", 0},
                                             {"from", Json::array({0, 150, 0, 0})},
                                             {"to", Json::array({0, 300, 0, 0})},
                                             {"duration", 1.0},
                                             {"ease", "OutQuad"}}})}};
  // The fade, the label's rise and the lifetime all last 1.0 s; a shorter lifetime would cut the
  // animations off, a longer one would keep an invisible label around.
  Json components = Json::array({
      {{"type", "MonoEntity"}, {"autoMake", false}},
      {{"type", "RectTransform"}, {"sizeDelta", Json::array({300, 400})}},
      {{"type", "Canvas"}, {"renderMode", 2}},
      {{"type", "CanvasGroup"}, {"alpha", 1.0}, {"blocksRaycasts", false}},
      {{"type", "TweenAnimation"},
       {"animationType", 2},
       {"from", Json::array({1, 0, 0, 0})},
       {"to", Json::array({0, 0, 0, 0})},
       {"duration", 1.0},
       {"ease", "InQuad"}},
      {{"type", "FaceCamera"}},
      {{"id", kView}, {"type", "NumberView"}, {"text", Ref(kText)}, {"format", "+{0}"}},
      {{"type", "NumberViewLink"}, {"Value", {{"view", Ref(kView)}}}},
      {{"type", "LifetimeLink"}, {"Value", {{"lifetime", 1.0}}}},
  });
  // The scale turns canvas units into metres: the label's rise from 150 to 300 is 150 * 0.02 = 3
  // m.
  Json root = {{"name", "CollectItemNumber"},
               {"transform", {{"scale", Vec(0.02f, 0.02f, 0.02f)}}},
               {"components", std::move(components)},
               {"children", Json::array({std::move(label)})}};
  return {{"objects", Json::array({std::move(root)})}};
}

}  // namespace

// Without the .bytes ending these paths must equal the asset strings that ItemPrefab writes, or
// the prefabs won't find their models.
std::vector<ShippedModel> ItemModels() {
  return {{"Voxels/Items/Money.bytes", Money()}, {"Voxels/Items/Ticket.bytes", Ticket()}};
}

std::vector<ShippedDocument> ItemDocuments() {
  std::vector<ShippedDocument> docs;
  for (const ItemSpec& item : kItems) {
    docs.push_back({std::string("Prefabs/Items/") + item.Name + ".prefab.json", ItemPrefab(item)});
  }
  docs.push_back({"Prefabs/UI/CollectItemNumber.prefab.json", CollectItemNumberPrefab()});
  return docs;
}

}  // namespace tarnwell::tools::voxelgen
