#pragma once

#include "core/mono_links/mono_link.h"
#include "gameplay/police/helicopter_components.h"

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::core::ecs::helicopter {

class HelicopterLink final : public mono_links::MonoLink<HelicopterComp> {};
class FireAbleLink final : public mono_links::MonoLink<FireAbleComp> {};

// Registers the helicopter's links with the scene reader.
void RegisterHelicopterTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::core::ecs::helicopter
