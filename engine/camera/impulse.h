#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::camera {

// Makes camera shakes: each impulse is a decaying oscillation along a direction, felt by every
// virtual camera with an ImpulseListener.
class ImpulseSource final : public scene::Behaviour {
 public:
  float Amplitude() const { return amplitude_; }
  void SetAmplitude(float a) { amplitude_ = a; }
  float Frequency() const { return frequency_; }
  void SetFrequency(float hz) { frequency_ = hz; }
  float Duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  const glm::vec3& DefaultVelocity() const { return defaultVelocity_; }
  void SetDefaultVelocity(const glm::vec3& v) { defaultVelocity_ = v; }

  // Starts a shake along the default velocity, or along `velocity` (its length scales it).
  void GenerateImpulse();
  void GenerateImpulse(const glm::vec3& velocity);
  // The displacement this source causes at `time` (world seconds); ended impulses are dropped.
  glm::vec3 SignalAt(double time);

  // Scene fields: "amplitude", "frequency", "duration", "defaultVelocity".
  static void DeclareFields(serial::Fields<ImpulseSource>& fields);

 private:
  struct Shake {
    glm::vec3 velocity;
    double start;
  };
  float amplitude_ = 0.3f;
  float frequency_ = 12.0f;
  float duration_ = 0.4f;
  glm::vec3 defaultVelocity_{0.0f, -1.0f, 0.0f};
  std::vector<Shake> shakes_;
};

// Extension on a virtual camera's object: adds the shakes of every impulse source to the output.
class ImpulseListener final : public scene::Behaviour {
 public:
  float Gain() const { return gain_; }
  void SetGain(float gain) { gain_ = gain; }
  // Scene field: "gain".
  static void DeclareFields(serial::Fields<ImpulseListener>& fields);

 private:
  float gain_ = 1.0f;
};

}  // namespace engine::camera
