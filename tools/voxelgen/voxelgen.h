#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "voxels/engine/native_array3d.h"

namespace tarnwell::tools::voxelgen {

using Grid = quillast::voxel_engine::NativeArray3d<int32_t>;

// A voxel word of the given colour.
int32_t Color(uint8_t r, uint8_t g, uint8_t b);

// Fills the box [x0, x1) x [y0, y1) x [z0, z1), clipped to the grid, with `word`.
void FillBox(Grid& grid, int x0, int y0, int z0, int x1, int y1, int z1, int32_t word);

// A solid block of one colour.
Grid SolidBlock(int sizeX, int sizeY, int sizeZ, int32_t word);

// A hollow box: one-voxel walls, each horizontal layer coloured by `stripes` in turn, `stripe`
// layers per colour.
Grid StripedShell(int size, const std::vector<int32_t>& stripes, int stripe);

// A building: walls one voxel thick around an empty inside, a floor slab every `FloorHeight`
// layers and a roof, rows of window cells on every wall of every storey, a door on the front.
struct BuildingPlan {
  int Width = 16;   // x
  int Height = 24;  // y
  int Depth = 16;   // z
  int FloorHeight = 4;
  int WindowWidth = 2;
  int WindowHeight = 2;
  int WindowSpacing = 2;  // wall cells between two windows
  int32_t WallColor = 0;
  int32_t FloorColor = 0;
  int32_t WindowColor = 0;
  int32_t RoofColor = 0;
  int32_t DoorColor = 0;
};
BuildingPlan DefaultBuilding(int width, int height, int depth);
Grid Building(const BuildingPlan& plan);

enum class PropKind { Lamp, Bench, Tree, Kiosk };
Grid Prop(PropKind kind);
const char* PropName(PropKind kind);

// The player's monster standing on its grid's floor, facing +z: two legs, a body, two arms and a
// head with eyes and teeth; `Monster()` is 12 x 18 x 8 voxels.
Grid Monster();

// The monster's target arrow lying flat and pointing +z: a shaft and a head, 5 x 1 x 7 voxels.
Grid TargetArrow();

// A model that ships with the game: its path under assets/resources/ and how to make it.
struct ShippedModel {
  std::string Path;
  Grid Model;
};
std::vector<ShippedModel> ShippedModels();

// Writes a grid as a voxel model asset (gzip form), creating parent folders.
void WriteAsset(const Grid& grid, const std::filesystem::path& file);

}  // namespace tarnwell::tools::voxelgen
