/*
 * Plays the mixer through an SDL audio device. Commands from the game thread wait in one queue
 * until the device callback applies them and renders; playing ids that end come back through a
 * second queue, which TakeEnded empties. A device that cannot be opened makes the constructor
 * throw.
 */
#include <SDL.h>

#include <stdexcept>
#include <string>

#include "engine/audio/audio_output.h"
#include "engine/audio/sound_synth.h"
#include "engine/audio/spsc_queue.h"
#include "engine/scene/log.h"

namespace engine::audio {

namespace {

// The device's callback owns the mixer; the game thread reaches it only through the queues.
class SdlOutput final : public AudioOutput {
 public:
  explicit SdlOutput(const SoundProject* project)
      : mixer_(project, [this](PlayingId playing) { ended_.Push(playing); }) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      throw std::runtime_error(std::string("SDL audio: ") + SDL_GetError());
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // With no allowed changes SDL converts to the wanted format itself, so the callback can count
    // on stereo floats and `have` needs no check.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      // Copied before the shutdown, since later SDL calls may overwrite the error. The throw keeps
      // the destructor from running, so the subsystem is released here.
      const std::string error = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      throw std::runtime_error("SDL audio: no device opens: " + error);
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    name_ = std::string("sdl (") + (driver ? driver : "?") + ")";
    // A device opens paused; the callback starts from here on.
    SDL_PauseAudioDevice(device_, 0);
  }

  ~SdlOutput() override {
    // Closing ends the callbacks, which use the mixer and both queues, before those members are
    // destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::string Name() const override { return name_; }

  void Submit(const MixerCommand& command) override {
    if (commands_.Push(command)) return;
    if (!warnedFull_) {
      warnedFull_ = true;
      scene::LogWarning("Sound: the mixer's command queue is full; commands are dropped");
    }
  }

  void Update(float) override {}

  void TakeEnded(std::vector<PlayingId>& out) override {
    PlayingId playing;
    while (ended_.Pop(playing)) out.push_back(playing);
  }

  int PeakVoices() const override { return mixer_.PeakVoices(); }

 private:
  static void Callback(void* userdata, Uint8* stream, int bytes) {
    auto* self = static_cast<SdlOutput*>(userdata);
    MixerCommand command;
    while (self->commands_.Pop(command)) self->mixer_.Apply(command);
    // A stereo frame is two 4-byte floats, so a 4096-byte buffer asks for 512 frames.
    self->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
  }

  Mixer mixer_;
  SpscQueue<MixerCommand, 4096> commands_;
  SpscQueue<PlayingId, 4096> ended_;
  SDL_AudioDeviceID device_ = 0;
  std::string name_;
  bool warnedFull_ = false;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSdlOutput(const SoundProject* project) {
  return std::make_unique<SdlOutput>(project);
}

}  // namespace engine::audio
