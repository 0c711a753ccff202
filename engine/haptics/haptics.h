#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::haptics {

// The library's preset kinds.
enum class HapticPreset : std::int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = -1
};

// Where preset requests go. `suppressed` is true when the global flag was off and nothing may be
// felt.
class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  virtual std::string Name() const = 0;
  virtual void Request(HapticPreset preset, bool suppressed) = 0;
};

// Keeps every request; the desktop has no vibration hardware.
class RecordingHapticsBackend final : public HapticsBackend {
 public:
  struct Entry {
    HapticPreset preset;
    bool suppressed;
    bool operator==(const Entry&) const = default;
  };

  std::string Name() const override { return "recording"; }
  void Request(HapticPreset preset, bool suppressed) override {
    entries_.push_back({preset, suppressed});
  }
  const std::vector<Entry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

// The haptics library: one per process, as the device is. Main thread only.
class Haptics {
 public:
  // Makes the library ready (with a recording back-end unless one was set); later calls do
  // nothing.
  static void Initialize();
  static bool IsInitialized();

  // The global enable flag (on after Initialize). While off nothing plays, but every request is
  // still handed on, marked suppressed.
  static void SetHapticsActive(bool active);
  static bool HapticsActive();

  // Plays one preset. Before Initialize, or for None, nothing is requested.
  static void PlayPreset(HapticPreset preset);

  static void SetBackend(std::shared_ptr<HapticsBackend> backend);
  static HapticsBackend* Backend();
  // Back to the state before Initialize (tests).
  static void Reset();
};

}  // namespace engine::haptics
