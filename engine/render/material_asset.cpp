/*
 * Parses JSON into materials and connects that parser to the world's resources.
 * InstallMaterialLoader registers the loader, and LoadMaterial asks the resources for the asset
 * and returns the material it holds, so registration has to come before loading. Parsing is
 * strict: an unknown top-level key or a value of the wrong shape throws, and no half-filled
 * material is returned.
 */
#include "engine/render/material_asset.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace engine::render {

MaterialPtr ParseMaterial(std::string_view text, const std::string& name, const std::string& file) {
  // Returns the exception instead of throwing it, so call sites write `throw fail(...)` and the
  // message names the file.
  auto fail = [&](const std::string& what) {
    return std::runtime_error("material " + file + ": " + what);
  };
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw fail(std::string("not JSON: ") + e.what());
  }
  if (!doc.is_object()) throw fail("expected an object");
  std::string shader = Material::kStandardShader;
  // The shader must be known before the Material is constructed, because the class has no setter
  // for it. Properties are read in a second pass, so the order of keys in the document does not
  // matter.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == "shader") {
      if (!it->is_string()) throw fail("/shader: expected a string");
      shader = it->get<std::string>();
    } else if (it.key() != "properties") {
      throw fail("unknown key '" + it.key() + "'");
    }
  }
  auto material = std::make_shared<Material>(name, shader);
  if (doc.contains("properties")) {
    const auto& props = doc.at("properties");
    if (!props.is_object()) throw fail("/properties: expected an object");
    for (auto it = props.begin(); it != props.end(); ++it) {
      const std::string where = "/properties/" + it.key();
      if (it->is_number()) {
        material->SetFloat(it.key(), it->get<float>());
      } else if (it->is_array() && it->size() == 4 &&
                 std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_number(); })) {
        material->SetColor(it.key(), Color((*it)[0].get<float>(), (*it)[1].get<float>(),
                                           (*it)[2].get<float>(), (*it)[3].get<float>()));
      } else {
        throw fail(where + ": expected a number or four numbers, got " + it->dump());
      }
    }
  }
  return material;
}

void InstallMaterialLoader(scene::World& world) {
  world.GetResources().RegisterLoader<MaterialAsset>(
      {".mat.json"}, [](const scene::Resources::LoadRequest& r) -> scene::Ref<scene::Object> {
        std::ifstream in(r.file, std::ios::binary);
        if (!in) throw std::runtime_error("material " + r.path + ": cannot be read");
        std::stringstream text;
        text << in.rdbuf();
        // "props/rock" gives the name "rock"; a path without a slash is used whole. Errors still
        // carry the full path.
        const auto slash = r.path.find_last_of('/');
        const std::string name = slash == std::string::npos ? r.path : r.path.substr(slash + 1);
        auto asset = std::make_unique<MaterialAsset>(ParseMaterial(text.str(), name, r.path));
        asset->SetName(name);
        // Ownership of the asset passes to the world here.
        return r.world.AdoptAsset(std::move(asset));
      });
}

MaterialPtr LoadMaterial(scene::World& world, std::string_view path) {
  if (path.empty()) return nullptr;
  auto asset = world.GetResources().Load<MaterialAsset>(path);
  // Callers must handle null, which also stands for an asset that could not be loaded.
  return asset ? asset->GetMaterial() : nullptr;
}

}  // namespace engine::render
