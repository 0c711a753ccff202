#pragma once

#include "core/common/common_components.h"
#include "core/mono_links/mono_entity.h"
#include "engine/ecs/ecs_systems.h"

namespace tarnwell::core::ecs::common::parent {

// Links entities to their parent object's entity once the parent has made it.
class ConnectParentSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, filter_, parents_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<ConnectParentComp>> filter_;
  engine::ecs::EcsPool<ParentComp>* parents_ = nullptr;
};

// A child dies when its parent is gone or dead. The death markers belong to the health and death
// systems, which name the concrete system:
//   using DieIfParentDeadSystem = DieIfParentDeadSystemOf<death::DeadComp, death::DieComp>;
template <class DeadT, class DieT>
class DieIfParentDeadSystemOf final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, filter_, dead_, die_); }

  void Run(engine::ecs::EcsSystems&) override {
    auto& parents = filter_.template Pool<ParentComp>();
    for (int entity : filter_) {
      int parent = -1;
      if (parents.Get(entity).Parent.Unpack(world_, parent) && !dead_->Has(parent)) continue;
      die_->Add(entity);
    }
  }

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<ParentComp>, engine::ecs::Exc<DeadT, DieT>> filter_;
  engine::ecs::EcsPool<DeadT>* dead_ = nullptr;
  engine::ecs::EcsPool<DieT>* die_ = nullptr;
};

}  // namespace tarnwell::core::ecs::common::parent
