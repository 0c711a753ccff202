/*
 * Declares the tween registration call, needing just a forward-declared registry.
 */
#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace engine::tween {
void RegisterTweenTypes(serial::TypeRegistry& registry);
}
