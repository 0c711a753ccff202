/*
 * Draws the interface's icons and panel sprites in code and writes them to disk as PNGs, some with
 * a JSON sprite file beside them. A shape is a signed distance that Coverage turns into a soft
 * edge, and Paint blends a colour over the pixel by that amount, so within one shader call later
 * layers lie on top. ShippedPictures builds the whole set in memory and touches no files;
 * WritePictures then takes such a list and saves it below a root folder.
 */
#include "tools/uigen/uigen.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace tarnwell::tools::uigen {
namespace {

using engine::render::Image;

constexpr int kSpriteSize = 32;
constexpr int kSpriteRadius = 10;
// Wider than the corner radius of 10, so the rounded corners stay out of the stretched part: 32 -
// 2 * 12 leaves a middle of 8 pixels.
constexpr float kSpriteBorder = 12.0f;

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// Coverage of a pixel by a shape whose signed distance (negative inside) is `d`.
float Coverage(float d) {
  // The edge is one pixel wide: d = -0.5 gives 1, d = 0 gives 0.5 and d = 0.5 gives 0.
  return Clamp01(0.5f - d);
}

// Blends `colour` (0..1 RGBA) at `coverage` over the pixel.
void Paint(Image& img, int x, int y, glm::vec4 colour, float coverage) {
  std::uint8_t* p = img.At(x, y);
  const float a = colour.a * coverage;
  if (a <= 0.0f) return;
  const float under = static_cast<float>(p[3]) / 255.0f;
  const float out = a + under * (1.0f - a);
  for (int c = 0; c < 3; ++c) {
    const float base = static_cast<float>(p[c]) / 255.0f;
    // Pixels hold straight alpha, so the weighted sum is divided by the resulting alpha. An opaque
    // colour at coverage 0.5 over an empty pixel keeps its full colour and gets alpha 128. The
    // floor of 1e-6 keeps the divisor above zero.
    const float v = (colour[c] * a + base * under * (1.0f - a)) / std::max(out, 1e-6f);
    p[c] = static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
  }
  p[3] = static_cast<std::uint8_t>(std::lround(Clamp01(out) * 255.0f));
}

// Signed distance to a rounded rectangle centred at (cx, cy) with half sizes (hx, hy).
float RoundedBox(float px, float py, float cx, float cy, float hx, float hy, float r) {
  // Measures to a box shrunk by r and then takes r off again, which rounds the corners. It needs r
  // no larger than either half size. With half sizes 16 and r = 10, a point 15.5 out on both axes
  // gives hypot(9.5, 9.5) - 10, about 3.4, outside the corner.
  const float qx = std::fabs(px - cx) - (hx - r);
  const float qy = std::fabs(py - cy) - (hy - r);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

template <class Shade>
void ForEachPixel(Image& img, Shade shade) {
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      // Shapes are sampled at the pixel's centre, hence the half added to both coordinates.
      shade(x, y, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    }
  }
}

Picture Sprite(const std::string& name, glm::vec4 fill, glm::vec4 edge) {
  Picture p;
  p.TexturePath = "UI/Sprites/Textures/" + name;
  p.Image = RoundedPanel(kSpriteSize, kSpriteRadius, fill, edge);
  p.SpritePath = "UI/Sprites/" + name;
  p.Border = glm::vec4(kSpriteBorder);
  return p;
}

}  // namespace

Image Coin(int size) {
  Image img(size, size);
  const float c = static_cast<float>(size) * 0.5f;
  // Leaves a pixel of margin for the soft edge; a 64 pixel coin has radius 31 and its face 24.8.
  const float r = c - 1.0f;
  const glm::vec4 rim(0.72f, 0.47f, 0.08f, 1.0f), face(0.98f, 0.78f, 0.2f, 1.0f),
      mark(0.85f, 0.6f, 0.1f, 1.0f), shine(1.0f, 0.95f, 0.7f, 0.8f);
  ForEachPixel(img, [&](int x, int y, float px, float py) {
    const float d = std::hypot(px - c, py - c);
    Paint(img, x, y, rim, Coverage(d - r));
    Paint(img, x, y, face, Coverage(d - r * 0.8f));
    // A vertical bar for the mark, and a light crescent at the top left.
    const float bar = RoundedBox(px, py, c, c, r * 0.12f, r * 0.45f, r * 0.08f);
    Paint(img, x, y, mark, Coverage(bar));
    const float glint = std::hypot(px - c * 0.7f, py - c * 0.62f) - r * 0.18f;
    Paint(img, x, y, shine, Coverage(glint));
  });
  return img;
}

