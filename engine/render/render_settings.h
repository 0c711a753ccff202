#pragma once

#include "engine/render/color.h"
#include "engine/render/material.h"

namespace engine::render {

// Values match the ones level configuration assets store.
enum class AmbientMode : int { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };
enum class FogMode : int { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// The global environment lighting: ambient light, fog, skybox. One set is active at a time and
// levels write it when they start; the renderer reads it every frame.
struct RenderSettings {
  AmbientMode ambientMode = AmbientMode::Skybox;
  float ambientIntensity = 1.0f;
  Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
  Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
  Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
  Color subtractiveShadowColor{0.42f, 0.478f, 0.627f, 1.0f};
  MaterialPtr skybox;

  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  float fogDensity = 0.01f;

  // The settings in effect; a process has one set, as it has one screen.
  static RenderSettings& Active();
  // The ambient colour a surface with the given world-space normal y receives.
  Color AmbientFor(float normalY) const;
};

}  // namespace engine::render
