#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/event_bus/bus_events.h"
#include "engine/timeline/timeline_player.h"
#include "engine/timeline/timeline_types.h"
#include "engine/ui/image.h"
#include "presentation/cutscenes/cutscene.h"
#include "presentation/cutscenes/cutscene_player.h"
#include "presentation/cutscenes/cutscene_screen_ui_window.h"
#include "presentation/cutscenes/cutscene_types.h"
#include "presentation/timeline/skip_track_dispatcher.h"
#include "presentation/timeline/timeline_reference.h"
#include "presentation/timeline/timeline_types.h"
#include "presentation/ui/windows/game_play_ui_window.h"
#include "tests/presentation/ui/windows_world.h"

namespace tarnwell::cutscenes::testing {

// The shipped windows world with the cutscene window, the skip control, the cutscene player and
// the cutscenes of tests/fixtures/cutscenes: "Twelve" runs 12 s with wrap mode None, offers a
// skip from 2 s to 5 s over a position clip (2.5 s to 4.5 s, the prop kept at its mark at 5, 0, 0)
// and signals the end of its story at 10 s.
class CutsceneWorld : public ui::windows::testing::WindowsWorld {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::copy(fs::path(TARNWELL_TEST_FIXTURES) / "cutscenes", dir_ / "resources",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  void OpenGame() {
    if (!registry_.Find("Cutscene")) {
      engine::timeline::RegisterTimelineComponentTypes(registry_);
      timeline::RegisterTimelineTypes(registry_);
      RegisterCutsceneTypes(registry_);
    }
    Open();
    engine::timeline::InstallTimelineLoader(*world_);
    timeline::RegisterTimelineTracks(engine::timeline::TimelineTypes::For(*world_));
    dispatcher = std::make_shared<timeline::SkipTrackDispatcher>();
    core::ServiceLocator::Reg(dispatcher);
    core::ServiceLocator::Reg(std::make_shared<timeline::TimelineReferenceManager>());
    player = std::make_shared<CutscenePlayer>();
    core::ServiceLocator::Reg(player);
    player->Initialize();
    prop = engine::scene::GameObject::Create(*world_, "Prop");
    prop->SetActive(false);
    prop->AddComponent<timeline::TimelineReference>()->Id = "Prop";
    prop->SetActive(true);
  }
  // The shipped cutscene window changed by `edit` before the world opens.
  void EditWindow(const std::function<void(nlohmann::json&)>& edit) {
    const auto file = WindowsDir() / "CutsceneScreenUIWindow.prefab.json";
    nlohmann::json j = nlohmann::json::parse(std::ifstream(file));
    edit(j["objects"][0]);
    std::ofstream(file) << j.dump(1);
  }

  engine::scene::Ref<Cutscene> Prefab(const std::string& name = "Twelve") {
    return world_->GetResources().Load<Cutscene>("Cutscenes/" + name);
  }
  template <class W>
  engine::scene::Ref<W> Showing() {
    engine::scene::Ref<W> window;
    Provider().TryGetShowingWindow(window);
    return window;
  }
  bool GameplayShowing() { return static_cast<bool>(Showing<ui::windows::GamePlayUIWindow>()); }
  engine::ui::Image& Fill() {
    return *Part(Showing<CutsceneScreenUIWindow>(), "SkipIndicator/Progress")
                .GetComponent<engine::ui::Image>();
  }
  bool IndicatorShown() {
    return Part(Showing<CutsceneScreenUIWindow>(), "SkipIndicator").ActiveInHierarchy();
  }
  // The pointer held down on the middle of the screen for `seconds`, or lifted.
  void Hold(float seconds) {
    input.SetValue(engine::input::paths::kMousePosition, glm::vec2(kWidth / 2, kHeight / 2));
    input.SetButton(engine::input::paths::kMouseLeft, true);
    Seconds(seconds);
  }
  void Lift() {
    input.SetButton(engine::input::paths::kMouseLeft, false);
    Frames(1);
  }
  static double TimeOf(const engine::scene::Ref<Cutscene>& c) {
    return c && c->Director() ? c->Director()->Time() : -1.0;
  }
  // Frames until the cutscene's time reaches `t`.
  void Until(const engine::scene::Ref<Cutscene>& c, double t) {
    for (int i = 0; i < 2000 && c && TimeOf(c) < t; ++i) Frames(1);
  }

  std::shared_ptr<timeline::SkipTrackDispatcher> dispatcher;
  std::shared_ptr<CutscenePlayer> player;
  engine::scene::Ref<engine::scene::GameObject> prop;
};

}  // namespace tarnwell::cutscenes::testing
