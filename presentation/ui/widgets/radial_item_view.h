#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Image;
class Sprite;
}  // namespace engine::ui

namespace tarnwell::core::ui::elements::radial_item_selector {

// What a wheel slot shows; each kind of item derives its own.
class RadialItemData {
 public:
  virtual ~RadialItemData() = default;
};

class RadialIconData : public RadialItemData {
 public:
  engine::scene::Ref<engine::ui::Sprite> Icon;
};

// A slot of the wheel, or the enlarged current item.
class IRadialView {
 public:
  virtual ~IRadialView() = default;
  virtual std::shared_ptr<RadialItemData> DataContext() const = 0;
  virtual void SetDataContext(std::shared_ptr<RadialItemData> value) = 0;
};

// A view of items of type T: data of another type is stored as none.
template <class T>
class BaseItemView : public engine::scene::Behaviour, public IRadialView {
 public:
  engine::ui::UIEvent<> Updated;

  std::shared_ptr<RadialItemData> DataContext() const override { return dataContext; }
  void SetDataContext(std::shared_ptr<RadialItemData> value) override {
    dataContext = std::dynamic_pointer_cast<T>(value);
    UpdateView();
  }
  virtual void UpdateView() { Updated.Invoke(); }

 protected:
  std::shared_ptr<T> dataContext;
};

// Shows its item's icon; a view without data keeps what it showed.
class RadialItemView final : public BaseItemView<RadialIconData> {
 public:
  void UpdateView() override;

  static void DeclareFields(engine::serial::Fields<RadialItemView>& fields);

 private:
  engine::scene::Ref<engine::ui::Image> icon;
};

// Keeps its rectangle upright in the world while the wheel under it turns.
class RadialRotationLock final : public engine::scene::Behaviour {
 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  glm::quat lockedRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace tarnwell::core::ui::elements::radial_item_selector
