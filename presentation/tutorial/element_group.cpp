/*
 * Selects tutorial elements by a regular expression on their id and reacts as ElementManager
 * reports them coming and going. The scope at the end registers a group matching all ids, which
 * keeps lockable elements locked until it is disposed.
 */
#include "presentation/tutorial/element_group.h"

#include "core/services/service_locator.h"
#include "presentation/tutorial/element_manager.h"

namespace tarnwell::tutorial {

// A malformed pattern throws std::regex_error here. The pattern text doubles as the group's id.
ElementGroup::ElementGroup(const std::string& pattern, Callback onAdd, Callback onRemove)
    : regexp(pattern),
      pattern_(pattern),
      _onAdd(std::move(onAdd)),
      _onRemove(std::move(onRemove)),
      _id(pattern) {}

// Without callbacks the id stays empty too.
ElementGroup::ElementGroup(const std::string& pattern) : regexp(pattern), pattern_(pattern) {}

bool ElementGroup::IsPass(const IElement& element) const {
  return std::regex_search(element.Id(), regexp);
}

void ElementGroup::OnAdd(IElement& element) {
  if (_onAdd) _onAdd(element);
}

void ElementGroup::OnRemove(IElement& element) {
  if (_onRemove) _onRemove(element);
}

std::string ElementGroup::ToString() const {
  return std::string("Group: ") + ClassName() + "\nRegexp: '" + pattern_ + "'";
}

void LockAllElementsGroup::OnAdd(IElement& element) {
  ElementGroup::OnAdd(element);
  if (auto* lockable = dynamic_cast<ILockable*>(&element)) lockable->SetLocked(true);
}

void LockAllElementsGroup::OnRemove(IElement& element) {
  ElementGroup::OnRemove(element);
  // Gives back the one lock taken in OnAdd; locks from other holders remain.
  if (auto* lockable = dynamic_cast<ILockable*>(&element)) lockable->SetLocked(false);
}

DisableAllElementsScope::DisableAllElementsScope()
    : _elementManager(core::ServiceLocator::Get<ElementManager>()),
      _lockGroup(std::make_shared<LockAllElementsGroup>()) {
  _elementManager->RegisterGroup(_lockGroup);
}

void DisableAllElementsScope::Dispose() {
  // The destructor disposes again after an explicit call, so the second call must do nothing.
  if (!_elementManager) return;
  _elementManager->UnregisterGroup(_lockGroup);
  _elementManager = nullptr;
  _lockGroup.reset();
}

}  // namespace tarnwell::tutorial
