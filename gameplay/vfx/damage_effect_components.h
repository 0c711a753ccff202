#pragma once

#include "engine/scene/object.h"

namespace engine::render {
class MaterialAsset;
}

namespace tarnwell::core::ecs::vfx {

class ShaderBlinkAnimation;

// An object whose material flashes when it is hit: "_BlendTint" holds Value for DelayDuration
// seconds, then fades to 0 over FadeDuration. The material is shared by all who use it.
struct MaterialDamageEffectComp {
  engine::scene::Ref<engine::render::MaterialAsset> Material;
  float Value = 0.0f;
  float DelayDuration = 0.0f;  // s
  float FadeDuration = 0.0f;   // s
};

// The material's tint has been reset once.
struct ReadyMaterialDamageEffectComp {};

// A flash in progress: seconds left.
struct DamageEffectProgressComp {
  float Timer = 0.0f;
};

// Requests to switch the object's blink on or off.
struct EnableObjectHightlightComp {};
struct DisableObjectHightlightComp {};

// The object's blink animation.
struct ShaderBlinkAnimationComp {
  engine::scene::Ref<ShaderBlinkAnimation> Effect;
};

}  // namespace tarnwell::core::ecs::vfx
