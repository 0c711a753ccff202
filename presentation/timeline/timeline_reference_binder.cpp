/*
 * Connects registered scene references to the things that need them: outputs of a timeline player,
 * and the follow and look-at targets of a virtual camera. Both components work in the same way. On
 * enable they bind what is already registered and listen for later registrations, so it does not
 * matter whether the reference or the binder comes up first. On disable they drop the listener but
 * leave the bindings made so far.
 */
#include "presentation/timeline/timeline_reference_binder.h"

#include "core/services/service_locator.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"
#include "engine/timeline/binding_type.h"
#include "engine/timeline/timeline_player.h"
#include "presentation/timeline/timeline_reference.h"

namespace tarnwell::timeline {

namespace tl = engine::timeline;

engine::scene::Ref<engine::scene::Object> FindBindingTarget(const tl::OutputBinding& binding,
                                                            const TimelineReference& reference) {
  const tl::BindingType* type = binding.outputTargetType;
  if (!type) return {};
  const engine::scene::GameObject& go = reference.GetGameObject();
  // A scene object needs no search through the children, so the result is returned even if it is
  // none.
  if (type->IsGameObject()) return type->findOn(go);
  if (auto found = type->findOn(go)) return found;
  return type->findInChildren(go);
}

MultiDictionary<std::string, tl::OutputBinding> CalculateBindings(
    const tl::TimelinePlayer& player) {
  MultiDictionary<std::string, tl::OutputBinding> bindings;
  // Outputs may share a name; all of them are kept under it and later bound to the same reference.
  for (const tl::OutputBinding& b : player.Outputs()) bindings.Add(b.streamName, b);
  return bindings;
}

void TimelineReferenceBinder::OnEnable() {
  _director = GetComponent<tl::TimelinePlayer>();
  _timelineReferenceManager = nullptr;
  core::ServiceLocator::TryGet(_timelineReferenceManager);
  // A snapshot taken at enable: outputs the player gains later are not seen until the component is
  // enabled again.
  _timelineBindings =
      _director ? CalculateBindings(*_director) : MultiDictionary<std::string, tl::OutputBinding>();
  // Serves the references registered before this point; the listener below serves the rest.
  for (const std::string& key : _timelineBindings.Keys()) Bind(key);
  if (!_timelineReferenceManager) return;
  listener_ = _timelineReferenceManager->ReferenceRegistered.AddListener([this](std::string id) {
    if (_timelineBindings.ContainsKey(id)) Bind(id);
  });
}

namespace {
// The services may have gone before the scene does: only a manager still registered is told.
bool StillRegistered(const TimelineReferenceManager* manager) {
  // The stored pointer may dangle, so it is compared with the current service before anyone
  // follows it.
  TimelineReferenceManager* current = nullptr;
  return manager && core::ServiceLocator::TryGet(current) && current == manager;
}
}  // namespace

void TimelineReferenceBinder::OnDisable() {
  if (StillRegistered(_timelineReferenceManager) && listener_) {
    _timelineReferenceManager->ReferenceRegistered.RemoveListener(listener_);
  }
  // Zero stands for no listener, so a second disable removes nothing.
  listener_ = 0;
}

void TimelineReferenceBinder::Bind(const std::string& id) {
  if (!_timelineReferenceManager || !_director) return;
  auto reference = _timelineReferenceManager->Get(id);
  const auto* list = _timelineBindings.Get(id);
  // An id with no live reference is no error: the listener calls again once it registers.
  if (!reference || !list) return;
  for (const tl::OutputBinding& binding : *list) {
    // An output with no matching object on the reference keeps whatever binding it had.
    if (auto target = FindBindingTarget(binding, *reference)) {
      _director->SetGenericBinding(binding.sourceObject, target);
    }
  }
}

void VirtualCameraTargetReferenceBinder::DeclareFields(
    engine::serial::Fields<VirtualCameraTargetReferenceBinder>& f) {
  f.Add("_timelineReferenceId", &VirtualCameraTargetReferenceBinder::_timelineReferenceId)
      .Add("_follow", &VirtualCameraTargetReferenceBinder::_follow)
      .Add("_lookAt", &VirtualCameraTargetReferenceBinder::_lookAt);
}

void VirtualCameraTargetReferenceBinder::OnEnable() {
  _camera = GetComponent<engine::camera::VirtualCamera>();
  _timelineReferenceManager = nullptr;
  core::ServiceLocator::TryGet(_timelineReferenceManager);
  if (_timelineReferenceManager) {
    // The event fires for every id, so others are filtered out here. Registering the same id again
    // points the camera at the new reference.
    listener_ = _timelineReferenceManager->ReferenceRegistered.AddListener([this](std::string id) {
      if (id == _timelineReferenceId) Bind(id);
    });
  }
  // Does nothing if the reference is not registered yet; the listener then does the work.
  Bind(_timelineReferenceId);
}

void VirtualCameraTargetReferenceBinder::OnDisable() {
  if (StillRegistered(_timelineReferenceManager) && listener_) {
    _timelineReferenceManager->ReferenceRegistered.RemoveListener(listener_);
  }
  listener_ = 0;
}

void VirtualCameraTargetReferenceBinder::Bind(const std::string& referenceId) {
  if (!_timelineReferenceManager || !_camera) return;
  auto reference = _timelineReferenceManager->Get(referenceId);
  if (!reference) return;
  engine::scene::Ref<engine::scene::Transform> target(&reference->GetTransform());
  // The flags are independent: with only _follow set, the look-at target stays untouched.
  if (_follow) _camera->SetFollow(target);
  if (_lookAt) _camera->SetLookAt(target);
}

}  // namespace tarnwell::timeline
