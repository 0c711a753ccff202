#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/image.h"

namespace tarnwell::tools::uigen {

// One picture resource: its PNG at `TexturePath` + ".png" and, for a 9-slice sprite, a sprite
// file at `SpritePath` + ".sprite.json" naming the texture and its border (left, bottom,
// right, top, in pixels).
struct Picture {
  std::string TexturePath;
  engine::render::Image Image;
  std::string SpritePath;  // empty: the PNG is the sprite itself
  std::optional<glm::vec4> Border;
};

// A coin: a gold disc with a darker rim and a raised centre mark.
engine::render::Image Coin(int size);
// A ticket: a rounded card with a notch on each short side and a dashed tear line.
engine::render::Image Ticket(int width, int height);
// A rounded rectangle of one colour with a one-pixel lighter edge, for 9-slice stretching.
engine::render::Image RoundedPanel(int size, int radius, glm::vec4 fill, glm::vec4 edge);

// The pictures the game ships, below assets/resources/: "UI/Icons/Coin", "UI/Icons/Ticket" and
// the sprites "UI/Sprites/<name>" over the textures "UI/Sprites/Textures/<name>".
std::vector<Picture> ShippedPictures();

// Writes each picture (and its sprite file) under `root`; returns the files written.
std::vector<std::filesystem::path> WritePictures(const std::vector<Picture>& pictures,
                                                 const std::filesystem::path& root);

// The sprite file's text for a picture with a border.
std::string SpriteJson(const Picture& picture);

}  // namespace tarnwell::tools::uigen
