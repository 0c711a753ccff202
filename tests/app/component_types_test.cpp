/*
 * Registers the game's component types twice in one registry, to show that names do not clash and
 * that repeating is harmless.
 */
#include <gtest/gtest.h>

#include "app/component_types.h"
#include "engine/serial/type_registry.h"

namespace tarnwell::app {
namespace {

TEST(ComponentTypes, EveryAreaRegistersWithoutClashes) {
  engine::serial::TypeRegistry registry;
  RegisterComponentTypes(registry);
  RegisterComponentTypes(registry);  // twice is harmless
  EXPECT_FALSE(registry.Names().empty());
}

}  // namespace
}  // namespace tarnwell::app
