#pragma once

#include "engine/scene/component.h"

namespace engine::ui {
class Image;
}
namespace engine::serial {
template <class T>
class Fields;
}

namespace tarnwell::ui {

// Lets touches through the image's pixels whose alpha is below one half.
class ImageAlphaHitThreshold final : public engine::scene::Behaviour {
 public:
  static void DeclareFields(engine::serial::Fields<ImageAlphaHitThreshold>& fields);

 protected:
  void Start() override;

 private:
  engine::scene::Ref<engine::ui::Image> image_;
};

}  // namespace tarnwell::ui
