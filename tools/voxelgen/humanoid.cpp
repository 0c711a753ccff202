/*
 * Builds the voxel models and JSON templates of people, and gathers the templates with those of
 * cars, police, items and the helicopter into one list of shipped documents. A person grows from
 * the bone table: HumanPartModel gives each part's voxels, BoneObject nests the bones with their
 * ragdoll parts, and PersonTemplate sets that skeleton under a root with its components.
 * HumanPrefab fills in a look for scheme k, and PedestrianPrefab edits its result. Objects inside
 * a template refer to one another by numeric id, so an id must stay unique within its template.
 * Templates find their part models by path, so HumanModels and BoneObject must both go through
 * ModelPath.
 */
#include "tools/voxelgen/humanoid.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "tools/voxelgen/car.h"
#include "tools/voxelgen/helicopter.h"
#include "tools/voxelgen/item_templates.h"
#include "tools/voxelgen/police_templates.h"

namespace tarnwell::tools::voxelgen {

using Json = nlohmann::ordered_json;

// Each row follows the field order of HumanColors: skin, hair, eyes, shirt, trousers, shoes. A
// row's position is its k in file names, and the row count also sets HumanPrefab's gender split,
// so append rather than insert. Even appending can shift the split: with six rows, scheme 2 would
// move from gender 1 to gender 0.
std::vector<HumanColors> HumanSchemes() {
  return {
      {Color(234, 192, 160), Color(60, 40, 25), Color(30, 30, 40), Color(40, 90, 170),
       Color(50, 50, 60), Color(30, 25, 20)},
      {Color(150, 100, 70), Color(20, 20, 20), Color(25, 20, 20), Color(200, 70, 60),
       Color(70, 80, 110), Color(240, 240, 240)},
      {Color(240, 205, 175), Color(200, 150, 60), Color(40, 70, 100), Color(90, 160, 90),
       Color(210, 200, 170), Color(120, 60, 40)},
      {Color(110, 75, 55), Color(40, 25, 20), Color(20, 15, 15), Color(230, 180, 50),
       Color(40, 40, 45), Color(160, 30, 40)},
  };
}

// The name becomes part of asset paths through ModelPath, so changing one renames the shipped
// model and the references to it together.
const char* HumanPartName(HumanPart part) {
  switch (part) {
    case HumanPart::Hips:
      return "Hips";
    case HumanPart::Torso:
      return "Torso";
    case HumanPart::Head:
      return "Head";
    case HumanPart::Arm:
      return "Arm";
    case HumanPart::Leg:
      return "Leg";
  }
  // Reached only by a value outside the enum; HumanPartModel throws for the same value.
  return "Part";
}

// FillBox takes a low corner and an upper corner that is not included, and y runs upwards. Sizes
// here are tied to the offsets in kBones and to kHumanHeight: leg 13, hips 3, torso 8 and head 4
// make 28 voxels, or 28 * 0.0625 = 1.75 m.
Grid HumanPartModel(HumanPart part, const HumanColors& c) {
  switch (part) {
    case HumanPart::Hips:
      return SolidBlock(8, 3, 4, c.Trousers);
    case HumanPart::Torso: {
      Grid g = SolidBlock(8, 8, 4, c.Shirt);
      FillBox(g, 3, 7, 1, 5, 8, 3, c.Skin);  // the neck
      return g;
    }
    case HumanPart::Head: {
      Grid g = SolidBlock(4, 4, 4, c.Skin);
      FillBox(g, 0, 3, 0, 4, 4, 4, c.Hair);  // top
      FillBox(g, 0, 1, 0, 4, 3, 1, c.Hair);  // back
      // The face is the layer z = 3, the highest z of a grid four deep, which makes the figure
      // look along +z.
      g(1, 2, 3) = c.Eyes;
      g(2, 2, 3) = c.Eyes;
      return g;
    }
    case HumanPart::Arm: {
      Grid g = SolidBlock(2, 9, 2, c.Skin);
      // Rows 0 to 4 stay skin as the bare forearm and hand; the arm hangs down, so its top row is
      // the shoulder.
      FillBox(g, 0, 5, 0, 2, 9, 2, c.Shirt);  // the sleeve
      return g;
    }
    case HumanPart::Leg: {
      Grid g = SolidBlock(4, 13, 4, c.Trousers);
      FillBox(g, 0, 0, 0, 4, 2, 4, c.Shoes);
      return g;
    }
  }
  throw std::invalid_argument("HumanPartModel: unknown part");
}

namespace {

// The parts HumanModels ships for each figure. A part used in kBones but absent here would leave
// its bone pointing at a model that is not in that list.
constexpr HumanPart kParts[] = {HumanPart::Hips, HumanPart::Torso, HumanPart::Head, HumanPart::Arm,
                                HumanPart::Leg};

// A figure's part models are "Voxels/People/<figure>_<part>".
std::string ModelPath(const std::string& figure, HumanPart part) {
  // The path has no extension, as asset references in templates need it; HumanModels adds ".bytes"
  // for the file itself.
  return "Voxels/People/" + figure + "_" + HumanPartName(part);
}

std::string SchemeFigure(int k) {
  return "Human_" + std::to_string(k);
}

// Bones in voxels of kHumanVoxel, relative to their parent; a part's model hangs from its bone.
// Each bone is a ragdoll part: a box a little inside its model, a body of `Mass` kg and a joint
// at the bone to its parent, twisting about `Axis` within the limits (degrees).
struct BoneSpec {
  const char* Name;
  HumanPart Part;
  float X, Y, Z;     // bone, from its parent
  float MX, MY, MZ;  // model, from its bone
  // Must be the index of another row in kBones, with no cycles, since BoneObject recurses along
  // it.
  int Parent;        // index, -1 for the hips
  float Mass;
  float AxisY;  // the twist axis: up (+1) along the spine or down (-1) along a limb
  float LowTwist, HighTwist, Swing1, Swing2;
};
// Row 0 must be the hips: PersonTemplate starts the tree there and RagDollLink refers to it. Rows
// are also addressed by index in Parent and in body ids, so reordering them means updating the
// Parent values. Heights add up from the ground: hips bone at 14, torso bone at 16, head bone at
// 24, and the leg bones at 13 with models reaching 13 down to the floor. The masses sum to 70, the
// mass of the root's own body.
constexpr BoneSpec kBones[] = {
    {"Hips_bone", HumanPart::Hips, 0, 14, 0, -4, -1, -2, -1, 14, 1, 0, 0, 0, 0},
    {"Torso_bone", HumanPart::Torso, 0, 2, 0, -4, 0, -2, 0, 22, 1, -20, 20, 35, 20},
    {"Head_bone", HumanPart::Head, 0, 8, 0, -2, 0, -2, 1, 6, 1, -45, 45, 30, 30},
    {"LeftArm_bone", HumanPart::Arm, -5, 7, 0, -1, -9, -1, 1, 3, -1, -30, 30, 80, 80},
    {"RightArm_bone", HumanPart::Arm, 5, 7, 0, -1, -9, -1, 1, 3, -1, -30, 30, 80, 80},
    {"LeftLeg_bone", HumanPart::Leg, -2, -1, 0, -2, -13, -2, 0, 11, -1, -15, 15, 70, 35},
    {"RightLeg_bone", HumanPart::Leg, 2, -1, 0, -2, -13, -2, 0, 11, -1, -15, 15, 70, 35},
};
// Component ids of a bone's rigid body, in the template's id space.
constexpr int kBoneBodyId = 30;

// A link to the object or component that carries this id in the same template.
Json Ref(int id) {
  return {{"ref", id}};
}

// Voxel offsets times 0.0625 are exact in binary, so they are written without rounding noise: the
// hips bone's 14 becomes 0.875.
Json Vec(float x, float y, float z) {
  return Json::array({x, y, z});
}

// The ragdoll part of bone `index`: box, kinematic body without collisions until knocked over,
// and the joint to its parent's body.
Json BoneComponents(int index) {
  const BoneSpec& b = kBones[index];
  const float u = kHumanVoxel;
  // Only the grid's size is read, so default colours will do; the collider then follows any change
  // of the model's size.
  const Grid model = HumanPartModel(b.Part, HumanColors{});
  // Centre of the model along one axis, in metres from the bone. The arm's y gives (-9 + 9 / 2) *
  // 0.0625 = -0.28125. Dividing by 2.0f keeps the half voxel of odd sizes.
  const auto half = [&](int size, float offset) { return (offset + size / 2.0f) * u; };
  // Takes half a voxel off each side, so boxes of parts that touch start with a gap between them.
  // The arm's sizes 2 and 9 become 1 and 8 voxels; the floor of one voxel keeps a thin part from
  // getting an empty box.
  const auto inset = [&](int size) { return std::max(1.0f, size - 1.0f) * u; };
  Json components = Json::array({
      {{"type", "BoxCollider"},
       {"center",
        Vec(half(model.SizeX(), b.MX), half(model.SizeY(), b.MY), half(model.SizeZ(), b.MZ))},
       {"size", Vec(inset(model.SizeX()), inset(model.SizeY()), inset(model.SizeZ()))}},
      {{"id", kBoneBodyId + index},
       {"type", "Rigidbody"},
       {"mass", b.Mass},
       {"isKinematic", true},
       {"detectCollisions", false}},
  });
  // The hips have no parent and so no joint. The anchor is zero because the bone's origin is the
  // pivot, and the swing axis z is at right angles to the twist axis y.
  if (b.Parent >= 0) {
    components.push_back({{"type", "CharacterJoint"},
                          {"connectedBody", Ref(kBoneBodyId + b.Parent)},
                          {"anchor", Vec(0, 0, 0)},
                          {"axis", Vec(0, b.AxisY, 0)},
                          {"swingAxis", Vec(0, 0, 1)},
                          {"lowTwistLimit", b.LowTwist},
                          {"highTwistLimit", b.HighTwist},
                          {"swing1Limit", b.Swing1},
                          {"swing2Limit", b.Swing2}});
  }
  return components;
}

Json BoneObject(const std::string& figure, int index) {
  const BoneSpec& b = kBones[index];
  const float u = kHumanVoxel;
  // Only the model is scaled to voxel size. The bone keeps scale 1, so its children's positions
  // and its box stay in metres.
  Json model = {
      {"name", std::string(HumanPartName(b.Part)) + "_model"},
      {"transform", {{"position", Vec(b.MX * u, b.MY * u, b.MZ * u)}, {"scale", Vec(u, u, u)}}},
      {"components", Json::array({{{"type", "VoxelsContainer"},
                                   {"Asset", {{"asset", ModelPath(figure, b.Part)}}},
                                   {"updateMeshFilterOnStart", true},
                                   {"isColliderDisabled", true}},
                                  {{"type", "MeshFilter"}},
                                  {{"type", "MeshRenderer"}}})}};
  Json children = Json::array({model});
  // Adds the bones whose parent is this one, each bringing its own subtree: from the hips come the
  // torso and both legs, and from the torso the head and both arms. The hips' own -1 matches no
  // index, which ends the walk upwards.
  for (int i = 0; i < static_cast<int>(std::size(kBones)); ++i) {
    if (kBones[i].Parent == index) children.push_back(BoneObject(figure, i));
  }
  Json bone = {{"name", b.Name},
               {"layer", "RagDolls"},
               {"transform", {{"position", Vec(b.X * u, b.Y * u, b.Z * u)}}},
               {"components", BoneComponents(index)}};
  // The id that RagDollLink's "Root" refers to in PersonTemplate.
  if (index == 0) bone["id"] = 20;
  bone["children"] = std::move(children);
  return bone;
}

// A (min, max) range as the scene reader takes a Vector2.
Json Range(float min, float max) {
  return {{"x", min}, {"y", max}};
}

}  // namespace

// A bar of health over the head: the HUD's burn bar on a world-space canvas, hidden until hurt.
// Ids 60 to 65.
Json HpBarObject() {
  // Each call takes two ids, the slider's and the next one for its fill: Health has 63 and 64,
  // Burn has 65 and 66.
  const auto fill = [](const char* name, int sliderId, Json color) {
    Json fillRect = {
        {"name", "Fill"},
        {"id", sliderId + 1},
        {"components", Json::array({{{"type", "RectTransform"},
                                     {"anchorMin", Json::array({0, 0})},
                                     {"anchorMax", Json::array({1, 1})}},
                                    {{"type", "Image"}, {"color", std::move(color)}}})}};
    return Json{{"name", name},
                {"components", Json::array({{{"type", "RectTransform"},
                                             {"anchorMin", Json::array({0, 0})},
                                             {"anchorMax", Json::array({1, 1})}},
                                            {{"id", sliderId},
                                             {"type", "Slider"},
                                             {"value", 1},
                                             {"fillRect", Ref(sliderId + 1)}}})},
                {"children", Json::array({std::move(fillRect)})}};
  };
  const Json red = Json::array({0.85, 0.1, 0.1, 1});
  const Json white = Json::array({1, 1, 1, 1});
  // The canvas is 80 by 10 units at scale 0.01, so the bar measures 0.8 by 0.1 m, centred 2.05 m
  // above the feet. Burn comes before Health among the children because later siblings are drawn
  // on top, so red covers white.
  return {{"name", "Hp Bar"},
          {"id", 60},
          {"active", false},
          {"transform",
           {{"position", Vec(0, kHumanHeight + 0.3f, 0)}, {"scale", Vec(0.01f, 0.01f, 0.01f)}}},
          {"components",
           Json::array(
               {{{"type", "RectTransform"}, {"sizeDelta", Json::array({80, 10})}},
                {{"type", "Canvas"}, {"renderMode", 2}},
                {{"id", 61}, {"type", "CanvasGroup"}},
                {{"id", 62}, {"type", "BurnBar"}, {"slider", Ref(63)}, {"sliderBurn", Ref(65)}}})},
          {"children", Json::array({fill("Burn", 65, white), fill("Health", 63, red)})}};
}

// The index is the gait's type, so the order matters. In each gait the run speed exceeds the walk
// speed, as rising blend thresholds require.
std::vector<Gait> HumanGaits() {
  return {{1.3f, 3.2f}, {1.7f, 3.8f}};
}

// What every person's template has: body, animator, ragdoll, health and its bar, the attack
// point, and `extra` links after them; bones' models are those of `figure`.
Json PersonTemplate(const PersonLook& look, const Json& extra, const Json& extraChildren) {
  const float r = 0.3f;
  // MonoEntity must stay first, since PedestrianPrefab reaches it as components[0]. Ids used in
  // this template are 1 to 6, 20, 30 to 36, 60 to 66 and 70; anything in `extra` or
  // `extraChildren` needs others. Several references point ahead to ids that appear only among the
  // children.
  Json components = Json::array({
      {{"id", 2}, {"type", "MonoEntity"}, {"autoMake", true}},
      {{"id", 3}, {"type", "Rigidbody"}, {"mass", 70}, {"constraints", 112}},
      {{"id", 4},
       {"type", "CapsuleCollider"},
       {"center", Vec(0, kHumanHeight / 2, 0)},
       {"radius", r},
       {"height", kHumanHeight}},
      {{"type", "ColliderMonoEntity"}, {"MonoEntity", Ref(2)}},
      {{"id", 5}, {"type", "Animator"}, {"controller", "Animation/Pedestrian"}},
      {{"id", 6}, {"type", "RootMotionHelper"}, {"usePhysics", true}},
      {{"type", "AnimationEventControl"}, {"monoEntity", Ref(2)}},
      {{"type", "HumanLink"},
       {"Value", {{"PanicProbability", look.PanicProbability}, {"PanicTime", look.PanicTime}}}},
      {{"type", "MaterialDamegeEffectLink"},
       {"Value",
        {{"Material", {{"asset", "Materials/HumanFlash"}}},
         {"Value", 0.7f},
         {"DelayDuration", 0.08f},
         {"FadeDuration", 0.2f}}}},
      {{"type", "RigidbodyLink"}, {"Value", {{"Rigidbody", Ref(3)}}}},
      {{"type", "ColliderLink"}, {"Value", {{"Collider", Ref(4)}}}},
      {{"type", "AnimControllerLink"}, {"Value", {{"Animator", Ref(5)}}}},
      {{"type", "RagDollLink"},
       {"Value",
        {{"Root", Ref(20)},
         {"StandUpFaceDownAnimName", "StandUpFaceDown"},
         {"StandUpFaceUpAnimName", "StandUpFaceUp"},
         {"MainBody", Ref(3)}}}},
      {{"type", "RootMotionLink"}, {"Value", {{"RootMotionHelper", Ref(6)}}}},
      {{"type", "HealthLink"}, {"Value", {{"MaxHealth", 100}, {"Health", 100}}}},
      {{"type", "HpBarLink"},
       {"Value",
        {{"go", Ref(60)}, {"burnBar", Ref(62)}, {"canvasGroup", Ref(61)}, {"showTime", 2}}}},
      {{"type", "FractionLink"}, {"Value", {{"fraction", look.Fraction}}}},
      {{"type", "AttackableLink"}, {"Value", {{"AttackPoint", Ref(70)}}}},
      {{"type", "AnimParamsLink"},
       {"Value",
        {{"speedRange", Range(1.1f, 1.6f)},
         {"typeRange", Range(0.0f, 1.0f)},
         {"genderRange", Range(look.Gender, look.Gender)}}}},
  });
  // `extra` must be an array even for one component: looping over a JSON object yields its values,
  // which would be appended one by one. An empty array adds nothing. The same holds for
  // `extraChildren`.
  for (const auto& c : extra) components.push_back(c);
  Json children = Json::array(
      {BoneObject(look.Figure, 0),
       HpBarObject(),
       {{"name", "Attack Point"}, {"id", 70}, {"transform", {{"position", Vec(0, 1.2f, 0)}}}}});
  for (const auto& c : extraChildren) children.push_back(c);
  Json root = {{"name", look.Name},
               {"id", 1},
               {"layer", "NPC"},
               {"components", std::move(components)},
               {"children", std::move(children)}};
  return {{"objects", Json::array({std::move(root)})}};
}

Json HumanPrefab(int k) {
  const int schemes = static_cast<int>(HumanSchemes().size());
  if (k < 0 || k >= schemes)
    throw std::invalid_argument("HumanPrefab: no scheme " + std::to_string(k));
  // The first half of the schemes gets gender 0 and the rest 1: with four, k = 0 and 1 against 2
  // and 3. An odd count gives the extra one to gender 1.
  const float gender = k < schemes / 2 ? 0.0f : 1.0f;
  const PersonLook look{
      "Human_" + std::to_string(k), SchemeFigure(k), gender, 1.0f, 8.0f, "Enemies"};
  const Json extra = Json::array({
      MoneyDropReward(5, 10, 20),
  });
  return PersonTemplate(look, extra, Json::array());
}

// The weights add up to 10, so they stand for 60, 30 and 10 percent. HumanPrefab's sums of 5, 10
// and 20 then average 3 + 3 + 2 = 8 per drop.
Json MoneyDropReward(int small, int middle, int large) {
  return {{"type", "DropRewardLink"},
          {"Value",
           {{"rewards", Json::array({{{"itemType", "Money"}, {"amount", small}, {"weight", 6}},
                                     {{"itemType", "Money"}, {"amount", middle}, {"weight", 3}},
                                     {{"itemType", "Money"}, {"amount", large}, {"weight", 1}}})},
            {"count", 1}}}};
}

std::string PedestrianPrefabPath(int k) {
  return "Prefabs/People/Pedestrian_" + std::to_string(k);
}

Json PedestrianPrefab(int k) {
  // Also checks k: HumanPrefab throws std::invalid_argument when there is no such scheme. The
  // bones keep the models of Human_<k>, so a pedestrian needs none of its own.
  Json doc = HumanPrefab(k);
  // `root` and `components` are references into `doc`. An ordered_json object keeps its members in
  // a vector, so adding a new key to `root` while `components` is in use could leave that
  // reference dangling; overwriting "name" does not.
  Json& root = doc["objects"][0];
  root["name"] = "Pedestrian_" + std::to_string(k);
  Json& components = root["components"];
  // The spawner's factory binds each copy to its entity, from the pool or new.
  components[0]["autoMake"] = false;
  // Radius and height repeat those of PersonTemplate's capsule and should change with them. The
  // area mask has every bit set but bit 1, so it is written as -3.
  components.push_back({{"id", 7},
                        {"type", "NavMeshAgent"},
                        {"speed", 1.4},
                        {"angularSpeed", 360},
                        {"acceleration", 8},
                        {"radius", 0.3},
                        {"height", kHumanHeight},
                        {"areaMask", kPedestrianAreaMask}});
  components.push_back({{"type", "NavAgentLink"}, {"Value", {{"agent", Ref(7)}}}});
  // Out of view the animator stops too: the agent then carries the body.
  components.push_back(
      {{"type", "ShadowCasterCulling"}, {"cullingRadius", 2}, {"animationCulling", true}});
  // Both speeds here repeat the navigation agent's 1.4, so the three values need changing
  // together.
  components.push_back({{"type", "AgentLink"},
                        {"Value",
                         {{"speed", 1.4},
                          {"originalSpeed", 1.4},
                          {"pointDistanceThresh", 1.0},
                          {"stopDistance", 0.2}}}});
  return doc;
}

std::vector<ShippedModel> HumanModels() {
  std::vector<ShippedModel> models;
  const auto schemes = HumanSchemes();
  // Five parts for each scheme, under the same figure name HumanPrefab passes to its bones.
  for (int k = 0; k < static_cast<int>(schemes.size()); ++k) {
    for (HumanPart part : kParts)
      models.push_back(
          {ModelPath(SchemeFigure(k), part) + ".bytes", HumanPartModel(part, schemes[k])});
  }
  for (HumanPart part : kParts)
    models.push_back(
        {ModelPath(kPoliceFigure, part) + ".bytes", HumanPartModel(part, PoliceColors())});
  return models;
}

// Lists the controllers first, then the templates. Paths are relative to the resources folder, and
// each builder is called with the k that goes into its file name.
std::vector<ShippedDocument> ShippedDocuments() {
  std::vector<ShippedDocument> docs;
  docs.push_back({"Animation/Pedestrian.controller.json", PedestrianController()});
  docs.push_back({"Animation/Monster.controller.json", MonsterController()});
  for (int k = 0; k < static_cast<int>(HumanSchemes().size()); ++k)
    docs.push_back({"Prefabs/People/Human_" + std::to_string(k) + ".prefab.json", HumanPrefab(k)});
  for (int k = 0; k < static_cast<int>(HumanSchemes().size()); ++k)
    docs.push_back({PedestrianPrefabPath(k) + ".prefab.json", PedestrianPrefab(k)});
  for (int k = 0; k < static_cast<int>(CarColours().size()); ++k)
    docs.push_back({CarPrefabPath(k) + ".prefab.json", CarPrefab(k)});
  docs.push_back({std::string(kPoliceCarPrefab) + ".prefab.json", PoliceCarPrefab()});
  docs.push_back({std::string(kPoliceOfficerPrefab) + ".prefab.json", PoliceOfficerPrefab()});
  docs.push_back({std::string(kPoliceUnitCarPrefab) + ".prefab.json", PoliceUnitCarPrefab()});
  // Moves each document out of the temporary list, which saves copying whole JSON trees.
  for (auto& doc : ItemDocuments()) docs.push_back(std::move(doc));
  docs.push_back({std::string(kHelicopterPrefab) + ".prefab.json", HelicopterPrefab()});
  return docs;
}

// Indents by one space and ends with a newline. Keys come out in the order they were inserted, so
// reordering them in a builder changes the shipped text. dump throws if a string is not valid
// UTF-8.
std::string DocumentText(const ShippedDocument& doc) {
  return doc.Json.dump(1) + "\n";
}

void WriteDocument(const ShippedDocument& doc, const std::filesystem::path& file) {
  // A bare file name has an empty parent path, which is no folder to create.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  // Replaces whatever the file held. If opening fails, the stream is already in a failed state and
  // the write does nothing, so the check after it reports that case too.
  std::ofstream out(file, std::ios::trunc);
  out << DocumentText(doc);
  if (!out) throw std::runtime_error("voxelgen: cannot write " + file.string());
}

}  // namespace tarnwell::tools::voxelgen
