#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::input {

// Which source set a control's value. A control path reads the strongest value over all of them,
// so an on-screen stick, a physical gamepad and a script can feed the same binding.
enum class InputSource : int { Device = 0, OnScreen = 1, Scripted = 2 };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen; positions in pixels from the bottom-left corner.
struct Touch {
  // The id of the touch a mouse drag makes: above any finger a screen numbers.
  static constexpr int kMouseFingerId = 99;

  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
  bool mouse = false;  // made by the mouse (see InputSystem::SetMouseAsTouch)
};

// State of the input devices, by control path: "<Keyboard>/w", "<Keyboard>/space",
// "<Mouse>/leftButton", "<Mouse>/position", "<Gamepad>/leftStick", "<Gamepad>/buttonSouth".
// Paths are case-insensitive. Platform events and scripts write it between frames; Update()
// at the start of each frame fixes what was pressed and released during that frame.
class InputSystem {
 public:
  // The process's input, as there is one set of devices; tests make their own.
  static InputSystem& Default();

  // Buttons (keys, mouse and gamepad buttons): value 1 when down.
  void SetButton(std::string_view path, bool down, InputSource source = InputSource::Device);
  // Sticks, positions and axes.
  void SetValue(std::string_view path, glm::vec2 value, InputSource source = InputSource::Device);
  // Releases every control of a source (a script ending, a device unplugged).
  void ResetSource(InputSource source);

  // Strongest value over all sources (largest magnitude).
  glm::vec2 ReadValue(std::string_view path) const;
  bool IsDown(std::string_view path) const;
  bool WasPressedThisFrame(std::string_view path) const;
  bool WasReleasedThisFrame(std::string_view path) const;
  // Any keyboard key or mouse button held.
  bool AnyKey() const;

  // Touches, in the order the fingers went down. Each frame reports a touch as began once, then
  // moved or stationary, and ended (or canceled) once after the finger left.
  void TouchDown(int fingerId, glm::vec2 position);
  void TouchMove(int fingerId, glm::vec2 position);
  void TouchUp(int fingerId, glm::vec2 position, bool canceled = false);
  std::span<const Touch> Touches() const { return touches_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // On desktops the left mouse button held down is also a touch (finger
  // Touch::kMouseFingerId at the mouse position), whichever source pressed it, so that what
  // reads touches can be dragged with the mouse. Off unless set.
  void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }
  bool MouseAsTouch() const { return mouseAsTouch_; }

  // Mouse-wheel steps (x right, y away from the user), summed until the next Update; the frame
  // after it reads them as ScrollDelta.
  void AddScroll(glm::vec2 steps) { scrollPending_ += steps; }
  glm::vec2 ScrollDelta() const { return scrollFrame_; }

  // Starts a new frame: press and release edges and touch phases of the coming frame.
  void Update();
  std::uint64_t FrameCount() const { return frame_; }

  static std::string NormalizePath(std::string_view path);

 private:
  struct Control {
    glm::vec2 value[3] = {glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f)};
    bool down = false;          // over all sources, after the last write
    bool pressed = false;       // went down since the last Update
    bool released = false;      // went up since the last Update
    bool pressedFrame = false;  // edges of the current frame
    bool releasedFrame = false;
    bool button = false;
  };
  const Control* Find(std::string_view path) const;
  void Write(std::string_view path, glm::vec2 value, InputSource source, bool button);
  static void Refresh(Control& c);
  void FollowMouseTouch();

  std::map<std::string, Control, std::less<>> controls_;
  // Fingers as platform events left them since the last Update.
  struct Finger {
    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    bool began = false;
    bool ended = false;
    bool canceled = false;
    bool gone = false;  // its end was reported
    bool mouse = false;
  };
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;  // what the current frame reports
  std::uint64_t frame_ = 0;
  glm::vec2 scrollPending_{0.0f};
  glm::vec2 scrollFrame_{0.0f};
  bool mouseAsTouch_ = false;
};

}  // namespace engine::input
