/*
 * Keeps the registered elements and groups and tells each matching group when an element comes or
 * goes, whichever of the two was registered first. Callbacks may register or remove things while a
 * list is being walked, so removals then leave null holes and lookups skip them. The holes are
 * erased when the outermost walk ends. Elements are held as plain pointers and must be
 * unregistered before they die; groups are shared.
 */
#include "presentation/tutorial/element_manager.h"

#include <algorithm>

namespace tarnwell::tutorial {

// Marks a walk in progress: removals leave holes until the outermost walk ends.
class ElementManager::Walk {
 public:
  // A count rather than a flag, since a callback can start another walk inside this one.
  explicit Walk(ElementManager& m) : m_(m) { ++m_.walking_; }
  ~Walk() {
    if (--m_.walking_ == 0) m_.Compact();
  }

 private:
  ElementManager& m_;
};

void ElementManager::Compact() {
  std::erase(_elements, nullptr);
  std::erase(_groups, nullptr);
}

void ElementManager::RegisterElement(IElement& element) {
  _elements.push_back(&element);
  // The element is already listed, so a group registered by a callback meets it in RegisterGroup;
  // walking a copy avoids telling that group twice.
  const auto snapshot = _groups;
  Walk walk(*this);
  for (const auto& group : snapshot) {
    // A group removed by an earlier callback of this walk hears nothing more.
    if (!group || std::find(_groups.begin(), _groups.end(), group) == _groups.end()) continue;
    if (group->IsPass(element)) group->OnAdd(element);
    // A callback has unregistered the element, so the remaining groups must not hear of it.
    if (std::find(_elements.begin(), _elements.end(), &element) == _elements.end()) break;
  }
}

void ElementManager::UnregisterElement(IElement& element) {
  const auto it = std::find(_elements.begin(), _elements.end(), &element);
  // Unknown or already removed elements cause no callbacks.
  if (it == _elements.end()) return;
  if (walking_ > 0) {
    *it = nullptr;
  } else {
    _elements.erase(it);
  }
  Walk walk(*this);
  for (std::size_t i = 0; i < _groups.size(); ++i) {
    // The copied pointer keeps the group alive during its own callback, even if that callback
    // unregisters it.
    const auto group = _groups[i];
    if (group && group->IsPass(element)) group->OnRemove(element);
  }
}

void ElementManager::RegisterGroup(std::shared_ptr<IElementGroup> group) {
  _groups.push_back(group);
  Walk walk(*this);
  // Walks by index, because a callback that registers an element may reallocate the vector.
  for (std::size_t i = 0; i < _elements.size(); ++i) {
    IElement* element = _elements[i];
    if (element && group->IsPass(*element)) group->OnAdd(*element);
  }
}

void ElementManager::UnregisterGroup(const std::shared_ptr<IElementGroup>& group) {
  if (!group) return;
  const auto keep = group;  // the caller's copy may be the one released by a callback
  for (auto& g : _groups) {
    // The group leaves the list before its OnRemove calls, so HasGroup no longer finds it by then.
    if (g == keep) g = nullptr;
  }
  if (walking_ == 0) Compact();
  Walk walk(*this);
  for (std::size_t i = 0; i < _elements.size(); ++i) {
    IElement* element = _elements[i];
    if (element && keep->IsPass(*element)) keep->OnRemove(*element);
  }
}

IElement* ElementManager::FindElement(const std::string& id) const {
  for (IElement* e : _elements) {
    // With duplicate ids the element registered first wins.
    if (e && e->Id() == id) return e;
  }
  return nullptr;
}

bool ElementManager::HasGroupElements(const IElementGroup& group) const {
  return std::any_of(_elements.begin(), _elements.end(),
                     [&](IElement* e) { return e && group.IsPass(*e); });
}

bool ElementManager::HasGroup(const std::string& groupId) const {
  return std::any_of(_groups.begin(), _groups.end(),
                     [&](const auto& g) { return g && g->Id() == groupId; });
}

void ElementManager::ClearGroups() {
  const auto groups = _groups;
  {
    Walk walk(*this);
    // Unlike in UnregisterGroup, the groups are still listed while they hear OnRemove.
    for (const auto& group : groups) {
      if (!group) continue;
      for (std::size_t i = 0; i < _elements.size(); ++i) {
        IElement* element = _elements[i];
        if (element && group->IsPass(*element)) group->OnRemove(*element);
      }
    }
  }
  _groups.clear();
}

std::size_t ElementManager::ElementCount() const {
  // Holes are not counted, so the result is right during a walk too.
  return std::count_if(_elements.begin(), _elements.end(), [](IElement* e) { return e; });
}

std::size_t ElementManager::GroupCount() const {
  return std::count_if(_groups.begin(), _groups.end(), [](const auto& g) { return g != nullptr; });
}

}  // namespace tarnwell::tutorial
