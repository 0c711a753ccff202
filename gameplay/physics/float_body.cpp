/*
 * Two water components: one lifts a rigid body at its submerged floaters and swaps its drag on
 * entering or leaving the water, the other shifts a centre of mass at start. The lift is worked
 * out anew each physics step, while drag is written only when the Underwater flag flips.
 */
#include "gameplay/physics/float_body.h"

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"

namespace tarnwell::water {

// Underwater and FloatersUnderWater are left out: FixedUpdate maintains them at run time.
void FloatBody::DeclareFields(engine::serial::Fields<FloatBody>& fields) {
  fields.Add("Floaters", &FloatBody::Floaters)
      .Add("UnderWaterDrag", &FloatBody::UnderWaterDrag)
      .Add("UnderWaterAngularDrag", &FloatBody::UnderWaterAngularDrag)
      .Add("AirDrag", &FloatBody::AirDrag)
      .Add("AirAngularDrag", &FloatBody::AirAngularDrag)
      .Add("FloatingPower", &FloatBody::FloatingPower)
      .Add("WaterHeight", &FloatBody::WaterHeight)
      .Add("Rb", &FloatBody::Rb);
}

void FloatBody::FixedUpdate() {
  if (!Rb) {
    // Logged once per component, not on each physics step.
    if (!missingBodyLogged_) {
      engine::scene::LogError("FloatBody on '" + GetGameObject().Name() +
                              "' has no rigid body: it does not float");
      missingBodyLogged_ = true;
    }
    return;
  }
  FloatersUnderWater = 0;
  for (const auto& floater : Floaters) {
    if (!floater) continue;
    const glm::vec3 at = floater->Position();
    const float h = at.y - WaterHeight;
    // Written as a negation so that a NaN height is skipped too.
    if (!(h < 0.0f)) continue;
    // Lift grows with depth: at a FloatingPower of 15, a floater 0.4 below the surface pushes up
    // with 6. Applying it at the floater's position is what rights a tilted body.
    Rb->AddForceAtPosition({0.0f, FloatingPower * std::abs(h), 0.0f}, at,
                           engine::physics::ForceMode::Force);
    ++FloatersUnderWater;
    // The first submerged floater switches the drag; the others find the flag set.
    if (!Underwater) {
      Underwater = true;
      SwitchState(true);
    }
  }
  // Leaving the water takes every floater out, so one still under keeps the water drag.
  if (Underwater && FloatersUnderWater == 0) {
    Underwater = false;
    SwitchState(false);
  }
}

void FloatBody::SwitchState(bool isUnderwater) {
  if (!Rb) return;
  Rb->SetDrag(isUnderwater ? UnderWaterDrag : AirDrag);
  Rb->SetAngularDrag(isUnderwater ? UnderWaterAngularDrag : AirAngularDrag);
}

void RigidbodyCustomCenterOfMass::DeclareFields(
    engine::serial::Fields<RigidbodyCustomCenterOfMass>& fields) {
  fields.Add("rb", &RigidbodyCustomCenterOfMass::rb)
      .Add("newCenterOfMass", &RigidbodyCustomCenterOfMass::newCenterOfMass);
}

void RigidbodyCustomCenterOfMass::Start() {
  rb = GetComponent<engine::physics::Rigidbody>();
  if (rb) rb->SetCenterOfMass(newCenterOfMass);
}

}  // namespace tarnwell::water
