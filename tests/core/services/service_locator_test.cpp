/*
 * Exercises the static service locator through registration, lookup, initialization and clearing.
 * The registry outlives a single test, so the fixture clears it before and after each one.
 * Services report their Initialize calls by pushing a name into the vector behind gLog, which the
 * fixture points at its own log, and the tests compare that vector with the expected order.
 * Several near-identical service types exist because an entry is keyed by the type it was
 * registered under. The last test registers a scene component, whose lifetime the world controls,
 * in place of a shared pointer.
 */
#include "core/services/service_locator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace tarnwell::core {
namespace {

// Valid only between SetUp and TearDown and null otherwise, so the Initialize methods that log may
// run only inside a test of this fixture.
std::vector<std::string>* gLog = nullptr;

class Service : public IInitializableService {
 public:
  explicit Service(std::string name) : Name(std::move(name)) {}
  void Initialize() override { gLog->push_back(Name); }
  std::string Name;
};
// A type of its own means a registry key of its own, so this can stand beside Service without
// counting as a second registration.
class OtherService : public Service {
 public:
  using Service::Service;
};
class ThirdService : public Service {
 public:
  using Service::Service;
};
class FailingService : public IInitializableService {
 public:
  void Initialize() override { throw std::runtime_error("no network"); }
};
struct PlainConfig {
  int Value = 0;
};
class IAdsService {
 public:
  virtual ~IAdsService() = default;
};
class AdsService : public IAdsService {};

class ServiceLocatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServiceLocator::Clear();
    gLog = &log;
  }
  void TearDown() override {
    ServiceLocator::Clear();
    gLog = nullptr;
  }
  std::vector<std::string> log;
};

TEST_F(ServiceLocatorTest, ASecondRegistrationFailsUnlessItReplaces) {
  auto first = std::make_shared<PlainConfig>(PlainConfig{1});
  auto second = std::make_shared<PlainConfig>(PlainConfig{2});
  ServiceLocator::Reg(first);
  EXPECT_THROW(ServiceLocator::Reg(second), std::invalid_argument);
  EXPECT_EQ(ServiceLocator::Get<PlainConfig>(), first.get());
  ServiceLocator::Reg(second, true);
  EXPECT_EQ(ServiceLocator::Get<PlainConfig>(), second.get());
}

TEST_F(ServiceLocatorTest, UnregisteredTypesFailOnGetAndAreFalseOnTryGet) {
  EXPECT_THROW(ServiceLocator::Get<PlainConfig>(), std::out_of_range);
  // A non-null junk value proves that a failed TryGet writes null to its argument; the pointer is
  // compared but never dereferenced.
  PlainConfig* found = reinterpret_cast<PlainConfig*>(0x1);
  EXPECT_FALSE(ServiceLocator::TryGet(found));
  EXPECT_EQ(found, nullptr);
  // A null instance is registered like any other, but TryGet does not call it found.
  ServiceLocator::Reg(std::shared_ptr<PlainConfig>());
  EXPECT_EQ(ServiceLocator::Get<PlainConfig>(), nullptr);
  EXPECT_FALSE(ServiceLocator::TryGet(found));
}

TEST_F(ServiceLocatorTest, EntriesAreFoundOnlyUnderTheirRegisteredType) {
  auto ads = std::make_shared<AdsService>();
  // The explicit template argument makes the interface the key; with plain deduction the entry
  // would land under AdsService and both lookups below would turn around.
  ServiceLocator::Reg<IAdsService>(ads);
  IAdsService* asInterface = nullptr;
  EXPECT_TRUE(ServiceLocator::TryGet(asInterface));
  EXPECT_EQ(asInterface, ads.get());
  AdsService* asClass = nullptr;
  EXPECT_FALSE(ServiceLocator::TryGet(asClass));
}

TEST_F(ServiceLocatorTest, InitializesInRegistrationOrderOncePerEntryAndSkipsOthers) {
  ServiceLocator::Reg(std::make_shared<Service>("a"));
  // Does not implement IInitializableService, so the walk has to pass over it and still reach the
  // entries behind it.
  ServiceLocator::Reg(std::make_shared<PlainConfig>());
  ServiceLocator::Reg(std::make_shared<OtherService>("b"));
  ServiceLocator::Reg(std::make_shared<ThirdService>("c"));
  // A replaced entry takes the freed slot: the new "b" keeps b's place.
  ServiceLocator::Reg(std::make_shared<OtherService>("b2"), true);
  ServiceLocator::InitializeServices();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b2", "c"}));
}

TEST_F(ServiceLocatorTest, AFailingInitializeStopsTheWalk) {
  ServiceLocator::Reg(std::make_shared<Service>("a"));
  ServiceLocator::Reg(std::make_shared<FailingService>());
  ServiceLocator::Reg(std::make_shared<OtherService>("b"));
  EXPECT_THROW(ServiceLocator::InitializeServices(), std::runtime_error);
  // "a" ran before the throw and stays logged; "b" was registered after the failing service and is
  // never reached.
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(ServiceLocatorTest, ClearForgetsEverything) {
  ServiceLocator::Reg(std::make_shared<PlainConfig>());
  ServiceLocator::Reg(std::make_shared<Service>("a"));
  ServiceLocator::Clear();
  PlainConfig* config = nullptr;
  Service* service = nullptr;
  EXPECT_FALSE(ServiceLocator::TryGet(config));
  EXPECT_FALSE(ServiceLocator::TryGet(service));
  ServiceLocator::Reg(std::make_shared<PlainConfig>());  // registering again is fine
}

class SceneService final : public engine::scene::Behaviour, public IInitializableService {
 public:
  void Initialize() override { gLog->push_back("scene"); }
};

TEST_F(ServiceLocatorTest, ASceneComponentIsHeldByHandleAndReadsAsNullOnceDestroyed) {
  engine::scene::World world;
  auto go = engine::scene::GameObject::Create(world, "Config");
  auto component = go->AddComponent<SceneService>();
  ServiceLocator::Reg(component);
  SceneService* found = nullptr;
  EXPECT_TRUE(ServiceLocator::TryGet(found));
  EXPECT_EQ(found, component.Get());
  ServiceLocator::InitializeServices();
  engine::scene::Object::DestroyImmediate(go);
  EXPECT_FALSE(ServiceLocator::TryGet(found));
  // Null here, not std::out_of_range as for an unregistered type: the entry still exists and only
  // its component is gone.
  EXPECT_EQ(ServiceLocator::Get<SceneService>(), nullptr);
  // A gone component is not initialised; the entry keeps its place for a replacement.
  ServiceLocator::InitializeServices();
  EXPECT_EQ(log, (std::vector<std::string>{"scene"}));
  EXPECT_EQ(ServiceLocator::Count(), 1u);
}

}  // namespace
}  // namespace tarnwell::core
