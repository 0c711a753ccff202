/*
 * Paints voxel models into grids of colour words and saves grids as asset files. The shapes are
 * mostly overlapping boxes drawn with FillBox, where a later box replaces what an earlier one
 * left, so the order of the calls is part of the design. ShippedModels runs the painters with
 * fixed sizes and appends the people, cars, items and helicopter; WriteAsset then stores one grid
 * at a time. The word 0 stands for an empty cell, and shapes that fill only some cells rely on a
 * new grid starting out empty.
 */
#include "tools/voxelgen/voxelgen.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "tools/voxelgen/car.h"
#include "tools/voxelgen/helicopter.h"
#include "tools/voxelgen/humanoid.h"
#include "tools/voxelgen/item_templates.h"
#include "voxels/engine/native_array3d_serializer.h"
#include "voxels/engine/voxel_descriptor.h"

namespace tarnwell::tools::voxelgen {

using quillast::voxel_engine::NativeArray3dSerializer;
using quillast::voxel_engine::VoxelDescriptor;

int32_t Color(uint8_t r, uint8_t g, uint8_t b) {
  return VoxelDescriptor::Make(r, g, b);
}

void FillBox(Grid& grid, int x0, int y0, int z0, int x1, int y1, int z1, int32_t word) {
  // Clipping makes oversized boxes harmless: x from -2 to 9 on a grid 5 wide becomes 0 to 5. A box
  // wholly outside, or with its ends swapped, ends up with start >= end and fills nothing.
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), z0 = std::max(z0, 0);
  x1 = std::min(x1, grid.SizeX()), y1 = std::min(y1, grid.SizeY()), z1 = std::min(z1, grid.SizeZ());
  for (int z = z0; z < z1; ++z) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) grid(x, y, z) = word;
    }
  }
}

Grid SolidBlock(int sizeX, int sizeY, int sizeZ, int32_t word) {
  Grid grid(sizeX, sizeY, sizeZ);
  FillBox(grid, 0, 0, 0, sizeX, sizeY, sizeZ, word);
  return grid;
}

Grid StripedShell(int size, const std::vector<int32_t>& stripes, int stripe) {
  // Both values are divisors below, in y / stripe and in the modulo by the number of colours, so
  // zero has to be refused first.
  if (stripes.empty() || stripe < 1) throw std::invalid_argument("StripedShell: no stripes");
  Grid grid(size, size, size);
  for (int y = 0; y < size; ++y) {
    // With 3 colours and 2 layers each, y = 0 and 1 take colour 0, y = 5 takes colour 2, and y = 6
    // gives 3 % 3 = 0 and starts over.
    const int32_t word = stripes[static_cast<size_t>(y / stripe) % stripes.size()];
    // The bottom and top layers are filled completely, which closes the box; the layers between
    // get only their rim.
    const bool cap = y == 0 || y == size - 1;
    for (int z = 0; z < size; ++z) {
      for (int x = 0; x < size; ++x) {
        if (cap || x == 0 || z == 0 || x == size - 1 || z == size - 1) grid(x, y, z) = word;
      }
    }
  }
  return grid;
}

// Storey and window measures keep the defaults of BuildingPlan. The colours must be set, because
// their default of 0 would paint empty cells.
BuildingPlan DefaultBuilding(int width, int height, int depth) {
  BuildingPlan plan;
  plan.Width = width;
  plan.Height = height;
  plan.Depth = depth;
  plan.WallColor = Color(196, 164, 132);
  plan.FloorColor = Color(120, 110, 100);
  plan.WindowColor = Color(90, 160, 210);
  plan.RoofColor = Color(80, 80, 90);
  plan.DoorColor = Color(100, 60, 30);
  return plan;
}

namespace {

// Window cells along one wall: runs of WindowWidth separated by WindowSpacing, inset by one.
bool IsWindowColumn(const BuildingPlan& s, int along, int length) {
  // Keeps windows off the two corner columns.
  if (along < 1 || along >= length - 1) return false;
  const int period = s.WindowWidth + s.WindowSpacing;
  // Each period starts with wall and ends with window. For length 16 with width 2 and spacing 2,
  // the windows fall on cells 3, 4, 7, 8, 11 and 12.
  return (along - 1) % period >= s.WindowSpacing;
}

bool IsWindowRow(const BuildingPlan& s, int y) {
  // Row 0 of a storey is its slab and is skipped, and so is the whole ground storey. With storeys
  // of 4 and windows 2 high, the first window rows are 5 and 6, then 9 and 10.
  const int inStorey = y % s.FloorHeight;
  return y >= s.FloorHeight && inStorey >= 1 && inStorey <= s.WindowHeight;
}

}  // namespace

