/*
 * Exercises a typed key and value store kept in one file: round trips, failed writes, damaged
 * files, the shared main store and its autosave. Most tests open a store on a file in the
 * fixture's own directory, close it, and open a second one to see what really reached the disk.
 * Problems are reported through an error sink that appends to a list in the fixture, so a store
 * must not outlive the fixture.
 */
#include "engine/scene/settings_store.h"

#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::scene::SettingsStore;
using engine::scene::World;

namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests in one run do not share files. Anything left
    // there by a run that stopped early is removed before the directory is made.
    dir_ = fs::temp_directory_path() /
           ("settings_store_test_" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path File() const { return dir_ / SettingsStore::kFileName; }
  SettingsStore::ErrorSink Sink() {
    return [this](const std::string& m) { errors_.push_back(m); };
  }
  static std::string Read(const fs::path& p) {
    // Binary mode keeps line endings as they are, so contents can be compared byte for byte.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  // Looks only at the top level of the directory and returns the files in no particular order.
  std::vector<fs::path> DamagedFiles() const {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir_)) {
      if (e.path().filename().string().find(".damaged-") != std::string::npos) {
        found.push_back(e.path());
      }
    }
    return found;
  }

  fs::path dir_;
  std::vector<std::string> errors_;
};

TEST_F(SettingsStoreTest, KeepsTypedValuesAcrossSaveAndReopen) {
  {
    SettingsStore store(File(), Sink());
    store.SetString("name", "monster");
    store.SetInt("level", -42);
    // 0.1 has no exact binary form, and NaN and infinity have no JSON number, yet all of them must
    // come back unchanged.
    store.SetFloat("volume", 0.1f);
    store.SetFloat("nan", std::nanf(""));
    store.SetFloat("inf", -INFINITY);
    ASSERT_TRUE(store.Save());
  }
  SettingsStore store(File(), Sink());
  EXPECT_EQ(store.GetString("name"), "monster");
  EXPECT_EQ(store.GetInt("level"), -42);
  EXPECT_EQ(store.GetFloat("volume"), 0.1f);
  // NaN is not equal to itself, so it needs isnan rather than a comparison.
  EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
  EXPECT_EQ(store.GetFloat("inf"), -INFINITY);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SettingsStoreTest, KeysHoldOneValueOfOneType) {
  SettingsStore store(File(), Sink());
  EXPECT_FALSE(store.HasKey("k"));
  EXPECT_EQ(store.GetInt("k", 7), 7);
  store.SetInt("k", 3);
  EXPECT_TRUE(store.HasKey("k"));
  // Reading another type gives the default; setting another type replaces the value.
  EXPECT_EQ(store.GetString("k", "none"), "none");
  EXPECT_EQ(store.GetFloat("k", 1.5f), 1.5f);
  store.SetString("k", "text");
  EXPECT_EQ(store.GetInt("k", 7), 7);
  EXPECT_EQ(store.GetString("k"), "text");

  store.SetInt("other", 1);
  store.DeleteKey("k");
  EXPECT_FALSE(store.HasKey("k"));
  EXPECT_TRUE(store.HasKey("other"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("other"));
  EXPECT_TRUE(store.Values().empty());
}

// Nothing calls Save here. The temporary store is destroyed at the end of its statement, and that
// is when the value is written.
TEST_F(SettingsStoreTest, UnsavedChangesAreWrittenWhenTheStoreCloses) {
  { SettingsStore(File(), Sink()).SetInt("a", 1); }
  EXPECT_EQ(SettingsStore(File(), Sink()).GetInt("a"), 1);
}

TEST_F(SettingsStoreTest, KeepsLastGoodContentWhenAWriteIsInterrupted) {
  {
    SettingsStore store(File(), Sink());
    store.SetInt("coins", 100);
    ASSERT_TRUE(store.Save());
  }
  const std::string good = Read(File());

  // A process killed mid-write leaves a partial temporary file beside the real one.
  Write(fs::path(File().string() + ".tmp"), good.substr(0, good.size() / 2));
  {
    SettingsStore store(File(), Sink());
    EXPECT_EQ(store.GetInt("coins"), 100);
  }

  // A write that cannot complete reports the failure and leaves the file as it was.
  fs::remove(fs::path(File().string() + ".tmp"));
  // A directory under the temporary file's name makes opening that file for writing fail.
  fs::create_directory(fs::path(File().string() + ".tmp"));  // the temporary file cannot be made
  {
    SettingsStore store(File(), Sink());
    store.SetInt("coins", 5);
    EXPECT_FALSE(store.Save());
    ASSERT_FALSE(errors_.empty());
    EXPECT_NE(errors_.back().find("cannot create"), std::string::npos) << errors_.back();
  }
  // Compared after the store has closed, so a last attempt to write on closing is covered as well.
  EXPECT_EQ(Read(File()), good);
  fs::remove(fs::path(File().string() + ".tmp"));
  EXPECT_EQ(SettingsStore(File(), Sink()).GetInt("coins"), 100);
}

TEST_F(SettingsStoreTest, DamagedFileIsReportedAndKeptAside) {
  // Each text fails at a different point: not JSON, cut short, wrong top-level type, wrong format
  // name, unknown version, wrong value type, and a number above the 32-bit limit of 2147483647.
  // The last one starts with a zero byte, so its length of 10 is passed explicitly; otherwise the
  // string would end before its first character.
  const std::vector<std::string> damaged = {
      "not json at all",
      R"({"format":"tarnwell-settings","version":1,"values":{"a":{"i":1})",  // truncated
      R"([1, 2, 3])",
      R"({"format":"other","version":1,"values":{}})",
      R"({"format":"tarnwell-settings","version":99,"values":{}})",
      R"({"format":"tarnwell-settings","version":1,"values":{"a":{"i":"x"}}})",
      R"({"format":"tarnwell-settings","version":1,"values":{"a":{"i":99999999999}}})",
      std::string("\0\1\2garbage", 10),
  };
  for (const auto& text : damaged) {
    SCOPED_TRACE(text);
    // Files set aside in earlier rounds are removed, so that exactly one is expected in each
    // round.
    for (const auto& f : DamagedFiles()) fs::remove(f);
    errors_.clear();
    Write(File(), text);

    SettingsStore store(File(), Sink());
    EXPECT_TRUE(store.Values().empty());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("damaged"), std::string::npos) << errors_[0];
    const auto aside = DamagedFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(store.QuarantinedFile(), aside[0]);
    EXPECT_NE(errors_[0].find(aside[0].string()), std::string::npos) << errors_[0];
    EXPECT_EQ(Read(aside[0]), text);
    // The damaged file is moved, not copied, so nothing is left under the normal name.
    EXPECT_FALSE(fs::exists(File()));
  }
}

