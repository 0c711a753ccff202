/*
 * Draws the interface pictures afresh and compares them with the PNG and sprite JSON files in the
 * resources folder, then loads icons and sprites through a game world. The first test reads raw
 * files and needs no world. The second installs the UI loaders before it asks the world's
 * resources for a sprite, and takes the icon names from the loaded game config.
 */
#include "tools/uigen/uigen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/config/game_config.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_types.h"

namespace tarnwell::tools::uigen {
namespace {

const std::filesystem::path kResources = std::filesystem::path(TARNWELL_ASSETS_DIR) / "resources";

std::string ReadText(const std::filesystem::path& file) {
  // Binary mode keeps line ends as they are stored. A file that cannot be opened gives an empty
  // string, so the comparison fails instead of throwing.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The committed pictures are the tool's output, byte for byte in pixels, and drawing twice
// gives the same pixels.
TEST(UiGen, TheShippedPicturesAreWhatTheToolDraws) {
  const auto pictures = ShippedPictures();
  ASSERT_FALSE(pictures.empty());
  const auto again = ShippedPictures();
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Picture& picture = pictures[i];
    SCOPED_TRACE(picture.TexturePath);
    EXPECT_EQ(picture.Image.pixels, again[i].Image.pixels);
    const auto shipped =
        engine::render::ReadPng((kResources / (picture.TexturePath + ".png")).string());
    // Width and height are compared besides the pixels, since a 2x8 and a 4x4 picture can hold
    // equal buffers.
    EXPECT_EQ(shipped.width, picture.Image.width);
    EXPECT_EQ(shipped.height, picture.Image.height);
    EXPECT_TRUE(shipped.pixels == picture.Image.pixels) << "run tools/uigen to refresh it";
    // An empty sprite path marks a picture without a sprite file to compare.
    if (!picture.SpritePath.empty()) {
      EXPECT_EQ(ReadText(kResources / (picture.SpritePath + ".sprite.json")), SpriteJson(picture));
    }
  }
}

// The item definitions' icons and the 9-slice sprites load as sprites of the game's world.
TEST(UiGen, TheIconsAndSpritesLoadFromTheShippedResources) {
  engine::scene::World world(engine::scene::WorldOptions{TARNWELL_ASSETS_DIR, 0});
  engine::ui::InstallUiLoaders(world);
  const auto config = core::configs::LoadGameConfig(world.GetResources());
  ASSERT_EQ(config.ItemsConfig.ItemsDef.size(), 2u);
  for (const auto& def : config.ItemsConfig.ItemsDef) {
    SCOPED_TRACE(def.title);
    auto icon = world.GetResources().Load<engine::ui::Sprite>(def.DefaultIcon);
    ASSERT_TRUE(icon);
    EXPECT_GT(icon->AlphaAt(0.5f, 0.5f), 0.9f) << "opaque in the middle";
    EXPECT_LT(icon->AlphaAt(0.0f, 0.0f), 0.1f) << "clear in the corner";
  }
  for (const char* name :
       {"SliderBackground", "SliderFill", "BarBackground", "BarFill", "Button"}) {
    SCOPED_TRACE(name);
    auto sprite = world.GetResources().Load<engine::ui::Sprite>(std::string("UI/Sprites/") + name);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Border(), glm::vec4(12.0f));
    // Borders of 12 on the left and right take 24 pixels, so a larger width leaves a middle part
    // to stretch.
    EXPECT_GT(sprite->Width(), 24);
  }
}

}  // namespace
}  // namespace tarnwell::tools::uigen
