// citygen: writes the city level (assets/scenes/City.scene.json) and its voxel models
// (assets/resources/Voxels/City/) from the fixed seed, and the city's navigation mesh
// (assets/resources/Nav/City.bytes) baked from them.
//   citygen [--out ASSETS_DIR]     ASSETS_DIR defaults to assets
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>

#include "tools/citygen/citygen.h"
#include "tools/citygen/nav_output.h"

int main(int argc, char** argv) {
  std::filesystem::path out = "assets";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::cerr << "usage: citygen [--out ASSETS_DIR]\n";
      return 2;
    }
  }
  try {
    const auto city = tarnwell::tools::citygen::GenerateCity();
    tarnwell::tools::citygen::WriteCity(city, out);
    tarnwell::tools::citygen::WriteFiles({tarnwell::tools::citygen::CityNavMeshFile(city)}, out);
    std::cout << "citygen: " << city.Placements.size() << " objects, " << city.Models.size()
              << " models written below " << out.string() << "\n";
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
