/*
 * Holds two debugging behaviours, one outlining the enemy spawn corners in red and one throwing a
 * character's rigid bodies upward on demand, and registers both by name.
 */
#include "telemetry/cheats/debug_behaviours.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "core/common/camera_projection_data.h"
#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/debug_lines.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"

namespace tarnwell::cheats {

void EnemiesSpawnCornersDebug::DeclareFields(engine::serial::Fields<EnemiesSpawnCornersDebug>&) {}

void EnemiesSpawnCornersDebug::Awake() {
  // The object switches itself off, so the outline appears only once something activates it again.
  GetGameObject().SetActive(false);
}

void EnemiesSpawnCornersDebug::LateUpdate() {
  const auto& corners = core::ecs::common::CameraProjectionData::SpawnCorners;
  // Until the enemy spawning has computed them the corners all sit at the origin.
  if (std::all_of(corners.begin(), corners.end(),
                  [&](const glm::vec3& c) { return c == corners[0]; }))
    return;
  auto& lines = engine::render::DebugLines::For(GetWorld());
  // The colour belongs to the shared line drawer, so it is put back afterwards; otherwise later
  // lines would turn red as well.
  const engine::render::Color previous = lines.color;
  lines.color = engine::render::Color{1.0f, 0.0f, 0.0f, 1.0f};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    // The modulo closes the outline: with four corners, i = 3 joins the last to corner 0.
    lines.DrawLine(corners[i], corners[(i + 1) % corners.size()]);
  }
  lines.color = previous;
}

void RagdollTest::DeclareFields(engine::serial::Fields<RagdollTest>& f) {
  f.Add("test", &RagdollTest::test);
}

void RagdollTest::OnEnable() {
  _characterAnimator = GetComponent<engine::anim::Animator>();
}

void RagdollTest::FixedUpdate() {
  if (!test) return;
  // An animator left enabled would keep posing the bones against the physics.
  if (_characterAnimator) _characterAnimator->SetEnabled(false);
  const engine::scene::GameObject& root =
      _characterAnimator ? _characterAnimator->GetGameObject() : GetGameObject();
  for (const auto& body : root.GetComponentsInChildren<engine::physics::Rigidbody>(true)) {
    // A kinematic body ignores forces, so this must come before the impulse.
    body->SetKinematic(false);
    body->AddForce(glm::vec3(0.0f, 1.0f, 0.0f), engine::physics::ForceMode::Impulse);
  }
  // Clearing the flag makes this a single push; setting it again repeats it.
  test = false;
}

void RegisterCheatsTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<EnemiesSpawnCornersDebug>("EnemiesSpawnCornersDebug");
  registry.Register<RagdollTest>("RagdollTest");
}

}  // namespace tarnwell::cheats
