#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/scene/application.h"
#include "engine/ui/on_screen_control.h"
#include "engine/ui/ui_system.h"
#include "presentation/input/virtual_gamepad_control.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace tarnwell::input {

// How knob and base follow the finger.
enum class Mode : std::uint8_t {
  Locked = 0,                   // base fixed, knob at the finger's offset, unclamped
  UnlockedFixed = 1,            // base fixed, offset clamped, touch-down point dragged along
  UnlockedDynamic = 2,          // knob at the finger, base at the (dragged) touch-down point
  UnlockedDynamicStartPos = 3,  // base at the touch-down point, knob at the clamped offset
};

// What the stick sends to its control each frame.
enum class SendValueType : std::uint8_t {
  StickNormalized = 0,  // offset / movementRange
  StickRaw = 1,         // offset in canvas units
  ScreenDelta = 2,      // the last drag's movement in canvas units
  PointerPosition = 3,  // the pointer in the parent rectangle's local coordinates
};

// The on-screen stick: reads the raw touches itself (the first finger that goes down inside the
// work area holds it), moves its knob and base on the canvas by its mode and sends a 2D value to
// its control. Positions are in the local coordinates of the nearest rectangle above it.
class DynamicScreenStick final : public engine::ui::OnScreenControl, public IVirtualGamepadControl {
 public:
  static constexpr float ElasticityCheckTime = 0.03f;

  bool HasTouch() const { return currentFingerId >= 0; }
  bool IgnoreUI() const override { return ignoreUI; }
  void SetIgnoreUI(bool ignore) override { ignoreUI = ignore; }
  // Switches the stick and the look of knob and base; switched off, it lets go of its finger.
  void SetActive(bool active) override;
  // Lets go of the held finger, if any.
  void Interrupt();

  // The pointer steps; the stick's touch scan calls them.
  void OnPointerDown(glm::vec2 screenPos, int id);
  void OnDrag(glm::vec2 screenPos, int id);
  void OnPointerUp();

  // Editor-set values.
  float movementRange = 50.0f;
  glm::vec2 onScreenOffset{0.0f};
  Mode mode = Mode::Locked;
  engine::scene::Ref<engine::ui::RectTransform> background;
  engine::scene::Ref<engine::ui::Image> backgroundImage;
  engine::scene::Ref<engine::ui::RectTransform> workArea;
  float elasticity = 1.0f;
  bool hideInactive = false;
  bool useDragActivation = false;
  float showDelay = 0.0f;
  SendValueType sendValueType = SendValueType::StickNormalized;

  static void DeclareFields(engine::serial::Fields<DynamicScreenStick>& fields);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ScanTouches();
  bool IsInputIgnored(int pointerId) const;
  bool ToLocal(glm::vec2 screenPos, glm::vec2& local) const;
  void Step(float dt);
  glm::vec2 ValueToSend(glm::vec2 offset, glm::vec2 delta) const;
  void ApplyVisibility();
  void SetVisible(bool visible);
  void AnchorKnob(glm::vec2 at);
  void AnchorBase(glm::vec2 at);
  float Now() const;

  float showTime = 0.0f;
  engine::scene::Ref<engine::ui::RectTransform> rectTransform;
  engine::scene::Ref<engine::ui::Image> img;
  engine::scene::Ref<engine::ui::RectTransform> parentTransform;
  bool updateValues = false;
  bool applyElasticity = false;
  glm::vec2 startPos{0.0f};
  glm::vec2 pointerDownPos{0.0f};
  glm::vec2 pointerDownEventPosition{0.0f};
  glm::vec2 position{0.0f};
  glm::vec2 lastPoint{0.0f};
  glm::vec2 screenDelta{0.0f};
  float elasticityTimer = 0.0f;
  int currentFingerId = -1;
  bool ignoreUI = false;
  // Subscriptions belong to one stick: a copy starts without them and subscribes when enabled.
  struct Subscriptions {
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) {}
    Subscriptions& operator=(const Subscriptions&) { return *this; }
    engine::ui::AppSubscription pause;
    engine::scene::Application::Subscription focus;
  };
  Subscriptions subscriptions_;
};

}  // namespace tarnwell::input
