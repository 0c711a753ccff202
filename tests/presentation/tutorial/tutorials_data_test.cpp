/*
 * Checks how the record of completed tutorials is read from and written to the settings store. A
 * test gives a fresh record a store in a scratch directory, loads it, changes it and looks at the
 * JSON text kept under one key. That text shows both what was saved and whether a save took place
 * at all.
 */
#include "presentation/tutorial/tutorials_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/settings_store.h"
#include "tests/scratch_dir.h"

namespace {

using tarnwell::tutorial::TutorialsData;

class TutorialsDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = std::make_unique<engine::scene::SettingsStore>(dir_ / "settings.json");
    record_.Init("PlayerData_", {store_.get(), {}});
  }
  // The record was given a raw pointer to this store, so it must not save after this.
  void TearDown() override { store_.reset(); }
  std::string Stored() { return store_->GetString("PlayerData_TutorialsData"); }

  tarnwell::tests::ScratchDir dir_{"tutorials_data"};
  std::unique_ptr<engine::scene::SettingsStore> store_;
  TutorialsData record_;
};

TEST_F(TutorialsDataTest, OldSaveWithoutTheListReadsNothingCompleted) {
  store_->SetString("PlayerData_TutorialsData", R"({"ActiveTutorial":"FirstTutorial"})");
  record_.LoadData();
  EXPECT_FALSE(record_.IsCompleted("FirstTutorial"));
  EXPECT_TRUE(record_.Completed().empty());
  EXPECT_EQ(record_.Data().ActiveTutorial, "FirstTutorial");
}

TEST_F(TutorialsDataTest, CompletingSavesOnceAndSkipsEmptyOrRepeatedIds) {
  record_.LoadData();
  record_.AddTutorialToCompleted("");
  EXPECT_EQ(Stored(), "");
  record_.AddTutorialToCompleted("FirstTutorial");
  EXPECT_EQ(Stored(), R"({"CompletedTutorials":["FirstTutorial"],"ActiveTutorial":""})");
  // Marker text that a further save would replace.
  store_->SetString("PlayerData_TutorialsData", "untouched");
  record_.AddTutorialToCompleted("FirstTutorial");
  EXPECT_EQ(Stored(), "untouched");
  EXPECT_TRUE(record_.IsCompleted("FirstTutorial"));
  // Ids are compared with their case.
  EXPECT_FALSE(record_.IsCompleted("firsttutorial"));
}

TEST_F(TutorialsDataTest, RemovingSavesEvenWhenTheIdIsNotThere) {
  record_.LoadData();
  // Unlike a repeated add, removing an absent id still writes the record.
  record_.RemoveFromCompleted("FirstTutorial");
  EXPECT_EQ(Stored(), R"({"CompletedTutorials":[],"ActiveTutorial":""})");
  record_.AddTutorialToCompleted("A");
  record_.AddTutorialToCompleted("B");
  record_.RemoveFromCompleted("A");
  EXPECT_EQ(record_.Completed(), std::vector<std::string>{"B"});
  record_.SaveActiveTutorial("B");
  record_.LoadData();
  // The list and the active tutorial share one text, and loading leaves it as it was.
  EXPECT_EQ(Stored(), R"({"CompletedTutorials":["B"],"ActiveTutorial":"B"})");
}

}  // namespace
