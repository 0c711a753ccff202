/*
 * Makes TweenAnimation available to a type registry under its own class name.
 */
#include "engine/tween/tween_types.h"

#include "engine/serial/type_registry.h"
#include "engine/tween/tween_animation.h"

namespace engine::tween {
void RegisterTweenTypes(serial::TypeRegistry& registry) {
  registry.Register<TweenAnimation>("TweenAnimation");
}
}  // namespace engine::tween
