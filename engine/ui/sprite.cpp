/*
 * Turns picture files into Sprite objects and answers size and alpha queries on them.
 * InstallSpriteLoaders registers one loader for two kinds of file: a .sprite.json goes to
 * LoadSpriteJson, which loads the texture it names and reads its border, while a .png is decoded
 * on the spot and wrapped without a border. Either way the world adopts the sprite, which keeps a
 * reference to its texture.
 */
#include "engine/ui/sprite.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/render/texture.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"

namespace engine::ui {

Sprite::Sprite(scene::Ref<render::Texture2D> texture, glm::vec4 border)
    : texture_(std::move(texture)), border_(border) {}

render::Texture2D* Sprite::Texture() const {
  return texture_.Get();
}

// A sprite whose reference holds no texture measures 0 by 0 and, in AlphaAt, is fully transparent.
int Sprite::Width() const {
  return texture_ ? texture_->Width() : 0;
}
int Sprite::Height() const {
  return texture_ ? texture_->Height() : 0;
}

float Sprite::AlphaAt(float u, float v) const {
  if (!texture_) return 0.0f;
  // Scaling maps 1.0 one past the last pixel, so the lookup below is capped: with a width of 64, u
  // = 0.5 gives column 32 and u = 1.0 gives 64, cut to 63.
  const int x = static_cast<int>(u * static_cast<float>(texture_->Width()));
  const int y = static_cast<int>(v * static_cast<float>(texture_->Height()));
  return texture_->AlphaAt(std::min(x, texture_->Width() - 1), std::min(y, texture_->Height() - 1));
}

namespace {

scene::Ref<scene::Object> LoadSpriteJson(const scene::Resources::LoadRequest& request) {
  std::ifstream in(request.file);
  std::stringstream text;
  text << in.rdbuf();
  // Parsing with exceptions off yields a discarded value for bad JSON. A file that can't be opened
  // leaves the text empty and ends in the same error, which names the file.
  const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("texture") || !j["texture"].is_string()) {
    throw std::runtime_error(request.file.string() + ": a sprite needs a \"texture\" path");
  }
  glm::vec4 border(0.0f);
  if (j.contains("border")) border = serial::detail::ReadVector<4>(j["border"]);
  const std::string texturePath = j["texture"].get<std::string>();
  auto texture = request.world.GetResources().Load<render::Texture2D>(texturePath);
  if (!texture) {
    throw std::runtime_error(request.file.string() + ": its texture '" + texturePath +
                             "' does not load");
  }
  auto sprite = std::make_unique<Sprite>(texture, border);
  sprite->SetName(request.path);
  return request.world.AdoptAsset(std::move(sprite));
}

}  // namespace

void InstallSpriteLoaders(scene::World& world) {
  render::InstallTextureLoader(world);
  world.GetResources().RegisterLoader<Sprite>(
      {".sprite.json", ".png"},
      [](const scene::Resources::LoadRequest& request) -> scene::Ref<scene::Object> {
        if (request.file.extension() == ".json") return LoadSpriteJson(request);
        auto texture = std::make_unique<render::Texture2D>(render::ReadPng(request.file.string()));
        texture->SetName(request.path);
        // The world adopts the texture first, because the sprite is built from the reference this
        // returns.
        auto tex = scene::RefCast<render::Texture2D>(request.world.AdoptAsset(std::move(texture)));
        auto sprite = std::make_unique<Sprite>(tex, glm::vec4(0.0f));
        sprite->SetName(request.path);
        return request.world.AdoptAsset(std::move(sprite));
      });
}

}  // namespace engine::ui
