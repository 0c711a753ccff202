/*
 * Plays a list of timed steps into the Scripted source of an InputSystem. The builder methods only
 * append steps; Apply works out one value per path for the given time and writes it. Apply keeps
 * no state of its own between calls.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>
#include <map>

#include "engine/input/input_action.h"
#include "engine/input/input_system.h"

namespace engine::input {

ScriptedInput& ScriptedInput::Hold(std::string path, glm::vec2 value, float start, float duration) {
  steps_.push_back(Step{std::move(path), value, start, start + std::max(0.0f, duration), false});
  return *this;
}

ScriptedInput& ScriptedInput::Press(std::string path, float start, float duration) {
  steps_.push_back(
      Step{std::move(path), glm::vec2(1.0f, 0.0f), start, start + std::max(0.0f, duration), true});
  return *this;
}

ScriptedInput& ScriptedInput::Move(glm::vec2 value, float start, float duration) {
  return Hold(paths::kGamepadLeftStick, value, start, duration);
}

ScriptedInput& ScriptedInput::Attack(float start, float duration) {
  return Press(paths::kGamepadSouth, start, duration);
}

void ScriptedInput::Apply(InputSystem& system, float time) const {
  struct Due {
    glm::vec2 value{0.0f};
    bool button = false;
  };
  std::map<std::string, Due> due;
  for (const Step& s : steps_) {
    Due& d = due[InputSystem::NormalizePath(s.path)];
    d.button = d.button || s.button;
    if (time >= s.start && time < s.end) d.value = s.value;
  }
  // Each path the script names is written, with zero when no step is due, and that is what
  // releases a control. A step from 1 lasting 0.5 seconds holds at 1.0 but no longer at 1.5.
  for (const auto& [path, d] : due) {
    if (d.button) {
      system.SetButton(path, d.value.x >= 0.5f, InputSource::Scripted);
    } else {
      system.SetValue(path, d.value, InputSource::Scripted);
    }
  }
}

float ScriptedInput::EndTime() const {
  float end = 0.0f;
  for (const Step& s : steps_) end = std::max(end, s.end);
  return end;
}

}  // namespace engine::input