Grid Building(const BuildingPlan& s) {
  // A width and depth of 3 leave at least one cell inside the walls. Positive window sizes keep
  // the period above zero, and windows lower than a storey can't run over a whole storey.
  if (s.Width < 3 || s.Height < 2 || s.Depth < 3 || s.FloorHeight < 2 || s.WindowWidth < 1 ||
      s.WindowSpacing < 1 || s.WindowHeight < 1 || s.WindowHeight >= s.FloorHeight) {
    throw std::invalid_argument("Building: sizes too small for walls, floors and windows");
  }
  Grid grid(s.Width, s.Height, s.Depth);
  const int w = s.Width, h = s.Height, d = s.Depth;
  for (int y = 0; y < h; ++y) {
    const bool slab = y % s.FloorHeight == 0;
    for (int z = 0; z < d; ++z) {
      for (int x = 0; x < w; ++x) {
        const bool wallX = x == 0 || x == w - 1, wallZ = z == 0 || z == d - 1;
        int32_t word = 0;
        // The roof is tested first, so it covers the full top layer, walls included, and replaces
        // a slab that would fall on the same layer.
        if (y == h - 1) {
          word = s.RoofColor;
        } else if (wallX || wallZ) {
          word = s.WallColor;
          // A corner cell belongs to both walls and is excluded here, so it stays plain wall.
          const bool window = IsWindowRow(s, y) && ((wallZ && !wallX && IsWindowColumn(s, x, w)) ||
                                                    (wallX && !wallZ && IsWindowColumn(s, z, d)));
          if (window) word = s.WindowColor;
        } else if (slab) {
          word = s.FloorColor;
        }
        grid(x, y, z) = word;
      }
    }
  }
  // A door in the middle of the front (+z) wall on the ground storey.
  const int doorX = w / 2 - 1;
  // Drawn after the walls so that it replaces them. At width 16 and storeys of 4 it covers x = 7
  // and 8, y = 1 to 3; the limit of h - 1 keeps it out of the roof layer.
  FillBox(grid, doorX, 1, d - 1, doorX + 2, std::min(h - 1, 1 + std::min(3, s.FloorHeight - 1)), d,
          s.DoorColor);
  return grid;
}

Grid Prop(PropKind kind) {
  switch (kind) {
    case PropKind::Lamp: {
      Grid g(3, 12, 3);
      FillBox(g, 1, 0, 1, 2, 11, 2, Color(60, 60, 66));
      FillBox(g, 0, 11, 0, 3, 12, 3, Color(255, 230, 150));
      return g;
    }
    case PropKind::Bench: {
      Grid g(8, 4, 3);
      FillBox(g, 0, 0, 0, 1, 2, 3, Color(50, 50, 50));
      FillBox(g, 7, 0, 0, 8, 2, 3, Color(50, 50, 50));
      FillBox(g, 0, 2, 0, 8, 3, 3, Color(150, 100, 50));
      FillBox(g, 0, 3, 2, 8, 4, 3, Color(150, 100, 50));
      return g;
    }
    case PropKind::Tree: {
      Grid g(7, 12, 7);
      FillBox(g, 3, 0, 3, 4, 6, 4, Color(110, 70, 40));
      // The crown starts at y = 5, one layer below the trunk's top, and overwrites the trunk
      // there, so no gap can show between them.
      FillBox(g, 1, 5, 1, 6, 11, 6, Color(60, 140, 60));
      FillBox(g, 2, 11, 2, 5, 12, 5, Color(70, 160, 70));
      return g;
    }
    case PropKind::Kiosk: {
      Grid g(6, 7, 5);
      FillBox(g, 0, 0, 0, 6, 4, 5, Color(200, 60, 50));
      // Recolours part of the front face of the solid lower block. The four corner posts below
      // then fill layers 4 and 5 and carry the roof at layer 6.
      FillBox(g, 1, 2, 4, 5, 4, 5, Color(240, 240, 220));
      FillBox(g, 0, 6, 0, 6, 7, 5, Color(240, 200, 60));
      FillBox(g, 0, 4, 0, 1, 6, 1, Color(90, 90, 90));
      FillBox(g, 5, 4, 0, 6, 6, 1, Color(90, 90, 90));
      FillBox(g, 0, 4, 4, 1, 6, 5, Color(90, 90, 90));
      FillBox(g, 5, 4, 4, 6, 6, 5, Color(90, 90, 90));
      return g;
    }
  }
  // Reached only by a value outside the enumerators. With no default case, compilers can warn when
  // a new kind isn't handled.
  throw std::invalid_argument("Prop: unknown kind");
}

