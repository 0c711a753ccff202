/*
 * Gives each shared record that can be placed in a scene a link class of its own, with all
 * behaviour inherited from MonoLink. The separate classes let every record be registered under its
 * own type name.
 */
#pragma once

#include "core/common/common_components.h"
#include "core/mono_links/mono_link.h"

// Scene links of the shared records.
namespace tarnwell::core::ecs::common {
class HumanLink final : public mono_links::MonoLink<HumanComp> {};
class ReferenceIdLink final : public mono_links::MonoLink<ReferenceIdComp> {};
}  // namespace tarnwell::core::ecs::common

namespace tarnwell::core::ecs::common::parent {
// Its value names the parent object; ConnectParentSystem later turns that into a ParentComp.
class ConnectParentLink final : public mono_links::MonoLink<ConnectParentComp> {};
class DieIfParentDeadLink final : public mono_links::MonoLink<DieIfParentDeadComp> {};
}  // namespace tarnwell::core::ecs::common::parent

namespace tarnwell::core::ecs::cleanup {
class RemoveMeshCollidersLink final : public mono_links::MonoLink<RemoveMeshCollidersComp> {};
}  // namespace tarnwell::core::ecs::cleanup

namespace tarnwell::core::ecs::lifetime {
class LifetimeLink final : public mono_links::MonoLink<LifetimeComp> {};
}  // namespace tarnwell::core::ecs::lifetime
