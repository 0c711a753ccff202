/*
 * Turns the clusters of a broken voxel object into pooled rigid pieces, pushes them away from the
 * hit and takes them back when their time is up. Init reads the settings and registers the system
 * as the engine's fracture factory, so later breaks arrive in Create. Create places a piece,
 * starts SetUp, which finishes once the mesh is built, and adds an entity that ties the piece to
 * its timer. Run counts those timers down and releases the pieces. Destroy unregisters the factory
 * and destroys the pieces listed in made_, whether idle or in flight.
 */
#include "voxels/destruction/fractures_system.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "core/common/frame_time.h"
#include "core/physics/physics_components.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"  // completes the cores that AddComponent needs
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "gameplay/monster/magnet_components.h"
#include "voxels/engine/logged_task.h"
#include "voxels/engine/voxels_container.h"

namespace tarnwell::core::ecs::destruction {

using engine::scene::Ref;
using quillast::voxel_engine::NativeArray3d;
using quillast::voxel_engine::destructions::IForceDamageData;
using quillast::voxel_engine::destructions::VoxelsFractureEngine;
using quillast::voxel_engine::destructions::VoxelsFractureObject;

namespace {

// The pieces' physics material: a JSON resource of the collider material's fields; empty means
// the default material.
engine::physics::PhysicMaterial LoadPhysicMaterial(engine::scene::World* world,
                                                   const std::string& path) {
  engine::physics::PhysicMaterial material;
  if (path.empty() || !world) return material;
  auto text = world->GetResources().Load<engine::scene::TextAsset>(path);
  if (!text) {
    engine::scene::LogError("FracturesSystem: FractureMaterial \"" + path +
                            "\" is not found; pieces use the default material");
    return material;
  }
  try {
    const nlohmann::json j = nlohmann::json::parse(text->Text());
    // A field absent from the JSON keeps its default, so a file with only "bounciness" changes
    // that value alone. A number written as a string throws and ends in the catch below.
    material.dynamicFriction = j.value("dynamicFriction", material.dynamicFriction);
    material.staticFriction = j.value("staticFriction", material.staticFriction);
    material.bounciness = j.value("bounciness", material.bounciness);
    material.frictionCombine = j.value("frictionCombine", material.frictionCombine);
    material.bounceCombine = j.value("bounceCombine", material.bounceCombine);
  } catch (const nlohmann::json::exception& e) {
    engine::scene::LogError("FracturesSystem: FractureMaterial \"" + path + "\" is damaged (" +
                            e.what() + "); pieces use the default material");
    // A fresh material goes back instead of `material`, because the fault may come after some
    // fields were already overwritten.
    return {};
  }
  return material;
}

}  // namespace

// The create callback needs the instance for its scene world, layer, material and made_; the other
// three are static and work on the piece alone.
FracturesSystem::FracturesSystem()
    : pool_([this] { return CreatePooledItem(); }, &FracturesSystem::OnTakeFromPool,
            &FracturesSystem::OnReturnedToPool, &FracturesSystem::OnDestroyPoolObject,
            /*collectionCheck=*/true, kPoolCapacity, kPoolMaxSize) {}

FracturesSystem::~FracturesSystem() {
  // The engine must never hand a fracture to a factory that is gone.
  if (installed_ && &VoxelsFractureEngine::FractureFactory() == this) {
    VoxelsFractureEngine::SetFractureFactory(nullptr);
  }
}

// A shared_ptr built on an empty one carries the address without a control block, so dropping its
// last copy deletes nothing. It does not keep the system alive either, which is why Destroy and
// the destructor both take it back.
void FracturesSystem::Init(engine::ecs::EcsSystems&) {
  // Not owned: the runner owns the system, and the next level's system replaces it.
  VoxelsFractureEngine::SetFractureFactory(
      std::shared_ptr<quillast::voxel_engine::destructions::IFractureFactory>(
          std::shared_ptr<void>(), this));
  // Set before the config check, so that a system without a config is still unregistered; its
  // layer, masses and material then keep the field defaults.
  installed_ = true;
  if (!config_) return;
  _layer = config_->FractureObjectsLayer;
  _voxelMass = config_->VoxelMass;
  _physicalMaterial =
      LoadPhysicMaterial(sceneWorld_ ? sceneWorld_.Value : nullptr, config_->FractureMaterial);
  _minObjectMass = config_->FractureObjectsMassMinMax.x;
  _maxObjectMass = config_->FractureObjectsMassMinMax.y;
}

void FracturesSystem::Destroy(engine::ecs::EcsSystems&) {
  if (installed_ && &VoxelsFractureEngine::FractureFactory() == this) {
    VoxelsFractureEngine::SetFractureFactory(nullptr);
  }
  installed_ = false;
  // Pieces destroyed earlier are empty refs here and are skipped by the callback.
  for (PieceRef& piece : made_) OnDestroyPoolObject(piece);
  made_.clear();
}

FracturesSystem::PieceRef FracturesSystem::CreatePooledItem() {
  if (!sceneWorld_) throw std::logic_error("FracturesSystem needs the scene world injected");
  Ref<engine::scene::GameObject> go = engine::scene::GameObject::Create(*sceneWorld_, "Fracture");
  go->SetLayer(_layer);
  PieceRef piece = go->AddComponent<CustomDynamicVoxelsObject>();
  piece->Create(_physicalMaterial);
  // Refs to destroyed pieces compare equal to nullptr; dropping them at each creation keeps dead
  // entries from piling up.
  made_.erase(std::remove(made_.begin(), made_.end(), nullptr), made_.end());
  made_.push_back(piece);
  return piece;
}

void FracturesSystem::OnTakeFromPool(PieceRef& piece) {
  if (piece) piece->GetGameObject().SetActive(true);
}

void FracturesSystem::OnReturnedToPool(PieceRef& piece) {
  if (!piece) return;
  piece->Dispose();
  piece->GetGameObject().SetActive(false);
}

void FracturesSystem::OnDestroyPoolObject(PieceRef& piece) {
  // The whole game object goes, not just the component, so the piece's collider and body go with
  // it.
  if (piece) engine::scene::Object::Destroy(Ref<engine::scene::Object>(&piece->GetGameObject()));
}

FracturesSystem::PieceRef FracturesSystem::Take() {
  // Each Get takes one dead ref out of the pool, so the loop ends at a live piece or at a newly
  // created one.
  PieceRef piece = pool_.Get();
  while (!piece) piece = pool_.Get();
  return piece;
}

quillast::voxel_engine::IVoxelsFractureObject* FracturesSystem::Create(
    VoxelsFractureObject& fractureObject, NativeArray3d<int32_t> data, int32_t voxelsCount,
    glm::vec3 worldPos, std::shared_ptr<const IForceDamageData> damageData) {
  PieceRef piece = Take();
  Ref<engine::physics::Rigidbody> body = piece->Rigidbody();
  // A reused piece can still carry the velocity of its last flight, so it is stopped before it is
  // placed.
  if (body) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetKinematic(false);
  }
  if (auto* container = fractureObject.GetVoxelsContainer()) {
    if (auto renderer = container->MeshRenderer()) piece->SetMaterial(renderer->SharedMaterial());
  }
  // Placed before its set-up starts: a mesh that is ready at once must still push it from here.
  const engine::scene::Transform& source = fractureObject.GetTransform();
  engine::scene::Transform& placed = piece->GetTransform();
  placed.SetPosition(worldPos);
  placed.SetRotation(source.Rotation());
  // The source's world scale becomes the piece's local scale, since the piece is created without a
  // parent: 0.5 under a parent scaled by 2 gives 1.0.
  placed.SetLocalScale(source.LossyScale());
  quillast::voxel_engine::RunLoggingFaults(
      SetUp(piece, std::move(data), voxelsCount, std::move(damageData)));

