#pragma once

#include "engine/ui/graphic.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::ui {

// Draws the particles of the ParticleSystem on its object as UI quads, in its canvas's order:
// each a square of its current size (canvas units) round its position, turned by its z
// rotation, in its start colour times the graphic's colour. Redraws every frame while the system
// lives.
class UIParticleRenderer final : public Graphic {
 public:
  void Populate(const GraphicContext& context) override;

  static void DeclareFields(serial::Fields<UIParticleRenderer>& fields);

 protected:
  void LateUpdate() override;

 private:
  int drawnCount_ = 0;
};

}  // namespace engine::ui
