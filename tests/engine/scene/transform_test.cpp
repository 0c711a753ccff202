/*
 * Checks how transforms combine position, rotation and scale through parents, and how changing the
 * parent affects pose, sibling order and activity. Expected values are worked out by hand from
 * quarter turns and a scale of 2, so an error in the order of operations shows up as a wrong axis
 * or length. Results that pass through rotations are compared with a tolerance.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/scene/world.h"

namespace engine::scene {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
      << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y << "," << b.z
      << ")";
}

TEST(Transform, WorldPoseThroughHierarchyAndCacheInvalidation) {
  World world;
  auto p = GameObject::Create(world, "P");
  auto c = GameObject::Create(p->GetTransform(), "C");
  Transform& pt = p->GetTransform();
  Transform& ct = c->GetTransform();
  pt.SetPosition({10, 0, 0});
  pt.SetEulerAngles({0, 90, 0});
  pt.SetLocalScale({2, 2, 2});
  ct.SetLocalPosition({0, 0, 1});
  // The child's (0,0,1) is scaled to (0,0,2), turned to (2,0,0) and moved by (10,0,0), which gives
  // (12,0,0).
  ExpectNear(ct.Position(), {12, 0, 0});  // +z turned 90 degrees about y is +x
  ExpectNear(ct.Forward(), {1, 0, 0});
  ExpectNear(ct.LossyScale(), {2, 2, 2});
  ExpectNear(pt.InverseTransformPoint(ct.Position()), {0, 0, 1});
  // A direction is only rotated and keeps its length, while a vector is scaled too and comes out
  // twice as long.
  ExpectNear(pt.TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(pt.TransformVector({0, 0, 1}), {2, 0, 0});
  pt.SetPosition({0, 5, 0});  // the cached child matrix must follow
  ExpectNear(ct.Position(), {2, 5, 0});
  ExpectNear(ct.Right(), {0, 0, -1});
  ExpectNear(ct.Up(), {0, 1, 0});
}

TEST(Transform, SetParentKeepsWorldPoseOrLocalPose) {
  World world;
  auto p = GameObject::Create(world, "P");
  p->GetTransform().SetPosition({5, 0, 0});
  p->GetTransform().SetEulerAngles({0, 0, 90});
  p->GetTransform().SetLocalScale({2, 2, 2});
  auto a = GameObject::Create(world, "A");
  a->GetTransform().SetPosition({1, 2, 3});
  a->GetTransform().SetParent(&p->GetTransform(), true);
  ExpectNear(a->GetTransform().Position(), {1, 2, 3});
  // To keep a world scale of 1 under a parent scaled by 2, the local scale has to become 0.5.
  ExpectNear(a->GetTransform().LossyScale(), {1, 1, 1});
  EXPECT_EQ(p->GetTransform().ChildCount(), 1u);

  auto b = GameObject::Create(world, "B");
  b->GetTransform().SetLocalPosition({1, 0, 0});
  b->GetTransform().SetParent(&p->GetTransform(), false);
  EXPECT_EQ(b->GetTransform().LocalPosition(), glm::vec3(1, 0, 0));
  // Here the local pose is kept and the world pose changes: (1,0,0) is scaled to (2,0,0), turned
  // about z to (0,2,0) and moved to (5,2,0).
  ExpectNear(b->GetTransform().Position(), {5, 2, 0});

  a->GetTransform().SetParent(nullptr);
  ExpectNear(a->GetTransform().Position(), {1, 2, 3});
  EXPECT_EQ(p->GetTransform().ChildCount(), 1u);
}

TEST(Transform, RefusesCyclesAndKeepsSiblingOrder) {
  World world;
  SetLogEcho(false);
  auto p = GameObject::Create(world, "P");
  auto c = GameObject::Create(p->GetTransform(), "C");
  // C is already below P, so this would close a loop. The call is refused without throwing, and P
  // stays a root.
  p->GetTransform().SetParent(&c->GetTransform());
  SetLogEcho(true);
  EXPECT_EQ(p->GetTransform().Parent(), nullptr);
  auto d = GameObject::Create(p->GetTransform(), "D");
  auto e = GameObject::Create(p->GetTransform(), "E");
  EXPECT_EQ(e->GetTransform().GetSiblingIndex(), 2);
  // The order goes from C, D, E to E, C, D, which moves C to index 1.
  e->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(&p->GetTransform().GetChild(0), &e->GetTransform());
  EXPECT_EQ(c->GetTransform().GetSiblingIndex(), 1);
  EXPECT_EQ(p->GetTransform().Find("D"), &d->GetTransform());
  auto f = GameObject::Create(d->GetTransform(), "F");
  // Find follows a slash-separated path that starts below the transform, while Path starts with
  // the root's own name.
  EXPECT_EQ(p->GetTransform().Find("D/F"), &f->GetTransform());
  EXPECT_EQ(p->GetTransform().Find("D/X"), nullptr);
  EXPECT_EQ(f->Path(), "P/D/F");
}

TEST(Transform, LookAtAndEulerRoundTrip) {
  World world;
  auto a = GameObject::Create(world, "A");
  Transform& t = a->GetTransform();
  t.SetPosition({0, 0, 0});
  t.LookAt(glm::vec3(0, 0, -10));
  ExpectNear(t.Forward(), {0, 0, -1});
  ExpectNear(t.Up(), {0, 1, 0});
  t.LookAt(glm::vec3(3, 4, 0));
  ExpectNear(t.Forward(), glm::normalize(glm::vec3(3, 4, 0)));
  // Angles come back between 0 and 360, so 350 must not return as -10. The wider tolerance is in
  // degrees.
  for (const glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 5, 270), glm::vec3(45, 0, 0)}) {
    t.SetEulerAngles(e);
    ExpectNear(t.EulerAngles(), e, 1e-2f);
  }
  // z, then x, then y: a point on +x turned 90 about z goes to +y, then 90 about x to +z.
  ExpectNear(EulerToQuat({90, 0, 90}) * glm::vec3(1, 0, 0), {0, 0, 1});
}

TEST(Transform, ChangingParentChangesActiveInHierarchy) {
  World world;
  auto off = GameObject::Create(world, "Off");
  off->SetActive(false);
  auto x = GameObject::Create(world, "X");
  x->GetTransform().SetParent(&off->GetTransform());
  // X's own active flag is never touched; it is inactive only through its parent and becomes
  // active again once it is detached.
  EXPECT_FALSE(x->ActiveInHierarchy());
  x->GetTransform().SetParent(nullptr);
  EXPECT_TRUE(x->ActiveInHierarchy());
}

}  // namespace
}  // namespace engine::scene
