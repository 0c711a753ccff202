#pragma once

#include <memory>
#include <string>

namespace engine::scene {
class World;
}
namespace engine::sdk {
class DebugPanel;
}

namespace tarnwell::app {

// The run's debug panel (made with the world, before the boot, so the game's option containers
// find it) and what was done with it and with the cheat keys: "tarnwell: debug panel: shown,
// options N in C categories; cheat keys K, panel actions P". `shown` or `hidden` as the run
// ends; N and C count the options the panel shows and their categories; K the cheat keys pressed
// while a level's systems ran; P the values the panel set and the actions it ran.
class DebugPanelReport {
 public:
  explicit DebugPanelReport(engine::scene::World& world);
  ~DebugPanelReport();
  DebugPanelReport(const DebugPanelReport&) = delete;
  DebugPanelReport& operator=(const DebugPanelReport&) = delete;

  engine::sdk::DebugPanel& Panel();
  std::string SummaryLine() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarnwell::app
