/*
 * Creates game objects, attaches their components and passes changes on to the world. The
 * constructor installs the Transform first; other components come in through AddComponentInstance,
 * which indexes them and then lets the world refresh them. Hierarchy queries go through the
 * Transform's parent and children.
 */
#include "engine/scene/game_object.h"

#include <stdexcept>

#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::scene {

GameObject::GameObject(World& world, std::string name) {
  SetWorld(&world);
  SetName(std::move(name));
  // The Transform is wired up by hand and must be the first component pushed, because
  // components_[0] is taken to be it.
  auto t = NewComponent<Transform>();
  t->gameObject_ = this;
  t->SetWorld(&world);
  transform_ = t.get();
  world.index_.Add(*t);
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

Ref<GameObject> GameObject::Create(World& world, std::string name) {
  return Ref<GameObject>(&world.NewObject(std::move(name), world.scenes_.EnsureActive()));
}

Ref<GameObject> GameObject::Create(Transform& parent, std::string name) {
  GameObject& owner = parent.GetGameObject();
  GameObject& go = owner.GetWorld().NewObject(std::move(name), owner.scene_);
  go.transform_->SetParent(&parent, false);
  return Ref<GameObject>(&go);
}

Transform& GameObject::GetTransform() const {
  return *transform_;
}

Scene GameObject::GetScene() const {
  // Only the DontSave bit counts, so HideInHierarchy alone keeps the scene. scene_ is not cleared
  // here, since 0 would make the object a template.
  const bool saved = (static_cast<int>(hideFlags_) & static_cast<int>(HideFlags::DontSave)) == 0;
  return Scene(GetWorldPtr(), saved ? scene_ : 0);
}

void GameObject::SetHideFlags(HideFlags flags) {
  const bool leaves = (static_cast<int>(flags) & static_cast<int>(HideFlags::DontSave)) != 0;
  // Checked before hideFlags_ is assigned, so a throw leaves the flags as they were.
  if (leaves && (IsTemplate() || transform_->parent_)) {
    throw std::invalid_argument("only a live root object can be kept out of the scenes ('" +
                                Path() + "')");
  }
  hideFlags_ = flags;
  if (leaves) GetWorld().Scenes().DontDestroyOnLoad(*this);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  GetWorld().RefreshHierarchy(*this);
}

void GameObject::SetLayer(int layer) {
  // The range matches the 32 bits of a layer mask.
  if (layer < 0 || layer > 31) {
    throw std::out_of_range("layer " + std::to_string(layer) + " of '" + Name() +
                            "' is outside 0..31");
  }
  layer_ = layer;
}

Ref<Component> GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
  if (!component) return {};
  if (destroying_) {
    LogError("cannot add a component to '" + Path() + "': it is being destroyed");
    return {};
  }
  // Without clone_ the component could not be copied when its object is instantiated.
  if (!component->clone_) {
    throw std::logic_error("components must be made with NewComponent<T>()");
  }
  Component& c = *component;
  // The handle is taken before ownership moves and before the refresh below can run the
  // component's callbacks.
  auto handle = c.Handle();
  c.gameObject_ = this;
  c.SetWorld(GetWorldPtr());
  components_.push_back(std::move(component));
  GetWorld().index_.Add(c);
  // This comes last because Awake and OnEnable may run here, and they need the owner, world and
  // index entry in place.
  GetWorld().RefreshComponent(c);
  return Ref<Component>::FromHandle(std::move(handle));
}

Ref<Component> GameObject::ComponentAt(std::size_t index) const {
  if (index >= components_.size()) return {};
  return Ref<Component>(components_[index].get());
}

const GameObject* GameObject::ParentObject() const {
  return transform_->parent_ ? transform_->parent_->gameObject_ : nullptr;
}

std::size_t GameObject::ChildCount() const {
  return transform_->children_.size();
}

const GameObject& GameObject::ChildObject(std::size_t i) const {
  return *transform_->children_[i]->gameObject_;
}

std::string GameObject::Path() const {
  std::string path = Name();
  // Walks up from the object and prepends each ancestor, so C under B under A gives "A/B/C".
  for (const GameObject* p = ParentObject(); p; p = p->ParentObject())
    path = p->Name() + "/" + path;
  return path;
}

}  // namespace engine::scene
