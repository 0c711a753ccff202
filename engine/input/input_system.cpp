/*
 * Keeps the state of controls and touches and cuts it into frames. Setters go through Write into
 * one Control per normalized path, where Refresh latches press and release edges; Update moves
 * those edges into the per-frame flags that the queries read. Touches work alike: events change
 * fingers_, and Update copies them into touches_ with a phase. A write made after Update can
 * change ReadValue and IsDown at once, but its edges show only after the next Update.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cctype>

#include <glm/geometric.hpp>

#include "engine/input/input_action.h"

namespace engine::input {

InputSystem& InputSystem::Default() {
  static InputSystem system;
  return system;
}

std::string InputSystem::NormalizePath(std::string_view path) {
  std::string out(path);
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

namespace {
constexpr float kPressPoint = 0.5f;
}

// Edges compare the state over all sources, so a second source pressing a control already held
// makes no new press, and the release comes when the last source lets go. Both flags stay set
// until Update, so a press and a release between two frames are both reported.
void InputSystem::Refresh(Control& c) {
  bool down = false;
  for (const glm::vec2& v : c.value) down = down || glm::length(v) >= kPressPoint;
  if (down && !c.down) c.pressed = true;
  if (!down && c.down) c.released = true;
  c.down = down;
}

void InputSystem::Write(std::string_view path, glm::vec2 value, InputSource source, bool button) {
  std::string key = NormalizePath(path);
  Control& c = controls_[key];
  c.button = c.button || button;
  c.value[static_cast<int>(source)] = value;
  Refresh(c);
}

void InputSystem::SetButton(std::string_view path, bool down, InputSource source) {
  Write(path, down ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.0f), source, true);
}

void InputSystem::SetValue(std::string_view path, glm::vec2 value, InputSource source) {
  Write(path, value, source, false);
}

void InputSystem::ResetSource(InputSource source) {
  for (auto& [path, c] : controls_) {
    c.value[static_cast<int>(source)] = glm::vec2(0.0f);
    Refresh(c);
  }
}

const InputSystem::Control* InputSystem::Find(std::string_view path) const {
  auto it = controls_.find(NormalizePath(path));
  return it == controls_.end() ? nullptr : &it->second;
}

glm::vec2 InputSystem::ReadValue(std::string_view path) const {
  const Control* c = Find(path);
  if (c == nullptr) return glm::vec2(0.0f);
  glm::vec2 best(0.0f);
  for (const glm::vec2& v : c->value) {
    // Strictly greater, so at equal lengths the lower-numbered source wins. Device (0.3, 0) and
    // Scripted (0, -0.8) give (0, -0.8); the values are not summed.
    if (glm::length(v) > glm::length(best)) best = v;
  }
  return best;
}

bool InputSystem::IsDown(std::string_view path) const {
  const Control* c = Find(path);
  // A press that came and went inside one frame still counts as held for that frame.
  return c != nullptr && (c->down || c->pressedFrame);
}

bool InputSystem::WasPressedThisFrame(std::string_view path) const {
  const Control* c = Find(path);
  return c != nullptr && c->pressedFrame;
}

bool InputSystem::WasReleasedThisFrame(std::string_view path) const {
  const Control* c = Find(path);
  return c != nullptr && c->releasedFrame;
}

bool InputSystem::AnyKey() const {
  for (const auto& [path, c] : controls_) {
    // The button flag keeps out <Mouse>/position, whose pixel coordinates pass the press point and
    // would count as a held button. The prefixes are lower case because the keys were normalized.
    if (!c.button || !(c.down || c.pressedFrame)) continue;
    if (path.starts_with("<keyboard>/") || path.starts_with("<mouse>/")) return true;
  }
  return false;
}

void InputSystem::TouchDown(int fingerId, glm::vec2 position) {
  for (Finger& f : fingers_) {
    // An ended finger still waiting for its last report is passed over, so the same id can go down
    // again as a new touch beside it.
    if (f.id == fingerId && !f.ended) {
      // A finger reported down twice moves instead of starting a second touch.
      TouchMove(fingerId, position);
      return;
    }
  }
  Finger f;
  f.id = fingerId;
  f.position = position;
  f.began = true;
  fingers_.push_back(f);
}

void InputSystem::TouchMove(int fingerId, glm::vec2 position) {
  for (Finger& f : fingers_) {
    if (f.id != fingerId || f.ended) continue;
    // Sums the moves since the last Update: x going from 10 to 12 to 15 gives a delta of 5.
    f.delta += position - f.position;
    f.position = position;
    return;
  }
}

void InputSystem::TouchUp(int fingerId, glm::vec2 position, bool canceled) {
  for (Finger& f : fingers_) {
    if (f.id != fingerId || f.ended) continue;
    f.delta += position - f.position;
    f.position = position;
    f.ended = true;
    f.canceled = canceled;
    return;
  }
}

// The mouse's touch follows the left button as the frame starts: down (or pressed and let go
// since the last frame) begins or moves it, up ends it.
void InputSystem::FollowMouseTouch() {
  auto it = controls_.find(NormalizePath(paths::kMouseLeft));
  const bool held = it != controls_.end() && (it->second.down || it->second.pressed);
  const glm::vec2 at = ReadValue(paths::kMousePosition);
  auto live = std::find_if(fingers_.begin(), fingers_.end(),
                           [](const Finger& f) { return f.mouse && !f.ended; });
  if (live == fingers_.end()) {
    if (!held) return;
    TouchDown(Touch::kMouseFingerId, at);
    fingers_.back().mouse = true;
  } else if (held) {
    TouchMove(Touch::kMouseFingerId, at);
  } else {
    TouchUp(Touch::kMouseFingerId, at);
  }
}

void InputSystem::Update() {
  ++frame_;
  scrollFrame_ = scrollPending_;
  scrollPending_ = glm::vec2(0.0f);
  // Has to run before the loop below clears the pressed flags, or a click that came and went
  // between two frames would make no touch.
  if (mouseAsTouch_) FollowMouseTouch();
  for (auto& [path, c] : controls_) {
    c.pressedFrame = c.pressed;
    c.releasedFrame = c.released;
    c.pressed = c.released = false;
  }
  // Spans handed out by Touches() point into this vector, so they must not be kept across an
  // Update.
  touches_.clear();
  for (Finger& f : fingers_) {
    Touch t{f.id, f.position, f.delta, TouchPhase::Stationary, f.mouse};
    if (f.began) {
      // A tap shorter than a frame still begins in one frame and ends in the next.
      t.phase = TouchPhase::Began;
      f.began = false;
    } else if (f.ended) {
      t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      f.gone = true;
    } else if (glm::length(f.delta) > 0.0f) {
      t.phase = TouchPhase::Moved;
    }
    f.delta = glm::vec2(0.0f);
    touches_.push_back(t);
  }
  std::erase_if(fingers_, [](const Finger& f) { return f.gone; });
}

}  // namespace engine::input
