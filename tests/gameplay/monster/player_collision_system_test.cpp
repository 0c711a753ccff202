#include "gameplay/monster/player_collision_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../ecs_scene_fixture.h"
#include "core/config/player_config.h"
#include "core/mono_links/mono_entity.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/layers.h"

namespace {

using namespace tarnwell::core::ecs;
using destruction::ApplyDestructionComp;
using engine::scene::Ref;
using physics::events::OnCollisionEnterEvent;
using physics::events::OnCollisionStayEvent;
using vulkrag::CollidingWith;
using vulkrag::PlayerCollidingWithComp;
using vulkrag::PlayerCollisionComp;

class PlayerCollisionTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    engine::physics::NameProjectLayers();
    size_.Size = 5;
    size_.CollisionDamage = 12;
    config_.NpcRagDollTime = 4;
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<vulkrag::PlayerCollisionSystem>().Inject(&config_);
    systems_->Init();
    monster_ = Bind("Monster", {0, 0, 0});
    player_ = monster_->Entity();
    Add<player::PlayerComp>(player_);
    Add<vulkrag::SizeDataComp>(player_).Data = &size_;
  }
  // An object with its entity bound to it, at `at`, with a box collider on `layer`.
  Ref<mono_links::MonoEntity> Bind(const std::string& name, glm::vec3 at,
                                   const char* layer = "Default") {
    const int entity = NewObjectEntity(at, name);
    auto& go = *Get<common::GameObjectComp>(entity).GameObject;
    go.SetLayer(engine::scene::LayerMask::NameToLayer(layer));
    go.AddComponent<engine::physics::BoxCollider>();
    auto mono = go.AddComponent<mono_links::MonoEntity>();
    mono->Make(ecs_, entity);
    return mono;
  }
  template <class Event>
  Event& Contact(const Ref<mono_links::MonoEntity>& sender,
                 const Ref<mono_links::MonoEntity>& other, glm::vec3 point = {1, 2, 3}) {
    auto& event = ecs_.GetPool<Event>().Add(ecs_.NewEntity());
    event.SenderMonoEntity = sender;
    event.ColliderMonoEntity = other;
    event.Collision.collider = other->GetGameObject().GetComponent<engine::physics::Collider>();
    event.Collision.relativeVelocity = {0, 0, 3};
    event.Collision.impulse = {0, 0, 7};
    engine::physics::ContactPoint contact{};
    contact.point = point;
    event.Collision.contacts.push_back(contact);
    return event;
  }
  void ClearEvents() {
    ecs_.GetPool<OnCollisionEnterEvent>().DelAll();
    ecs_.GetPool<OnCollisionStayEvent>().DelAll();
  }

  tarnwell::core::configs::GameConfig config_;
  tarnwell::core::configs::SizeData size_;
  Ref<mono_links::MonoEntity> monster_;
  int player_ = -1;
};

// The kind and height of a sustained contact, with and without the body's collider.
TEST_F(PlayerCollisionTest, SustainedContactIsRecordedForTheAnimator) {
  const struct {
    const char* layer;
    float contactY;
    bool colliderComp;
    CollidingWith kind;
    float height, size;
  } cases[] = {
      {"Default", 0.5f, false, CollidingWith::Something, 0.5f, 1},
      {"Traffic", 2.0f, true, CollidingWith::Traffic, 0.5f, 4},
      {"NPC", -1.0f, true, CollidingWith::Npc, 0, 4},
      {"Boat", 9.0f, true, CollidingWith::Something, 1, 4},
  };
  auto box = monster_->GetGameObject().GetComponent<engine::physics::BoxCollider>();
  box->SetSize({1, 4, 1});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layer);
    auto& colliders = ecs_.GetPool<physics::components::ColliderComp>();
    if (c.colliderComp && !colliders.Has(player_)) colliders.Add(player_).Collider = box;
    auto other = Bind(c.layer, {5, 0, 0}, c.layer);
    Contact<OnCollisionStayEvent>(other, monster_);  // not sent by the body: ignored
    Contact<OnCollisionStayEvent>(monster_, other, {0, c.contactY, 0});
    Frame();
    ASSERT_TRUE(Has<PlayerCollidingWithComp>(player_));
    const auto& with = Get<PlayerCollidingWithComp>(player_);
    EXPECT_EQ(with.CollidingWith, c.kind);
    EXPECT_FLOAT_EQ(with.CollidingHeight, c.height);
    EXPECT_FLOAT_EQ(with.Size, c.size);
    ClearEvents();
  }
  Frame();
  EXPECT_FALSE(Has<PlayerCollidingWithComp>(player_));
}

