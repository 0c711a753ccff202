#pragma once

#include <string>

#include "engine/render/material_asset.h"
#include "engine/render/render_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/ui/ui_types.h"
#include "gameplay/world/level_light_settings_config.h"
#include "timeline_game_fixture.h"

namespace tarnwell::timeline::testing {

// The game's tracks over the shipped resources: the overlay templates and the light settings.
struct CutsceneTracksTest : GameTimelineTest {
  engine::serial::TypeRegistry registry;
  engine::render::RenderSettings saved = engine::render::RenderSettings::Active();

  CutsceneTracksTest() {
    world.GetResources().SetRoot(TARNWELL_ASSETS_DIR "/resources");
    engine::ui::RegisterUiTypes(registry);
    RegisterTimelineTypes(registry);
    engine::serial::Install(world, registry);
    engine::render::InstallMaterialLoader(world);  // the skyboxes light settings name
    lighting::InstallLightSettingsLoader(world);
  }
  ~CutsceneTracksTest() override { engine::render::RenderSettings::Active() = saved; }

  static std::string Track(const std::string& type, const std::string& clips) {
    return R"({"type": ")" + type + R"(", "name": ")" + type + R"(", "clips": [)" + clips + "]}";
  }
  static std::string Clip(double start, double duration, const std::string& asset,
                          const std::string& extra = "") {
    return R"({"start": )" + std::to_string(start) + R"(, "duration": )" +
           std::to_string(duration) + extra + R"(, "asset": )" + asset + "}";
  }
  static std::string Timeline(const std::string& tracks) {
    return R"({"tracks": [)" + tracks + "]}";
  }
  engine::scene::Ref<engine::scene::Transform> Marker(const std::string& name, glm::vec3 at,
                                                      glm::quat rotation = {1, 0, 0, 0}) {
    auto go = engine::scene::GameObject::Create(world, name);
    go->GetTransform().SetPositionAndRotation(at, rotation);
    return engine::scene::Ref<engine::scene::Transform>(&go->GetTransform());
  }
  tl::TrackAsset* TrackOf(const tl::TimelinePlayer& player, int index) {
    return player.Asset()->tracks[static_cast<std::size_t>(index)].get();
  }
  void Destroy(const engine::scene::Ref<tl::TimelinePlayer>& player) {
    engine::scene::Object::DestroyImmediate(
        engine::scene::Ref<engine::scene::Object>(&player->GetGameObject()));
  }
};

}  // namespace tarnwell::timeline::testing
