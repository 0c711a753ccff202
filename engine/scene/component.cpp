/*
 * Forwards name, tag and transform requests to the owning game object and reports enabled changes
 * to the world. Only the name calls work without an owner.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::scene {

// The owner, list slots and lifecycle flags are not copied, so a copy starts unattached, unindexed
// and not yet awakened.
Component::Component(const Component& other)
    : Object(other), clone_(other.clone_), callbacks_(other.callbacks_) {}

Component::~Component() {
  // Leaving the index here keeps it from holding a dangling pointer.
  if (indexSlot_ >= 0) GetWorldPtr()->index_.Remove(*this);
}

Transform& Component::GetTransform() const {
  return gameObject_->GetTransform();
}

const std::string& Component::Name() const {
  return gameObject_ ? gameObject_->Name() : Object::Name();
}

void Component::SetName(std::string name) {
  if (gameObject_) {
    gameObject_->SetName(std::move(name));
  } else {
    Object::SetName(std::move(name));
  }
}

const std::string& Component::Tag() const {
  return gameObject_->Tag();
}

bool Component::CompareTag(std::string_view tag) const {
  return gameObject_->CompareTag(tag);
}

void Component::RefreshEnabledState() {
  if (gameObject_ && GetWorldPtr()) GetWorldPtr()->RefreshComponent(*this);
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshEnabledState();
}

}  // namespace engine::scene
