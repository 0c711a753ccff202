/*
 * Runs the damage effect and object highlight systems frame by frame and checks what they leave on
 * materials, components and the event bus. In the damage half a test adds a hit request to an
 * entity, advances a frame and reads the tint back from the one material that its flashing
 * entities share. A flash therefore has to be over, or its entity deleted, before the next one is
 * measured. The highlight half works the same way with enable and disable requests, which switch a
 * blink component on the entity's object.
 */
#include "gameplay/vfx/damage_effect_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/event_bus/vfx_events.h"
#include "core/pooling/poolable_particles.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material_asset.h"
#include "engine/render/renderer.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/vfx/object_hightlight_sysytem.h"
#include "gameplay/vfx/shader_blink_animation.h"
#include "gameplay/vfx/vfx_links.h"
#include "gameplay/vfx/vfx_types.h"
#include "presentation/audio/haptic_components.h"
#include "tests/gameplay/vfx/vfx_fixture.h"

namespace tarnwell::testing {
namespace {

using core::ecs::vfx::DamageEffectProgressComp;
using core::ecs::vfx::DamageEffectSystem;
using core::ecs::vfx::MaterialDamageEffectComp;
using core::ecs::vfx::PlayDamageEffectComp;
using core::ecs::vfx::PlayerPlayDamageEffectEvent;
using core::ecs::vfx::ReadyMaterialDamageEffectComp;

class DamageEffects : public VfxFixture {
 protected:
  void SetUp() override {
    VfxFixture::SetUp();
    config_.HumanDamageParticlesPrefab = "Effects/Burst";
    config_.HapticConfig.PlayerDamagePreset = core::configs::HapticPreset::HeavyImpact;
    material_ = std::make_shared<engine::render::Material>("Flash");
    // Starts away from 0 so that the tests can tell a tint the system has reset from one it never
    // touched.
    material_->SetFloat("_BlendTint", 0.7f);  // left over from an earlier level
    auto asset = std::make_unique<engine::render::MaterialAsset>(material_);
    // The ref is taken while the local pointer still owns the asset; the next line moves ownership
    // to the scene, which keeps the ref valid for the tests.
    asset_ = engine::scene::Ref<engine::render::MaterialAsset>(asset.get());
    scene_.AdoptAsset(std::move(asset));
    Start<DamageEffectSystem>();
  }
  // Entities made here all point at the same material, so two running flashes would overwrite each
  // other's tint.
  int Flashing(float delay, float fade, float value = 1.0f) {
    const int entity = NewObjectEntity({0, 0, 0});
    Add<MaterialDamageEffectComp>(entity) = {asset_, value, delay, fade};
    return entity;
  }
  void Hit(int entity, const glm::vec3& at = {}) { Add<PlayDamageEffectComp>(entity).point = at; }
  float Tint() const { return material_->GetFloat("_BlendTint"); }
  // Counts effect objects present in the scene, skipping refs that no longer resolve. The system's
  // own Bursts(), used further down, is a separate number.
  int Bursts() {
    int n = 0;
    for (const auto& b : scene_.FindObjectsOfType<pooling::PoolableParticles>()) n += b ? 1 : 0;
    return n;
  }