// Only the first thing touched in a frame gets a record; it lasts one run.
TEST_F(PlayerCollisionTest, OneCollisionRecordAFrame) {
  auto first = Bind("First", {2, 0, 0});
  auto second = Bind("Second", {3, 0, 0});
  Contact<OnCollisionEnterEvent>(monster_, first, {1, 2, 3});
  Contact<OnCollisionEnterEvent>(monster_, second);
  Frame();
  ASSERT_TRUE(Has<PlayerCollisionComp>(first->Entity()));
  EXPECT_FALSE(Has<PlayerCollisionComp>(second->Entity()));
  const auto& record = Get<PlayerCollisionComp>(first->Entity());
  EXPECT_EQ(record.Damage, 12);
  EXPECT_EQ(record.Position, glm::vec3(1, 2, 3));
  EXPECT_EQ(record.RelativeVelocity, glm::vec3(0, 0, 3));
  EXPECT_EQ(record.Impulse, glm::vec3(0, 0, 7));
  EXPECT_EQ(record.Player, ecs_.PackEntity(player_));
  ClearEvents();
  Frame();
  EXPECT_EQ(Count<PlayerCollisionComp>(), 0);
}

// What a first touch does, by the kind of thing touched.
TEST_F(PlayerCollisionTest, ATouchHurtsPushesAndRequestsDestruction) {
  struct Case {
    const char* name;
    std::function<void(int)> make;
    bool damage, ragdoll, request;
    float radius;
  };
  const std::vector<Case> cases = {
      {"health only", [this](int e) { Add<health::HealthComp>(e); }, true, false, false, 0},
      {"car", [this](int e) { Add<car::CarComp>(e); }, false, false, true, 1},
      {"human",
       [this](int e) {
         Add<common::HumanComp>(e);
         Add<health::HealthComp>(e);
       },
       true, true, true, 1},
      {"human in ragdoll",
       [this](int e) {
         Add<common::HumanComp>(e);
         Add<rag_doll::ActiveRagDollComp>(e);
       },
       false, false, false, 0},
      {"helicopter", [this](int e) { Add<helicopter::HelicopterComp>(e); }, false, false, true, 1},
      {"sleeping helicopter",
       [this](int e) {
         Add<helicopter::HelicopterComp>(e);
         Add<common::SleepComp>(e);
       },
       false, false, false, 0},
      {"size-gated prop",
       [this](int e) { Add<vulkrag::DestructionSizeRequirementComp>(e).Size = 50; }, false, false,
       true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto other = Bind(c.name, {0, 0, 4});
    const int e = other->Entity();
    c.make(e);
    Contact<OnCollisionEnterEvent>(monster_, other);
    Frame();
    EXPECT_EQ(Has<tarnwell::core::ecs::damage::DealDamageSelfRequest>(e), c.damage);
    if (c.damage) {
      EXPECT_EQ(Get<tarnwell::core::ecs::damage::DealDamageSelfRequest>(e).Value, 12);
      EXPECT_EQ(Get<tarnwell::core::ecs::damage::DealDamageSelfRequest>(e).Dealer,
                ecs_.PackEntity(player_));
    }
    if (c.ragdoll) {
      const auto& push = Get<rag_doll::ActiveRagDollComp>(e);
      EXPECT_EQ(push.Time, 4);
      EXPECT_EQ(push.Impulse, 500);
      EXPECT_EQ(push.Direction, glm::vec3(0, 0, 1));
    }
    EXPECT_EQ(Has<ApplyDestructionComp>(e), c.request);
    if (c.request) {
      const auto& request = Get<ApplyDestructionComp>(e);
      EXPECT_EQ(request.Radius, c.radius);
      EXPECT_EQ(request.Point, c.radius > 0 ? glm::vec3(1, 2, 3) : glm::vec3(0));
      EXPECT_EQ(request.DestructorEntity, ecs_.PackEntity(player_));
    }
    ClearEvents();
  }
}

// A requirement equal to the monster's size lets the touch through; a bigger one stops it all.
TEST_F(PlayerCollisionTest, TheSizeGate) {
  for (const float requirement : {5.0f, 5.01f}) {
    auto human = Bind("Human", {0, 0, 0});  // at the monster's place: pushed nowhere
    const int e = human->Entity();
    Add<common::HumanComp>(e);
    Add<health::HealthComp>(e);
    Add<vulkrag::DamageSizeRequirementComp>(e).Size = requirement;
    Contact<OnCollisionEnterEvent>(monster_, human);
    Frame();
    const bool passes = requirement <= 5.0f;
    EXPECT_EQ(Has<tarnwell::core::ecs::damage::DealDamageSelfRequest>(e), passes) << requirement;
    EXPECT_EQ(Has<rag_doll::ActiveRagDollComp>(e), passes);
    EXPECT_EQ(Has<ApplyDestructionComp>(e), passes);
    if (passes) {
      EXPECT_EQ(Get<rag_doll::ActiveRagDollComp>(e).Direction, glm::vec3(0));
    }
    ClearEvents();
  }
}

}  // namespace
