/*
 * Turns a button click into the end of a theft. Awake looks up the ECS world and hooks the button;
 * a click then goes from the panel's own entity through its EntityBindComp to the bound entity,
 * and sets that entity's theft time to 0. A link that fails on the way makes the click do nothing.
 */
#include "presentation/ui/hud/car_theft_panel.h"

#include "core/common/common_components.h"
#include "core/mono_links/mono_entity.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "engine/ui/selectable.h"
#include "gameplay/vehicles/car_theft_components.h"

namespace tarnwell::ui {

using core::ecs::car::theft::CarTheftProcessComp;
using core::ecs::common::EntityBindComp;

void CarTheftPanel::DeclareFields(engine::serial::Fields<CarTheftPanel>& f) {
  f.Add("_actionButton", &CarTheftPanel::_actionButton)
      .Add("_monoEntity", &CarTheftPanel::_monoEntity);
}

void CarTheftPanel::Awake() {
  _world = missing_.Service<engine::ecs::EcsWorld>(*this, "EcsWorld");
  if (missing_.Require(static_cast<bool>(_actionButton), *this, "_actionButton")) {
    _actionButton->onClick.AddListener([this] { HandleActionButtonClick(); });
  }
}

// The click listener captures this, so it must not outlive the panel.
void CarTheftPanel::OnDestroy() {
  if (_actionButton) _actionButton->onClick.RemoveAllListeners();
}

bool CarTheftPanel::IsLive(const engine::ecs::EcsWorld& world,
                           const engine::ecs::EcsPackedEntity& bound) {
  if (bound.Id < 0 || !world.IsAlive()) return false;
  // Ids past those handed out have generation 0.
  const int generation = world.GetEntityGen(bound.Id);
  return generation > 0 && generation == bound.Gen;
}

void CarTheftPanel::HandleActionButtonClick() {
  if (!_world || !_monoEntity || !_monoEntity->Alive()) return;
  const int entity = _monoEntity->Entity();
  auto& binds = _world->GetPool<EntityBindComp>();
  if (!binds.Has(entity)) return;
  const engine::ecs::EcsPackedEntity bound = binds.Get(entity).BindEntity;
  // The binding holds a packed id that can outlast its entity; without this test a reused id could
  // end another entity's theft.
  if (!IsLive(*_world, bound)) return;
  auto& thefts = _world->GetPool<CarTheftProcessComp>();
  if (thefts.Has(bound.Id)) thefts.Get(bound.Id).Time = 0;
}

}  // namespace tarnwell::ui