  engine::render::MaterialPtr material_;
  engine::scene::Ref<engine::render::MaterialAsset> asset_;
};

TEST_F(DamageEffects, TheTintHoldsThroughTheDelayThenFadesToExactlyZero) {
  for (int fps : {30, 120}) {
    SCOPED_TRACE(fps);
    const int entity = Flashing(0.1f, 0.2f, 0.8f);
    Frame(1.0 / fps);
    EXPECT_EQ(Tint(), 0.0f) << "prepared to 0 when first seen";
    EXPECT_TRUE(Has<ReadyMaterialDamageEffectComp>(entity));
    // Comes after a frame without a hit, so the reset to 0 is seen by itself before the flash
    // starts.
    Hit(entity);
    const double dt = 1.0 / fps;
    for (int k = 0; k < fps; ++k) {
      Frame(dt);
      // The tint is written from the time before the frame and the timer is reduced afterwards,
      // hence k for the tint and k + 1 for what is left. At 30 fps and k = 5, elapsed is 0.167 s,
      // so the tint is 0.8 * 0.133 / 0.2 = 0.533, while 0.1 s remains. At k = 8 exactly 0.3 s is
      // used up and rounding decides whether the flash has ended, so that frame is skipped.
      const double elapsed = k * dt, left = 0.3 - (k + 1) * dt;
      if (std::abs(left) < 1e-4) continue;  // the last frame may fall either side of the end
      if (left < 0.0) {
        EXPECT_EQ(Tint(), 0.0f) << k;
        EXPECT_FALSE(Has<DamageEffectProgressComp>(entity)) << k;
        continue;
      }
      const double expected = elapsed < 0.1 ? 0.8 : 0.8 * (0.3 - elapsed) / 0.2;
      EXPECT_NEAR(Tint(), expected, 1e-4) << k;
    }
    ecs_.DelEntity(entity);
  }
}

TEST_F(DamageEffects, ASecondHitRestartsAtFullValueAndAZeroFadeDropsAtOnce) {
  const int entity = Flashing(0.1f, 0.2f);
  Hit(entity);
  for (int i = 0; i < 15; ++i) Frame(1.0 / 60);  // a quarter into the fade
  EXPECT_LT(Tint(), 1.0f);
  // Hits while the first flash is still running. The timer must go back to the whole 0.3 s (delay
  // plus fade) less this one frame, and not have the new duration added to what was left.
  Hit(entity);
  Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(Tint(), 1.0f);
  EXPECT_FLOAT_EQ(Get<DamageEffectProgressComp>(entity).Timer, 0.3f - 1.0f / 60);

  const int sharp = Flashing(0.1f, 0.0f, 0.5f);
  // The old flash is still in progress on the shared material and would disturb the readings for
  // the new entity. The frame that follows lets the new one be prepared to 0 before its hit.
  ecs_.DelEntity(entity);
  Frame(1.0 / 60);
  Hit(sharp);
  // With a fade of 0 there is no ramp: the value holds for the 0.1 s delay and then drops. Five
  // frames use 0.083 s. The sixth ends at 0.1 s, where rounding may go either way, so the tint is
  // checked again only after the seventh.
  for (int i = 0; i < 5; ++i) {
    Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(Tint(), 0.5f) << i;
  }
  Frame(1.0 / 60);
  Frame(1.0 / 60);
  EXPECT_EQ(Tint(), 0.0f);
  EXPECT_FALSE(Has<DamageEffectProgressComp>(sharp));
}

TEST_F(DamageEffects, OnlyThePlayersHitsRaiseTheEventOnceAFrameButEveryHitGetsItsBurst) {
  // Has neither a player component nor a flash, which shows that the burst depends on the hit
  // alone.
  const int person = NewObjectEntity({});
  Hit(person, {1, 2, 3});
  Frame();
  EXPECT_FALSE(bus_.HasEventSingleton<PlayerPlayDamageEffectEvent>());
  EXPECT_EQ(Count<core::ecs::haptic::HapticComp>(), 0);
  ASSERT_EQ(Bursts(), 1);
  const auto burst = scene_.FindObjectsOfType<pooling::PoolableParticles>().front();
  EXPECT_EQ(burst->GetTransform().Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(burst->GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_GT(burst->ParticleSystem()->ParticleCount(), 0) << "plays on activation by itself";
  EXPECT_FALSE(Has<PlayDamageEffectComp>(person));

  const int player = NewObjectEntity({});
  Add<core::ecs::player::PlayerComp>(player);
  // The event already exists when the system handles the player's hit, so the system has to cope
  // with a singleton that is present. The haptic request must still be made.
  bus_.NewEventSingleton<PlayerPlayDamageEffectEvent>();  // raised earlier this frame
  Hit(player);
  Frame();
  EXPECT_TRUE(bus_.HasEventSingleton<PlayerPlayDamageEffectEvent>());
  ASSERT_EQ(Count<core::ecs::haptic::HapticComp>(), 1);
  EXPECT_EQ(System<DamageEffectSystem>().Bursts(), 2);
}

TEST_F(DamageEffects, FlashMaterialsAreLeftUntintedWhenTheSystemsEnd) {
  const int entity = Flashing(1.0f, 1.0f);
  Hit(entity);
  // Preparation and hit fall in the same frame here, and the tint still ends at full value, so the
  // reset to 0 must come before the flash is applied.
  Frame();
  EXPECT_FLOAT_EQ(Tint(), 1.0f);
  // The material outlives the systems, so a flash cut short with nearly 2 s to go would otherwise
  // stay visible on it.
  systems_->Destroy();
  EXPECT_EQ(Tint(), 0.0f);
}

TEST_F(DamageEffects, AFlashWithoutMaterialAndAnEffectThatDoesNotLoadDoNothingElse) {
  // Set after the system has started, so the test relies on the path being read no earlier than
  // the first frame.
  config_.HumanDamageParticlesPrefab = "Effects/Missing";
  const int entity = NewObjectEntity({});
  Add<MaterialDamageEffectComp>(entity) = {{}, 1.0f, 0.1f, 0.1f};
  Hit(entity);
  Frame();
  // The second hit fails on the same path again and must not add a second error.
  Hit(entity);
  Frame();
  EXPECT_EQ(Bursts(), 0);
  ASSERT_EQ(errors_.size(), 1u) << "one error for the path";
  EXPECT_NE(errors_[0].find("HumanDamageParticlesPrefab"), std::string::npos);
  EXPECT_NE(errors_[0].find("Effects/Missing"), std::string::npos);
}

TEST_F(DamageEffects, TheLinkReadsItsFlashAndGivesItsMaterialToRenderersWithoutOne) {
  core::ecs::vfx::RegisterVfxTypes(registry_);
  engine::render::InstallMaterialLoader(scene_);
  const auto roots = engine::serial::ReadObjects(scene_, registry_, R"({"objects": [{"components": [
      {"type": "MaterialDamegeEffectLink", "Value": {"Material": {"asset": "Burnt"}, "Value": 0.6,
       "DelayDuration": 0.1, "FadeDuration": 0.25}}, {"type": "MeshRenderer"}],
      "children": [{"components": [{"type": "MeshRenderer"}]}]}]})",
                                                 "Flashing.prefab.json");
  auto link = roots.at(0)->GetComponent<core::ecs::vfx::MaterialDamegeEffectLink>();
  ASSERT_TRUE(link);
  auto own = std::make_shared<engine::render::Material>("Own");
  auto child = roots[0]
                   ->GetTransform()
                   .GetChild(0)
                   .GetGameObject()
                   .GetComponent<engine::render::MeshRenderer>();
  // Has to be set before Make, which fills in only renderers that have no material. The root's
  // renderer is left empty and receives the flash material; this one keeps its own.
  child->SetSharedMaterial(own);
  const int entity = ecs_.NewEntity();
  link->Make(ecs_, entity);
  const MaterialDamageEffectComp& flash = Get<MaterialDamageEffectComp>(entity);
  ASSERT_TRUE(flash.Material);
  EXPECT_FLOAT_EQ(flash.Value, 0.6f);
  EXPECT_FLOAT_EQ(flash.FadeDuration, 0.25f);
  EXPECT_EQ(roots[0]->GetComponent<engine::render::MeshRenderer>()->SharedMaterial(),
            flash.Material->GetMaterial());
  EXPECT_EQ(child->SharedMaterial(), own);
}

