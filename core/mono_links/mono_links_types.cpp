#include "core/mono_links/mono_links_types.h"

#include "core/mono_links/collider_mono_entity.h"
#include "core/mono_links/mono_entity.h"
#include "engine/serial/type_registry.h"

namespace tarnwell::core::ecs::mono_links {

void RegisterMonoLinkTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<MonoEntity>("MonoEntity");
  registry.Register<ColliderMonoEntity>("ColliderMonoEntity");
}

}  // namespace tarnwell::core::ecs::mono_links
