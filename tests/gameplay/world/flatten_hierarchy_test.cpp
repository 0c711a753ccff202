/*
 * Builds small object trees in a scene world, adds FlattenHierarchy to one node and checks where
 * the descendants hang afterwards. No test ticks the world: the parents are read straight after
 * AddComponent or SetEnabled(true), so flattening has to happen inside those calls. Poses, tags,
 * layers and active flags must therefore be in place before them.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/layers.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/world/flatten_hierarchy.h"

namespace {

using engine::scene::GameObject;
using engine::scene::Ref;
using engine::scene::Transform;
using tarnwell::core::ecs::world_state::FlattenHierarchy;

class FlattenHierarchyTest : public ::testing::Test {
 protected:
  // Runs before each test body, so the layers are named by the time a test looks one up through
  // NameToLayer.
  FlattenHierarchyTest() { engine::physics::NameProjectLayers(); }

  Ref<GameObject> Child(const Ref<GameObject>& parent, const char* name) {
    return GameObject::Create(parent->GetTransform(), name);
  }
  static bool IsRoot(const Ref<GameObject>& go) { return go->GetTransform().Parent() == nullptr; }
  static Transform* ParentOf(const Ref<GameObject>& go) { return go->GetTransform().Parent(); }

  engine::scene::World world_;
};

// Leaves become roots where they stood; the walk sees every child although each one moves.
TEST_F(FlattenHierarchyTest, LeavesBecomeRootsKeepingTheirWorldPose) {
  auto dressing = GameObject::Create(world_, "Dressing");
  auto group = Child(dressing, "Group");
  // The offset, quarter turn and half scale make local and world poses differ. B, at local (1, 2,
  // 0), is scaled to (0.5, 1, 0), turned and moved by 10 along x, so a leaf that kept its local
  // values would show up at once.
  group->GetTransform().SetLocalPosition({10, 0, 0});
  group->GetTransform().SetLocalEulerAngles({0, 90, 0});
  group->GetTransform().SetLocalScale(glm::vec3(0.5f));
  Ref<GameObject> leaves[3] = {Child(group, "A"), Child(group, "B"), Child(group, "C")};
  glm::vec3 where[3];
  for (int i = 0; i < 3; ++i) {
    leaves[i]->GetTransform().SetLocalPosition({static_cast<float>(i), 2, 0});
    where[i] = leaves[i]->GetTransform().Position();
  }
  dressing->AddComponent<FlattenHierarchy>();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(IsRoot(leaves[i])) << i;
    const glm::vec3 d = leaves[i]->GetTransform().Position() - where[i];
    EXPECT_LT(glm::length(d), 1e-4f) << i;
    EXPECT_NEAR(leaves[i]->GetTransform().LossyScale().x, 0.5f, 1e-5f);
    // A quaternion and its negative are the same turn, so the absolute value of the dot product is
    // compared with 1.
    EXPECT_NEAR(
        std::abs(glm::dot(leaves[i]->GetTransform().Rotation(), group->GetTransform().Rotation())),
        1.0f, 1e-5f);
  }
  EXPECT_EQ(ParentOf(group), &dressing->GetTransform()) << "emptied parents stay";
  EXPECT_EQ(group->GetTransform().ChildCount(), 0u);
}

// Preserved subtrees: the tag, an inactive child, the destructibles and traffic layers.
TEST_F(FlattenHierarchyTest, PreservedSubtreesStayWhole) {
  auto dressing = GameObject::Create(world_, "Dressing");
  struct Case {
    const char* name;
    const char* tag;
    const char* layer;
    bool active;
  };
  // Each row gives one reason to be preserved and leaves the rest at plain values. An empty layer
  // name means the child stays on the layer it was created with.
  const Case cases[] = {{"Tagged", "PreserveHierarchy", "", true},
                        {"Inactive", "Untagged", "", false},
                        {"Destructible", "Untagged", "Destructibles", true},
                        {"Car", "Untagged", "Traffic", true}};
  std::vector<std::pair<Ref<GameObject>, Ref<GameObject>>> kept;
  for (const Case& c : cases) {
    auto child = Child(dressing, c.name);
    child->SetTag(c.tag);
    if (*c.layer) child->SetLayer(engine::scene::LayerMask::NameToLayer(c.layer));
    // Part is the leaf that would be pulled out if the walk went into the preserved child, so its
    // parent is checked as well as the child's own.
    kept.emplace_back(child, Child(child, "Part"));
    child->SetActive(c.active);
  }
  // The control case: nothing preserves Plain, so Leaf becoming a root proves that the walk did
  // run beside the kept subtrees.
  auto loose = Child(Child(dressing, "Plain"), "Leaf");
  dressing->AddComponent<FlattenHierarchy>();
  for (const auto& [child, part] : kept) {
    EXPECT_EQ(ParentOf(child), &dressing->GetTransform()) << child->Name();
    EXPECT_EQ(ParentOf(part), &child->GetTransform()) << child->Name();
  }
  EXPECT_TRUE(IsRoot(loose));
}

// A flattener without children moves itself to the root; it runs again whenever enabled.
TEST_F(FlattenHierarchyTest, AChildlessFlattenerMovesItselfAndEachEnableFlattensAgain) {
  auto parent = GameObject::Create(world_, "Parent");
  auto lone = Child(parent, "Lone");
  auto flattener = lone->AddComponent<FlattenHierarchy>();
  EXPECT_TRUE(IsRoot(lone));

  flattener->SetEnabled(false);
  auto late = Child(lone, "Late");
  late->GetTransform().SetLocalPosition({1, 2, 3});
  // Lone has a child by now, so this pass moves Late instead of Lone. Lone is unturned, unscaled
  // and at the origin, which is why Late's local (1, 2, 3) is also its exact world position.
  flattener->SetEnabled(true);
  EXPECT_TRUE(IsRoot(late));
  EXPECT_EQ(late->GetTransform().Position(), glm::vec3(1, 2, 3));
}

}  // namespace
