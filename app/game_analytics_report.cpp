/*
 * Gathers analytics results from two sources: a subscription that counts sent events by id, and a
 * poll in late update that collects the figures of the levels' analytics systems. Both feed one
 * summary line, which lists a fixed set of events and sums the figures.
 */
#include "app/game_analytics_report.h"

#include <algorithm>

#include "core/runner/ecs_systems_runner.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/world.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/analytics/i_event.h"

namespace tarnwell::app {

namespace {

// These ids set both which events are printed and their order; other ids are still counted but do
// not appear.
constexpr const char* kEvents[] = {"AttemptStart", "PlayerDeath", "AttemptEnd", "PlayerMovement",
                                   "LevelTechPerformance"};

}  // namespace

GameAnalyticsReport::GameAnalyticsReport(engine::scene::World& world) : world_(world) {
  watch_ = world.Loop().Add(engine::scene::Phase::LateUpdate, "game analytics report",
                            [this] { Watch(); });
}

GameAnalyticsReport::~GameAnalyticsReport() {
  quillast::analytics::AnalyticsService* service = nullptr;
  // The stored pointer is used only if the locator still returns that same service. Otherwise the
  // service may be gone, and unsubscribing through the pointer could touch freed memory.
  if (service_ && core::ServiceLocator::TryGet(service) && service == service_) {
    service_->Composite().OnEventSent().Unsubscribe(subscription_);
  }
}

void GameAnalyticsReport::Watch() {
  // Retried on each call until a service is found, then skipped, so there is one subscription and
  // no event is counted twice.
  if (!service_ && core::ServiceLocator::TryGet(service_)) {
    subscription_ = service_->Composite().OnEventSent().Subscribe(
        [this](quillast::analytics::IAnalyticsProvider*, const quillast::analytics::IEvent* event) {
          ++delivered_[event->Id()];
        });
  }
  for (const auto& runner : world_.FindObjectsOfType<core::ecs::EcsSystemsRunner>()) {
    const engine::ecs::EcsSystems* systems = runner->UpdateSystems();
    if (!systems) continue;
    for (const auto& system : systems->GetAllSystems()) {
      const auto* analytics =
          dynamic_cast<const core::ecs::analytics::AnalyticsSystem*>(system.get());
      if (!analytics) continue;
      auto figures = analytics->GetFigures();
      // The same figures come back frame after frame, so they are added once, by pointer. Holding
      // them shared keeps a level's numbers after its system is destroyed: levels with 40 and 25
      // samples print 65.
      if (std::find(figures_.begin(), figures_.end(), figures) == figures_.end()) {
        figures_.push_back(std::move(figures));
      }
    }
  }
}

std::string GameAnalyticsReport::SummaryLine() const {
  std::string line = "tarnwell: game analytics: ";
  for (const char* id : kEvents) {
    // An event that was not sent prints as 0 rather than being left out.
    const auto found = delivered_.find(id);
    line += std::string(id) + " " + std::to_string(found == delivered_.end() ? 0 : found->second) +
            ", ";
  }
  long long samples = 0;
  long long police = 0;
  for (const auto& figures : figures_) {
    samples += figures->samples;
    police += figures->policeCounted;
  }
  return line + "samples " + std::to_string(samples) + ", police units counted " +
         std::to_string(police);
}

}  // namespace tarnwell::app