Image Ticket(int width, int height) {
  Image img(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float notch = h * 0.18f;
  const glm::vec4 card(0.93f, 0.3f, 0.45f, 1.0f), tear(1.0f, 0.85f, 0.9f, 1.0f);
  ForEachPixel(img, [&](int x, int y, float px, float py) {
    const float box =
        RoundedBox(px, py, w * 0.5f, h * 0.5f, w * 0.5f - 1.0f, h * 0.5f - 1.0f, h * 0.15f);
    // Positive inside the notch circle, so taking the maximum with the box distance below cuts the
    // notch out of the card.
    const float left = notch - std::hypot(px, py - h * 0.5f);
    const float right = notch - std::hypot(px - w, py - h * 0.5f);
    Paint(img, x, y, card, Coverage(std::max({box, left, right})));
    // The tear line: short dashes down the card at two thirds of its width.
    const bool dash = static_cast<int>(py / (h / 8.0f)) % 2 == 0;
    if (dash && py > h * 0.12f && py < h * 0.88f) {
      Paint(img, x, y, tear, Coverage(std::fabs(px - w * 0.66f) - 1.0f));
    }
  });
  return img;
}

Image RoundedPanel(int size, int radius, glm::vec4 fill, glm::vec4 edge) {
  Image img(size, size);
  const float half = static_cast<float>(size) * 0.5f;
  const float r = static_cast<float>(radius);
  ForEachPixel(img, [&](int x, int y, float px, float py) {
    const float d = RoundedBox(px, py, half, half, half, half, r);
    Paint(img, x, y, edge, Coverage(d));
    // Moving the fill in by 1.5 leaves the outermost pixel of a straight side pure edge colour and
    // the next one half fill. The edge colour lies under the entire fill, so a fill with alpha
    // below 1 mixes with it.
    Paint(img, x, y, fill, Coverage(d + 1.5f));
  });
  return img;
}

std::vector<Picture> ShippedPictures() {
  std::vector<Picture> out;
  out.push_back({"UI/Icons/Coin", Coin(64), "", std::nullopt});
  out.push_back({"UI/Icons/Ticket", Ticket(64, 40), "", std::nullopt});
  const glm::vec4 edge(1.0f, 1.0f, 1.0f, 0.9f);
  out.push_back(Sprite("SliderBackground", {0.12f, 0.12f, 0.16f, 0.85f}, edge));
  out.push_back(Sprite("SliderFill", {0.3f, 0.85f, 0.35f, 1.0f}, edge));
  out.push_back(Sprite("BarBackground", {0.2f, 0.05f, 0.05f, 0.85f}, edge));
  out.push_back(Sprite("BarFill", {0.9f, 0.15f, 0.12f, 1.0f}, edge));
  out.push_back(Sprite("Button", {0.98f, 0.75f, 0.15f, 1.0f}, edge));
  return out;
}

std::string SpriteJson(const Picture& picture) {
  // A picture without a border gets four zeros.
  const glm::vec4 b = picture.Border.value_or(glm::vec4(0.0f));
  nlohmann::ordered_json j;
  j["texture"] = picture.TexturePath;
  j["border"] = {b.x, b.y, b.z, b.w};
  return j.dump(2) + "\n";
}

std::vector<std::filesystem::path> WritePictures(const std::vector<Picture>& pictures,
                                                 const std::filesystem::path& root) {
  std::vector<std::filesystem::path> written;
  for (const Picture& picture : pictures) {
    const auto png = root / (picture.TexturePath + ".png");
    std::filesystem::create_directories(png.parent_path());
    engine::render::WritePng(picture.Image, png.string());
    written.push_back(png);
    if (picture.SpritePath.empty()) continue;
    const auto sprite = root / (picture.SpritePath + ".sprite.json");
    std::filesystem::create_directories(sprite.parent_path());
    std::ofstream out(sprite, std::ios::binary);
    out << SpriteJson(picture);
    // A failed open also leaves the stream in a failed state, so this one test covers it. Files
    // written before the throw stay on disk.
    if (!out) throw std::runtime_error("cannot write " + sprite.string());
    written.push_back(sprite);
  }
  return written;
}

}  // namespace tarnwell::tools::uigen
