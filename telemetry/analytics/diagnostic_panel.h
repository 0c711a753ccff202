#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_event.h"

namespace engine::scene {
class Transform;
class World;
}  // namespace engine::scene
namespace engine::serial {
template <class T>
class Fields;
class TypeRegistry;
}  // namespace engine::serial
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace quillast::analytics {

class AnalyticsService;
class IAnalyticsService;
class IEventProfile;

// One row of the diagnostic panel: the event's id and a button that sends it with placeholder
// values.
class EventView final : public engine::scene::Behaviour {
 public:
  static constexpr const char* kDebugValue = "diagnostic panel debug value";
  static constexpr const char* kPlaceholderStep = "diagnostic panel step";

  engine::scene::Ref<engine::ui::Text> eventId;
  engine::scene::Ref<engine::ui::Button> sendEventButton;
  // Raised after each send the service took.
  engine::ui::UIEvent<> OnEventSent;

  void Initialize(const IEventProfile& eventProfile, IAnalyticsService& analyticsService);
  // A rejected send throws the service's exception out of here, before the notification.
  void SendEvent();
  void Dispose();

  static void DeclareFields(engine::serial::Fields<EventView>& fields);

 private:
  const IEventProfile* eventProfile_ = nullptr;
  IAnalyticsService* analyticsService_ = nullptr;
};

// A debug screen listing every event the service knows, a button per event and one that sends
// them all; after any send every button rests for a cool-down of game time.
class AnalyticServiceDiagnosticPanel final : public engine::scene::Behaviour {
 public:
  static constexpr const char* kResourcePath = "AnalyticsDiagnosticsPanel";

  engine::scene::Ref<engine::scene::Transform> eventsContainer;
  engine::scene::Ref<EventView> eventViewPrototype;
  engine::scene::Ref<engine::ui::Button> sendAllButton;
  float sendEventCooldown = 1.0f;  // s

  void Initialize(IAnalyticsService& analyticsService);
  void SendAll();
  void Dispose();
  const std::vector<engine::scene::Ref<EventView>>& Rows() const { return views_; }

  static void DeclareFields(engine::serial::Fields<AnalyticServiceDiagnosticPanel>& fields);

 private:
  void StartCooldown();
  void SetInteractable(bool interactable);

  std::vector<engine::scene::Ref<EventView>> views_;
  std::vector<int> cooldownListeners_;
  IAnalyticsService* analyticsService_ = nullptr;
};

// Makes the service's OpenDiagnosticsPanel and CloseDiagnosticsPanel show and take away one panel
// made from the template at AnalyticServiceDiagnosticPanel::kResourcePath of `world`.
void InstallDiagnosticsPanel(AnalyticsService& service, engine::scene::World& world);

void RegisterDiagnosticPanelTypes(engine::serial::TypeRegistry& registry);

}  // namespace quillast::analytics
