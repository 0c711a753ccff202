// The mixer's cost: one second of 48 kHz stereo with looping, panned, pitched voices.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/sound_synth.h"

namespace {

using namespace engine::audio;

std::shared_ptr<const SoundProject> Project() {
  return SoundProject::Parse(nlohmann::json::parse(R"({
    "buses": [{"name": "MASTER_AUDIO_BUS"}, {"name": "SFX", "parent": "MASTER_AUDIO_BUS"}],
    "sounds": {"engine": {"wave": "saw", "frequency": 80, "duration": 1, "volume": 0.2,
                          "lowpass": 2000, "loop": true}},
    "events": {"CAR_ENGINE": [{"play": "engine", "bus": "SFX"}]}})"),
                             "bench");
}

void MixOneSecond(benchmark::State& state) {
  const auto project = Project();
  const int voices = static_cast<int>(state.range(0));
  // The mixer and the commands below take raw pointers into the project, so it must stay alive
  // while mixing.
  Mixer mixer(project.get(), nullptr);
  for (int i = 0; i < voices; ++i) {
    MixerCommand c;
    c.playing = static_cast<PlayingId>(i + 1);
    c.object = i + 1;
    c.sound = &project->Sounds()[0];
    c.bus = 1;
    c.spatial = true;
    // Spaces the voices evenly on a circle of radius 20 in the x-z plane: of 8 voices, number 2
    // sits near (0, 0, 20).
    const float angle = 6.283f * static_cast<float>(i) / static_cast<float>(voices);
    c.placement.position = {20.0f * std::cos(angle), 0.0f, 20.0f * std::sin(angle)};
    c.pitch = {GetIdFromString("RTPC_CAR_SPEED"), 0.0f, 30.0f, 0.8f, 2.0f};
    // Stays within the 0 to 30 given above; voice 30 gets the same value as voice 0.
    c.pitchValue = static_cast<float>(i % 30);
    mixer.Apply(c);
  }
  // Frames the size a device asks for.
  constexpr int kCallback = 512;
  std::vector<float> out(2 * kCallback);
  for (auto _ : state) {
    // Rounds up to whole callbacks: 48000 frames take 94 calls of 512, which is 48128 frames,
    // slightly over a second.
    for (int done = 0; done < kSampleRate; done += kCallback) {
      mixer.Mix(out.data(), kCallback);
    }
    benchmark::DoNotOptimize(out.data());
  }
  // Read after the last pass, so a voice that ended early would show as a count below the
  // argument.
  state.counters["voices"] = mixer.ActiveVoices();
}
BENCHMARK(MixOneSecond)->Arg(8)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