  // The piece and the timer together make the entity match pieces_; with only one of them Run
  // would never return the piece.
  const int entity = world_->NewEntity();
  world_->GetPool<FracturePartComp>().Add(entity) = {piece, voxelsCount};
  // Without a config the lifetime is 0, and the next Run already releases the piece.
  world_->GetPool<FractureTimerComp>().Add(entity).Timer = config_ ? config_->FractureLifetime : 0;
  // Each piece draws its own delay, so the pieces of one burst do not all come to its end
  // together.
  const float delay = sceneWorld_ ? sceneWorld_->GetRandom().Range(0.8f, 1.1f) : 0.8f;
  world_->GetPool<vulkrag::MagnetDelayComp>().Add(entity).Timer = delay;
  world_->GetPool<physics::RigidbodyComp>().Add(entity).Rigidbody = body;
  return piece.Get();
}

// The push waits for the mesh: by then the piece stands at its place.
engine::tasks::Task<> FracturesSystem::SetUp(PieceRef piece, NativeArray3d<int32_t> data,
                                             int32_t voxelsCount,
                                             std::shared_ptr<const IForceDamageData> damage) {
  engine::tasks::Task<> init = piece->InitAsync(std::move(data));
  // Read before the wait, so the check after it concerns this use of the piece and not a later one
  // from the pool.
  const std::uint32_t life = piece->Life();
  co_await init;
  if (!piece || !piece->IsBuilt(life)) co_return;  // cancelled: the piece is not touched
  Ref<engine::physics::Rigidbody> body = piece->Rigidbody();
  if (!body) co_return;
  // The mass is set before the push, because the effect of a Force-mode push depends on it. With
  // the field defaults (1 per voxel, limits 1 and 2) 40 voxels weigh 2. The minimum must not
  // exceed the maximum, or std::clamp is undefined.
  body->SetMass(
      std::clamp(_voxelMass * static_cast<float>(voxelsCount), _minObjectMass, _maxObjectMass));
  // A mesh ready before the next step finds the body still where the pool left it: the push
  // is measured from where the piece now stands.
  if (body->Position() != piece->GetTransform().Position())
    engine::physics::Physics::SyncTransforms();
  // Only the length of the force vector counts; the direction comes from the hit point. A hit
  // radius of 1.5 pushes pieces up to 3.0 away.
  body->AddExplosionForce(glm::length(damage->Force()), damage->WorldPoint(),
                          2.0f * damage->Radius(), 0.0f, engine::physics::ForceMode::Force);
}

void FracturesSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "FracturesSystem");
  auto& parts = pieces_.Pool<FracturePartComp>();
  auto& timers = pieces_.Pool<FractureTimerComp>();
  for (int entity : pieces_.Entities()) {
    float& timer = timers.Get(entity).Timer;
    // The test comes before the subtraction, so a piece is released in the frame after its timer
    // runs out: 0.03 with steps of 0.02 goes to 0.01, then -0.01, and the third Run releases it.
    if (timer > 0) {
      timer -= dt;
      continue;
    }
    // A piece destroyed meanwhile has nothing to go back.
    if (PieceRef piece = parts.Get(entity).Fracture) pool_.Release(piece);
    // Deleted whether or not a piece was left; an entity that stayed would release the same piece
    // again in the next frame.
    world_->DelEntity(entity);
  }
}

}  // namespace tarnwell::core::ecs::destruction
