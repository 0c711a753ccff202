/*
 * Consumes highlight requests: each one sets the enabled state of its entity's blink effect and is
 * then deleted. Enables are handled before disables, which decides the outcome when an entity has
 * both.
 */
#include "gameplay/vfx/object_hightlight_sysytem.h"

#include "gameplay/vfx/shader_blink_animation.h"

namespace tarnwell::core::ecs::vfx {

namespace {

template <class Request>
void Apply(engine::ecs::EcsFilter<engine::ecs::Inc<Request>>& requests,
           engine::ecs::EcsPool<ShaderBlinkAnimationComp>& blinks, bool enable) {
  auto& pool = requests.template Pool<Request>();
  for (int entity : requests) {
    if (blinks.Has(entity)) {
      if (auto* effect = blinks.Get(entity).Effect.Get()) effect->SetEnabled(enable);
    }
    // Deleted even when there was no blink to switch.
    pool.Del(entity);
  }
}

}  // namespace

void ObjectHightlightSysytem::Run(engine::ecs::EcsSystems&) {
  Apply(enables_, *blinks_, true);
  Apply(disables_, *blinks_, false);
}

}  // namespace tarnwell::core::ecs::vfx
