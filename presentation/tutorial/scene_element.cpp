/*
 * Carries an element from waking to its place in the registry and out again. Awake settles the id,
 * Start tries to register, and Update retries until the registry service exists.
 */
#include "presentation/tutorial/scene_element.h"

#include "core/services/service_locator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"
#include "presentation/tutorial/element_manager.h"

namespace tarnwell::tutorial {

void SceneElement::DeclareFields(engine::serial::Fields<SceneElement>& f) {
  f.Add("_id", &SceneElement::_id);
}

void SceneElement::Awake() {
  if (!_id.empty()) return;
  auto* root = &GetTransform();
  while (root->Parent()) root = root->Parent();
  // The name the template had where the id was given, without the copy's suffix.
  std::string rootName = root->GetGameObject().Name();
  constexpr std::string_view kClone = "(Clone)";
  // Only the root's name is trimmed, and by one suffix: root "Hud(Clone)" with object "Play" gives
  // "Hud/Play".
  if (rootName.ends_with(kClone)) rootName.resize(rootName.size() - kClone.size());
  _id = rootName + "/" + GetGameObject().Name();
}

void SceneElement::Start() {
  TryRegister();
}

void SceneElement::Update() {
  if (!IsStarted_) TryRegister();
}

bool SceneElement::TryRegister() {
  if (!core::ServiceLocator::TryGet(_manager)) return false;
  IsStarted_ = true;
  // OnStarted must come before registration: it may still change the id, and registering can run
  // group callbacks on the element at once.
  OnStarted();
  _manager->RegisterElement(*this);
  return true;
}

void SceneElement::OnDestroy() {
  if (!IsStarted_) return;
  // Set before unregistering, so that group callbacks which call SetVisible no longer touch the
  // object.
  IsDestroyed_ = true;
  // Asked again: the registry may have been replaced since the start.
  if (core::ServiceLocator::TryGet(_manager)) _manager->UnregisterElement(*this);
  OnDestroyed();
}

void SceneElement::SetVisible(bool isEnabled) {
  if (!IsDestroyed_) GetGameObject().SetActive(isEnabled);
}

bool SceneElement::IsVisible() const {
  return GetGameObject().ActiveSelf();
}

}  // namespace tarnwell::tutorial
