#pragma once

#include <memory>
#include <string>

union SDL_Event;

namespace engine::input {

class InputSystem;

// What the platform asked of the program while events were pumped.
struct PlatformEvents {
  bool quitRequested = false;  // window closed or the session ends
  bool resized = false;
  int width = 0;
  int height = 0;
  // Focus lost or gained, the window minimised or restored (the application's pause).
  bool focusChanged = false;
  bool focused = true;
  bool pauseChanged = false;
  bool paused = false;
};

// Feeds SDL2 events into an InputSystem: keyboard, mouse, touch and game controllers. Screen
// positions are turned into pixels from the bottom-left corner, so they need the screen size.
class SdlInput {
 public:
  // Starts SDL's event and game-controller subsystems. Throws std::runtime_error when SDL
  // cannot start its events.
  explicit SdlInput(InputSystem& system);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void SetScreenSize(int width, int height);
  // Translates one event.
  void Handle(const SDL_Event& event, PlatformEvents& out);
  // Translates every pending event.
  PlatformEvents Pump();

  // The control path of an SDL scancode ("<Keyboard>/w", "<Keyboard>/upArrow"), or empty.
  static std::string KeyPath(int scancode);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::input
