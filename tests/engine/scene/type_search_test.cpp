#include <gtest/gtest.h>

#include "engine/scene/world.h"

namespace engine::scene {
namespace {

class Base : public Behaviour {};
class Left : public Base {};
class Right : public Base {};

// What a type search sees: every live object of a visible scene, across the types that derive
// from the one asked for, in the order the components were made; templates, objects kept across
// loads, destroyed components and (unless asked) inactive objects are left out.
TEST(TypeSearchTest, FindsDerivedTypesInMakingOrderAndLeavesOutWhatNoSceneShows) {
  World world;
  auto a = GameObject::Create(world, "A");
  auto first = a->AddComponent<Left>();
  auto b = GameObject::Create(world, "B");
  auto second = b->AddComponent<Right>();
  auto third = a->AddComponent<Left>();
  auto hidden = GameObject::Create(world, "Kept");
  hidden->AddComponent<Left>();
  world.Scenes().DontDestroyOnLoad(*hidden);
  world.CreateTemplate("Template")->AddComponent<Right>();

  auto found = world.FindObjectsOfType<Base>();
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], Ref<Base>(first));
  EXPECT_EQ(found[1], Ref<Base>(second));
  EXPECT_EQ(found[2], Ref<Base>(third));
  EXPECT_EQ(world.FindObjectsOfType<Right>().size(), 1u);

  b->SetActive(false);
  EXPECT_EQ(world.FindObjectsOfType<Base>().size(), 2u);
  EXPECT_EQ(world.FindObjectsOfType<Base>(true).size(), 3u);
  world.DestroyImmediate(*first);
  EXPECT_EQ(world.FindObjectsOfType<Left>().size(), 1u);
  // A type first made after the searches were set up is found too.
  class Late : public Base {};
  auto late = GameObject::Create(world, "Late")->AddComponent<Late>();
  EXPECT_EQ(world.FindObjectsOfType<Base>().back(), Ref<Base>(late));
}

TEST(TypeSearchTest, TheFirstFoundIsTheFirstOfADepthFirstWalkNotTheFirstMade) {
  World world;
  auto root = GameObject::Create(world, "Root");
  auto child = GameObject::Create(root->GetTransform(), "Child");
  child->AddComponent<Left>();
  auto top = root->AddComponent<Left>();  // made after the child's, met before it
  auto later = GameObject::Create(world, "Later");
  later->AddComponent<Left>();
  EXPECT_EQ(world.FindObjectOfType<Left>(), top);
  root->SetActive(false);
  EXPECT_EQ(world.FindObjectOfType<Left>(), later->GetComponent<Left>());
  EXPECT_EQ(world.FindObjectOfType<Left>(true), top);
  EXPECT_FALSE(world.FindObjectOfType<Right>());
}

}  // namespace
}  // namespace engine::scene
