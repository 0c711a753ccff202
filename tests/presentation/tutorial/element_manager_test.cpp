/*
 * Exercises the registry that connects tutorial elements with the groups waiting for them. A group
 * has a pattern and two callbacks, and the manager tells it when matching elements come and go.
 * Fake elements stand in for UI ones, and recording groups write "+id" and "-id" to a log, so a
 * test can compare the exact order of events. Lock counting and callbacks that change the
 * manager's lists during a walk are covered too.
 */
#include "presentation/tutorial/element_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/service_locator.h"
#include "presentation/tutorial/element_group.h"
#include "presentation/tutorial/elements.h"

namespace {

using namespace tarnwell::tutorial;
using tarnwell::core::ServiceLocator;

// Leaves locking to a LockCounter and exposes the count, so tests can tell one lock from two.
class FakeElement final : public IElement, public ILockable {
 public:
  explicit FakeElement(std::string id) : id_(std::move(id)) {}
  const std::string& Id() const override { return id_; }
  void SetLocked(bool locked) override { lock_.Apply(locked); }
  bool IsLocked() const override { return lock_.Locked(); }
  int Count() const { return lock_.Count(); }

 private:
  std::string id_;
  LockCounter lock_;
};

class ElementManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServiceLocator::Clear();
    auto m = std::make_shared<ElementManager>();
    // The raw pointer stays valid because the locator shares ownership until TearDown clears it.
    manager = m.get();
    ServiceLocator::Reg(m);
  }
  void TearDown() override { ServiceLocator::Clear(); }
  std::shared_ptr<ElementGroup> Recording(const std::string& pattern) {
    return std::make_shared<ElementGroup>(
        pattern, [this](IElement& e) { log.push_back("+" + e.Id()); },
        [this](IElement& e) { log.push_back("-" + e.Id()); });
  }

  ElementManager* manager = nullptr;
  std::vector<std::string> log;
};

TEST_F(ElementManagerTest, PatternsMatchAnywhereAndCaseSensitively) {
  const ElementGroup group("Start");
  for (const auto& [id, passes] : std::vector<std::pair<std::string, bool>>{
           {"UI/StartPanel", true}, {"QuickStart", true}, {"restart", false}, {"", false}}) {
    // "QuickStart" passes because the pattern may match in the middle; "restart" fails on case
    // alone.
    EXPECT_EQ(group.IsPass(FakeElement(id)), passes) << id;
  }
  EXPECT_EQ(group.ToString(), "Group: ElementGroup\nRegexp: 'Start'");
  EXPECT_EQ(group.Id(), "");
  // Built with callbacks, even null ones, a group reports its pattern as its id.
  EXPECT_EQ(ElementGroup("a", nullptr, nullptr).Id(), "a");
}

TEST_F(ElementManagerTest, GroupsHearMatchingElementsComeAndGo) {
  FakeElement start("UI/StartPanel"), other("UI/Other"), stranger("Nope");
  manager->RegisterElement(start);
  auto group = Recording("UI/");
  manager->RegisterGroup(group);         // hears the one already there at once
  manager->UnregisterElement(stranger);  // never registered: nobody hears
  manager->RegisterElement(other);
  manager->RegisterElement(stranger);
  manager->UnregisterElement(start);
  EXPECT_TRUE(manager->HasGroup("UI/"));
  // The start element is gone by now, but the other matching one is still registered.
  EXPECT_TRUE(manager->HasGroupElements(*group));
  EXPECT_EQ(manager->FindElement("UI/Other"), &other);
  EXPECT_EQ(manager->FindElement("UI/other"), nullptr);
  // Clearing also says goodbye for elements still present, which is where the final "-UI/Other"
  // comes from.
  manager->ClearGroups();
  EXPECT_FALSE(manager->HasGroup("UI/"));
  EXPECT_EQ(log, (std::vector<std::string>{"+UI/StartPanel", "+UI/Other", "-UI/StartPanel",
                                           "-UI/Other"}));
}

TEST_F(ElementManagerTest, LocksAreCountedAcrossScopesAndBelowZero) {
  FakeElement e("E"), late("Late");
  manager->RegisterElement(e);
  {
    DisableAllElementsScope outer;
    {
      DisableAllElementsScope inner;
      EXPECT_EQ(e.Count(), 2);
      manager->RegisterElement(late);  // registered while scopes live: locked at once, twice
      EXPECT_TRUE(late.IsLocked());
    }
    EXPECT_TRUE(e.IsLocked());
    // The inner scope's end took one lock from this element too, though it was registered after
    // that scope began.
    EXPECT_EQ(late.Count(), 1);
  }
  EXPECT_FALSE(e.IsLocked());
  EXPECT_EQ(late.Count(), 0);
  // A surplus unlock is remembered as -1, so the next lock only cancels it. Locked means a count
  // above zero.
  e.SetLocked(false);  // -1
  e.SetLocked(true);   // back to 0: still unlocked
  EXPECT_FALSE(e.IsLocked());
  EXPECT_EQ(e.Count(), 0);
}

TEST_F(ElementManagerTest, CallbacksMayChangeTheListsDuringAWalk) {
  FakeElement a("A"), b("AB");
  std::shared_ptr<ElementGroup> self;
  // Drops itself on the first element it hears, as a waiting task does when it ends.
  self = std::make_shared<ElementGroup>(
      "A",
      [&](IElement& e) {
        log.push_back("self+" + e.Id());
        // Dropping out makes the group say goodbye at once to the element it is just hearing, so
        // "self-A" comes before the "+A" of the group after it. The lambda captures the pointer by
        // reference because it is only assigned once the group has been built.
        manager->UnregisterGroup(self);
      },
      [&](IElement& e) { log.push_back("self-" + e.Id()); });
  auto after = Recording("A");
  manager->RegisterGroup(self);
  manager->RegisterGroup(after);
  manager->RegisterElement(a);  // self drops; `after` still hears it
  manager->RegisterElement(b);
  EXPECT_EQ(log, (std::vector<std::string>{"self+A", "self-A", "+A", "+AB"}));
  // Both groups have the pattern "A", so HasGroup alone could not show that one has left; the
  // count settles it.
  EXPECT_FALSE(manager->HasGroup("A") && manager->GroupCount() == 2);
  // A group that unregisters an element while hearing it leaves the walk intact.
  auto remover = std::make_shared<ElementGroup>(
      "B", [&](IElement& e) { manager->UnregisterElement(e); }, nullptr);
  FakeElement c("BC");
  // "AB" is already registered and contains "B", so this group hears it and removes it during the
  // registration itself.
  manager->RegisterGroup(remover);
  manager->RegisterElement(c);
  EXPECT_EQ(manager->FindElement("BC"), nullptr);
  EXPECT_EQ(manager->ElementCount(), 1u);  // A; AB was removed by `remover` when it registered
}

}  // namespace
