/*
 * Builds the level objects and voxel models of a pond and the boat floating on it. AddPond looks
 * for the park among the city's placements and passes its corner to PondObject, which hangs the
 * water model, the water volume and the boat under one parent standing on the lawn. Everything
 * below that parent is placed relative to it, while the boat's WaterHeight is a height in the
 * world. PondModels supplies the models under the same asset paths that the objects name, so a
 * path has to change in both places.
 */
#include "tools/citygen/pond.h"

namespace tarnwell::tools::citygen {

namespace {

using J = nlohmann::ordered_json;
using voxelgen::Color;
using voxelgen::FillBox;
using voxelgen::Grid;

// Heights in metres: the park's lawn on the block's base, the water's surface half a voxel over
// the water model's top.
constexpr float kGrassTop = 1 * kVoxelSize;
// Counted in voxels: one for the lawn, one for the water model, and the half above it. Places
// under the pond object start at kGrassTop, so they use kSurface - kGrassTop, 1.5 voxels.
constexpr float kSurface = 2.5f * kVoxelSize;
// The model, the collider and the floaters all take their size from these three, so the boat's
// shape and its physics change together.
constexpr int kBoatWidth = 3;
constexpr int kBoatHeight = 2;
constexpr int kBoatLength = 6;
// Layers the water lifts: "Traffic" (cars), "Destructibles" (props) and "FractureObjects"
// (debris).
constexpr int kWaterMask = (1 << 6) | (1 << 11) | (1 << 15);
// The project's "Water" and "Boat" layers, by number: the names exist only once physics runs.
constexpr int kWaterLayer = 4;
constexpr int kBoatLayer = 10;
// Ids of the pond's objects and components in the level file.
constexpr int kBoatBodyId = 9101;
// The first of four ids in a row: the floaters take 9110 to 9113, which nothing else in the level
// file may use.
constexpr int kFloaterIds = 9110;

Grid PondWater() {
  Grid g(kPondWidth, 1, kPondDepth);
  FillBox(g, 0, 0, 0, kPondWidth, 1, kPondDepth, Color(52, 118, 196));
  // Painted over the first box, this leaves a lighter rim two voxels wide round a darker middle of
  // 10 by 4.
  FillBox(g, 2, 0, 2, kPondWidth - 2, 1, kPondDepth - 2, Color(44, 104, 182));
  return g;
}

Grid Boat() {
  Grid g(kBoatWidth, kBoatHeight, kBoatLength);
  const int32_t hull = Color(132, 84, 44), seat = Color(230, 220, 196);
  FillBox(g, 0, 0, 0, kBoatWidth, 1, kBoatLength, hull);
  FillBox(g, 0, 1, 0, 1, 2, kBoatLength, hull);
  FillBox(g, kBoatWidth - 1, 1, 0, kBoatWidth, 2, kBoatLength, hull);
  FillBox(g, 0, 1, 0, kBoatWidth, 2, 1, hull);
  FillBox(g, 0, 1, kBoatLength - 1, kBoatWidth, 2, kBoatLength, hull);
  // The hull leaves a hollow one voxel wide, z 1 to 4. The seat fills z 2 and 3, so one voxel
  // stays open at each end.
  FillBox(g, 1, 1, 2, 2, 2, 4, seat);
  return g;
}

J Vec3(float x, float y, float z) {
  return J::array({x, y, z});
}

J Visual(const char* model, const J& position) {
  return {
      {"name", "Model"},
      {"transform", {{"position", position}, {"scale", Vec3(kVoxelSize, kVoxelSize, kVoxelSize)}}},
      {"components",
       {{{"type", "VoxelsContainer"},
         {"Asset", {{"asset", model}}},
         {"updateMeshFilterOnStart", true},
         {"isColliderDisabled", true}},
        {{"type", "MeshFilter"}},
        {{"type", "MeshRenderer"}}}}};
}

// At the pond's middle, a little under the surface: it rises to float.
J BoatObject() {
  // With voxels of half a metre these are 0.75 and 1.5, which puts the floaters at x of 0.6 and z
  // of 1.25 to either side, just inside the hull's corners.
  const float halfW = kBoatWidth * kVoxelSize / 2.0f, halfL = kBoatLength * kVoxelSize / 2.0f;
  J floaters = J::array(), refs = J::array();
  int id = kFloaterIds;
  for (const float fx : {-halfW + 0.15f, halfW - 0.15f}) {
    for (const float fz : {-halfL + 0.25f, halfL - 0.25f}) {
      floaters.push_back(
          {{"id", id}, {"name", "Floater"}, {"transform", {{"position", Vec3(fx, 0.05f, fz)}}}});
      // The id moves on only here, after the floater has used it, so object and reference carry
      // the same number.
      refs.push_back({{"ref", id++}});
    }
  }
  // A voxel model starts at its corner. Moving it back by half its width and length puts the
  // body's origin in the middle of the boat's underside, which the collider and the floaters are
  // measured from.
  J children = J::array({Visual("Voxels/City/Boat", Vec3(-halfW, 0, -halfL))});
  for (const J& f : floaters) children.push_back(f);
  return {{"name", "Boat"},
          {"layer", kBoatLayer},
          {"transform",
           {{"position", Vec3(kPondWidth * kVoxelSize / 2.0f, kSurface - kGrassTop - 0.25f,
                              kPondDepth * kVoxelSize / 2.0f)}}},
          {"components",
           {{{"id", kBoatBodyId}, {"type", "Rigidbody"}, {"mass", 4}},
            {{"type", "BoxCollider"},
             {"center", Vec3(0, kBoatHeight * kVoxelSize / 2.0f, 0)},
             {"size",
              Vec3(kBoatWidth * kVoxelSize, kBoatHeight * kVoxelSize, kBoatLength * kVoxelSize)}},
            {{"type", "FloatBody"},
             {"Floaters", refs},
             {"WaterHeight", kSurface},
             {"Rb", {{"ref", kBoatBodyId}}}},
            // It floats about: no floor of the baked navigation mesh.
            {{"type", "NavMeshModifier"}, {"ignore", true}}}},
          {"children", children}};
}

}  // namespace

std::vector<CityModel> PondModels() {
  return {{"Voxels/City/Pond_Water", PondWater()}, {"Voxels/City/Boat", Boat()}};
}

// The water volume is a box about its own centre, hence the halves in its position: it reaches
// from the lawn up to kSurface and covers the whole pond.
J PondObject(float blockX, float blockZ) {
  const float x = blockX + kPondX * kVoxelSize, z = blockZ + kPondZ * kVoxelSize;
  const float depth = kSurface - kGrassTop;
  const float width = kPondWidth * kVoxelSize, length = kPondDepth * kVoxelSize;
  J water = {{"name", "Water"},
             {"layer", "Water"},
             {"transform", {{"position", Vec3(width / 2.0f, depth / 2.0f, length / 2.0f)}}},
             {"components",
              {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec3(width, depth, length)}},
               {{"type", "WaterBuoyancy"},
                {"splashEffectPrefab", {{"asset", "Prefabs/Splash"}}},
                {"interactionLayer", kWaterMask}}}}};
  return {{"name", "Pond"},
          {"transform", {{"position", Vec3(x, kGrassTop, z)}}},
          {"components", {{{"type", "NavMeshModifier"}, {"area", kPondArea}}}},
          {"children", {Visual("Voxels/City/Pond_Water", Vec3(0, 0, 0)), water, BoatObject()}}};
}

void AddPond(const City& city, J& cityObjects) {
  for (const Placement& p : city.Placements) {
    // A city without a park gets no pond. The block's lowest corner is what kPondX and kPondZ are
    // counted from.
    if (p.What == Kind::Block && p.Name == "Park")
      cityObjects.push_back(PondObject(p.Min.x, p.Min.z));
  }
}

}  // namespace tarnwell::tools::citygen
