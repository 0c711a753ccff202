#pragma once

#include <string>
#include <string_view>

#include "engine/render/material.h"
#include "engine/scene/object.h"

namespace engine::scene {
class World;
}

namespace engine::render {

// A material stored among the resources as <path>.mat.json:
//   { "shader": "Tarnwell/VertexLit",                       optional
//     "properties": { "_Color": [0.2, 0.2, 0.2, 1],          four numbers: a colour
//                     "_BlendTint": 0 } }                     one number: a float
// Everyone who loads the path shares the one material.
class MaterialAsset final : public scene::Object {
 public:
  explicit MaterialAsset(MaterialPtr material) : material_(std::move(material)) {}
  const MaterialPtr& GetMaterial() const { return material_; }

 private:
  MaterialPtr material_;
};

// Reads a material document; throws std::runtime_error naming `file` and what is wrong.
MaterialPtr ParseMaterial(std::string_view text, const std::string& name, const std::string& file);

// Lets the world's resources load materials by path.
void InstallMaterialLoader(scene::World& world);

// The shared material at `path`, or none (an empty path gives none quietly; a missing or damaged
// file is logged as an error).
MaterialPtr LoadMaterial(scene::World& world, std::string_view path);

}  // namespace engine::render
