// uigen: writes the UI pictures that ship with the game.
//   uigen [--out DIR]     DIR defaults to assets/resources
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>

#include "tools/uigen/uigen.h"

int main(int argc, char** argv) {
  std::filesystem::path out = "assets/resources";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::cerr << "usage: uigen [--out DIR]\n";
      return 2;
    }
  }
  try {
    namespace uigen = tarnwell::tools::uigen;
    for (const auto& file : uigen::WritePictures(uigen::ShippedPictures(), out)) {
      std::cout << file.string() << "\n";
    }
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
