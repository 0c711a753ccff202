/*
 * Checks how a group of systems drives its members: the order of the lifecycle steps, an exception
 * in the middle of a run, the filling of declared fields by injection, and the one-frame clean-up
 * of a component type. Small systems record what was called on them, in a shared log or a counter
 * that the test owns, and the tests compare those records. Systems are added before Init, and
 * objects are handed over by Inject, which may be called several times.
 */
#include "engine/ecs/ecs_systems.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::ecs {
namespace {

struct HitComp {
  int Damage = 0;
};
struct HealthComp {
  int Value = 100;
};
struct GameConfig {
  int Id = 0;
};
struct CameraRig {
  std::string Name;
};
// Looked up by interface type: an object reaches a Custom field of this type when it is injected
// under it, as the As call in the injection test does.
struct IAdsService {
  virtual ~IAdsService() = default;
};
struct AdsService : IAdsService {};

class StepLog {
 public:
  std::vector<std::string> Lines;
};

// Takes part in five steps and writes one line for each, so a single log shared by several
// instances shows how their calls interleave. The log is borrowed and must outlive the systems.
class StepSystem : public IEcsPreInitSystem,
                   public IEcsInitSystem,
                   public IEcsRunSystem,
                   public IEcsDestroySystem,
                   public IEcsPostDestroySystem {
 public:
  StepSystem(std::string name, StepLog& log) : name_(std::move(name)), log_(&log) {}
  void PreInit(EcsSystems&) override { log_->Lines.push_back("preinit " + name_); }
  void Init(EcsSystems&) override { log_->Lines.push_back("init " + name_); }
  void Run(EcsSystems&) override { log_->Lines.push_back("run " + name_); }
  void Destroy(EcsSystems&) override { log_->Lines.push_back("destroy " + name_); }
  void PostDestroy(EcsSystems&) override { log_->Lines.push_back("postdestroy " + name_); }

 private:
  std::string name_;
  StepLog* log_;
};

// Has no other step, which shows that a system is called just for the interfaces it implements.
class InitOnlySystem : public IEcsInitSystem {
 public:
  explicit InitOnlySystem(int& inits) : inits_(&inits) {}
  void Init(EcsSystems&) override { ++*inits_; }

 private:
  int* inits_;
};

TEST(EcsSystems, StepsRunInTheirOrder) {
  EcsWorld world;
  StepLog log;
  int inits = 0;
  EcsSystems systems(world);
  systems.Add<StepSystem>("a", log).Add<InitOnlySystem>(inits).Add<StepSystem>("b", log);
  systems.Init();
  systems.Run();
  systems.Destroy();
  systems.Destroy();  // once only
  EXPECT_EQ(inits, 1);
  // Each step finishes for all systems before the next one starts. Preinit, init and run go in the
  // order of adding, while the two destroy steps go backwards, so a system is torn down before
  // those added ahead of it.
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"preinit a", "preinit b", "init a", "init b",
                                                 "run a", "run b", "destroy b", "destroy a",
                                                 "postdestroy b", "postdestroy a"}));
  // After Destroy the group can neither run nor take new systems; both calls throw.
  EXPECT_THROW(systems.Run(), EcsError);
  EXPECT_THROW(systems.Add<InitOnlySystem>(inits), EcsError);
}

class ThrowingSystem : public IEcsRunSystem {
 public:
  explicit ThrowingSystem(bool& fail) : fail_(&fail) {}
  void Run(EcsSystems&) override {
    if (*fail_) throw std::runtime_error("boom");
  }

 private:
  bool* fail_;
};

TEST(EcsSystems, AThrowingRunLeavesTheRestUnrunAndReachesTheCaller) {
  EcsWorld world;
  StepLog log;
  bool fail = true;
  EcsSystems systems(world);
  systems.Add<StepSystem>("before", log).Add<ThrowingSystem>(fail).Add<StepSystem>("after", log);
  systems.Init();
  // Drops the preinit and init lines, so that the log holds run lines alone.
  log.Lines.clear();
  EXPECT_THROW(systems.Run(), std::runtime_error);
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"run before"}));
  fail = false;
  // The failed run does not disable the group: the next one starts again from the first system,
  // which adds "run before" a second time.
  systems.Run();
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"run before", "run before", "run after"}));
}

class InjectedSystem : public IEcsRunSystem {
 public:
  // Fill picks the value for each field by the field's type, so one call can mix the world, a
  // pool, a filter and custom objects.
  void Inject(EcsInjector& in) override { in.Fill(world, hits, healthy, config, rig, ads); }
  void Run(EcsSystems&) override {}

