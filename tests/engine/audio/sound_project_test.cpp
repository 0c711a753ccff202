/*
 * Loads and parses sound projects and checks the samples generated from them. Valid input comes
 * from the fixture file, broken input from a small valid project in which one value at a time is
 * replaced.
 */
#include "engine/audio/sound_project.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/sound_synth.h"

namespace engine::audio {
namespace {

// Returns a new value on each call, so a test may damage its copy freely.
nlohmann::json Minimal() {
  return nlohmann::json::parse(R"({
    "buses": [{"name": "MASTER_AUDIO_BUS"}, {"name": "SFX", "parent": "MASTER_AUDIO_BUS"}],
    "sounds": {"click": {"wave": "sine", "frequency": 1000, "duration": 0.05, "release": 0.01}},
    "events": {"UI_BUTTON_CLICK": [{"play": "click", "bus": "SFX"}]}
  })");
}

TEST(SoundProject, LoadsTheFixtureAndGeneratesItsSounds) {
  auto project = SoundProject::Load(TARNWELL_TEST_FIXTURES "/audio/test_project.json");
  ASSERT_EQ(project->Buses().size(), 3u);
  // Parents are stored as indexes into the bus list, so 0 is the first bus.
  EXPECT_EQ(project->Buses()[1].parent, 0);
  const SoundEvent* click = project->FindEvent(GetIdFromString("ui_button_click"));
  ASSERT_NE(click, nullptr);
  const GeneratedSound& sound = project->Sounds()[click->actions[0].sound];
  // One value per frame, so a generated sound is mono: 0.04 s times the sample rate.
  EXPECT_EQ(sound.samples.size(), static_cast<std::size_t>(0.04 * kSampleRate));
  EXPECT_FALSE(sound.loop);
}

TEST(SoundProject, BadInputNamesTheFileAndThePath) {
  struct Case {
    // Where to put the bad value, as a JSON pointer. The expected message begins with the same
    // path, except for the error's own wording after the colon.
    const char* pointer;
    nlohmann::json value;
    const char* message;
  };
  const Case cases[] = {
      {"/events/UI_BUTTON_CLICK/0/bus", "BUS_NOWHERE",
       "/events/UI_BUTTON_CLICK/0/bus: unknown bus"},
      {"/events/UI_BUTTON_CLICK", nlohmann::json::array(),
       "/events/UI_BUTTON_CLICK: an event needs"},
      {"/sounds/click/duration", -1, "/sounds/click/duration:"},
      {"/sounds/click/wave", "piano", "/sounds/click/wave:"},
      {"/sounds/click/frequency", "high", "/sounds/click/frequency: expected a number"},
      {"/buses/1/parent", "NOBODY", "/buses/1/parent: unknown bus"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = Minimal();
    // Replaces a value that is already there, so the rest of the project stays valid and the error
    // can only come from this spot.
    j[nlohmann::json::json_pointer(c.pointer)] = c.value;
    try {
      SoundProject::Parse(j, "Audio/Broken.json");
      ADD_FAILURE() << c.pointer << " was accepted";
    } catch (const SoundProjectError& e) {
      EXPECT_NE(std::string(e.what()).find("Audio/Broken.json: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(SoundSynth, LoopsHoldWholeCyclesAndOneShotsEndInSilence) {
  SoundDesc d;
  // 441.3 Hz for 0.1 s is 44.13 cycles. A loop cut at that length would jump at the wrap, so it
  // has to be fitted to a whole number of cycles.
  d.frequency = 441.3f;
  d.duration = 0.1f;
  d.release = 0.02f;
  const std::vector<float> loop = GenerateSound(d, true);
  // The wrap from the last sample to the first is as small as a step inside the sound.
  EXPECT_LT(std::fabs(loop.front() - loop.back()), 0.1f);
  const std::vector<float> once = GenerateSound(d, false);
  // The one-shot fades out over its release time, so it ends near zero wherever the wave happens
  // to be.
  EXPECT_LT(std::fabs(once.back()), 0.01f);
}

}  // namespace
}  // namespace engine::audio
