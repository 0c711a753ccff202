/*
 * Translates SDL2 events into control values and touches of an InputSystem, and collects window
 * events in PlatformEvents. Pump drains SDL's queue through Handle, which writes simple events
 * directly and leaves keys, axes and controllers to Impl. Impl holds what a single event lacks:
 * the screen size, the last stick positions, the open controllers and the finger numbers. The
 * InputSystem is held by reference and must outlive the SdlInput. Pump belongs before the frame's
 * InputSystem::Update, which turns these writes into edges and touch phases.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/input/input_system.h"

namespace engine::input {

namespace {

// Sticks rest slightly off centre: below the inner radius they read zero, past the outer one
// they read full; between, the magnitude is stretched over 0..1.
constexpr float kDeadZoneMin = 0.125f;
constexpr float kDeadZoneMax = 0.925f;

// Works on the length of the whole stick vector, so the direction is kept and a diagonal is
// treated like a straight push. A length of 0.525 becomes (0.525 - 0.125) / 0.8 = 0.5. The early
// return also keeps a centred stick from dividing by zero.
glm::vec2 ApplyDeadZone(glm::vec2 v) {
  float len = glm::length(v);
  if (len < kDeadZoneMin) return glm::vec2(0.0f);
  float scaled = std::min(1.0f, (len - kDeadZoneMin) / (kDeadZoneMax - kDeadZoneMin));
  return v / len * scaled;
}

// Sint16 reaches down to -32768, which divided by 32767 falls just below -1, hence the clamp.
float AxisValue(Sint16 raw) {
  return std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
}

const char* ButtonPath(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "<Gamepad>/buttonSouth";
    case SDL_CONTROLLER_BUTTON_B:
      return "<Gamepad>/buttonEast";
    case SDL_CONTROLLER_BUTTON_X:
      return "<Gamepad>/buttonWest";
    case SDL_CONTROLLER_BUTTON_Y:
      return "<Gamepad>/buttonNorth";
    case SDL_CONTROLLER_BUTTON_START:
      return "<Gamepad>/start";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "<Gamepad>/select";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "<Gamepad>/leftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "<Gamepad>/rightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "<Gamepad>/dpad/up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "<Gamepad>/dpad/down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "<Gamepad>/dpad/left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "<Gamepad>/dpad/right";
    default:
      return nullptr;
  }
}

const char* MousePath(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return "<Mouse>/leftButton";
    case SDL_BUTTON_RIGHT:
      return "<Mouse>/rightButton";
    case SDL_BUTTON_MIDDLE:
      return "<Mouse>/middleButton";
    default:
      return nullptr;
  }
}

}  // namespace

struct SdlInput::Impl {
  InputSystem& system;
  int width = 1, height = 1;
  glm::vec2 leftStick{0.0f}, rightStick{0.0f};
  std::map<SDL_JoystickID, SDL_GameController*> controllers;
  std::map<SDL_FingerID, int> fingers;
  int nextFinger = 0;

  explicit Impl(InputSystem& s) : system(s) {}

  // SDL counts y from the top: at height 720 a y of 700 becomes 20.
  glm::vec2 FromTop(float x, float y) const { return {x, static_cast<float>(height) - y}; }
  // SDL gives touch positions as fractions of the window: at 1280 by 720, (0.5, 0.25) becomes
  // (640, 540).
  glm::vec2 FromNormalised(float x, float y) const {
    return FromTop(x * static_cast<float>(width), y * static_cast<float>(height));
  }
  // Maps SDL's finger id to a small number that stays the same until the finger lifts. Only the
  // finger-down event passes create; for an unknown finger the other events get -1 and are
  // dropped.
  int FingerId(SDL_FingerID id, bool create) {
    auto it = fingers.find(id);
    if (it != fingers.end()) return it->second;
    if (!create) return -1;
    // Finger ids are reused from the smallest free one, as touch screens number fingers.
    int n = 0;
    // With fingers 0 and 1 down, lifting 0 frees that number for the next finger, while 1 keeps
    // its own.
    while (std::any_of(fingers.begin(), fingers.end(), [n](auto& p) { return p.second == n; })) {
      ++n;
    }
    fingers[id] = n;
    return n;
  }

  void Key(const SDL_KeyboardEvent& e) {
    if (e.repeat != 0) return;
    std::string path = KeyPath(e.keysym.scancode);
    if (!path.empty()) system.SetButton(path, e.type == SDL_KEYDOWN);
  }
  // An event carries one axis, but the dead zone needs both, so the sticks are remembered and
  // written whole. Triggers have a single axis, skip the dead zone and return before the stick
  // writes.
  void Axis(const SDL_ControllerAxisEvent& e) {
    float v = AxisValue(e.value);
    switch (e.axis) {
      case SDL_CONTROLLER_AXIS_LEFTX:
        leftStick.x = v;
        break;
      // SDL counts stick y downward; up is positive here.
      case SDL_CONTROLLER_AXIS_LEFTY:
        leftStick.y = -v;
        break;
      case SDL_CONTROLLER_AXIS_RIGHTX:
        rightStick.x = v;
        break;
      case SDL_CONTROLLER_AXIS_RIGHTY:
        rightStick.y = -v;
        break;
      case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        system.SetValue("<Gamepad>/leftTrigger", {std::max(0.0f, v), 0.0f});
        return;
      case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        system.SetValue("<Gamepad>/rightTrigger", {std::max(0.0f, v), 0.0f});
        return;
      default:
        return;
    }
    system.SetValue("<Gamepad>/leftStick", ApplyDeadZone(leftStick));
    system.SetValue("<Gamepad>/rightStick", ApplyDeadZone(rightStick));
  }
  // Takes a device index, which serves only to open the pad; from then on it is known by its
  // instance id, which is what the removal event carries.
  void ControllerAdded(int index) {
    if (!SDL_IsGameController(index)) return;
    SDL_GameController* c = SDL_GameControllerOpen(index);
    if (c == nullptr) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // SDL counts the opens of a controller, so a repeated add is closed again, leaving the one
    // open that ControllerRemoved or the destructor will close.
    if (controllers.contains(id)) {
      SDL_GameControllerClose(c);
      return;
    }
    controllers[id] = c;
  }
  void ControllerRemoved(SDL_JoystickID id) {
    auto it = controllers.find(id);
    if (it == controllers.end()) return;
    SDL_GameControllerClose(it->second);
    controllers.erase(it);
    // An unplugged pad lets go of everything it held.
    leftStick = rightStick = glm::vec2(0.0f);
    system.SetValue("<Gamepad>/leftStick", glm::vec2(0.0f));
    system.SetValue("<Gamepad>/rightStick", glm::vec2(0.0f));
    system.SetValue("<Gamepad>/leftTrigger", glm::vec2(0.0f));
    system.SetValue("<Gamepad>/rightTrigger", glm::vec2(0.0f));
    // Runs over all of SDL's button numbers; those without a path are skipped. Writing false to a
    // button that is already up makes no release edge.
    for (Uint8 b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
      if (const char* p = ButtonPath(b)) system.SetButton(p, false);
    }
  }
};

SdlInput::SdlInput(InputSystem& system) : impl_(std::make_unique<Impl>(system)) {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("input: SDL events cannot start: ") + SDL_GetError());
  }
  // Controllers are optional: without the subsystem the keyboard and mouse still work.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlInput::~SdlInput() {
  // Controllers are closed while their subsystem still runs. The SDL_WasInit test covers the case
  // where that subsystem did not start.
  for (auto& [id, c] : impl_->controllers) SDL_GameControllerClose(c);
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Handle calls this on a resize. Until the first call the size is 1 by 1, and touch and mouse
// positions are worked out against that.
void SdlInput::SetScreenSize(int width, int height) {
  impl_->width = std::max(1, width);
  impl_->height = std::max(1, height);
}

// Sets only the fields an event concerns, so out gathers a whole pump and later events win: focus
// lost and then gained leaves focused true.
void SdlInput::Handle(const SDL_Event& e, PlatformEvents& out) {
  InputSystem& sys = impl_->system;
  switch (e.type) {
    case SDL_QUIT:
      out.quitRequested = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        out.resized = true;
        out.width = e.window.data1;
        out.height = e.window.data2;
        SetScreenSize(out.width, out.height);
      } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        out.quitRequested = true;
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                 e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        out.focusChanged = true;
        out.focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                 e.window.event == SDL_WINDOWEVENT_RESTORED) {
        out.pauseChanged = true;
        out.paused = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      impl_->Key(e.key);
      break;
    case SDL_MOUSEMOTION:
      sys.SetValue("<Mouse>/position",
                   impl_->FromTop(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as emulated mouse events; the touch events carry them already.
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (const char* p = MousePath(e.button.button)) {
        sys.SetButton(p, e.type == SDL_MOUSEBUTTONDOWN);
      }
      sys.SetValue("<Mouse>/position",
                   impl_->FromTop(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // A flipped wheel reports opposite signs, so its y of -1 becomes +1 and AddScroll gets the
      // same sense under either setting.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      sys.AddScroll(glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip);
      break;
    }
    case SDL_FINGERDOWN:
      sys.TouchDown(impl_->FingerId(e.tfinger.fingerId, true),
                    impl_->FromNormalised(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION: {
      int id = impl_->FingerId(e.tfinger.fingerId, false);
      if (id >= 0) sys.TouchMove(id, impl_->FromNormalised(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_FINGERUP: {
      int id = impl_->FingerId(e.tfinger.fingerId, false);
      if (id >= 0) {
        // Erasing frees the number, and a new finger may take it before the next Update. TouchDown
        // allows for that, as it passes over fingers that have ended.
        sys.TouchUp(id, impl_->FromNormalised(e.tfinger.x, e.tfinger.y));
        impl_->fingers.erase(e.tfinger.fingerId);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      impl_->ControllerAdded(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      impl_->ControllerRemoved(e.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      impl_->Axis(e.caxis);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* p = ButtonPath(e.cbutton.button)) {
        sys.SetButton(p, e.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    default:
      break;
  }
}

PlatformEvents SdlInput::Pump() {
  PlatformEvents out;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) Handle(e, out);
  return out;
}

// The letter scancodes are consecutive and so are 1 to 9, so the path follows from the offset: W
// is 22 after A, giving 'w'. SDL puts 0 after 9, so it has a case of its own.
std::string SdlInput::KeyPath(int scancode) {
  auto sc = static_cast<SDL_Scancode>(scancode);
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    return std::string("<Keyboard>/") + static_cast<char>('a' + (sc - SDL_SCANCODE_A));
  }
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) {
    return std::string("<Keyboard>/") + static_cast<char>('1' + (sc - SDL_SCANCODE_1));
  }
  // Several of these need a fixed name because SDL's differs: the fallback below would turn "Up"
  // into up and "Return" into return.
  switch (sc) {
    case SDL_SCANCODE_0:
      return "<Keyboard>/0";
    case SDL_SCANCODE_UP:
      return "<Keyboard>/upArrow";
    case SDL_SCANCODE_DOWN:
      return "<Keyboard>/downArrow";
    case SDL_SCANCODE_LEFT:
      return "<Keyboard>/leftArrow";
    case SDL_SCANCODE_RIGHT:
      return "<Keyboard>/rightArrow";
    case SDL_SCANCODE_SPACE:
      return "<Keyboard>/space";
    case SDL_SCANCODE_ESCAPE:
      return "<Keyboard>/escape";
    case SDL_SCANCODE_RETURN:
      return "<Keyboard>/enter";
    case SDL_SCANCODE_TAB:
      return "<Keyboard>/tab";
    case SDL_SCANCODE_BACKSPACE:
      return "<Keyboard>/backspace";
    case SDL_SCANCODE_LSHIFT:
      return "<Keyboard>/leftShift";
    case SDL_SCANCODE_RSHIFT:
      return "<Keyboard>/rightShift";
    case SDL_SCANCODE_LCTRL:
      return "<Keyboard>/leftCtrl";
    case SDL_SCANCODE_RCTRL:
      return "<Keyboard>/rightCtrl";
    case SDL_SCANCODE_LALT:
      return "<Keyboard>/leftAlt";
    case SDL_SCANCODE_RALT:
      return "<Keyboard>/rightAlt";
    default:
      break;
  }
  const char* name = SDL_GetScancodeName(sc);
  if (name == nullptr || *name == '\0') return {};
  std::string out = "<Keyboard>/";
  // Takes SDL's name in lower case without its spaces: "Keypad Enter" gives
  // <Keyboard>/keypadenter.
  for (const char* c = name; *c != '\0'; ++c) {
    if (*c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  }
  return out;
}

}  // namespace engine::input
