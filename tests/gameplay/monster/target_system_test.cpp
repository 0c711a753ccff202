/*
 * Steps the target system frame by frame around one monster at the origin and checks which
 * candidate gets the target mark and what the arrow does with it. The system works in two stages
 * that the tests take apart: a timed selection marks the nearest suitable candidate, and the arrow
 * then follows the best of the marked ones. Tests add or remove marks by hand to reach the second
 * stage alone. The label tests call the arrow's view directly, and the last test reads the shipped
 * monster prefab without running a system.
 */
#include "gameplay/monster/target_system.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../ecs_scene_fixture.h"
#include "core/config/player_config.h"
#include "engine/ui/text.h"
#include "engine/ui/text_format.h"
#include "gameplay/monster/target_arrow_view.h"

namespace {

using namespace tarnwell::core::ecs;
using engine::scene::Ref;
using vulkrag::IgnoreTargetComp;
using vulkrag::TargetArrowComp;
using vulkrag::TargetArrowView;
using vulkrag::TargetComp;

// The monster stands at the origin, so a candidate's distance is the length of its position.
class TargetTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    // The monster's size of 10 clears this minimum; one test lowers it to 3 to fall below.
    config_.PlayerConfig.arrowSizeRequirement = 4;
    config_.PlayerConfig.arrowTargetSizeThreshold = 0.3f;
    size_.Size = 10;
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<vulkrag::TargetSystem>().Inject(&config_, &scene_.GetTime());
    systems_->Init();
    monster_ = NewObjectEntity({0, 0, 0}, "Monster");
    Add<player::PlayerComp>(monster_);
    // The component points at the fixture's own data, so a test resizes the monster by writing
    // size_.Size.
    Add<vulkrag::SizeDataComp>(monster_).Data = &size_;
  }
  // A negative requirement means no requirement component at all, while 0 still adds one.
  int Candidate(glm::vec3 at, float requirement = -1) {
    const int entity = NewObjectEntity(at, "Candidate");
    Add<vulkrag::ScoreComp>(entity).Score = 10;
    if (requirement >= 0) Add<vulkrag::DamageSizeRequirementComp>(entity).Size = requirement;
    return entity;
  }
  // Has to run before Label(), which reads the view stored here. A second call would replace that
  // view.
  int Arrow(glm::vec3 at) {
    const int arrow = NewObjectEntity(at, "Arrow");
    auto& go = *Get<common::GameObjectComp>(arrow).GameObject;
    view_ = go.AddComponent<TargetArrowView>();
    auto label = engine::scene::GameObject::Create(go.GetTransform(), "Label");
    view_->_distanceText = label->AddComponent<engine::ui::Text>();
    view_->_distanceFormat = "{0:0.0} m";
    Add<TargetArrowComp>(arrow).View = view_;
    return arrow;
  }
  bool ArrowShown(int arrow) { return Get<common::GameObjectComp>(arrow).GameObject->ActiveSelf(); }
  std::string Label() { return view_->_distanceText->GetText(); }

  tarnwell::core::configs::GameConfig config_;
  tarnwell::core::configs::SizeData size_;
  Ref<TargetArrowView> view_;
  int monster_ = -1;
};

// With size 10 and threshold 0.3 a target needs a requirement from 7 to 10; none always suits.
TEST_F(TargetTest, TheSizeWindow) {
  // The lower end is 10 - 0.3 x 10 = 7 and the upper end is the monster's size. Both ends are
  // included, and 6.9 and 10.1 fall just outside.
  const struct {
    float requirement;
    bool chosen;
  } cases[] = {{7, true}, {10, true}, {6.9f, false}, {10.1f, false}, {-1, true}};
  for (const auto& c : cases) {
    const int candidate = Candidate({5, 0, 0}, c.requirement);
    // A whole second per round makes a new selection due each time.
    Frame(1.0);
    EXPECT_EQ(Has<TargetComp>(candidate), c.chosen) << c.requirement;
    // Removed so that the next round has a single candidate again.
    ecs_.DelEntity(candidate);
  }
}

