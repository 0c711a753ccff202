/*
 * Checks the real SDL output path without a sound card. SDL's driver is chosen through environment
 * variables, which have to be set before MixerBackend::Open and are cleared again afterwards. One
 * test reads back the samples that SDL's disk driver wrote, the other makes the open fail and
 * expects the silent back-end and one log line.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/mixer_backend.h"
#include "engine/audio/sound_engine.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"

namespace engine::audio {
namespace {

// SDL's disk driver writes what the device callback mixes into a file of raw float samples.
TEST(SdlOutput, ThePostedClickAppearsInTheWrittenSamples) {
  // The process id keeps test processes that run at the same time from writing to one file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tarnwell_audio_" + std::to_string(getpid()));
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    // The inner scope ends the world and the engine's use of the device before the file is read.
    scene::World world;
    SoundEngine& engine = SoundEngine::For(world);
    auto project = SoundProject::Load(TARNWELL_TEST_FIXTURES "/audio/test_project.json");
    auto backend = MixerBackend::Open(project, /*device=*/true);
    ASSERT_EQ(backend->Name(), "sdl (disk)");
    engine.SetBackend(std::move(backend));
    auto button = scene::GameObject::Create(world, "Button");
    engine.PostEvent("UI_BUTTON_CLICK", *button);
    // The device pulls samples in real time, so updates alone would write little. Twenty sleeps of
    // 10 ms give it about 0.2 s.
    for (int i = 0; i < 20; ++i) {
      engine.Update(0.01f);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(engine.PeakVoices(), 1);
    engine.SetBackend(MixerBackend::Silent(project));  // closes the device
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  // The loop stops at the first read that does not fill a whole float.
  float s;
  while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
  std::filesystem::remove(file);
  float peak = 0.0f;
  for (float v : samples) peak = std::max(peak, std::fabs(v));
  EXPECT_GT(samples.size(), 2000u);
  EXPECT_GT(peak, 0.1f);
}

TEST(SdlOutput, ADeviceThatWillNotOpenFallsBackToTheSilentSinkWithOneLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::vector<std::string> lines;
  // The handler writes to lines, which is declared first and so outlives the subscription.
  auto sub = scene::SubscribeLog([&](const scene::LogMessage& m) { lines.push_back(m.message); });
  auto backend = MixerBackend::Open(nullptr, /*device=*/true);
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(backend->Name(), "silent");
  // Stops the test here if nothing was logged, as the next line reads the first entry.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("sound runs silent"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace engine::audio
