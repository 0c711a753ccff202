/*
 * Drives the HUD's panels through a live scene world and checks what they show. A test loads the
 * fixture HUD or builds a bare object, then changes player data or calls a panel and either sends
 * a bus event or ticks frames of 1/60 s, since some panels refresh on events and others as frames
 * pass. Sliders, texts, active flags and tweens are then read back from the scene. Bare objects
 * are created inactive and switched on after their components are added and the fields a test sets
 * are written, so a panel's enabling code finds them in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_bus/bus_events.h"
#include "core/event_bus/vfx_events.h"
#include "engine/audio/recording_backend.h"
#include "engine/audio/sound_engine.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/log.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particle_renderer.h"
#include "gameplay/combat/health_regen_components.h"
#include "presentation/ui/hud/burn_bar.h"
#include "presentation/ui/hud/hud_panel.h"
#include "presentation/ui/hud/level_restricted_panel.h"
#include "presentation/ui/hud/player_damage_panel.h"
#include "presentation/ui/hud/progress_object_activator.h"
#include "tests/presentation/ui/hud_test_fixture.h"

namespace tarnwell::ui {
namespace {

using engine::scene::Ref;
using engine::ui::Slider;
using engine::ui::Text;
namespace events = core::ecs::events;
using core::ecs::health::HealthComp;
using core::ecs::vulkrag::SizeDataComp;

class HudPanels : public testing::HudFixture {};

// The text rounds health to a whole number, and a half goes up: 0.5 of 10 reads 1/10, while the
// slider keeps the exact ratio 0.05. A maximum of zero or below gives a slider of 0 instead of a
// division by it, though the text still shows both numbers.
TEST_F(HudPanels, HealthTextAndSliderFollowThePlayer) {
  LoadHud();
  EXPECT_EQ(Find<Text>("HpText")->GetText(), "") << "no player: left as it is";
  const int player = NewPlayer(100, 100);
  struct Row {
    float health, maxHealth;
    const char* text;
    float slider;
  };
  const Row rows[] = {
      {37.6f, 100, "38/100", 0.376f}, {50, 100, "50/100", 0.5f}, {0.5f, 10, "1/10", 0.05f},
      {10, 0, "10/0", 0.0f},          {5, -3, "5/-3", 0.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // HealthComp takes the maximum first, the reverse of NewPlayer's arguments. No frame passes
    // between the event and the checks, so the text and the slider must be updated while the event
    // is being sent.
    Get<HealthComp>(player) = {row.maxHealth, row.health};
    bus_->Send(events::HealthChangeEvent{});
    EXPECT_EQ(Find<Text>("HpText")->GetText(), row.text);
    EXPECT_FLOAT_EQ(Find<Slider>("HpBar")->Value(), row.slider);
  }
}

TEST_F(HudPanels, TheScoreSliderIsTheScoreOverTenThousand) {
  LoadHud();
  const int player = NewPlayer(1, 1);
  Get<SizeDataComp>(player).Score = 2500;
  // No event is sent for the score: one frame is enough for the slider to pick up 2500 / 10000 =
  // 0.25.
  Frames(1);
  EXPECT_FLOAT_EQ(Find<Slider>("ScoreBar")->Value(), 0.25f);
}

TEST_F(HudPanels, TheRegenerationEffectShowsWhileRegeneratingAndDrawsInTheCanvas) {
  LoadHud();
  const int player = NewPlayer(40, 100);
  auto& regen = ecs_->GetPool<core::ecs::health::health_regen::HealthRegenComp>().Add(player);
  auto effect = Find<engine::fx::ParticleSystem>("RegenEffect");
  regen.regenerating = true;
  // Setting the flag sends nothing by itself. The effect is refreshed by other player events,
  // creation here and a change of experience below, so the flag is written before the event goes
  // out.
  bus_->Send(events::CreatePlayerEvent{});
  EXPECT_TRUE(effect->GetGameObject().ActiveSelf());
  EXPECT_TRUE(effect->IsPlaying());
  Frames(20);
  ASSERT_GT(effect->ParticleCount(), 0);
  // Its quads are drawn in the canvas's order, after the health text above it in the hierarchy.
  const auto& drawn = engine::ui::UISystem::For(*world_).Drawn();
  // -1 means that the graphic was not found among the drawn ones.
  int textAt = -1, particlesAt = -1;
  for (const auto& d : drawn) {
    if (d.graphic.Get() == Find<Text>("HpText").Get()) textAt = d.depth;
    if (d.graphic.Get() == Find<engine::ui::UIParticleRenderer>("RegenEffect").Get()) {
      particlesAt = d.depth;
      EXPECT_EQ(d.canvas, world_->Find("HudCanvas")->GetComponent<engine::ui::Canvas>().Get());
    }
  }
  EXPECT_GT(particlesAt, textAt);
  // A text that was not drawn would leave textAt at -1, and the comparison above would then pass
  // for particles at any depth.
  EXPECT_GE(textAt, 0);

  regen.regenerating = false;
  bus_->Send(events::PlayerExpChangedEvent{});
  EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
}

TEST_F(HudPanels, AMissingReferenceIsOneErrorNamingObjectAndField) {
  auto go = NewObject("BareHud");
  go->AddComponent<HudPanel>();
  go->SetActive(true);
  NewPlayer(10, 20);
  // Messages logged while the object was switched on are dropped, so the count covers the two
  // events alone. Two missing fields and two events give 2 errors, not 4, because a field is
  // reported once.
  errors_.clear();
  bus_->Send(events::HealthChangeEvent{});
  bus_->Send(events::HealthChangeEvent{});
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_NE(errors_[0].find("'BareHud': hpText is not set"), std::string::npos) << errors_[0];
  EXPECT_NE(errors_[1].find("'BareHud': hpSlider is not set"), std::string::npos) << errors_[1];
}

// The nine levels need 0, 100, up to 800 points, and the three sliders cover levels 0 to 2, 2 to 5
// and 5 to 8. A finished level adds 0.5 to the first slider and 0.333 to the others, and the
// current level adds its share of that. Level 7 with 750 points has two levels done and half of
// the third: 2.5 * 0.333 = 0.8325.
TEST_F(HudPanels, TheEvolutionBarDrawsItsStagesAndMarkers) {
  LoadHud();
  const int player = NewPlayer(1, 1);
  struct Row {
    int level;
    float score;
    float s1, s2, s3;
    bool inactive1, inactive2, inactive3, pin1, pin2, pin3;
  };
  // A stage's Inactive object is hidden once the stage's last level is reached, at 2, 5 and 8. One
  // pin marks the stage in progress and moves at the same levels, so none is left at level 8.
  const Row rows[] = {
      {0, 50, 0.25f, 0, 0, true, true, true, true, false, false},
      {1, 150, 0.75f, 0, 0, true, true, true, true, false, false},
      {2, 200, 1, 0, 0, false, true, true, false, true, false},
      {5, 500, 1, 1, 0, false, false, true, false, false, true},
      {7, 750, 1, 1, 0.8325f, false, false, true, false, false, true},
      {8, 800, 1, 1, 1, false, false, false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.level);
    Get<SizeDataComp>(player).LevelIndex = row.level;
    Get<SizeDataComp>(player).Score = row.score;
    Frames(1);
    EXPECT_NEAR(Find<Slider>("Evolution/Stage1")->Value(), row.s1, 1e-5f);
    EXPECT_NEAR(Find<Slider>("Evolution/Stage2")->Value(), row.s2, 1e-5f);
    EXPECT_NEAR(Find<Slider>("Evolution/Stage3")->Value(), row.s3, 1e-5f);
    EXPECT_EQ(Object("Evolution/Inactive1").ActiveSelf(), row.inactive1);
    EXPECT_EQ(Object("Evolution/Inactive2").ActiveSelf(), row.inactive2);
    EXPECT_EQ(Object("Evolution/Inactive3").ActiveSelf(), row.inactive3);
    EXPECT_EQ(Object("Evolution/Pin1").ActiveSelf(), row.pin1);
    EXPECT_EQ(Object("Evolution/Pin2").ActiveSelf(), row.pin2);
    EXPECT_EQ(Object("Evolution/Pin3").ActiveSelf(), row.pin3);
  }

  // The last level redraws every frame; a level drawn once is not drawn again unchanged.
  Find<Slider>("Evolution/Stage1")->SetValue(0.1f);
  Frames(1);
  EXPECT_FLOAT_EQ(Find<Slider>("Evolution/Stage1")->Value(), 1.0f);
  // The score comes first in this initializer, then the level. A redraw at level 1 would put 0.75
  // into the first slider, so the 0.1 written by hand below shows whether one took place.
  Get<SizeDataComp>(player) = {150, 1};
  Frames(1);
  Find<Slider>("Evolution/Stage1")->SetValue(0.1f);
  Frames(1);
  EXPECT_FLOAT_EQ(Find<Slider>("Evolution/Stage1")->Value(), 0.1f);
  // 150.00001f is the next float above 150, so an exact comparison would take it for a new score
  // and redraw.
  Get<SizeDataComp>(player).Score = 150.00001f;  // within float rounding: still the same
  Frames(1);
  EXPECT_FLOAT_EQ(Find<Slider>("Evolution/Stage1")->Value(), 0.1f);

  // Two equal requirements: the level counts as done, never a non-finite slider.
  config_->PlayerConfig.SizeData[4].RequiredScore = config_->PlayerConfig.SizeData[3].RequiredScore;
  // Levels 3 and 4 now both need 300 points, so the share within level 3 would be 0 / 0. Counted
  // as done, level 3 adds 0.333 to the 0.333 of level 2.
  Get<SizeDataComp>(player) = {300, 3};
  Frames(1);
  EXPECT_NEAR(Find<Slider>("Evolution/Stage2")->Value(), 0.666f, 1e-5f);
}

TEST_F(HudPanels, TheBurnBarWaitsThenBurnsDownOnly) {
  LoadHud();
  auto bar = Find<BurnBar>("BurnBar");
  auto value = Find<Slider>("BurnBar/Value");
  auto burn = Find<Slider>("BurnBar/Burn");
  int done = 0;
  bar->BurnDone.Subscribe([&] { ++done; });

  // Two decreases inside the cooldown (30 frames): the burn starts 30 frames after the first.
  bar->SetProgress(0.8f);
  EXPECT_FLOAT_EQ(value->Value(), 0.8f);
  Frames(10);
  bar->SetProgress(0.6f);
  // This is frame 29 after the first decrease and 19 after the second. If the second decrease
  // restarted the wait, the burn would begin at frame 40 and the check at frame 32 would fail.
  Frames(19);
  EXPECT_FLOAT_EQ(burn->Value(), 1.0f) << "still waiting";
  Frames(3);
  EXPECT_LT(burn->Value(), 1.0f) << "burning from the first cooldown's end";
  EXPECT_GT(burn->Value(), 0.9f);
  Frames(30);
  EXPECT_FLOAT_EQ(burn->Value(), 0.6f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(bar->IsBurning());

  // The second argument skips both the wait and the burn: the two sliders stand at 0.3 with no
  // frame in between.
  bar->SetProgress(0.3f, true);
  EXPECT_FLOAT_EQ(value->Value(), 0.3f);
  EXPECT_FLOAT_EQ(burn->Value(), 0.3f);
  bar->SetProgress(0.3f);
  EXPECT_FALSE(bar->IsBurning()) << "the same value again does nothing";

  // A rise: the trailing slider stays down through the wait, then jumps up.
  bar->SetProgress(0.9f);
  Frames(25);
  EXPECT_FLOAT_EQ(burn->Value(), 0.3f);
  Frames(10);
  EXPECT_FLOAT_EQ(burn->Value(), 0.9f);
  EXPECT_EQ(done, 2);

  // Disabling ends a burn at the target, without BurnDone.
  bar->SetProgress(0.5f);
  // 35 frames pass the 30-frame wait and go a little into the burn, so the bar is disabled midway.
  Frames(35);
  EXPECT_TRUE(bar->IsBurning());
  bar->SetIsActive(false);
  EXPECT_FALSE(bar->IsBurning());
  EXPECT_FLOAT_EQ(burn->Value(), 0.5f);
  // Longer than a whole wait, so a BurnDone that was merely delayed would show up in the count.
  Frames(40);
  EXPECT_EQ(done, 2);
  // Hidden, it follows at once.
  bar->SetProgress(0.2f);
  EXPECT_FLOAT_EQ(burn->Value(), 0.2f);
}

TEST_F(HudPanels, TheSightPlaysOnlyOnAChangeAtTheScreenCentre) {
  LoadHud();
  auto& sight = Object("Sight");
  EXPECT_NEAR(sight.GetTransform().Position().x, kWidth * 0.5f, 1e-3f);
  EXPECT_NEAR(sight.GetTransform().Position().y, kHeight * 0.5f, 1e-3f);
  auto ring = Find<engine::tween::TweenAnimation>("Sight/Ring");
  auto& ringTransform = Object("Sight/Ring").GetTransform();
  bus_->Send(events::ShootingEvent{{}, true});
  EXPECT_TRUE(ring->IsPlaying());
  Frames(6);
  // Pausing partway makes a restart visible: if the repeated event played the ring again,
  // IsPlaying would be true and the scale would move on.
  ring->Pause();
  const float scale = ringTransform.LocalScale().x;
  bus_->Send(events::ShootingEvent{{}, true});  // no change: the paused animation stays paused
  Frames(6);
  EXPECT_FALSE(ring->IsPlaying());
  EXPECT_FLOAT_EQ(ringTransform.LocalScale().x, scale);
  bus_->Send(events::ShootingEvent{{}, false});
  Frames(60);
  EXPECT_FLOAT_EQ(ringTransform.LocalScale().x, 0.0f) << "played back";
}

TEST_F(HudPanels, TheDamageFlashListensOnlyWhileEnabled) {
  auto go = NewObject("DamagePanel");
  auto flash = engine::scene::GameObject::Create(go->GetTransform(), "Flash");
  flash->AddComponent<engine::ui::RectTransform>();
  auto tween = flash->AddComponent<engine::tween::TweenAnimation>();
  // With autoPlay off, switching the object on does not start the tween, so the first check
  // depends on the event. The tween lasts 0.1 s, or 6 frames, and has ended well within the 12
  // ticked below.
  Set(*tween, "TweenAnimation", {{"autoPlay", false}, {"duration", 0.1f}, {"to", {2, 2, 2, 2}}});
  // The panel is given no reference to the tween, so it has to reach the one on its child by
  // itself.
  auto panel = go->AddComponent<PlayerDamagePanel>();
  go->SetActive(true);
  bus_->Send(core::ecs::vfx::PlayerPlayDamageEffectEvent{});
  EXPECT_TRUE(tween->IsPlaying());
  Frames(12);
  EXPECT_FALSE(tween->IsPlaying());
  panel->SetEnabled(false);
  bus_->Send(core::ecs::vfx::PlayerPlayDamageEffectEvent{});
  EXPECT_FALSE(tween->IsPlaying());
  panel->SetEnabled(true);
  bus_->Send(core::ecs::vfx::PlayerPlayDamageEffectEvent{});
  EXPECT_TRUE(tween->IsPlaying());
}

// The label shows the required level less the player's, 5 - 2 = 3. A call with 9 at the same
// player level keeps that text instead of showing 7; once the player is at level 3, the same call
// gives 9 - 3 = 6.
TEST_F(HudPanels, TheLevelLabelIsRewrittenOnlyForANewPlayerLevel) {
  auto go = NewObject("Restricted");
  auto text = go->AddComponent<Text>();
  auto panel = go->AddComponent<LevelRestrictedPanel>();
  Set(*panel, "LevelRestrictedPanel", {{"text", {{"ref", 1}}}}, {text});
  go->SetActive(true);
  player_->PlayerSaveData->Data().level = 2;
  panel->UpdateUi(5);
  EXPECT_EQ(text->GetText(), "will be available after 3 levels");
  panel->UpdateUi(9);
  EXPECT_EQ(text->GetText(), "will be available after 3 levels");
  player_->PlayerSaveData->Data().level = 3;
  panel->UpdateUi(9);
  EXPECT_EQ(text->GetText(), "will be available after 6 levels");
}

// With q as the progress, or 1 minus it when inverted, the stage shown is the first whose
// threshold is not below q. For 0.3, 0.6 and 1.0, q = 0.5 shows the second stage and q = 0.3 still
// the first. An inverted 0.9 gives q = 0.1, again the first, and 1.5 lies above every threshold,
// so no stage stays shown.
TEST_F(HudPanels, TheActivatorShowsTheFirstThresholdAtOrAboveTheProgress) {
  auto backend = std::make_unique<engine::audio::RecordingBackend>();
  // The sound engine takes ownership of the backend below; this plain pointer keeps the recorded
  // calls readable afterwards.
  auto* recording = backend.get();
  engine::audio::SoundEngine::For(*world_).SetBackend(std::move(backend));
  struct Row {
    bool invert;
    float progress;
    int shown;  // -1: none
  };
  const Row rows[] = {{false, 0.5f, 1}, {true, 0.5f, 1},  {false, 0.9f, 2},  {false, 0.3f, 0},
                      {true, 0.9f, 0},  {false, 0.0f, 0}, {false, 1.5f, -1}, {false, 1.0f, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.invert << " " << row.progress);
    auto go = NewObject("Cracks");
    std::vector<Ref<engine::scene::Object>> refs;
    nlohmann::json data = nlohmann::json::array();
    const float thresholds[] = {0.3f, 0.6f, 1.0f};
    for (int i = 0; i < 3; ++i) {
      // The order of refs fixes the numbers used in the fields: the stages are 1 to 3, and the
      // effect, pushed after the loop, is 4.
      refs.push_back(engine::scene::GameObject::Create(go->GetTransform(), "Stage"));
      data.push_back({{"Progress", thresholds[i]}, {"ObjectToActivate", {{"ref", i + 1}}}});
    }
    auto effect = engine::scene::GameObject::Create(go->GetTransform(), "Vfx")
                      ->AddComponent<engine::fx::ParticleSystem>();
    // Otherwise the effect could start when the object is switched on, and the check that a change
    // plays it would prove nothing.
    effect->Main().PlayOnAwake = false;
    refs.push_back(effect);
    auto activator = go->AddComponent<ProgressObjectActivator>();
    Set(*activator, "ProgressObjectActivator",
        {{"_progressData", data},
         {"_invertDirection", row.invert},
         {"_changeVfx", {{"ref", 4}}},
         {"_changeSfx", "Play_Crack"}},
        refs);
    go->SetActive(true);
    // Drops the calls recorded for earlier rows and during activation, so that the count belongs
    // to this SetProgress alone.
    recording->Clear();
    activator->SetProgress(row.progress);
    for (int i = 0; i < 3; ++i) {
      auto stage = engine::scene::RefCast<engine::scene::GameObject>(refs[i]);
      EXPECT_EQ(stage->ActiveSelf(), i == row.shown) << "stage " << i;
    }
    EXPECT_TRUE(effect->IsPlaying()) << "a change plays the effect";
    // The stages start shown, so each hidden one is a change with its sound, silent at q = 1.
    const std::size_t changes = row.shown < 0 ? 3 : 2;
    EXPECT_EQ(recording->CallsOf(engine::audio::RecordingBackend::Kind::Post).size(),
              row.progress == 1.0f && !row.invert ? 0u : changes);
    engine::scene::Object::DestroyImmediate(go);
  }
}

}  // namespace
}  // namespace tarnwell::ui
