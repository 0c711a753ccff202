#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "app/component_types.h"
#include "app/cutscene_report.h"
#include "app/game_loaders.h"
#include "core/data/player_data_provider.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_world.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/scene/player_loop.h"
#include "engine/scene/settings_store.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"
#include "engine/timeline/timeline_player.h"
#include "engine/ui/rect_transform.h"
#include "presentation/cutscenes/cutscene_player.h"
#include "presentation/timeline/level_start_cutscene.h"
#include "presentation/timeline/skip_track_dispatcher.h"
#include "presentation/ui/ui_windows_provider.h"

namespace tarnwell::app::testing {

// The shipped game booted as the executable boots it, without a window or sound, on a fresh
// data directory of its own, its level's intro skipped through the skip control a second in;
// frames are ticked by the test.
class ShippedGame : public ::testing::Test {
 protected:
  explicit ShippedGame(std::string name) : name_(std::move(name)) {}

  void SetUp() override {
    data_ = std::filesystem::temp_directory_path() /
            ("tarnwell_" + name_ + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(data_);
    engine::scene::SettingsStore::OpenMain(data_);
    RegisterComponentTypes(registry_);
    engine::scene::WorldOptions options;
    options.assetsRoot = TARNWELL_ASSETS_DIR;
    world_ = std::make_unique<engine::scene::World>(options);
    engine::serial::Install(*world_, registry_);
    InstallGameLoaders(*world_);
    tasks_ = engine::tasks::AttachScheduler(*world_);
    BeforeBoot();
    world_->Scenes().LoadScene("Boot");
    const CutsceneReport intro(*world_);
    for (int i = 0; i < 20 * 60 && !intro.Ended(); ++i) {
      Frame();
      SkipIntroPastOneSecond();
    }
    ASSERT_TRUE(intro.Ended()) << "the level's intro never ended";
  }
  void TearDown() override {
    engine::input::InputSystem::Default().ResetSource(engine::input::InputSource::Scripted);
    tasks_ = {};
    world_.reset();
    core::ServiceLocator::Clear();
    // The records write to the store about to close: the next boot makes its own.
    core::data::PlayerDataProvider::SetInstance(nullptr);
    engine::scene::SettingsStore::CloseMain();
    std::filesystem::remove_all(data_);
  }
  void Frame() { world_->Tick(1.0 / 60.0); }
  // A frame as a player's input drives it: the devices read, then the world ticked.
  void Step() {
    engine::input::InputSystem::Default().Update();
    Frame();
  }
  // Steps until `done` holds, at most `seconds` of them; false when it never did.
  bool Until(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // The window of type W once it has reported shown and is not on its way in or out.
  template <class W>
  engine::scene::Ref<W> ShownWindow() {
    engine::scene::Ref<W> window;
    auto* provider = ui_system::UIWindowsProvider::Instance();
    if (!provider || !provider->TryGetShowingWindow(window)) return {};
    return window->IsShowing() || window->IsHiding() ? engine::scene::Ref<W>() : window;
  }
  template <class W>
  engine::scene::GameObject& Part(const engine::scene::Ref<W>& window, const char* path) {
    return window->GetTransform().Find(path)->GetGameObject();
  }
  // A press and release of the scripted pointer over the object's middle.
  void Press(const engine::scene::GameObject& target) {
    using engine::input::InputSource;
    const auto c = target.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    auto& input = engine::input::InputSystem::Default();
    input.SetValue(engine::input::paths::kMousePosition,
                   glm::vec2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f),
                   InputSource::Scripted);
    for (bool down : {true, false}) {
      input.SetButton(engine::input::paths::kMouseLeft, down, InputSource::Scripted);
      Step();
    }
  }
  // What the executable makes with the world before its boot scene loads.
  virtual void BeforeBoot() {}
  void SkipIntroPastOneSecond() {
    auto start = world_->FindObjectOfType<timeline::LevelStartCutscene>();
    auto player = start ? start->Player() : engine::scene::Ref<engine::timeline::TimelinePlayer>();
    timeline::SkipTrackDispatcher* skips = nullptr;
    if (!player || player->Time() < 1.0 || !core::ServiceLocator::TryGet(skips)) return;
    // Past the skip window, the rest of the intro goes too, so the level starts as early as
    // it did when the intro began with the level.
    cutscenes::CutscenePlayer* cutscenes = nullptr;
    if (skips->CanSkip()) {
      skips->Skip();
    } else if (player->Time() >= 10.5 && core::ServiceLocator::TryGet(cutscenes)) {
      cutscenes->Skip();
    }
  }

  // The game world once the boot has made it, else null.
  static engine::ecs::EcsWorld* GameEcs() {
    engine::ecs::EcsWorld* ecs = nullptr;
    core::ServiceLocator::TryGet(ecs);
    return ecs;
  }

  std::string name_;
  std::filesystem::path data_;
  engine::serial::TypeRegistry registry_;
  std::unique_ptr<engine::scene::World> world_;
  engine::scene::PhaseRegistration tasks_;
};

}  // namespace tarnwell::app::testing
