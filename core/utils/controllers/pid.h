#pragma once

#include <nlohmann/json.hpp>

// Proportional-integral-derivative controller with an optional output limit.
class PID {
 public:
  float MaxAbsValue = 0;  // 0 or less: no limit
  float Kp = 0;
  float Kd = 0;

  PID() = default;
  PID(float kp, float ki, float kd);

  float Ki() const { return ki; }
  // A different gain restarts the integral; the same one keeps it.
  void Ki(float value);

  // The control output for this step's error; deltaTime must not be 0.
  float Update(float error, float deltaTime);
  // Forgets the previous error and the integral; the last output stays.
  void Reset();

  float Output() const { return pid; }
  float PrevError() const { return prevError; }
  float Integral() const { return integral; }

  friend void to_json(nlohmann::json& j, const PID& p);
  friend void from_json(const nlohmann::json& j, PID& p);

 private:
  float ki = 0;
  float pid = 0;
  float prevError = 0;
  float integral = 0;
};