TEST_F(SettingsStoreTest, SecondDamagedFileDoesNotOverwriteTheFirst) {
  Write(File(), "first");
  { SettingsStore store(File(), Sink()); }
  Write(File(), "second");
  { SettingsStore store(File(), Sink()); }
  const auto aside = DamagedFiles();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents{Read(aside[0]), Read(aside[1])};
  // A directory is listed in no fixed order, so the contents are sorted before they are compared.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SettingsStoreTest, MainStoreLivesInTheDataDirectory) {
  // The test does not create the data directory; the store has to do that itself.
  SettingsStore& store = SettingsStore::OpenMain(dir_ / "data");
  EXPECT_EQ(store.File(), dir_ / "data" / SettingsStore::kFileName);
  store.SetString("k", "v");
  EXPECT_EQ(&SettingsStore::Main(), &store);
  // Closing writes the unsaved value and ends the store's life, so the reference is not used after
  // this call.
  SettingsStore::CloseMain();
  EXPECT_EQ(SettingsStore::OpenMain(dir_ / "data").GetString("k"), "v");
  SettingsStore::CloseMain();
}

TEST_F(SettingsStoreTest, AutosaveGathersChangesIntoOneWritePerInterval) {
  World world;
  SettingsStore& store = SettingsStore::OpenMain(dir_ / "data");
  const auto autosave = SettingsStore::AttachMainAutoSave(world, 0.5);
  store.SetInt("coins", 1);
  // Three ticks of 0.1 reach 0.3, short of the 0.5 interval. The next three reach 0.6, so a single
  // write stores the newer value, 2.
  for (int i = 0; i < 3; ++i) world.Tick(0.1);
  EXPECT_FALSE(fs::exists(store.File()));  // not yet: the interval has not passed
  store.SetInt("coins", 2);
  for (int i = 0; i < 3; ++i) world.Tick(0.1);
  EXPECT_FALSE(store.IsDirty());
  // A second store on the same file shows what is on disk, not what the main store holds in
  // memory.
  EXPECT_EQ(SettingsStore(store.File(), Sink()).GetInt("coins"), 2);
  world.Tick(0.1);  // nothing changed: nothing written
  EXPECT_FALSE(store.IsDirty());
  SettingsStore::CloseMain();
  world.Tick(0.6);  // a closed main store is left alone
}

}  // namespace
