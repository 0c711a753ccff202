#include "presentation/timeline/dialog/dialog_track.h"

#include "cutscene_tracks_fixture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace tarnwell::timeline::dialog {
namespace {

using timeline::testing::CutsceneTracksTest;

std::string Line(const std::string& text, SpeakerPosition side) {
  return R"({"type": "DialogAsset", "DialogText": ")" + text + R"(", "SpeakerPosition": )" +
         std::to_string(static_cast<int>(side)) + "}";
}

struct DialogTest : CutsceneTracksTest {
  engine::scene::Ref<SpeakerBehaviour> radio =
      engine::scene::GameObject::Create(world, "Radio")->AddComponent<SpeakerBehaviour>();

  DialogTest() {
    radio->Name = "Police radio";
    radio->Color = {0.2f, 0.4f, 1.0f, 1.0f};
  }
  engine::scene::Ref<tl::TimelinePlayer> Lines(const std::string& clips, bool bound = true) {
    auto p =
        NewPlayer(Timeline(Track("SkipControlTrack", Clip(2, 3, R"({"type": "SkipTrackAsset"})")) +
                           "," + Track("DialogTrack", clips)));
    if (bound) p->SetGenericBinding(TrackOf(*p, 1), radio);
    return p;
  }
  const DialogScreen& Screen() const { return *DialogBehaviour::SharedScreen(); }
  const DialogScreenNamePanel& Panel(SpeakerPosition side) const {
    for (const auto& p : Screen()._namePanels) {
      if (p->GetSpeakerPosition() == side) return *p;
    }
    throw std::logic_error("no panel");
  }
  bool Showing() const {
    return DialogBehaviour::SharedScreen() && Screen().GetGameObject().ActiveSelf();
  }
  std::string Text() const { return Screen()._textLabel->GetText(); }
};

TEST_F(DialogTest, EachLineShowsItsSpeakerOnItsSideAndHidesAtItsEnd) {
  auto player = Lines(Clip(0, 1, Line("Unit nine, report.", SpeakerPosition::Left)) + "," +
                      Clip(1, 1, Line("Something big.", SpeakerPosition::Right)));
  player->Play();
  Frames(2);  // 0.5 s
  ASSERT_TRUE(Showing());
  EXPECT_EQ(Text(), "Unit nine, report.");
  EXPECT_TRUE(Panel(SpeakerPosition::Left).IsActive());
  EXPECT_FALSE(Panel(SpeakerPosition::Right).IsActive());
  EXPECT_EQ(Panel(SpeakerPosition::Left)._label->GetText(), "Police radio");
  EXPECT_EQ(Panel(SpeakerPosition::Left)._coloredGraphics[0]->GetColor(), radio->Color);
  Frames(3);  // 1.25 s: the first line's end, passed at 1 s with both inside, keeps the second
  EXPECT_TRUE(Showing());
  EXPECT_EQ(Text(), "Something big.");
  EXPECT_FALSE(Panel(SpeakerPosition::Left).IsActive());
  EXPECT_TRUE(Panel(SpeakerPosition::Right).IsActive());
  Frames(4);  // 2.25 s
  EXPECT_FALSE(Showing());
  EXPECT_TRUE(errors.empty());
}

TEST_F(DialogTest, UnboundOrSideless) {
  struct Case {
    bool bound;
    SpeakerPosition side;
    bool leftShown;
  };
  const Case cases[] = {{false, SpeakerPosition::Left, true}, {true, SpeakerPosition::None, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bound);
    auto player = Lines(Clip(0, 1, Line("CITY OF TARNWELL", c.side)), c.bound);
    player->Play();
    Frames(1);
    ASSERT_TRUE(Showing());
    EXPECT_EQ(Panel(SpeakerPosition::Left).IsActive(), c.leftShown);
    EXPECT_FALSE(Panel(SpeakerPosition::Right).IsActive());
    if (!c.bound) {
      EXPECT_EQ(Panel(SpeakerPosition::Left)._label->GetText(), "");
      EXPECT_EQ(Panel(SpeakerPosition::Left)._coloredGraphics[0]->GetColor(),
                engine::render::Color::White());
    }
    Destroy(player);
  }
}

TEST_F(DialogTest, ASkipHidesTheRunningLineAndLaterLinesStillShow) {
  auto player = Lines(Clip(2, 2, Line("skipped", SpeakerPosition::Left)) + "," +
                      Clip(6, 1, Line("after", SpeakerPosition::Right)));
  player->Play();
  Frames(11);  // 2.75 s
  ASSERT_TRUE(Showing());
  dispatcher->Skip();
  EXPECT_FALSE(Showing());
  Frames(5);  // 6.25 s
  ASSERT_TRUE(Showing());
  EXPECT_EQ(Text(), "after");
}

TEST_F(DialogTest, OneGraphsDestroyTakesTheSharedScreen) {
  auto first = Lines(Clip(0, 4, Line("one", SpeakerPosition::Left)));
  auto second = Lines(Clip(0, 4, Line("two", SpeakerPosition::Right)));
  first->Play();
  second->Play();
  Frames(1);
  ASSERT_TRUE(Showing());
  Destroy(first);
  EXPECT_FALSE(DialogBehaviour::SharedScreen());
  Frames(20);  // the second line ends and hides nothing
  EXPECT_FALSE(DialogBehaviour::SharedScreen());
  EXPECT_TRUE(errors.empty());
}

TEST_F(DialogTest, ATemplateWithoutAPanelReferenceIsOneErrorPerClip) {
  world.GetResources().SetRoot(TARNWELL_TEST_FIXTURES "/timeline/resources");
  auto player = Lines(Clip(0, 1, Line("a", SpeakerPosition::Left)) + "," +
                      Clip(1, 1, Line("b", SpeakerPosition::Left)));
  player->Play();
  Frames(8);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Cutscenes/DialogScreen"), std::string::npos);
  EXPECT_FALSE(DialogBehaviour::SharedScreen());
}

}  // namespace
}  // namespace tarnwell::timeline::dialog
