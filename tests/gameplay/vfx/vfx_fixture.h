#pragma once

#include <memory>
#include <string>

#include "../ecs_scene_fixture.h"
#include "core/config/game_config.h"
#include "core/mono_links/mono_links_types.h"
#include "core/pooling/pooling_types.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/fx/fx_types.h"
#include "engine/render/render_types.h"
#include "engine/scene/player_loop.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"

namespace tarnwell::testing {

// Systems of the visual feedback over a scene world whose resources are the small effect
// templates of tests/fixtures/vfx, with the configuration, bus, clock and scene injected. As in
// the game, the systems run in the frame's Update, before the main task scheduler's tick and the
// particles' step.
class VfxFixture : public EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    engine::fx::RegisterFxTypes(registry_);
    engine::render::RegisterRenderTypes(registry_);
    pooling::RegisterPoolingTypes(registry_);
    core::ecs::mono_links::RegisterMonoLinkTypes(registry_);
    engine::serial::Install(scene_, registry_);
    scene_.GetResources().SetRoot(TARNWELL_TEST_FIXTURES "/vfx");
    tasks_ = engine::tasks::AttachScheduler(scene_);
    update_ = scene_.Loop().Add(engine::scene::Phase::Update, "Systems", [this] {
      if (systems_ && !systems_->IsDestroyed()) systems_->Run();
    });
  }
  void TearDown() override {
    update_ = {};
    EcsSceneFixture::TearDown();
    tasks_ = {};
  }
  void Frame(double seconds = 1.0 / 60.0) { scene_.Tick(seconds); }
  template <class... Systems>
  void Start() {
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    (systems_->Add<Systems>(), ...);
    systems_->Inject(&config_, &bus_, &scene_.GetTime(), &scene_);
    systems_->Init();
  }
  template <class S>
  S& System() {
    for (const auto& s : systems_->GetAllSystems()) {
      if (auto* found = dynamic_cast<S*>(s.get())) return *found;
    }
    throw std::logic_error("no such system");
  }

  engine::serial::TypeRegistry registry_;
  core::configs::GameConfig config_;
  engine::scene::PhaseRegistration tasks_;
  engine::scene::PhaseRegistration update_;
};

}  // namespace tarnwell::testing
