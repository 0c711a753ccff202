/*
 * Sets the image's alpha hit threshold once, in Start, and does nothing when no image is assigned.
 */
#include "presentation/ui/elements/image_alpha_hit_threshold.h"

#include "engine/serial/fields.h"
#include "engine/ui/image.h"

namespace tarnwell::ui {

void ImageAlphaHitThreshold::DeclareFields(engine::serial::Fields<ImageAlphaHitThreshold>& f) {
  f.Add("_image", &ImageAlphaHitThreshold::image_);
}

void ImageAlphaHitThreshold::Start() {
  if (auto* image = image_.Get()) image->SetAlphaHitTestMinimumThreshold(0.5f);
}

}  // namespace tarnwell::ui
