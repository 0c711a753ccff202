/*
 * Loads assets through a World whose root is either the test fixtures or a scratch directory. A
 * resource is named by its path below the root's resources directory, without an extension, and
 * the type asked for takes part in choosing the loader. Refused paths give a false handle and a
 * logged error, which the tests collect through a log subscription.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "tests/scratch_dir.h"

namespace engine::scene {
namespace {

const std::filesystem::path kRoot = std::filesystem::path(TARNWELL_TEST_FIXTURES) / "scene";

WorldOptions Options() {
  WorldOptions o;
  o.assetsRoot = kRoot;
  return o;
}

TEST(Resources, LoadsTextAndBytesByPathWithoutExtension) {
  World world(Options());
  auto text = world.GetResources().Load<TextAsset>("Texts/Hello");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Text(), "hello resources\n");
  EXPECT_EQ(text->Name(), "Hello");
  // The second load must return the same object, not an equal copy.
  EXPECT_EQ(world.GetResources().Load<TextAsset>("Texts/Hello"), text) << "loaded once";
  EXPECT_EQ(world.GetResources().Load<TextAsset>("AppBuildInfo")->Text(), R"({"build": 12})");
  EXPECT_EQ(world.GetResources().Load<TextAsset>("Texts/Blob")->Bytes(),
            (std::vector<std::uint8_t>{0, 1, 2}));
  EXPECT_FALSE(world.GetResources().Load<TextAsset>("Texts/Missing"));
}

TEST(Resources, EscapingPathsAreRefusedWithAnErrorNamingThem) {
  World world(Options());
  SetLogEcho(false);
  std::vector<std::string> errors;
  auto sub = SubscribeLog([&](const LogMessage& m) {
    if (m.type == LogType::Error) errors.push_back(m.message);
  });
  const std::vector<std::string> bad{"/etc/passwd",    "../scene/resources/Texts/Hello",
                                     "Texts/../../x",  "..",
                                     "C:/Windows/win", "Texts\\Hello",
                                     "~/secret",       ""};
  // The error list is never emptied between paths. Finding the current path in quotes in the last
  // entry is what proves that this path caused an error of its own.
  for (const auto& path : bad) {
    EXPECT_FALSE(world.GetResources().Load<TextAsset>(path)) << path;
    ASSERT_FALSE(errors.empty()) << path;
    EXPECT_NE(errors.back().find("'" + path + "'"), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find("refused"), std::string::npos) << errors.back();
    // The throwing form refuses the same paths, but with an exception instead of a false handle.
    EXPECT_THROW(world.GetResources().LoadOrThrow(typeid(TextAsset), path), std::runtime_error);
  }
  // A false result means there is no objection to the path. Two dots inside a longer name are
  // fine; only a part that is exactly two dots climbs a level.
  EXPECT_FALSE(Resources::CheckPath("Texts/Hello"));
  EXPECT_FALSE(Resources::CheckPath("a..b/c"));
  SetLogEcho(true);
}

TEST(Resources, LinkLeadingOutOfTheRootIsRefused) {
  const tarnwell::tests::ScratchDir dir{"resources_link"};
  std::filesystem::create_directories(dir / "assets/resources");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // link to it is made.
  std::ofstream(dir / "outside.txt") << "secret";
  std::filesystem::create_symlink(dir / "outside.txt", dir / "assets/resources/Leak.txt");
  WorldOptions o;
  o.assetsRoot = dir / "assets";
  World world(o);
  SetLogEcho(false);
  std::string error;
  auto sub = SubscribeLog([&](const LogMessage& m) { error = m.message; });
  // The name itself is harmless as text, so the refusal has to come from where the link leads.
  EXPECT_FALSE(world.GetResources().Load<TextAsset>("Leak"));
  SetLogEcho(true);
  EXPECT_NE(error.find("'Leak'"), std::string::npos) << error;
  EXPECT_NE(error.find("outside"), std::string::npos) << error;
}

struct Custom : Object {
  std::string content;
};

TEST(Resources, OtherAreasRegisterLoaders) {
  World world(Options());
  // The loader is registered for a type and its extensions: the file that loads as a TextAsset
  // elsewhere gives a Custom here. The path in the request is the one the caller passed, without
  // the extension, and AdoptAsset takes over ownership of the new object.
  world.GetResources().RegisterLoader<Custom>({".txt"}, [](const Resources::LoadRequest& r) {
    auto c = std::make_unique<Custom>();
    c->content = "custom:" + r.path;
    return r.world.AdoptAsset(std::move(c));
  });
  auto c = world.GetResources().Load<Custom>("Texts/Hello");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->content, "custom:Texts/Hello");
}

}  // namespace
}  // namespace engine::scene