  EcsWorld* world = nullptr;
  EcsPool<HitComp>* hits = nullptr;
  EcsFilter<Inc<HealthComp>, Exc<HitComp>> healthy;
  Custom<GameConfig> config;
  Custom<CameraRig> rig;
  Custom<IAdsService> ads;
};

TEST(EcsSystems, InjectionPassesFillDeclaredFields) {
  EcsWorld world;
  EcsSystems systems(world);
  auto owned = std::make_unique<InjectedSystem>();
  // Moving the unique_ptr moves the ownership and not the object, so this reference stays good as
  // long as systems keeps the system.
  InjectedSystem& system = *owned;
  systems.Add(std::move(owned));

  GameConfig first{1}, second{2}, third{3};
  CameraRig rig{"rig"};
  AdsService ads;
  // Two objects of the same type are passed on purpose: within one call the earlier one is taken,
  // whereas a later call replaces it, as the pass with third shows.
  systems.Inject(&first, &second, &rig);
  EXPECT_EQ(system.world, &world);
  EXPECT_EQ(system.hits, &world.GetPool<HitComp>());
  ASSERT_TRUE(system.healthy.IsSet());
  EXPECT_EQ(&system.healthy.Core(), &(world.Filter<Inc<HealthComp>, Exc<HitComp>>().Core()));
  EXPECT_EQ(system.config.Value, &first) << "the first matching object wins";
  EXPECT_EQ(system.rig->Name, "rig");
  // No object was given for the interface, so the field stays empty and tests as false.
  EXPECT_FALSE(system.ads);

  // A later pass sets what it matches and leaves the rest as earlier passes made it.
  systems.Inject(EcsInjectObject::As<IAdsService>(&ads));
  EXPECT_EQ(system.config.Value, &first);
  EXPECT_EQ(system.rig.Value, &rig);
  EXPECT_EQ(system.ads.Value, static_cast<IAdsService*>(&ads));
  systems.Inject(&third);
  EXPECT_EQ(system.config.Value, &third);

  const int e = world.NewEntity();
  world.GetPool<HealthComp>().Add(e);
  // The filter was injected before this entity existed and is live: the entity enters as soon as
  // it has HealthComp without HitComp.
  EXPECT_EQ(system.healthy.GetEntitiesCount(), 1);
  EXPECT_EQ(system.healthy.Get<HealthComp>(e).Value, 100);
}

class DamageSystem : public IEcsRunSystem {
 public:
  void Inject(EcsInjector& in) override { in.Fill(hit); }
  void Run(EcsSystems&) override {
    for (int e : hit) {
      hit.Get<HealthComp>(e).Value -= hit.Get<HitComp>(e).Damage;
      ++served;
    }
  }

  EcsFilter<Inc<HealthComp, HitComp>> hit;
  int served = 0;
};

TEST(EcsSystems, OneFrameCleanUpDeletesTheTypeFromEveryEntityAtItsPlace) {
  EcsWorld world;
  EcsSystems systems(world);
  auto damage = std::make_unique<DamageSystem>();
  DamageSystem& damageSystem = *damage;
  // The clean-up stands after the damage system, so hits are served before they are deleted.
  // Placed ahead of it, it would leave the system nothing to walk.
  systems.Add(std::move(damage)).OneFrame<HitComp>();
  // No custom objects are needed, but the call is what fills the system's filter.
  systems.Inject();
  systems.Init();

  auto& health = world.GetPool<HealthComp>();
  auto& hits = world.GetPool<HitComp>();
  const int target = world.NewEntity();
  health.Add(target);
  hits.Add(target).Damage = 30;
  const int onlyHit = world.NewEntity();
  hits.Add(onlyHit).Damage = 1;

  systems.Run();
  // The default of 100 less the 30 of the hit. The second run finds no hit, so the value stays at
  // 70 and served at 1.
  EXPECT_EQ(health.Get(target).Value, 70);
  EXPECT_EQ(hits.GetCount(), 0);
  EXPECT_TRUE(world.IsEntityAlive(target));
  EXPECT_FALSE(world.IsEntityAlive(onlyHit)) << "left with no component";
  systems.Run();
  EXPECT_EQ(damageSystem.served, 1);
  EXPECT_EQ(health.Get(target).Value, 70);
}

}  // namespace
}  // namespace engine::ecs
