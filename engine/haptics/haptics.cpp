/*
 * Forwards preset requests to one process-wide back-end, once Initialize has made sure there is
 * one.
 */
#include "engine/haptics/haptics.h"

namespace engine::haptics {

namespace {

struct Library {
  std::shared_ptr<HapticsBackend> backend;
  bool initialized = false;
  bool active = true;
};

Library& Lib() {
  static Library library;
  return library;
}

}  // namespace

void Haptics::Initialize() {
  Library& lib = Lib();
  if (lib.initialized) return;
  // A back-end set earlier through SetBackend is kept.
  if (!lib.backend) lib.backend = std::make_shared<RecordingHapticsBackend>();
  lib.initialized = true;
}

bool Haptics::IsInitialized() {
  return Lib().initialized;
}

void Haptics::SetHapticsActive(bool active) {
  Lib().active = active;
}

bool Haptics::HapticsActive() {
  return Lib().active;
}

void Haptics::PlayPreset(HapticPreset preset) {
  Library& lib = Lib();
  if (!lib.initialized || !lib.backend || preset == HapticPreset::None) return;
  // Passed on even while inactive, with the flag inverted: active false arrives as suppressed
  // true.
  lib.backend->Request(preset, !lib.active);
}

void Haptics::SetBackend(std::shared_ptr<HapticsBackend> backend) {
  Lib().backend = std::move(backend);
}

HapticsBackend* Haptics::Backend() {
  return Lib().backend.get();
}

void Haptics::Reset() {
  // Also drops the library's hold on the back-end and turns the active flag on again.
  Lib() = Library{};
}

}  // namespace engine::haptics
