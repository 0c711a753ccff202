/*
 * Builds a debug screen from a template, one row per event profile, and sends placeholder events
 * through the service. The service's open and close hooks share one state object that holds the
 * current panel. A row's send raises a notification that starts the panel's cool-down, which
 * disables the buttons and enables them again after a delay. Rows keep plain pointers to their
 * profile and the service, so both must outlive them.
 */
#include "telemetry/analytics/diagnostic_panel.h"

#include <cmath>
#include <memory>
#include <set>

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/analytics/i_profiles.h"

namespace quillast::analytics {

// ---- EventView ----

void EventView::DeclareFields(engine::serial::Fields<EventView>& f) {
  f.Add("eventId", &EventView::eventId).Add("sendEventButton", &EventView::sendEventButton);
}

// Call once per row: a second call without Dispose would add another click listener, and one click
// would then send twice.
void EventView::Initialize(const IEventProfile& eventProfile, IAnalyticsService& analyticsService) {
  eventProfile_ = &eventProfile;
  analyticsService_ = &analyticsService;
  if (eventId) eventId->SetText(eventProfile.EventId());
  if (sendEventButton) sendEventButton->onClick.AddListener([this] { SendEvent(); });
}

void EventView::SendEvent() {
  if (!eventProfile_ || !analyticsService_) return;
  ParameterMap values;
  const std::vector<std::string> parameters = eventProfile_->Parameters();
  // The set drops repeated ids, since a profile can list the same parameter more than once.
  for (const std::string& id : std::set<std::string>(parameters.begin(), parameters.end())) {
    values.Set(id, std::string(kDebugValue));
  }
  if (eventProfile_->EventType() == EventType::Generic) {
    analyticsService_->SendEvent(eventProfile_->EventId(), &values, nullptr);
  } else {
    // The event is sent against the first funnel and its first step, or kPlaceholderStep when that
    // funnel has no steps. The placeholder values above serve only the generic branch.
    const auto funnels = analyticsService_->FunnelProfiles();
    if (!funnels.empty()) {
      const IFunnelProfile& funnel = *funnels.front();
      const auto steps = funnel.FunnelSteps();
      analyticsService_->SendFunnelEvent(eventProfile_->EventId(), funnel.FunnelId(),
                                         steps.empty() ? kPlaceholderStep : steps.front().step,
                                         nullptr);
    }
  }
  OnEventSent.Invoke();
}

// Clears every listener on the button, not only the one added in Initialize. Listeners on
// OnEventSent are left to the panel, which holds their ids.
void EventView::Dispose() {
  if (sendEventButton) sendEventButton->onClick.RemoveAllListeners();
}

// ---- AnalyticServiceDiagnosticPanel ----

void AnalyticServiceDiagnosticPanel::DeclareFields(
    engine::serial::Fields<AnalyticServiceDiagnosticPanel>& f) {
  f.Add("eventsContainer", &AnalyticServiceDiagnosticPanel::eventsContainer)
      .Add("eventViewPrototype", &AnalyticServiceDiagnosticPanel::eventViewPrototype)
      .Add("sendAllButton", &AnalyticServiceDiagnosticPanel::sendAllButton)
      .Add("sendEventCooldown", &AnalyticServiceDiagnosticPanel::sendEventCooldown);
}

void AnalyticServiceDiagnosticPanel::Initialize(IAnalyticsService& analyticsService) {
  analyticsService_ = &analyticsService;
  if (sendAllButton) sendAllButton->onClick.AddListener([this] { SendAll(); });
  // The send-all button is hooked up before this return, so it responds even when the template has
  // no row prototype.
  if (!eventViewPrototype) return;
  engine::scene::Transform* parent = eventsContainer.Get();
  for (const IEventProfile* profile : analyticsService.EventProfiles()) {
    auto copy = GetWorld().Instantiate(eventViewPrototype->GetGameObject(), parent);
    if (!copy) continue;
    copy->SetActive(true);
    auto view = copy->GetComponent<EventView>();
    view->Initialize(*profile, analyticsService);
    // The listener id and the view are pushed together, so index i means the same row in both
    // vectors; Dispose relies on that.
    cooldownListeners_.push_back(view->OnEventSent.AddListener([this] { StartCooldown(); }));
    views_.push_back(view);
  }
}

void AnalyticServiceDiagnosticPanel::SendAll() {
  for (const auto& view : views_) {
    if (view) view->SendEvent();
  }
  // Rows that send already start the cool-down through their notification; this call covers a
  // panel without rows.
  StartCooldown();
}

void AnalyticServiceDiagnosticPanel::Dispose() {
  for (std::size_t i = 0; i < views_.size(); ++i) {
    if (!views_[i]) continue;
    views_[i]->Dispose();
    views_[i]->OnEventSent.RemoveListener(cooldownListeners_[i]);
  }
  if (sendAllButton) sendAllButton->onClick.RemoveAllListeners();
}

void AnalyticServiceDiagnosticPanel::SetInteractable(bool interactable) {
  if (sendAllButton) sendAllButton->SetInteractable(interactable);
  for (const auto& view : views_) {
    if (view && view->sendEventButton) view->sendEventButton->SetInteractable(interactable);
  }
}

namespace {

// The parameters are taken by value, so they live in the coroutine frame across the wait. The
// panel is tested only afterwards because it may be closed in the meantime.
engine::tasks::Task<> RestThenEnable(engine::scene::Ref<AnalyticServiceDiagnosticPanel> panel,
                                     float seconds, std::function<void()> enable) {
  auto wait = engine::tasks::Delay(seconds);
  co_await wait;
  if (panel) enable();
}

}  // namespace

// Whole milliseconds of game time, halves to even (the default rounding mode).
void AnalyticServiceDiagnosticPanel::StartCooldown() {
  SetInteractable(false);
  // A cool-down of 0.0625 s is 62.5 ms, which rounds to 62 and waits 0.062 s.
  const double milliseconds = std::nearbyint(static_cast<double>(sendEventCooldown) * 1000.0);
  engine::scene::Ref<AnalyticServiceDiagnosticPanel> self(this);
  RestThenEnable(self, static_cast<float>(milliseconds / 1000.0), [self] {
    if (auto* panel = self.Get()) panel->SetInteractable(true);
  }).Forget();
}

// ---- the service's hooks ----

namespace {

struct OpenPanel {
  engine::scene::Ref<AnalyticServiceDiagnosticPanel> panel;
};

void Open(OpenPanel& open, AnalyticsService& service, engine::scene::World& world) {
  if (open.panel) return;
  auto templ = world.GetResources().Load<AnalyticServiceDiagnosticPanel>(
      AnalyticServiceDiagnosticPanel::kResourcePath);
  // A failed load leaves the state empty, so the next open tries again.
  if (!templ) {
    engine::scene::LogError(std::string("AnalyticsService: no diagnostic panel template at '") +
                            AnalyticServiceDiagnosticPanel::kResourcePath + "'");
    return;
  }
  auto instance = world.Instantiate(templ->GetGameObject());
  if (!instance) return;
  open.panel = instance->GetComponent<AnalyticServiceDiagnosticPanel>();
  open.panel->Initialize(service);
}

void Close(OpenPanel& open) {
  if (!open.panel) return;
  // Dispose comes before Destroy: it removes listeners that captured the panel and its rows, and
  // needs those objects to still exist. Clearing the handle afterwards lets the next open build a
  // new panel.
  open.panel->Dispose();
  engine::scene::Object::Destroy(
      engine::scene::Ref<engine::scene::GameObject>(&open.panel->GetGameObject()));
  open.panel = {};
}

}  // namespace

void InstallDiagnosticsPanel(AnalyticsService& service, engine::scene::World& world) {
  // Both hooks own this state jointly, so it lives as long as either of them. The service and the
  // world are captured by reference, so the world must outlive the hooks.
  auto open = std::make_shared<OpenPanel>();
  DiagnosticsPanelHooks hooks;
  hooks.open = [open, &service, &world] { Open(*open, service, world); };
  hooks.close = [open] { Close(*open); };
  service.SetDiagnosticsPanelHooks(std::move(hooks));
}

void RegisterDiagnosticPanelTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<EventView>("EventView");
  registry.Register<AnalyticServiceDiagnosticPanel>("AnalyticServiceDiagnosticPanel");
}

}  // namespace quillast::analytics
