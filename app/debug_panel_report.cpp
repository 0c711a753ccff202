/*
 * Owns the run's debug panel and counts cheat key presses beside it, then puts both in one summary
 * line. A per-frame hook in the update phase adds to the key count, while the panel's own figures
 * are read from it when the line is made.
 */
#include "app/debug_panel_report.h"

#include <cstdio>

#include "core/runner/ecs_systems_runner.h"
#include "engine/input/input_system.h"
#include "engine/scene/player_loop.h"
#include "engine/scene/world.h"
#include "engine/sdk/debug_panel.h"
#include "telemetry/cheats/cheats_system.h"

namespace tarnwell::app {

struct DebugPanelReport::Impl {
  explicit Impl(engine::scene::World& w) : world(w), panel(w) {
    hook = world.Loop().Add(engine::scene::Phase::Update, "DebugPanelReport", [this] { Frame(); });
  }

  // The cheat system reads the same keys in the level's update, which has run by now.
  void Frame() {
    const auto& input = engine::input::InputSystem::Default();
    int pressed = 0;
    // Adds one per key, so two cheat keys pressed in the same frame count as 2.
    for (const char* key : core::ecs::cheats::CheatsSystem::kKeys) {
      pressed += input.WasPressedThisFrame(key) ? 1 : 0;
    }
    if (pressed == 0) return;
    const auto runner = world.FindObjectOfType<core::ecs::EcsSystemsRunner>();
    // Presses made with no started runner are dropped, since no level systems were there to act on
    // them.
    if (runner && runner->IsStarted()) cheatKeys += pressed;
  }

  engine::scene::World& world;
  engine::sdk::DebugPanel panel;
  // Declared after the panel and so destroyed before it.
  engine::scene::PhaseRegistration hook;
  int cheatKeys = 0;
};

DebugPanelReport::DebugPanelReport(engine::scene::World& world)
    : impl_(std::make_unique<Impl>(world)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
DebugPanelReport::~DebugPanelReport() = default;

engine::sdk::DebugPanel& DebugPanelReport::Panel() {
  return impl_->panel;
}

std::string DebugPanelReport::SummaryLine() const {
  engine::sdk::DebugPanel& panel = impl_->panel;
  char line[200];
  std::snprintf(line, sizeof line,
                "tarnwell: debug panel: %s, options %d in %d categories; cheat keys %d, panel "
                "actions %d",
                panel.IsShown() ? "shown" : "hidden", panel.ShownOptionCount(),
                panel.CategoryCount(), impl_->cheatKeys, panel.ValuesSet() + panel.ActionsRun());
  return line;
}

}  // namespace tarnwell::app