// The name becomes part of the asset path, as in Voxels/Prop_Lamp.bytes, so changing it moves the
// file.
const char* PropName(PropKind kind) {
  switch (kind) {
    case PropKind::Lamp:
      return "Lamp";
    case PropKind::Bench:
      return "Bench";
    case PropKind::Tree:
      return "Tree";
    case PropKind::Kiosk:
      return "Kiosk";
  }
  return "Prop";
}

Grid Monster() {
  const int32_t hide = Color(70, 150, 80);
  const int32_t belly = Color(150, 200, 120);
  const int32_t dark = Color(40, 90, 50);
  const int32_t eye = Color(250, 230, 60);
  const int32_t tooth = Color(245, 245, 235);
  Grid g(12, 18, 8);
  FillBox(g, 2, 0, 2, 5, 6, 6, dark);     // left leg
  FillBox(g, 7, 0, 2, 10, 6, 6, dark);    // right leg
  FillBox(g, 1, 6, 1, 11, 13, 7, hide);   // body
  // Body and head end before z = 7, so the belly, eyes and teeth in that last layer stand out by
  // one voxel instead of recolouring the skin.
  FillBox(g, 3, 7, 7, 9, 12, 8, belly);   // belly, in front
  FillBox(g, 0, 7, 2, 1, 13, 6, hide);    // left arm
  FillBox(g, 11, 7, 2, 12, 13, 6, hide);  // right arm
  FillBox(g, 3, 13, 2, 9, 18, 7, hide);   // head
  FillBox(g, 4, 16, 7, 5, 17, 8, eye);
  FillBox(g, 7, 16, 7, 8, 17, 8, eye);
  FillBox(g, 4, 14, 7, 8, 15, 8, tooth);
  FillBox(g, 5, 18 - 1, 0, 7, 18, 2, dark);  // a crest over the back of the head
  return g;
}

// The monster's bat, lying along x: the thick end at x = 0, the handle and its knob at the far
// end, where the hand holds it.
Grid Bat() {
  const int32_t wood = Color(185, 135, 80);
  const int32_t grip = Color(60, 40, 30);
  Grid g(18, 3, 3);
  FillBox(g, 0, 0, 0, 10, 3, 3, wood);   // barrel
  FillBox(g, 10, 1, 1, 17, 2, 2, grip);  // handle
  FillBox(g, 17, 0, 0, 18, 3, 3, grip);  // knob
  return g;
}

Grid TargetArrow() {
  const int32_t word = Color(250, 200, 40);
  Grid g(5, 1, 7);
  FillBox(g, 2, 0, 0, 3, 1, 4, word);  // shaft
  // Each row is one step further along z and one voxel narrower on both sides: widths 5, 3 and 1
  // at z = 4, 5 and 6, starting where the shaft ends.
  for (int row = 0; row < 3; ++row) FillBox(g, row, 0, 4 + row, 5 - row, 1, 5 + row, word);
  return g;
}

std::vector<ShippedModel> ShippedModels() {
  std::vector<ShippedModel> models;
  models.push_back({"Voxels/Block_8.bytes", SolidBlock(8, 8, 8, Color(170, 170, 175))});
  // A height of 21 is five storeys of 4 layers plus the roof at y = 20.
  models.push_back({"Voxels/Building_Small.bytes", Building(DefaultBuilding(16, 21, 12))});
  models.push_back({"Voxels/Monster.bytes", Monster()});
  models.push_back({"Voxels/TargetArrow.bytes", TargetArrow()});
  models.push_back({"Voxels/Weapons/Bat.bytes", Bat()});
  for (PropKind kind : {PropKind::Lamp, PropKind::Bench, PropKind::Tree, PropKind::Kiosk}) {
    models.push_back({std::string("Voxels/Prop_") + PropName(kind) + ".bytes", Prop(kind)});
  }
  // The loop variable is a non-const reference so that std::move really moves the grids instead of
  // copying them.
  for (auto& model : HumanModels()) models.push_back(std::move(model));
  for (auto& model : CarModels()) models.push_back(std::move(model));
  for (auto& model : ItemModels()) models.push_back(std::move(model));
  for (auto& model : HelicopterModels()) models.push_back(std::move(model));
  return models;
}

void WriteAsset(const Grid& grid, const std::filesystem::path& file) {
  const std::vector<uint8_t> bytes = NativeArray3dSerializer::Serialize(grid, true);
  // A bare file name has an empty parent path, which create_directories is not meant to be given.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A file that couldn't be opened leaves the stream failed and the write does nothing, so this
  // one test reports both cases.
  if (!out) throw std::runtime_error("voxelgen: cannot write " + file.string());
}

}  // namespace tarnwell::tools::voxelgen
