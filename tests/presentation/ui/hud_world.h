#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/game_config.h"
#include "core/data/player_data_provider.h"
#include "core/data/player_save_data.h"
#include "core/event_bus/event_bus.h"
#include "core/services/service_locator.h"
#include "engine/anim/animator.h"
#include "engine/ecs/ecs_world.h"
#include "engine/fx/fx_types.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"
#include "engine/tween/tween_types.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_types.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/items/items_service.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/player_service.h"
#include "gameplay/monster/size_components.h"
#include "presentation/ui/ui_types.h"
#include "telemetry/game_analytics/analytics_tracker.h"

namespace tarnwell::ui::testing {

// A world on tests/fixtures/ui whose tasks resume each frame, with the services the HUD takes
// from the registry: the game world, the event bus, a configuration with nine size levels (100
// score apart), the player service over the saved record of the game's player-data provider,
// and the items service with a money definition whose icon is "UI/HalfCoin". LoadHud loads the
// fixture HUD scene.
class HudWorld {
 public:
  static constexpr int kWidth = 540, kHeight = 960;

  // Registers the services; the player-data provider is set up first.
  void OpenWorld() {
    engine::render::Screen::SetSize(kWidth, kHeight);
    engine::ui::RegisterUiTypes(registry_);
    engine::anim::RegisterAnimTypes(registry_);
    engine::tween::RegisterTweenTypes(registry_);
    engine::fx::RegisterFxTypes(registry_);
    ui_system::RegisterUiSystemTypes(registry_);
    engine::scene::WorldOptions options;
    options.assetsRoot = std::string(TARNWELL_TEST_FIXTURES) + "/ui";
    world_ = std::make_unique<engine::scene::World>(options);
    engine::serial::Install(*world_, registry_);
    engine::ui::InstallUiLoaders(*world_);
    tasks_ = engine::tasks::AttachScheduler(*world_);

    ecs_ = std::make_shared<engine::ecs::EcsWorld>();
    bus_ = std::make_shared<core::EventBus>();
    config_ = std::make_shared<core::configs::GameConfig>();
    for (int i = 0; i < 9; ++i) {
      core::configs::SizeData size;
      size.RequiredScore = 100 * i;
      config_->PlayerConfig.SizeData.push_back(size);
    }
    player_ = std::make_shared<player::PlayerService>();
    player_->PlayerSaveData = &core::data::PlayerDataProvider::Instance()
                                   .GetPlayerDataByType<core::player_data::PlayerSaveData>();
    core::ServiceLocator::Reg(ecs_);
    core::ServiceLocator::Reg(bus_);
    core::ServiceLocator::Reg(config_);
    core::ServiceLocator::Reg(player_);
    core::ServiceLocator::Reg(std::make_shared<analytics::AnalyticsTracker>());
    core::items::ItemDef money;
    money.ItemType = core::items::ItemType::Money;
    money.DefaultIcon = "UI/HalfCoin";
    items_ = std::make_shared<core::items::ItemsService>(std::vector<core::items::ItemDef>{money});
    items_->Initialize();
    core::ServiceLocator::Reg(items_);
  }
  void CloseWorld() {
    tasks_ = {};
    world_.reset();
  }

  void LoadHud() { world_->Scenes().LoadScene("Hud"); }
  template <class T>
  engine::scene::Ref<T> Find(const char* path) {
    engine::scene::Transform* t = world_->Find("HudCanvas")->GetTransform().Find(path);
    return t ? t->GetGameObject().GetComponent<T>() : engine::scene::Ref<T>{};
  }
  engine::scene::GameObject& Object(const char* path) {
    return world_->Find("HudCanvas")->GetTransform().Find(path)->GetGameObject();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Tick(1.0 / 60.0);
  }
  // Sets editor fields of a component by its registered type name; {"ref": i} names refs[i - 1].
  void Set(engine::scene::Component& component, const char* type, const nlohmann::json& fields,
           const std::vector<engine::scene::Ref<engine::scene::Object>>& refs = {}) {
    engine::serial::ReadContext ctx(*world_, "test");
    for (std::size_t i = 0; i < refs.size(); ++i)
      ctx.Define(static_cast<long long>(i + 1), refs[i]);
    engine::serial::ReadContext::Scope scope(ctx);
    for (const auto& [key, value] : fields.items()) {
      registry_.Find(type)->FindField(key)->read(component, value);
    }
  }
  // An inactive object under the HUD canvas (or the world's root), to add components to.
  engine::scene::Ref<engine::scene::GameObject> NewObject(
      const char* name, engine::scene::Transform* parent = nullptr) {
    auto go = parent ? engine::scene::GameObject::Create(*parent, name)
                     : engine::scene::GameObject::Create(*world_, name);
    go->SetActive(false);
    return go;
  }
  int NewPlayer(float health, float maxHealth) {
    const int e = ecs_->NewEntity();
    ecs_->GetPool<core::ecs::player::PlayerComp>().Add(e);
    ecs_->GetPool<core::ecs::health::HealthComp>().Add(e) = {maxHealth, health};
    ecs_->GetPool<core::ecs::vulkrag::SizeDataComp>().Add(e);
    return e;
  }
  template <class T>
  T& Get(int entity) {
    return ecs_->GetPool<T>().Get(entity);
  }

 protected:
  engine::serial::TypeRegistry registry_;
  std::unique_ptr<engine::scene::World> world_;
  engine::scene::PhaseRegistration tasks_;
  std::shared_ptr<engine::ecs::EcsWorld> ecs_;
  std::shared_ptr<core::EventBus> bus_;
  std::shared_ptr<core::configs::GameConfig> config_;
  std::shared_ptr<player::PlayerService> player_;
  std::shared_ptr<core::items::ItemsService> items_;
};

}  // namespace tarnwell::ui::testing
