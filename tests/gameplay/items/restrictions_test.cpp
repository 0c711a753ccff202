/*
 * Checks how RestrictionsProcessor decides whether a record, or a list of records, lets the player
 * pass. A record goes to the processor registered for its exact type, and a list passes when none
 * of its records fails. The level rules depend on the saved player level, so the fixture puts a
 * PlayerService pointing at the provider's save data into the service locator before a check is
 * made. The last tests take their records from level catalogue JSON and check which position is
 * named for a bad one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/config/levels_config.h"
#include "core/data/player_save_data.h"
#include "engine/serial/config_asset.h"
#include "gameplay/items/player_level_restrictions.h"
#include "gameplay/items/restrictions_processor.h"
#include "gameplay/monster/player_service.h"
#include "items_fixture.h"

namespace {

using namespace tarnwell::core::restrictions;
using tarnwell::core::ServiceLocator;
using tarnwell::core::configs::LevelsConfig;
using tarnwell::core::player_data::PlayerSaveData;
using tarnwell::player::PlayerService;

// A kind nobody registers a processor for.
class UnknownRestriction : public IRestrictionDef {};
// Derived from a registered kind: dispatch is by exact type, so it finds no processor.
class DerivedLevelRestriction : public PlayerLevelRestriction {
 public:
  using PlayerLevelRestriction::PlayerLevelRestriction;
};

// Takes the place of the level processor with a fixed answer and a call counter, so a test can
// tell which processor was asked and how often.
class CountingProcessor final : public RestrictionProcessor<PlayerLevelRestriction> {
 public:
  explicit CountingProcessor(bool answer) : answer_(answer) {}
  using RestrictionProcessor<PlayerLevelRestriction>::IsPasses;
  // Declaring this overload would hide the inherited ones of the same name, hence the
  // using-declaration above. The record's level is ignored.
  bool IsPasses(const PlayerLevelRestriction&) override {
    ++calls;
    return answer_;
  }
  int calls = 0;

 private:
  bool answer_;
};

class RestrictionsTest : public tarnwell::testing::PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    auto service = std::make_shared<PlayerService>();
    service->PlayerSaveData =
        &tarnwell::core::data::PlayerDataProvider::Instance().GetPlayerDataByType<PlayerSaveData>();
    // Taken before the move below empties the local pointer. The locator then keeps the service
    // alive, and player_ only refers to it.
    player_ = service.get();
    ServiceLocator::Reg(std::move(service));
    SetSavedLevel(4);
    processor_.Initialize();
  }
  // The restrictions compare with one more than the saved level: a saved 4 meets a required 5 but
  // not a required 6.
  void SetSavedLevel(int level) { player_->PlayerSaveData->Data().level = level; }

  // Returns a shared pointer to the const base type, so records of different kinds can sit in one
  // RestrictionList.
  template <class T, class... Args>
  static std::shared_ptr<const IRestrictionDef> Make(Args... args) {
    return std::make_shared<const T>(args...);
  }

  PlayerService* player_ = nullptr;
  RestrictionsProcessor processor_;
};

// A saved 4 counts as level 5 here. Both ends of a range are inclusive, so (5, 5) passes and (1,
// 4) fails. An upper end of 0 or less means no upper limit: (2, 0) and (2, -1) pass, while (6, 0)
// still fails at its lower end.
TEST_F(RestrictionsTest, LevelRulesAtSavedLevelFour) {
  struct Case {
    std::shared_ptr<const IRestrictionDef> restriction;
    bool passes;
  };
  const std::vector<Case> cases = {
      {Make<PlayerLevelRestriction>(5), true},
      {Make<PlayerLevelRestriction>(6), false},
      {Make<PlayerLevelRangeRestriction>(5, 5), true},
      {Make<PlayerLevelRangeRestriction>(1, 4), false},
      {Make<PlayerLevelRangeRestriction>(6, 0), false},
      {Make<PlayerLevelRangeRestriction>(2, 0), true},
      {Make<PlayerLevelRangeRestriction>(2, -1), true},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(processor_.IsPasses(cases[i].restriction.get()), cases[i].passes) << "case " << i;
  }
}

// A missing list, an empty list and a null record all count as no restriction, whereas a record
// without a processor fails the list even between passing ones. The derived record asks for level
// 1, which the player has, so its failure comes from the lookup by exact type.
TEST_F(RestrictionsTest, Lists) {
  const auto passing = Make<PlayerLevelRestriction>(1);
  const auto failing = Make<PlayerLevelRestriction>(9);
  const auto unknown = Make<UnknownRestriction>();
  const auto derived = Make<DerivedLevelRestriction>(1);
  // The casts here and in the last check pick the overload, since a bare nullptr would fit both
  // the list pointer and the record pointer.
  EXPECT_TRUE(processor_.IsPasses(static_cast<const RestrictionList*>(nullptr)));
  EXPECT_TRUE(processor_.IsPasses(RestrictionList{}));
  EXPECT_TRUE(processor_.IsPasses(RestrictionList{nullptr}));
  EXPECT_TRUE(processor_.IsPasses(RestrictionList{nullptr, passing}));
  EXPECT_FALSE(processor_.IsPasses(RestrictionList{nullptr, failing}));
  EXPECT_FALSE(processor_.IsPasses(RestrictionList{passing, unknown, passing}));
  EXPECT_FALSE(processor_.IsPasses(RestrictionList{derived}));
  EXPECT_TRUE(processor_.IsPasses(static_cast<const IRestrictionDef*>(nullptr)));
}

TEST_F(RestrictionsTest, TheFirstFailingRecordEndsTheCheck) {
  RestrictionsProcessor processor;
  auto counting = std::make_shared<CountingProcessor>(false);
  processor.AddProcessor(counting);
  const auto record = Make<PlayerLevelRestriction>(1);
  // All three records would fail, so a count of 1 shows that the check ended at the first.
  EXPECT_FALSE(processor.IsPasses(RestrictionList{record, record, record}));
  EXPECT_EQ(counting->calls, 1);
}

// The processor that stays answers true. Level 99 would fail under the real rule at a saved 4, so
// a pass proves that the first one was asked and not a later one.
TEST_F(RestrictionsTest, TheFirstProcessorOfATypeStays) {
  RestrictionsProcessor processor;
  processor.AddProcessor(std::make_shared<CountingProcessor>(true));
  processor.AddProcessor(std::make_shared<CountingProcessor>(false));
  processor.Initialize();  // the level processor of the same type is ignored too
  EXPECT_TRUE(processor.IsPasses(Make<PlayerLevelRestriction>(99).get()));
  processor.RemoveProcessor(typeid(UnknownRestriction));
  EXPECT_TRUE(processor.IsPasses(Make<PlayerLevelRestriction>(99).get()));
  // Processors ignored earlier are not held in reserve: after this removal the type has none, and
  // even level 1 fails.
  processor.RemoveProcessor(typeid(PlayerLevelRestriction));
  EXPECT_FALSE(processor.IsPasses(Make<PlayerLevelRestriction>(1).get()));
  // The constructor is stricter than AddProcessor: two processors for one type throw instead of
  // the second being ignored.
  EXPECT_THROW(RestrictionsProcessor({std::make_shared<CountingProcessor>(true),
                                      std::make_shared<CountingProcessor>(true)}),
               std::invalid_argument);
}

TEST_F(RestrictionsTest, ARecordOfAnotherTypeIsATypeError) {
  PlayerLevelRestriction::Processor levelProcessor;
  const UnknownRestriction other;
  // Calls through the interface, whose overload accepts any record. The lookup by type would not
  // pair this processor with such a record, so it is called directly.
  EXPECT_THROW(static_cast<IRestrictionProcessor&>(levelProcessor).IsPasses(other), std::bad_cast);
}

// The same list fails at a saved 4, which counts as 5 against 7, and passes at a saved 6, which
// counts as 7. A level remembered from the first check would break the second.
TEST_F(RestrictionsTest, TheLevelIsReadAtEachCheck) {
  const RestrictionList list{Make<PlayerLevelRestriction>(7)};
  EXPECT_FALSE(processor_.IsPasses(list));
  SetSavedLevel(6);
  EXPECT_TRUE(processor_.IsPasses(list));
}

TEST_F(RestrictionsTest, RecordsComeFromTheLevelCatalogue) {
  const auto catalogue = engine::serial::ParseConfigAsset<LevelsConfig>(
      R"({"Levels":[{"Id":"Late","Restrictions":[
           {"$type":"PlayerLevelRestriction","level":6}, null,
           {"$type":"PlayerLevelRangeRestriction","minLevel":2,"maxLevel":0}]},
         {"Id":"Open"}]})",
      "levels.json");
  ASSERT_EQ(catalogue.Levels.size(), 2u);
  const RestrictionList& late = catalogue.Levels[0].Restrictions;
  // The null keeps its slot, so indexes in the list match those in the JSON.
  ASSERT_EQ(late.size(), 3u);
  EXPECT_EQ(typeid(*late[0]), typeid(PlayerLevelRestriction));
  EXPECT_EQ(late[1], nullptr);
  EXPECT_EQ(dynamic_cast<const PlayerLevelRangeRestriction&>(*late[2]).minLevel, 2);
  // The first record asks for level 6 and the player counts as 5. The entry "Open" has no
  // Restrictions field and passes like an empty list.
  EXPECT_FALSE(processor_.IsPasses(late));
  EXPECT_TRUE(processor_.IsPasses(catalogue.Levels[1].Restrictions));
  // Writing back keeps the null and the type tags. nlohmann::json sorts object keys, so maxLevel
  // comes before minLevel whatever the input order was.
  EXPECT_EQ(nlohmann::json(catalogue.Levels[0]).at("Restrictions").dump(),
            R"([{"$type":"PlayerLevelRestriction","level":6},null,)"
            R"({"$type":"PlayerLevelRangeRestriction","maxLevel":0,"minLevel":2}])");
}

// The rows hold an unknown type, a record without a type, a fractional level and a misspelt field
// name. Each has to be refused with the file and the JSON path of the offending place.
TEST_F(RestrictionsTest, BadCatalogueRecordsNameTheFileAndPath) {
  struct Case {
    const char* restrictions;
    const char* path;
  };
  const std::vector<Case> cases = {
      {R"([null, {"$type":"TutorialCompletedSomewhere","id":"x"}])", "/Levels/0/Restrictions/1"},
      {R"([{"level":3}])", "/Levels/0/Restrictions/0"},
      {R"([{"$type":"PlayerLevelRestriction","level":2.5}])", "/Levels/0/Restrictions/0/level"},
      {R"([{"$type":"PlayerLevelRestriction","levle":2}])", "/Levels/0/Restrictions/0/levle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.restrictions);
    try {
      engine::serial::ParseConfigAsset<LevelsConfig>(
          std::string(R"({"Levels":[{"Id":"A","Restrictions":)") + c.restrictions + "}]}",
          "levels.json");
      ADD_FAILURE() << "accepted";
    } catch (const engine::serial::ConfigAssetError& e) {
      EXPECT_EQ(e.File(), "levels.json");
      // Searching backwards from position 0 is a test for a prefix, so the reported path may go
      // deeper than the expected one.
      EXPECT_EQ(e.Path().rfind(c.path, 0), 0u) << e.what();
    }
  }
}

}  // namespace
