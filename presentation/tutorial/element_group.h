#pragma once

#include <functional>
#include <memory>
#include <regex>
#include <string>

#include "presentation/tutorial/element_interfaces.h"

namespace tarnwell::tutorial {

class ElementManager;

// The elements whose id the pattern matches anywhere (unanchored, case-sensitive), with callbacks
// as they come and go. The pattern is compiled once.
class ElementGroup : public IElementGroup {
 public:
  using Callback = std::function<void(IElement&)>;
  ElementGroup(const std::string& pattern, Callback onAdd, Callback onRemove);
  explicit ElementGroup(const std::string& pattern);

  const std::string& Id() const override { return _id; }
  bool IsPass(const IElement& element) const override;
  void OnAdd(IElement& element) override;
  void OnRemove(IElement& element) override;
  // "Group: <class>\nRegexp: '<pattern>'".
  std::string ToString() const;

 protected:
  virtual const char* ClassName() const { return "ElementGroup"; }

 private:
  std::regex regexp;
  std::string pattern_;
  Callback _onAdd, _onRemove;
  std::string _id;
};

// Locks every lockable element while registered.
class LockAllElementsGroup final : public ElementGroup {
 public:
  LockAllElementsGroup() : ElementGroup(".*") {}
  void OnAdd(IElement& element) override;
  void OnRemove(IElement& element) override;

 protected:
  const char* ClassName() const override { return "LockAllElementsGroup"; }
};

// Locks every lockable element, present or registering, until disposed (or destroyed).
class DisableAllElementsScope final {
 public:
  DisableAllElementsScope();
  ~DisableAllElementsScope() { Dispose(); }
  DisableAllElementsScope(const DisableAllElementsScope&) = delete;
  DisableAllElementsScope& operator=(const DisableAllElementsScope&) = delete;
  void Dispose();

 private:
  ElementManager* _elementManager = nullptr;
  std::shared_ptr<LockAllElementsGroup> _lockGroup;
};

}  // namespace tarnwell::tutorial
