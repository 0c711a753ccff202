/*
 * Exercises the general helpers for arrays, scene hierarchies, templates, strings, time,
 * quaternions and routines. The hierarchy tests share a fixture with an inactive branch, because
 * much of what they check is whether a helper looks into inactive objects. Array helpers return
 * new arrays, while scene helpers change the objects they are given. Tests that depend on time
 * tick their own World, and the routine test must attach a scheduler before it starts anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/utils/extensions/array_extensions.h"
#include "core/utils/extensions/component_extensions.h"
#include "core/utils/extensions/game_object_utils.h"
#include "core/utils/extensions/quaternion_utils.h"
#include "core/utils/extensions/routine_extensions.h"
#include "core/utils/extensions/string_extensions.h"
#include "core/utils/extensions/time_helper.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/tasks/world_tasks.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {

using engine::scene::GameObject;
using engine::scene::Ref;
using engine::scene::World;
using Vec = std::vector<std::string>;

TEST(ArrayExtensionsTest, AddRemoveAndRemoveAtMakeNewArrays) {
  const Vec ab{"a", "b"};
  struct AddCase {
    int index;
    Vec expected;
  } adds[] = {
      {0, {"x", "a", "b"}}, {1, {"a", "x", "b"}}, {2, {"a", "b", "x"}}, {-1, {"a", "b", "x"}}};
  // Index -1 and index 2, the size, both append; 3 is past the end and throws.
  for (const auto& c : adds) EXPECT_EQ(Extensions::Add(ab, std::string("x"), c.index), c.expected);
  EXPECT_THROW(Extensions::Add(ab, std::string("x"), 3), std::invalid_argument);

  const Vec abc{"a", "b", "c"};
  EXPECT_EQ(Extensions::RemoveAt(abc, 0), (Vec{"b", "c"}));
  EXPECT_EQ(Extensions::RemoveAt(abc, 2), (Vec{"a", "b"}));
  for (int bad : {-1, 3}) EXPECT_THROW(Extensions::RemoveAt(abc, bad), std::invalid_argument);

  // Removing a value that is not there gives back an equal array, not an error.
  EXPECT_EQ(Extensions::Remove(ab, std::string("c")), ab);
  EXPECT_EQ(Extensions::Remove(abc, std::string("b")), (Vec{"a", "c"}));
  // Every match goes, not just the first: both "a" entries disappear and the order of the rest is
  // kept.
  EXPECT_EQ(Extensions::Remove(Vec{"a", "b", "a", "c"}, std::string("a")), (Vec{"b", "c"}));
  EXPECT_EQ(ab, (Vec{"a", "b"}));  // the arguments stay as they were
  EXPECT_TRUE(Extensions::Contains(abc, std::string("c")));
  EXPECT_FALSE(Extensions::Contains(abc, std::string("d")));
}

TEST(ArrayExtensionsTest, NullChecksRandomPicksAndSafeInvokes) {
  World world;
  auto a = GameObject::Create(world, "A");
  auto b = GameObject::Create(world, "B");
  std::vector<Ref<GameObject>> refs{a, b};
  // Starts at a value no result can have, so the -1 below proves that the helper writes the index
  // even when it finds nothing.
  int index = 7;
  EXPECT_FALSE(Extensions::IsAnyNullInside(refs, index));
  EXPECT_EQ(index, -1);
  // The vector still holds its reference to b; only the object behind it is gone, so the check has
  // to look at the object and not at the slot.
  engine::scene::Object::DestroyImmediate(b);  // a gone element counts as empty
  EXPECT_TRUE(Extensions::IsAnyNullInside(refs, index));
  EXPECT_EQ(index, 1);

  const std::vector<int> empty;
  const std::vector<int> three{10, 20, 30};
  EXPECT_TRUE(Extensions::IsNullOrEmpty<int>(nullptr));
  EXPECT_TRUE(Extensions::IsNullOrEmpty(&empty));
  EXPECT_FALSE(Extensions::IsNullOrEmpty(&three));

  std::set<int> seen;
  // With equal odds, 200 draws miss one of three values with a chance of about 3 * (2/3)^200, so a
  // failure points to the picker and not to bad luck.
  for (int i = 0; i < 200; ++i) seen.insert(Extensions::GetRandom(world.GetRandom(), three));
  EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
  EXPECT_THROW(Extensions::GetRandom(world.GetRandom(), empty), std::invalid_argument);

  int sum = 0;
  Extensions::InvokeSafely(std::function<void(int, int)>([&](int x, int y) { sum = x + y; }), 2, 3);
  // Calling an empty std::function directly would throw std::bad_function_call.
  Extensions::InvokeSafely(std::function<void()>{});  // unset: nothing
  EXPECT_EQ(sum, 5);
}

// An empty behaviour: it lets searches find an object by component type and gives the toggles an
// enabled flag to change.
class Marker : public engine::scene::Behaviour {};

// Root (active) -> Child (inactive) -> Grandchild; Root -> Second (active).
class HierarchyTest : public ::testing::Test {
 protected:
  HierarchyTest() {
    root_ = GameObject::Create(world_, "Root");
    child_ = GameObject::Create(root_->GetTransform(), "Child");
    grandchild_ = GameObject::Create(child_->GetTransform(), "Grandchild");
    second_ = GameObject::Create(root_->GetTransform(), "Second");
    for (auto* go : {&root_, &child_, &grandchild_, &second_}) (*go)->AddComponent<Marker>();
    // Only the child's own flag is cleared. The grandchild keeps its flag but is inactive through
    // its parent, which is the case the searches below must get right.
    child_->SetActive(false);
  }
  World world_;
  Ref<GameObject> root_, child_, grandchild_, second_;
};

TEST_F(HierarchyTest, ActiveSearchesSkipInactiveObjectsAndTheOthersDoNot) {
  // Results are compared by the name of the owning object, which also pins their order.
  auto owner = [](const Ref<Marker>& m) { return m->GetGameObject().Name(); };
  auto names = [&](const std::vector<Ref<Marker>>& list) {
    std::vector<std::string> out;
    for (const auto& m : list) out.push_back(owner(m));
    return out;
  };
  // This search counts inactive objects and goes depth first, so Grandchild comes before Second.
  EXPECT_EQ(names(Extensions::GetComponentsWithChildrens<Marker>(*root_)),
            (Vec{"Root", "Child", "Grandchild", "Second"}));
  // The object it starts from is left out, and so is the whole inactive branch, which leaves only
  // Second.
  EXPECT_EQ(names(Extensions::GetComponentsInChildrenOnly<Marker>(*root_->GetComponent<Marker>())),
            (Vec{"Second"}));

  // From under the inactive child: the walk up finds it only when inactive ones count.
  EXPECT_EQ(owner(Extensions::GetComponentInParentIncludingInactive<Marker>(grandchild_)),
            "Grandchild");
  grandchild_->GetComponent<Marker>()->SetEnabled(true);
  // Has no marker of its own, so both searches have to climb. One stops at the inactive
  // Grandchild; the other passes the whole inactive branch and reaches Root.
  auto bare = GameObject::Create(grandchild_->GetTransform(), "Bare");
  EXPECT_EQ(owner(Extensions::GetComponentInParentIncludingInactive<Marker>(bare)), "Grandchild");
  EXPECT_EQ(owner(bare->GetComponentInParent<Marker>()), "Root");  // active only: skips them
  // An empty reference gives an empty result instead of failing.
  EXPECT_FALSE(Extensions::GetComponentInParentIncludingInactive<Marker>(Ref<GameObject>{}));

  Ref<Marker> result;
  // Everything from the child down is inactive, so this search leaves the result empty. The next
  // call reads the object directly and finds its marker despite that.
  Extensions::GetComponentInChildrenIfNull(*child_->GetComponent<Marker>(), result);
  EXPECT_FALSE(result);
  Extensions::GetComponentIfNull(*child_, result);
  EXPECT_EQ(owner(result), "Child");
  Extensions::GetComponentIfNull(*root_, result);  // already set: kept
  EXPECT_EQ(owner(result), "Child");

  // The first helper adds the canvas; the second finds it and returns the same one, so the object
  // ends up with a single canvas.
  auto added = Extensions::AddComponentIfNone<engine::ui::Canvas>(*second_);
  EXPECT_EQ(tarnwell::utils::GameObjectUtils::AddMissingComponent<engine::ui::Canvas>(*second_),
            added);
  EXPECT_EQ(second_->GetComponents<engine::ui::Canvas>().size(), 1u);
  // Switches off the component and leaves the object itself active.
  Extensions::ToggleComponent<Marker>(*second_, false);
  EXPECT_FALSE(second_->GetComponent<Marker>()->Enabled());
}

TEST_F(HierarchyTest, LayersAreSetOnTheWholeHierarchyAndRestored) {
  // One layer differs from the rest, so the restore has to bring back a value for each object; a
  // single value for all would fail.
  child_->SetLayer(3);
  Extensions::LayersData old;
  // Fills old with the earlier layers while setting the new one, so it must run before the restore
  // that reads them.
  Extensions::SetLayerForAllInChildAndParent(*root_, 9, old);
  for (auto* go : {&root_, &child_, &grandchild_, &second_}) EXPECT_EQ((*go)->Layer(), 9);
  auto parent = GameObject::Create(world_, "Parent");
  // Gives the root an ancestor between save and restore, so that any write above the starting
  // object would show on it.
  root_->GetTransform().SetParent(Ref<engine::scene::Transform>(&parent->GetTransform()));
  Extensions::SetLayersForAllInChildAndParent(*root_, old);
  EXPECT_EQ(root_->Layer(), 0);
  EXPECT_EQ(child_->Layer(), 3);
  EXPECT_EQ(grandchild_->Layer(), 0);
  tarnwell::utils::GameObjectUtils::SetLayerRecursivelly(*root_, 5);
  EXPECT_EQ(grandchild_->Layer(), 5);
  EXPECT_EQ(parent->Layer(), 0);  // ancestors are never touched
}

TEST_F(HierarchyTest, RootCanvasAndParticleEmission) {
  auto outer = root_->AddComponent<engine::ui::Canvas>();
  second_->AddComponent<engine::ui::Canvas>();  // nested, so not a root
  auto leaf = GameObject::Create(second_->GetTransform(), "Leaf");
  // The walk up from the leaf meets the nested canvas on Second first and must go on to the one on
  // Root.
  EXPECT_EQ(Extensions::GetFirstRootCanvasInParent(leaf->GetTransform()), outer);
  auto alone = GameObject::Create(world_, "Alone");
  EXPECT_FALSE(Extensions::GetFirstRootCanvasInParent(alone->GetTransform()));

  auto onRoot = root_->AddComponent<engine::fx::ParticleSystem>();
  auto onHidden = grandchild_->AddComponent<engine::fx::ParticleSystem>();
  // The particle system on the grandchild is skipped because its parent is inactive, although its
  // own flag is set.
  Extensions::DisableParticlesEmission(*root_);
  EXPECT_FALSE(onRoot->Emission().Enabled);
  EXPECT_TRUE(onHidden->Emission().Enabled);  // active objects only

  auto image = leaf->AddComponent<engine::ui::Image>();
  image->SetColor(engine::render::Color(0.2f, 0.4f, 0.6f, 1.0f));
  // Replaces alpha only; the three colour channels must come through unchanged.
  tarnwell::utils::GraphicUtils::SetAlpha(*image, 0.25f);
  EXPECT_EQ(image->GetColor(), engine::render::Color(0.2f, 0.4f, 0.6f, 0.25f));
}

TEST_F(HierarchyTest, CollidersToggleOnTheObjectAndBoundsSpanActiveRenderers) {
  auto box = second_->AddComponent<engine::physics::BoxCollider>();
  auto sphere = second_->AddComponent<engine::physics::SphereCollider>();
  auto below = GameObject::Create(second_->GetTransform(), "Below")
                   ->AddComponent<engine::physics::BoxCollider>();
  // The type argument selects by base class: Collider matches both the box and the sphere. The
  // later call with SphereCollider turns only the sphere back on.
  Extensions::ToggleColiders<engine::physics::Collider>(*second_, false);
  EXPECT_FALSE(box->Enabled());
  EXPECT_FALSE(sphere->Enabled());
  EXPECT_TRUE(below->Enabled());  // the object itself only
  Extensions::ToggleColiders<engine::physics::SphereCollider>(*second_, true);
  EXPECT_TRUE(sphere->Enabled());
  EXPECT_FALSE(box->Enabled());

  // Filled with other values first, to show that a failed search resets the bounds instead of
  // leaving them alone.
  engine::render::Bounds bounds{{9, 9, 9}, {9, 9, 9}};
  EXPECT_FALSE(
      Extensions::TryGetSharedBoundsFromChild<engine::render::MeshRenderer>(*root_, bounds));
  EXPECT_EQ(bounds, engine::render::Bounds{});
  auto mesh = std::make_shared<engine::render::Mesh>();
  mesh->SetVertices({{-1, -1, -1}, {1, 1, 1}});
  mesh->RecalculateBounds();
  // Sets the world position, so a nested object lands at the given point whatever its parent's
  // offset.
  auto place = [&](GameObject& go, glm::vec3 at) {
    go.GetTransform().SetPosition(at);
    go.AddComponent<engine::render::MeshFilter>()->SetSharedMesh(mesh);
    go.AddComponent<engine::render::MeshRenderer>();
  };
  place(*second_, {10, 0, 0});
  // The root is already at the origin, so placing it after Second moves nothing. Any other
  // position here would carry Second along with it.
  place(*root_, {0, 0, 0});
  place(*grandchild_, {-50, 0, 0});  // under the inactive child: left out
  ASSERT_TRUE(
      Extensions::TryGetSharedBoundsFromChild<engine::render::MeshRenderer>(*root_, bounds));
  // The boxes around x = 0 and x = 10 reach one unit each way, so the union runs from -1 to 11.
  // Counting the hidden one at -50 would pull the minimum to -51.
  EXPECT_EQ(bounds.Min(), glm::vec3(-1, -1, -1));
  EXPECT_EQ(bounds.Max(), glm::vec3(11, 1, 1));
}

TEST(GameObjectUtilsTest, InstantiatesTemplatesByPathWithTheirOwnName) {
  World world({.assetsRoot = TARNWELL_TEST_FIXTURES "/utils"});
  engine::serial::TypeRegistry registry;
  // Connects the type registry to the world before the first template is read from disk.
  engine::serial::Install(world, registry);
  auto parent = GameObject::Create(world, "Parent");
  // The offset sets local and world positions apart: the copy's local position must be zero
  // although it stands at x = 10 in the world.
  parent->GetTransform().SetLocalPosition({10, 0, 0});

  namespace gou = tarnwell::utils::GameObjectUtils;
  auto copy = gou::Instantiate(world, "Prefabs/Marker", &parent->GetTransform());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Name(), "Marker");
  EXPECT_EQ(copy->GetTransform().Parent(), &parent->GetTransform());
  EXPECT_EQ(copy->GetTransform().LocalPosition(), glm::vec3(0.0f));
  EXPECT_EQ(copy->GetTransform().GetChild(0).LocalPosition(), glm::vec3(0, 1, 0));

  // This overload copies a live object instead of loading a path, and the copy keeps the plain
  // name with no suffix.
  auto kept = gou::Instantiate(copy, &parent->GetTransform(), false);
  EXPECT_EQ(kept->Name(), "Marker");
  // Moves the source, so the next copy shows that local position is taken over and not reset.
  copy->GetTransform().SetLocalPosition({1, 2, 3});
  EXPECT_EQ(gou::Instantiate(copy, nullptr, false)->GetTransform().LocalPosition(),
            glm::vec3(1, 2, 3));

  // A missing name, a path that climbs out of the folder and an absolute path all end in the same
  // "not found" message, which repeats the path as given.
  for (const char* path : {"Prefabs/Missing", "../utils/resources/Prefabs/Marker", "/etc/passwd"}) {
    try {
      gou::Instantiate(world, path, nullptr);
      ADD_FAILURE() << path;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Resource ") + path + " not found");
    }
  }
  // The same path loaded above, so the refusal comes from the component type asked for, which the
  // template does not provide.
  EXPECT_THROW(gou::Instantiate<Marker>(world, "Prefabs/Marker", nullptr), std::invalid_argument);
}

TEST(StringExtensionsTest, Utf16RoundTripsAndRefusals) {
  for (const std::string text : {"", "abc", "Zürich", "\xE2\x82\xAC 5", "\xF0\x9F\x98\x80!"}) {
    // UTF-8 goes to UTF-16 bytes and back; the empty string must survive as well.
    const auto bytes = Extensions::GetBytes(text);
    EXPECT_EQ(Extensions::GetString(bytes), text);
  }
  // Each 16-bit unit is written low byte first, with no byte order mark in front.
  EXPECT_EQ(Extensions::GetBytes("A\xC3\xA9"), (std::vector<std::uint8_t>{0x41, 0, 0xE9, 0}));
  // A character that does not fit in 16 bits becomes two units, the high surrogate before the low
  // one.
  EXPECT_EQ(Extensions::GetBytes("\xF0\x9F\x98\x80"),
            (std::vector<std::uint8_t>{0x3D, 0xD8, 0x00, 0xDE}));

  struct Bad {
    std::vector<std::uint8_t> bytes;
    // Counted in bytes, not in units, and names the start of the bad unit: a lone high surrogate
    // in second place is reported at 2.
    const char* offset;
  } bad[] = {{{0x41, 0x00, 0x42}, "offset 2"},         // odd count
             {{0x41, 0x00, 0x00, 0xDC}, "offset 2"},   // lone low surrogate
             {{0x3D, 0xD8, 0x41, 0x00}, "offset 0"},   // high without low
             {{0x41, 0x00, 0x3D, 0xD8}, "offset 2"}};  // high at the end
  for (const auto& b : bad) {
    try {
      Extensions::GetString(b.bytes);
      ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(b.offset), std::string::npos) << e.what();
    }
  }
  // Malformed UTF-8 throws instead of being replaced, whether good characters come before it or
  // not.
  for (const char* text : {"ab\xFF", "a\xC3", "\xED\xA0\x80", "\xC0\xAF"}) {
    EXPECT_THROW(Extensions::GetBytes(text), std::invalid_argument) << text;
  }
}

TEST(TimeHelperTest, DelaysAreStrictAndLocalTimeHasTheZoneOffset) {
  using tarnwell::utils::TimeHelper::IsDelayPassed;
  // At exactly 10 + 5 = 15 the delay has not passed yet; the comparison is strict.
  EXPECT_FALSE(IsDelayPassed(10.0f, 5.0f, 15.0f));
  EXPECT_TRUE(IsDelayPassed(10.0f, 5.0f, 15.01f));
  World world;
  // One tick more than a second, about 1.017 s, so the strict check against 1 s does not hang on
  // rounding.
  for (int i = 0; i < 61; ++i) world.Tick(1.0 / 60.0);
  EXPECT_TRUE(IsDelayPassed(world.GetTime(), 0.0f, 1.0f));
  EXPECT_FALSE(IsDelayPassed(world.GetTime(), 0.5f, 1.0f));

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The expected value is seconds since the epoch shifted by the local zone's offset from UTC. The
  // two clock reads happen at different moments, hence the tolerance of two seconds.
  const double expected = static_cast<double>(now) + static_cast<double>(local.tm_gmtoff);
  EXPECT_NEAR(tarnwell::utils::TimeHelper::CurrentTimeTotalSeconds(), expected, 2.0);
}

TEST(QuaternionUtilsTest, AddFlipsIntoTheFirstHemisphere) {
  namespace qu = tarnwell::utils::QuaternionUtils;
  // Both stand for the same rotation. Their dot product is negative, so Add negates the second
  // before summing: the result is 2, where a plain sum would cancel to 0.
  const glm::quat a(1, 0, 0, 0), minusA(-1, 0, 0, 0);
  EXPECT_EQ(qu::Add(a, minusA), glm::quat(2, 0, 0, 0));
  // The dot product is 0.5, so nothing is flipped and the parts simply add up.
  EXPECT_EQ(qu::Add(a, glm::quat(0.5f, 0.5f, 0, 0)), glm::quat(1.5f, 0.5f, 0, 0));
  // The weight applies to the second argument only: 1 + 0.5 * 1 = 1.5, and the result is not
  // normalised.
  EXPECT_EQ(qu::Blend(a, minusA, 0.5f), glm::quat(1.5f, 0, 0, 0));
  EXPECT_EQ(qu::Scale(glm::quat(1, 2, 3, 4), 2.0f), glm::quat(2, 4, 6, 8));
  EXPECT_EQ(qu::NormalizeSafe(glm::quat(0, 0, 0, 0)), qu::Zero);
  // A length this small counts as zero, which avoids dividing by almost nothing.
  EXPECT_EQ(qu::NormalizeSafe(glm::quat(0, 1e-6f, 0, 0)), qu::Zero);
  // The constructor takes w first, so x = 3 and z = 4; the length 5 gives 0.6 and 0.8.
  const glm::quat n = qu::NormalizeSafe(glm::quat(0, 3, 0, 4));
  EXPECT_FLOAT_EQ(n.x, 0.6f);
  EXPECT_FLOAT_EQ(n.z, 0.8f);
}

TEST(RoutineExtensionsTest, DelayedCallsAndTimerWaits) {
  World world;
  const auto hook = engine::tasks::AttachScheduler(world);
  auto go = GameObject::Create(world, "Host");
  auto host = go->AddComponent<Marker>();
  world.GetTime().SetTimeScale(0.0f);
  int scaled = 0, unscaled = 0;
  Extensions::CallDelayedWithCoroutine(*host, 0.5f, [&] { ++scaled; });
  // The last argument selects unscaled time, so this call still comes due while the time scale is
  // 0.
  Extensions::CallDelayedWithCoroutine(
      *host, 0.5f, [&] { ++unscaled; }, true);
  // Forty ticks are about 0.67 s of real time, past the 0.5 s delay.
  for (int i = 0; i < 40; ++i) world.Tick(1.0 / 60.0);
  EXPECT_EQ(scaled, 0);  // game time stands still
  EXPECT_EQ(unscaled, 1);

  world.GetTime().SetTimeScale(1.0f);
  int done = 0;
  // Only builds the wait; it begins when the routine below calls it and awaits the result.
  auto wait = Extensions::WaitCoroutine(*host, 0.1f);
  // The outer lambda is no coroutine itself; it only calls the inner one. That one captures
  // nothing and takes its data as parameters, which are copied into the coroutine frame. Captures
  // would live in the lambda object, which may be gone by the time the routine resumes.
  engine::tasks::Routines::Start(*host, [&](engine::tasks::Routine r) -> engine::tasks::Task<> {
    return
        [](engine::tasks::Routine r, Extensions::RoutineBody w, int* d) -> engine::tasks::Task<> {
          co_await w(r);
          ++*d;
        }(r, wait, &done);
  });
  // Five ticks are 0.083 s, short of 0.1 s; ten are 0.167 s, past it.
  for (int i = 0; i < 5; ++i) world.Tick(1.0 / 60.0);
  EXPECT_EQ(done, 0);
  for (int i = 0; i < 5; ++i) world.Tick(1.0 / 60.0);
  EXPECT_EQ(done, 1);
}

}  // namespace
