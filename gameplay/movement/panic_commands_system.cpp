#include "gameplay/movement/panic_commands_system.h"

#include "core/mono_links/collider_mono_entity.h"
#include "core/mono_links/mono_entity.h"
#include "core/mono_links/mono_entity_extensions.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/layers.h"

namespace tarnwell::core::ecs::movement {

ProcessPanicCommandsSystem::ProcessPanicCommandsSystem()
    : _layerMask(static_cast<std::uint32_t>(engine::scene::LayerMask::GetMask({"NPC"}))) {}

void ProcessPanicCommandsSystem::Run(engine::ecs::EcsSystems&) {
  auto& commands = commands_.Pool<PanicCommandComp>();
  for (int entity : commands_) {
    const PanicCommandComp& command = commands.Get(entity);
    const int found = engine::physics::Physics::OverlapSphereNonAlloc(
        command.Position, command.Radius, buffer_, _layerMask);
    for (int i = 0; i < found; ++i) {
      if (const auto* collider = buffer_[static_cast<std::size_t>(i)].Get()) Frighten(*collider);
    }
    buffer_.fill({});
    commands.Del(entity);
  }
}

void ProcessPanicCommandsSystem::Frighten(const engine::physics::Collider& collider) {
  const auto link = collider.GetComponent<mono_links::ColliderMonoEntity>();
  if (!link || !mono_links::IsValid(link->MonoEntity)) return;
  const int entity = link->MonoEntity->Entity();
  if (!world_->IsEntityAlive(entity) || !humans_->Has(entity)) return;
  if (players_->Has(entity) || police_->Has(entity) || requests_->Has(entity)) return;
  if (humans_->Get(entity).PanicProbability > Random().Value()) requests_->Add(entity);
}

}  // namespace tarnwell::core::ecs::movement
