/*
 * Plays events through the software mixer without a sound device and judges the result from the
 * samples. The fixture tests post to the SoundEngine, advance it in 60 Hz frames and read the last
 * mix from the silent sink, measuring loudness by peak and pitch by sign changes. The two Mixer
 * tests skip the engine and hand commands straight to a Mixer. Sounds, buses and events come from
 * the fixture project, so the expected frequencies depend on that file.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer_backend.h"
#include "engine/audio/sound_engine.h"
#include "engine/audio/sound_synth.h"
#include "engine/scene/world.h"

namespace engine::audio {
namespace {

using scene::GameObject;

constexpr float kFrame = 1.0f / 60.0f;

// Covers both channels, as the samples are interleaved, and gives 0 for an empty buffer.
float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

// Sign changes of the left channel per second: twice the frequency of a plain tone.
double Crossings(const std::vector<float>& samples) {
  int count = 0;
  // Steps by two to stay on the left channel, and starts at 2 because each sample is compared with
  // the one a frame earlier.
  for (std::size_t i = 2; i < samples.size(); i += 2) {
    if ((samples[i] >= 0.0f) != (samples[i - 2] >= 0.0f)) ++count;
  }
  // Half the sample count is the number of frames, and frames over the rate are seconds. A 100 Hz
  // tone crosses about 20 times in 0.1 s, which gives 200. The buffer must not be empty.
  return count / (static_cast<double>(samples.size() / 2) / kSampleRate);
}

class SilentMixTest : public ::testing::Test {
 protected:
  SilentMixTest() : engine_(SoundEngine::For(world_)) {
    auto backend =
        MixerBackend::Silent(SoundProject::Load(TARNWELL_TEST_FIXTURES "/audio/test_project.json"));
    // The engine takes ownership in the next line, so the plain pointer has to be fetched first.
    backend_ = backend.get();
    engine_.SetBackend(std::move(backend));
  }

  SilentSink& Sink() { return static_cast<SilentSink&>(backend_->Output()); }
  // Mixes `seconds` of frames; the samples of the last frame are kept.
  const std::vector<float>& Run(float seconds) {
    // The small margin absorbs rounding in the summed float, so that Run(kFrame) is one update and
    // Run(0.1f) is six.
    for (float t = 0.0f; t < seconds - 1e-6f; t += kFrame) engine_.Update(kFrame);
    return Sink().LastMix();
  }
  // Mixes a tenth of a second at once, for a steady frequency measure.
  const std::vector<float>& Window() {
    // Tests call Window right after posting or setting a parameter, so an update that takes no
    // time comes first to pass those changes on. The result refers to the sink's own buffer and
    // should be read before the next mix.
    engine_.Update(0.0f);
    Sink().MixFrames(kSampleRate / 10);
    return Sink().LastMix();
  }
  int Voices() { return Sink().GetMixer().ActiveVoices(); }

  scene::World world_;
  SoundEngine& engine_;
  MixerBackend* backend_ = nullptr;
};

TEST_F(SilentMixTest, AClickGivesSamplesThenSilence) {
  auto button = GameObject::Create(world_, "Button");
  engine_.PostEvent("UI_BUTTON_CLICK", *button);
  EXPECT_GT(Peak(Run(kFrame)), 0.1f);
  // Looks at the last of twelve frames only, so the click may still sound in the earlier ones.
  EXPECT_EQ(Peak(Run(0.2f)), 0.0f);
  EXPECT_EQ(Voices(), 0);
  EXPECT_EQ(backend_->LiveCount(), 0u);
  // The peak is a high-water mark and stays at 1 after the voice has ended.
  EXPECT_EQ(engine_.PeakVoices(), 1);
}

TEST_F(SilentMixTest, SfxSilenceMutesTheSfxBusWhileMusicPlaysOn) {
  auto object = GameObject::Create(world_, "Speaker");
  engine_.PostEvent("HUM", *object);
  engine_.PostEvent("MUSIC", *object);
  engine_.PostEvent("SFX_VOLUME_SILENCE", *object);
  Run(0.1f);
  // Measured six frames after the mute was posted, not at the moment of the change.
  const std::vector<float>& music = Window();
  EXPECT_GT(Peak(music), 0.1f);
  EXPECT_NEAR(Crossings(music), 200.0, 20.0);  // the 100 Hz music alone
  engine_.PostEvent("SFX_VOLUME_RESET", *object);
  Run(0.1f);
  EXPECT_GT(Crossings(Window()), 1000.0);  // the 1000 Hz hum is back
}

TEST_F(SilentMixTest, StoppingAPlayingIdEndsThatVoiceOnly) {
  auto object = GameObject::Create(world_, "Speaker");
  const PlayingId hum = engine_.PostEvent("HUM", *object);
  engine_.PostEvent("MUSIC", *object);
  Run(kFrame);
  ASSERT_EQ(Voices(), 2);
  engine_.StopPlayingID(hum);
  // Two frames go by before the count, so the voice need not be gone in the very first one.
  Run(2 * kFrame);
  EXPECT_EQ(Voices(), 1);
  EXPECT_NEAR(Crossings(Window()), 200.0, 20.0);
}

TEST_F(SilentMixTest, AStopActionEndsTheEventsSoundsOnItsObjectOnly) {
  auto a = GameObject::Create(world_, "A");
  auto b = GameObject::Create(world_, "B");
  engine_.PostEvent("HUM", *a);
  engine_.PostEvent("HUM", *b);
  Run(kFrame);
  // Both objects play the same event, so a stop matched by sound alone would end two voices and
  // leave none.
  engine_.PostEvent("HUM_STOP", *a);
  Run(2 * kFrame);
  EXPECT_EQ(Voices(), 1);
}

TEST_F(SilentMixTest, DestroyingTheObjectStopsItsLoop) {
  auto car = GameObject::Create(world_, "Car");
  engine_.PostEvent("CAR_ENGINE", *car);
  Run(kFrame);
  ASSERT_EQ(Voices(), 1);
  GameObject::DestroyImmediate(car);
  Run(2 * kFrame);
  EXPECT_EQ(Voices(), 0);
  EXPECT_EQ(Peak(Run(kFrame)), 0.0f);
}

TEST_F(SilentMixTest, AParameterRaisesTheEnginesPitch) {
  auto car = GameObject::Create(world_, "Car");
  engine_.PostEvent("CAR_ENGINE", *car);
  Run(kFrame);
  const double idle = Crossings(Window());
  engine_.SetRTPCValue("RTPC_CAR_SPEED", 10.0f, car.Get());
  const double fast = Crossings(Window());
  // 400 crossings are a 200 Hz tone, and 1200 are 600 Hz: a speed of 10 triples the pitch of the
  // running voice.
  EXPECT_NEAR(idle, 400.0, 30.0);
  EXPECT_NEAR(fast, 1200.0, 60.0);
  engine_.SetRTPCValue("RTPC_CAR_SPEED", std::nanf(""), car.Get());
  // The NaN is dropped and the pitch stays where the last valid value put it.
  EXPECT_NEAR(Crossings(Window()), 1200.0, 60.0);
}

TEST_F(SilentMixTest, ASwitchPicksTheSound) {
  auto shed = GameObject::Create(world_, "Shed");
  auto tower = GameObject::Create(world_, "Tower");
  auto unset = GameObject::Create(world_, "Unset");
  engine_.SetSwitch(GetIdFromString("SW_OBJECT_SIZE"), GetIdFromString("SMALL"), *shed);
  engine_.SetSwitch(GetIdFromString("SW_OBJECT_SIZE"), GetIdFromString("BIG"), *tower);
  engine_.PostEvent("DESTRUCT", *shed);
  EXPECT_NEAR(Crossings(Window()), 400.0, 30.0);
  // The first sound has to be gone before the second is measured, or the two tones would mix and
  // spoil the crossing count.
  engine_.StopAll(*shed);
  Run(2 * kFrame);
  engine_.PostEvent("DESTRUCT", *tower);
  EXPECT_NEAR(Crossings(Window()), 4000.0, 100.0);
  engine_.StopAll(*tower);
  // No switch value and no default: nothing plays.
  engine_.PostEvent("DESTRUCT", *unset);
  Run(2 * kFrame);
  EXPECT_EQ(Voices(), 0);
}

// Builds a start command for one voice. The playing id doubles as object id, so each voice belongs
// to an object of its own. The command keeps a pointer to the sound, whose project must stay alive
// as long as the mixer plays it.
MixerCommand Loop(const GeneratedSound& sound, PlayingId playing, float volume) {
  MixerCommand c;
  c.type = MixerCommand::Type::Start;
  c.playing = playing;
  c.object = playing;
  c.sound = &sound;
  c.volume = volume;
  return c;
}

TEST(Mixer, PastTheLimitTheQuietestVoiceIsTakenOverAndTheMasterStaysWithinOne) {
  auto project = SoundProject::Load(TARNWELL_TEST_FIXTURES "/audio/test_project.json");
  const GeneratedSound& hum = project->Sounds()[1];
  std::vector<PlayingId> ended;
  Mixer mixer(project.get(), [&](PlayingId p) { ended.push_back(p); });
  std::vector<float> out(2 * 512);
  for (int i = 0; i < Mixer::kMaxVoices; ++i) {
    // Ids run from 1, so the one quiet voice, at i == 7, has playing id 8, the id expected in the
    // ended list below.
    mixer.Apply(Loop(hum, static_cast<PlayingId>(i + 1), i == 7 ? 0.01f : 1.0f));
  }
  mixer.Mix(out.data(), 512);
  mixer.Apply(Loop(hum, 1000, 1.0f));
  EXPECT_EQ(ended, std::vector<PlayingId>{8});
  EXPECT_EQ(mixer.ActiveVoices(), Mixer::kMaxVoices);
  mixer.Mix(out.data(), 512);
  // That many voices near full volume would add up to far more than 1. The upper bound shows that
  // the master is held in range, the lower one that it is not simply muted.
  EXPECT_LE(Peak(out), 1.0f);
  EXPECT_GT(Peak(out), 0.5f);
}

TEST(Mixer, AVoiceToTheListenersRightIsLouderOnTheRight) {
  auto project = SoundProject::Load(TARNWELL_TEST_FIXTURES "/audio/test_project.json");
  Mixer mixer(project.get(), nullptr);
  MixerCommand c = Loop(project->Sounds()[1], 1, 1.0f);
  c.spatial = true;
  c.placement.position = {10.0f, 0.0f, 0.0f};
  mixer.Apply(c);
  std::vector<float> out(2 * 1024);
  mixer.Mix(out.data(), 1024);
  float left = 0.0f, right = 0.0f;
  for (std::size_t i = 0; i < out.size(); i += 2) {
    left = std::max(left, std::fabs(out[i]));
    right = std::max(right, std::fabs(out[i + 1]));
  }
  EXPECT_LT(left, 0.01f);
  EXPECT_GT(right, 0.1f);
  // Farther away is quieter.
  c.type = MixerCommand::Type::Place;
  // The command keeps playing id 1, so it moves the voice that is already sounding and starts no
  // second one.
  c.placement.position = {40.0f, 0.0f, 0.0f};
  mixer.Apply(c);
  mixer.Mix(out.data(), 1024);
  // Only this second block is measured, which leaves the first for the change of distance to take
  // effect.
  mixer.Mix(out.data(), 1024);
  float far = 0.0f;
  for (std::size_t i = 1; i < out.size(); i += 2) far = std::max(far, std::fabs(out[i]));
  EXPECT_LT(far, right * 0.5f);
}

}  // namespace
}  // namespace engine::audio