// ---- highlight ----

using core::ecs::vfx::DisableObjectHightlightComp;
using core::ecs::vfx::EnableObjectHightlightComp;
using core::ecs::vfx::ObjectHightlightSysytem;
using core::ecs::vfx::ShaderBlinkAnimation;
using core::ecs::vfx::ShaderBlinkAnimationComp;

class Highlight : public VfxFixture {
 protected:
  void SetUp() override {
    VfxFixture::SetUp();
    Start<ObjectHightlightSysytem>();
    entity_ = NewObjectEntity({});
    auto& go = *Get<core::ecs::common::GameObjectComp>(entity_).GameObject;
    auto child = engine::scene::GameObject::Create(scene_, "Body");
    child->GetTransform().SetParent(&go.GetTransform(), false);
    renderer_ = child->AddComponent<engine::render::MeshRenderer>();
    shared_ = std::make_shared<engine::render::Material>("Shared");
    renderer_->SetSharedMaterial(shared_);
    blink_ = go.AddComponent<ShaderBlinkAnimation>();
    blink_->shaderProperties = {"_Glow"};
    // A straight line from 0 to 1 over one second, so the expected glow equals the blink's time.
    blink_->curve = engine::scene::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Off at first, so that only the system's handling of a request can switch it on.
    blink_->SetEnabled(false);
    Add<ShaderBlinkAnimationComp>(entity_).Effect = blink_;
  }
  int entity_ = -1;
  engine::scene::Ref<engine::render::MeshRenderer> renderer_;
  engine::render::MaterialPtr shared_;
  engine::scene::Ref<ShaderBlinkAnimation> blink_;
};

