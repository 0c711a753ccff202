/*
 * Computes control output from an error, its running integral and its rate of change, carrying
 * both across Update calls, and converts the full state to and from JSON.
 */
#include "core/utils/controllers/pid.h"

#include <bit>
#include <cmath>
#include <cstdint>

PID::PID(float kp, float ki_, float kd) : Kp(kp) {
  Ki(ki_);
  Kd = kd;
}

void PID::Ki(float value) {
  // Compares bits, so 0.0 and -0.0 count as different gains.
  if (std::bit_cast<std::uint32_t>(value) != std::bit_cast<std::uint32_t>(ki)) integral = 0;
  ki = value;
}

float PID::Update(float error, float deltaTime) {
  integral += error * deltaTime;
  const float output = Kp * error + ki * integral + Kd * (error - prevError) / deltaTime;
  prevError = error;
  // Stores the unlimited output: with a limit of 3, a result of 10 returns 3 while Output() gives
  // 10.
  pid = output;
  if (MaxAbsValue > 0 && std::fabs(output) > MaxAbsValue) {
    return output < 0 ? -MaxAbsValue : MaxAbsValue;
  }
  return output;
}

void PID::Reset() {
  prevError = 0;
  integral = 0;
}

void to_json(nlohmann::json& j, const PID& p) {
  j = nlohmann::json{{"MaxAbsValue", p.MaxAbsValue},
                     {"Kp", p.Kp},
                     {"Kd", p.Kd},
                     {"ki", p.ki},
                     {"pid", p.pid},
                     {"prevError", p.prevError},
                     {"integral", p.integral}};
}

void from_json(const nlohmann::json& j, PID& p) {
  const PID d;
  p.MaxAbsValue = j.value("MaxAbsValue", d.MaxAbsValue);
  p.Kp = j.value("Kp", d.Kp);
  p.Kd = j.value("Kd", d.Kd);
  // Writes ki directly, because the setter could clear the integral; absent keys take defaults.
  p.ki = j.value("ki", d.ki);
  p.pid = j.value("pid", d.pid);
  p.prevError = j.value("prevError", d.prevError);
  p.integral = j.value("integral", d.integral);
}
