// voxelgen: writes the voxel model assets that ship with the game, and the people's templates and
// the characters' controllers.
//   voxelgen [--out DIR]     DIR defaults to assets/resources
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/voxelgen/humanoid.h"
#include "tools/voxelgen/voxelgen.h"

int main(int argc, char** argv) {
  std::filesystem::path out = "assets/resources";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::cerr << "usage: voxelgen [--out DIR]\n";
      return 2;
    }
  }
  try {
    for (const auto& model : tarnwell::tools::voxelgen::ShippedModels()) {
      tarnwell::tools::voxelgen::WriteAsset(model.Model, out / model.Path);
      std::cout << (out / model.Path).string() << "\n";
    }
    for (const auto& doc : tarnwell::tools::voxelgen::ShippedDocuments()) {
      tarnwell::tools::voxelgen::WriteDocument(doc, out / doc.Path);
      std::cout << (out / doc.Path).string() << "\n";
    }
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
