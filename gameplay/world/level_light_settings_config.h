/*
 * Holds environment lighting in two layers: a plain struct that mirrors the JSON, and a read-only
 * asset that wraps it together with the loaded sky box. The loader fills the struct and checks its
 * mode numbers, and LightSettingsController then reads the asset through its accessors.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/color.h"
#include "engine/render/color_json.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/scene/object.h"

namespace engine::scene {
class World;
}

namespace tarnwell::lighting {

// The fields of a light settings asset as stored; asset references are resource paths.
struct LevelLightSettingsData {
  // The member names double as JSON keys, so renaming one, underscore included, changes the stored
  // format.
  std::string _skyboxMaterial;
  // Modes are kept as plain integers so that the loader can refuse an unknown number before it is
  // treated as an enum value.
  int _ambientMode = static_cast<int>(engine::render::AmbientMode::Flat);
  engine::render::Color _realtimeShadowColor = engine::render::Color::Clear();
  float _ambientIntensity = 0.0f;
  engine::render::Color _ambientColor = engine::render::Color::Clear();
  engine::render::Color _equatorColor = engine::render::Color::Clear();
  engine::render::Color _groundColor = engine::render::Color::Clear();
  std::string _environmentReflectionCubemap;
  bool _fogEnabled = false;
  int _fogMode = static_cast<int>(engine::render::FogMode::Linear);
  engine::render::Color _fogColor = engine::render::Color::White();
  // These defaults apply when the keys are absent: a file that sets only _fogEnabled to true gets
  // white linear fog from 50 to 200.
  float _fogStartDistance = 50.0f;
  float _fogEndDistance = 200.0f;
  float _fogDensity = 0.005f;
};

// A new field must be listed here as well, or it is neither read nor written and keeps its
// default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LevelLightSettingsData, _skyboxMaterial,
                                                _ambientMode, _realtimeShadowColor,
                                                _ambientIntensity, _ambientColor, _equatorColor,
                                                _groundColor, _environmentReflectionCubemap,
                                                _fogEnabled, _fogMode, _fogColor, _fogStartDistance,
                                                _fogEndDistance, _fogDensity)

// One set of environment lighting of a level (or a cutscene), loaded among the resources with
// its sky box material resolved.
class LevelLightSettingsConfig final : public engine::scene::Object {
 public:
  LevelLightSettingsConfig() = default;
  // Takes both arguments by value and moves them in. It does not check the modes; that is up to
  // the caller, as the loader does.
  LevelLightSettingsConfig(LevelLightSettingsData data, engine::render::MaterialPtr skybox)
      : data_(std::move(data)), skybox_(std::move(skybox)) {}

  const engine::render::MaterialPtr& SkyboxMaterial() const { return skybox_; }
  engine::render::AmbientMode AmbientMode() const {
    // A bare cast, valid because the default is a real enum value and the loader lets only known
    // numbers through. The same holds for FogMode().
    return static_cast<engine::render::AmbientMode>(data_._ambientMode);
  }
  engine::render::Color RealtimeShadowColor() const { return data_._realtimeShadowColor; }
  float AmbientIntensity() const { return data_._ambientIntensity; }
  engine::render::Color AmbientColor() const { return data_._ambientColor; }
  engine::render::Color EquatorColor() const { return data_._equatorColor; }
  engine::render::Color GroundColor() const { return data_._groundColor; }
  // Still the stored path: unlike the sky box, the cube map is not resolved to a loaded object.
  const std::string& EnvironmentReflectionCubemap() const {
    return data_._environmentReflectionCubemap;
  }
  bool FogEnabled() const { return data_._fogEnabled; }
  engine::render::FogMode FogMode() const {
    return static_cast<engine::render::FogMode>(data_._fogMode);
  }
  engine::render::Color FogColor() const { return data_._fogColor; }
  float FogStartDistance() const { return data_._fogStartDistance; }
  float FogEndDistance() const { return data_._fogEndDistance; }
  float FogDensity() const { return data_._fogDensity; }

 private:
  LevelLightSettingsData data_;
  engine::render::MaterialPtr skybox_;
};

// Lets the world's resources load light settings from "<path>.json". An ambient or fog mode the
// engine does not have is an error naming the file.
void InstallLightSettingsLoader(engine::scene::World& world);

}  // namespace tarnwell::lighting
