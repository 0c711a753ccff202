#include "presentation/timeline/timeline_reference.h"

#include "engine/anim/animator.h"
#include "engine/camera/virtual_camera.h"
#include "engine/serial/fields.h"
#include "presentation/timeline/timeline_reference_binder.h"
#include "timeline_game_fixture.h"

namespace tarnwell::timeline::testing {
namespace {

using engine::scene::GameObject;
using engine::scene::Ref;

template <class T>
void SetField(T& component, const std::string& name, const nlohmann::json& value) {
  engine::serial::Fields<T> fields;
  T::DeclareFields(fields);
  for (const auto& f : fields.List()) {
    if (f.name == name) f.read(component, value);
  }
}

// An object that registers under `id` once it wakes.
Ref<TimelineReference> Reference(engine::scene::World& world, const std::string& id,
                                 Ref<GameObject>* object = nullptr) {
  auto go = GameObject::Create(world, id);
  go->SetActive(false);
  auto r = go->AddComponent<TimelineReference>();
  r->Id = id;
  if (object) *object = go;
  return r;
}

constexpr const char* kHeroTracks = R"({"tracks": [
  {"type": "AnimationTrack", "name": "Hero", "clips": [{"duration": 1, "asset":
    {"type": "AnimationPlayableAsset", "clip": {"length": 1, "curves": []}}}]},
  {"type": "ActivationTrack", "name": "Hero", "clips": [{"duration": 1, "asset": {"type": "ActivationPlayableAsset"}}]},
  {"type": "ActivationTrack", "name": "Nobody", "clips": [{"duration": 1, "asset": {"type": "ActivationPlayableAsset"}}]}]})";

TEST_F(GameTimelineTest, ABinderBindsByTypeAndAlsoWhenTheReferenceRegistersLater) {
  auto player = NewPlayer(kHeroTracks);
  const auto& tracks = player->Asset()->GetRootTracks();
  player->GetGameObject().AddComponent<TimelineReferenceBinder>();
  EXPECT_FALSE(player->GetGenericBinding(tracks[0].get()));

  Ref<GameObject> hero;
  auto reference = Reference(world, "Hero", &hero);
  auto rig = GameObject::Create(hero->GetTransform(), "Rig");
  auto animator = rig->AddComponent<engine::anim::Animator>();
  rig->SetActive(false);  // found among inactive children too
  hero->SetActive(true);  // registers now
  EXPECT_EQ(player->GetGenericBinding(tracks[0].get()), animator);
  EXPECT_EQ(player->GetGenericBinding(tracks[1].get()), hero);
  EXPECT_FALSE(player->GetGenericBinding(tracks[2].get()));
}

TEST_F(GameTimelineTest, ASecondReferenceTakesTheIdAndTheFirstsDestructionStillUnregistersIt) {
  Ref<GameObject> first;
  Reference(world, "Hero", &first);
  first->SetActive(true);
  Ref<GameObject> second;
  auto later = Reference(world, "Hero", &second);
  second->SetActive(true);
  EXPECT_EQ(references->Get("Hero"), later);
  std::vector<std::string> unregistered;
  const int listener = references->ReferenceUnregistered.AddListener(
      [&](std::string id) { unregistered.push_back(id); });
  GameObject::DestroyImmediate(Ref<engine::scene::Object>(first.Get()));
  EXPECT_FALSE(references->Get("Hero"));
  EXPECT_EQ(unregistered, std::vector<std::string>{"Hero"});
  references->ReferenceUnregistered.RemoveListener(listener);
  // An empty id never registers.
  Ref<GameObject> anonymous;
  Reference(world, "", &anonymous);
  anonymous->SetActive(true);
  EXPECT_TRUE(references->GetAll().empty());
}

TEST_F(GameTimelineTest, ACameraBinderSetsOnlyTheTargetsItIsAskedToForItsOwnId) {
  auto cameraObject = GameObject::Create(world, "Camera");
  cameraObject->SetActive(false);
  auto camera = cameraObject->AddComponent<engine::camera::VirtualCamera>();
  auto binder = cameraObject->AddComponent<VirtualCameraTargetReferenceBinder>();
  SetField(*binder, "_timelineReferenceId", "Hero");
  SetField(*binder, "_lookAt", false);
  cameraObject->SetActive(true);
  Ref<GameObject> other;
  Reference(world, "Villain", &other);
  other->SetActive(true);
  EXPECT_FALSE(camera->Follow());
  Ref<GameObject> hero;
  Reference(world, "Hero", &hero);
  hero->SetActive(true);
  EXPECT_EQ(camera->Follow(), Ref<engine::scene::Transform>(&hero->GetTransform()));
  EXPECT_FALSE(camera->LookAt());
}

// The services can be cleared before the scene goes; a reference then tells no manager.
TEST_F(GameTimelineTest, AReferenceDestroyedAfterItsManagerIsGoneTellsNobody) {
  Ref<GameObject> go;
  Reference(world, "Landmark", &go);
  go->SetActive(true);
  ASSERT_TRUE(references->Get("Landmark"));
  core::ServiceLocator::Clear();
  references.reset();
  engine::scene::Object::DestroyImmediate(Ref<engine::scene::Object>(go.Get()));
  EXPECT_FALSE(go);
}

}  // namespace
}  // namespace tarnwell::timeline::testing
