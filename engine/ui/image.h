#pragma once

#include <string>

#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

enum class ImageType : int { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 4 };

// A sprite (or plain colour) stretched over its rectangle.
class Image : public Graphic {
 public:
  Sprite* GetSprite() const { return sprite_.Get(); }
  void SetSprite(scene::Ref<Sprite> sprite);
  ImageType Type() const { return type_; }
  void SetType(ImageType type);
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // 0 horizontal: left; vertical: bottom; radial: bottom, then clockwise by 90 degrees.
  void SetFillOrigin(int origin);
  void SetFillClockwise(bool clockwise);
  float AlphaHitTestMinimumThreshold() const { return alphaHitThreshold_; }
  void SetAlphaHitTestMinimumThreshold(float threshold) { alphaHitThreshold_ = threshold; }

  void Populate(const GraphicContext& context) override;
  bool IsRaycastLocationValid(glm::vec2 screenPoint, const render::Camera* camera) const override;

  // Scene field "sprite": a sprite resource path, loaded when the image wakes; one that does not
  // load is an error naming it, and the image then draws nothing.
  static void DeclareFields(serial::Fields<Image>& fields);

 protected:
  void Awake() override;

 private:
  void PopulateSimple(const GraphicContext& c, const Rect& r);
  void PopulateSliced(const GraphicContext& c, const Rect& r);
  void PopulateFilled(const GraphicContext& c, const Rect& r);

  scene::Ref<Sprite> sprite_;
  std::string spritePath_;
  bool spriteMissing_ = false;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.0f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float alphaHitThreshold_ = 0.0f;
};

}  // namespace engine::ui
