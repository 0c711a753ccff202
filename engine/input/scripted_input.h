#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::input {

class InputSystem;

// Input written from a script instead of devices, for headless runs and tests: values held on
// control paths over spans of the script's time. It writes the Scripted source only, so it
// mixes with real devices the way a second gamepad would.
class ScriptedInput {
 public:
  // Holds `value` on `path` for `duration` seconds from `start`. Where steps overlap on one
  // path, the one added last wins.
  ScriptedInput& Hold(std::string path, glm::vec2 value, float start, float duration);
  // Holds a button down.
  ScriptedInput& Press(std::string path, float start, float duration);
  // Shortcuts for the default actions: "Move" through the gamepad stick, "Attack" through the
  // gamepad's south button.
  ScriptedInput& Move(glm::vec2 value, float start, float duration);
  ScriptedInput& Attack(float start, float duration);

  // Writes the values due at `time` (seconds since the script started). Call before the
  // frame's InputSystem::Update so presses land in that frame.
  void Apply(InputSystem& system, float time) const;
  // The time after which the script holds nothing any more.
  float EndTime() const;
  bool Empty() const { return steps_.empty(); }

 private:
  struct Step {
    std::string path;
    glm::vec2 value{0.0f};
    float start = 0.0f;
    float end = 0.0f;
    bool button = false;
  };
  std::vector<Step> steps_;
};

}  // namespace engine::input
