#pragma once

#include <string>

#include "engine/scene/component.h"
#include "presentation/tutorial/element_interfaces.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::tutorial {

class ElementManager;

// A screen object a tutorial may address by id. It registers once started and once the registry
// exists (polled frame by frame), and unregisters when destroyed. An id left empty in the file is
// the root object's name + "/" + the object's name.
class SceneElement : public engine::scene::Behaviour,
                     public IElement,
                     public IRenderable,
                     public ITransformProvider {
 public:
  std::string _id;

  const std::string& Id() const override { return _id; }
  void SetVisible(bool isEnabled) override;
  bool IsVisible() const override;
  engine::scene::Transform& transform() const override { return GetTransform(); }

  bool IsStarted() const { return IsStarted_; }
  bool IsDestroyed() const { return IsDestroyed_; }

  static void DeclareFields(engine::serial::Fields<SceneElement>& fields);

 protected:
  virtual void OnStarted() {}
  virtual void OnDestroyed() {}

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  ElementManager* _manager = nullptr;

 private:
  bool TryRegister();
  bool IsStarted_ = false;
  bool IsDestroyed_ = false;
};

}  // namespace tarnwell::tutorial