// A live target is reconsidered once a second; an ignored one is replaced in the next frame.
TEST_F(TargetTest, SelectionAtMostOnceASecond) {
  const int far = Candidate({20, 0, 0});
  Frame();
  ASSERT_TRUE(Has<TargetComp>(far));
  const int near = Candidate({3, 0, 0});
  // Three quarter seconds leave the selection 0.25 s short; the fourth completes the second.
  // Quarters add up exactly in floating point, so the boundary is hit without rounding.
  for (int i = 0; i < 3; ++i) Frame(0.25);
  EXPECT_TRUE(Has<TargetComp>(far));
  Frame(0.25);
  EXPECT_FALSE(Has<TargetComp>(far));
  EXPECT_TRUE(Has<TargetComp>(near));
  // The ignored target drops out of the candidates, which leaves the distant one, and the change
  // does not wait for the timer.
  Add<IgnoreTargetComp>(near);
  Frame();
  EXPECT_TRUE(Has<TargetComp>(far));
}

// Both candidates are 5 units away. The later one would have to be strictly nearer to take over.
TEST_F(TargetTest, EqualDistancesKeepTheFirstAndASmallMonsterGetsNone) {
  const int first = Candidate({0, 0, 5});
  const int second = Candidate({5, 0, 0});
  Frame();
  EXPECT_TRUE(Has<TargetComp>(first));
  EXPECT_FALSE(Has<TargetComp>(second));
  // Too small: nothing new is chosen and the old target stays marked.
  size_.Size = 3;
  // With the old mark gone, a mark found after the frame could only come from a new selection.
  ecs_.GetPool<TargetComp>().Del(first);
  Frame(1.0);
  EXPECT_EQ(Count<TargetComp>(), 0);
  // Marked by hand: a monster that is too small does not clear marks either.
  Add<TargetComp>(second);
  Frame(1.0);
  EXPECT_TRUE(Has<TargetComp>(second));
}

// The arrow points at the best target beyond 1.5 units and hides when there is none.
TEST_F(TargetTest, TheArrowShowsTheBestTargetBeyondOneAndAHalfUnits) {
  const int arrow = Arrow({0, 0, 0});
  // At 1.4 units the candidate is still selected; only the arrow is held back by the distance.
  const int target = Candidate({0, 0, 1.4f});
  Frame();
  ASSERT_TRUE(Has<TargetComp>(target));
  EXPECT_FALSE(ArrowShown(arrow));
  TransformOf(target).SetPosition({0, 0, 12.34f});
  Frame();
  EXPECT_TRUE(ArrowShown(arrow));
  EXPECT_EQ(Label(), "12.3 m");
  EXPECT_TRUE(Get<TargetComp>(target).closest);
  EXPECT_NEAR(Get<TargetComp>(target).distance, 12.34f, 1e-4f);
  EXPECT_EQ(Get<TargetArrowComp>(arrow).LastTarget, ecs_.PackEntity(target));
  EXPECT_EQ(Get<TargetArrowComp>(arrow).LastTargetPosition, glm::vec3(0, 0, 12.34f));
  EXPECT_EQ(view_->_target, Get<common::GameObjectComp>(target).Transform);
  // The target stays marked and far enough away, yet this flag alone hides the arrow.
  Get<TargetComp>(target).hideDirection = true;
  Frame();
  EXPECT_FALSE(ArrowShown(arrow));
}

// Of several marked targets the highest priority wins, then the nearest.
TEST_F(TargetTest, PriorityBeforeDistance) {
  const int arrow = Arrow({0, 0, 0});
  const int near = Candidate({0, 0, 3});
  const int far = Candidate({0, 0, 9});
  Frame();  // marks `near`; mark `far` by hand as well
  // Priority 1 at 9 units beats priority 0 at 3 units, and the nearer target loses its closest
  // flag.
  Add<TargetComp>(far).priority = 1;
  Frame();
  EXPECT_EQ(Get<TargetArrowComp>(arrow).LastTarget, ecs_.PackEntity(far));
  EXPECT_FALSE(Get<TargetComp>(near).closest);
  // With equal priorities the distance decides again, 3 before 9.
  Get<TargetComp>(far).priority = 0;
  Frame();
  EXPECT_EQ(Get<TargetArrowComp>(arrow).LastTarget, ecs_.PackEntity(near));
}

