#pragma once

#include <memory>
#include <string>
#include <vector>

#include "presentation/tutorial/element_interfaces.h"

namespace tarnwell::tutorial {

// The registry of the tutorial elements on screen and of the groups waiting for them. Elements
// unregister themselves before they go, so the registry never holds a gone element. Callbacks
// may register or unregister elements and groups while a walk is under way: an entry removed
// during a walk is skipped from then on, and the lists are compacted when the walk ends.
class ElementManager final {
 public:
  ElementManager() = default;
  ElementManager(const ElementManager&) = delete;
  ElementManager& operator=(const ElementManager&) = delete;

  // Appends the element, then tells every group of the list as it is now that passes it.
  void RegisterElement(IElement& element);
  // Removes the element; when it was registered, tells every group (the live list) that passes it.
  void UnregisterElement(IElement& element);
  // Appends the group and tells it of every registered element it passes, in order.
  void RegisterGroup(std::shared_ptr<IElementGroup> group);
  // Removes the group (registered or not) and tells it of every element it passes.
  void UnregisterGroup(const std::shared_ptr<IElementGroup>& group);

  IElement* FindElement(const std::string& id) const;
  bool HasGroupElements(const IElementGroup& group) const;
  bool HasGroup(const std::string& groupId) const;
  void ClearGroups();

  std::size_t ElementCount() const;
  std::size_t GroupCount() const;

 private:
  class Walk;
  void Compact();

  std::vector<IElement*> _elements;
  std::vector<std::shared_ptr<IElementGroup>> _groups;
  int walking_ = 0;
};

}  // namespace tarnwell::tutorial