TEST_F(Highlight, BlinkingWritesOwnCopiesLoopsAndGivesTheSharedMaterialBack) {
  Add<EnableObjectHightlightComp>(entity_);
  Frame(0.25);
  EXPECT_TRUE(blink_->IsActiveAndEnabled());
  EXPECT_FALSE(Has<EnableObjectHightlightComp>(entity_));
  Frame(0.25);  // the blink's own update runs in the frames it is enabled
  EXPECT_TRUE(renderer_->HasInstance());
  EXPECT_EQ(shared_->FindFloat("_Glow"), std::nullopt) << "the shared material is untouched";
  for (int i = 0; i < 4; ++i) {
    Frame(0.25);
    // The last key is at 1 s and a frame lasts 0.25 s, so the time may overshoot by one step
    // before it wraps.
    EXPECT_LE(blink_->Time(), 1.25f) << "loops once past the last key";
    // While blinking, SharedMaterial() returns the renderer's own copy. Comparing with the curve
    // at the blink's current time holds wherever the loop has wrapped.
    EXPECT_FLOAT_EQ(renderer_->SharedMaterial()->GetFloat("_Glow"),
                    blink_->curve.Evaluate(blink_->Time()));
  }

  Add<DisableObjectHightlightComp>(entity_);
  Frame(0.25);
  EXPECT_FALSE(blink_->IsActiveAndEnabled());
  EXPECT_EQ(renderer_->SharedMaterial(), shared_);

  Add<EnableObjectHightlightComp>(entity_);
  Frame(0.25);
  EXPECT_EQ(blink_->Time(), 0.0f) << "restarts at 0";
}

TEST_F(Highlight, BothRequestsInAFrameEndDisabledAndABlinkWithNothingToAnimateIsHarmless) {
  Add<EnableObjectHightlightComp>(entity_);
  Add<DisableObjectHightlightComp>(entity_);
  Frame();
  // Disable wins when both requests arrive together, and both are used up.
  EXPECT_FALSE(blink_->IsActiveAndEnabled());
  EXPECT_EQ(Count<EnableObjectHightlightComp>() + Count<DisableObjectHightlightComp>(), 0);

  auto bare =
      engine::scene::GameObject::Create(scene_, "Bare")->AddComponent<ShaderBlinkAnimation>();
  bare->shaderProperties = {"_Glow"};  // no renderers, no keys
  Frame();
  bare->SetEnabled(false);
  renderer_->GetGameObject().SetActive(true);
  blink_->curve = {};
  // Enabled directly, without a request, to exercise the component apart from the system.
  blink_->SetEnabled(true);
  Frame();
  EXPECT_FALSE(renderer_->HasInstance()) << "a curve without keys writes nothing";
}

}  // namespace
}  // namespace tarnwell::testing