// The formats follow .NET composite formatting. Doubled braces print one brace, a width of 6 pads
// on the left and -4 on the right, "#" drops a leading zero and N0 groups thousands. Halves round
// away from zero here: 3.25 with one decimal gives 3.3.
TEST_F(TargetTest, TheLabelFollowsTheDistanceFormat) {
  Arrow({0, 0, 0});
  const struct {
    const char* format;
    float distance;
    const char* label;
  } cases[] = {
      {"{0:0} m", 12.6f, "13 m"},         {"{0:F1}", 12.64f, "12.6"},   {"{0}", 12.5f, "12.5"},
      {"{{{0:0.0}}}", 3.25f, "{3.3}"},    {"{0,6:0}", 12.6f, "    13"}, {"{0,-4:0}|", 7, "7   |"},
      {"{0:#.##}", 0.5f, ".5"},           {"{0:N0}", 1234.7f, "1,235"}, {"{0:0.00}", 2, "2.00"},
      {"to go: {0:0}", 9.2f, "to go: 9"},
  };
  for (const auto& c : cases) {
    view_->_distanceFormat = c.format;
    view_->SetDistance(c.distance);
    EXPECT_EQ(Label(), c.label) << c.format;
  }
  EXPECT_TRUE(errors_.empty());
}

// A format that does not parse is reported once; the label shows the distance alone.
TEST_F(TargetTest, ABrokenFormatShowsTheDistanceAlone) {
  Arrow({0, 0, 0});
  // An index without an argument, an unclosed brace, a stray closing brace and two number formats
  // that are rejected. All of them fall back to plain "12.5".
  for (const char* format : {"{1} m", "{0 m", "} {0}", "{0:Q}", "{0:0x0}"}) {
    view_->_distanceFormat = format;
    view_->SetDistance(12.5f);
    EXPECT_EQ(Label(), "12.5") << format;
  }
  // The five formats go through the same view, and the single message quotes the first, so later
  // failures of that view stay silent even when the format differs.
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("{1} m"), std::string::npos);
}

// The monster template's arrow: its link names its view, the view's label is a text of the arrow
// and its format parses.
TEST(ShippedMonster, TheArrowIsWired) {
  std::ifstream in(TARNWELL_ASSETS_DIR "/resources/Prefabs/Monster.prefab.json");
  ASSERT_TRUE(in);
  const nlohmann::json prefab = nlohmann::json::parse(in);
  const nlohmann::json* arrow = nullptr;
  std::vector<int> texts;
  // A std::function, because the lambda calls itself for the children. It keeps a pointer into the
  // parsed prefab, which therefore has to stay alive until the checks below are done.
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& object) {
    if (object.contains("components")) {
      for (const auto& c : object["components"]) {
        if (c["type"] == "TargetArrowView") arrow = &object;
        if (c["type"] == "Text") texts.push_back(c.value("id", 0));
      }
    }
    if (object.contains("children"))
      for (const auto& child : object["children"]) walk(child);
  };
  for (const auto& object : prefab["objects"]) walk(object);
  ASSERT_NE(arrow, nullptr);
  // The view and the link start from different values, so a prefab that lacks both does not pass
  // as a match.
  int view = 0, linked = -1, label = -1;
  std::string format;
  for (const auto& c : (*arrow)["components"]) {
    if (c["type"] == "TargetArrowView") {
      view = c["id"];
      label = c["_distanceText"]["ref"];
      format = c["_distanceFormat"];
    }
    // Ids are compared after the loop, since the link may come before or after the view in the
    // component list.
    if (c["type"] == "TargetArrowLink") linked = c["Value"]["View"]["ref"];
  }
  EXPECT_EQ(linked, view);
  EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end());
  EXPECT_TRUE(engine::ui::TryFormat(format, {12.0f}).has_value()) << format;
}

}  // namespace
