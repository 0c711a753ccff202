#include "engine/fx/fx_types.h"

#include <stdexcept>
#include <string>

#include "engine/fx/particle_system.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"

namespace engine::fx {

// {"startLifetime": 2, "startSpeed": 3, "startSize": [1, 1, 1], "startColor": [255, 0, 0, 255],
//  "maxParticles": 500, ...}: every key optional, unknown keys refused.
void from_json(const nlohmann::json& j, MainModule& m) {
  if (!j.is_object()) throw std::runtime_error("the main module must be an object");
  for (const auto& [key, value] : j.items()) {
    if (key == "startLifetime") {
      serial::detail::ReadValue(value, m.StartLifetime);
    } else if (key == "startSpeed") {
      serial::detail::ReadValue(value, m.StartSpeed);
    } else if (key == "startSize3D") {
      serial::detail::ReadValue(value, m.StartSize3D);
    } else if (key == "startSize") {
      serial::detail::ReadValue(value, m.StartSize);
    } else if (key == "startRotation3D") {
      serial::detail::ReadValue(value, m.StartRotation3D);
    } else if (key == "startRotation") {
      serial::detail::ReadValue(value, m.StartRotation);
    } else if (key == "startColor") {
      const glm::vec4 c = serial::detail::ReadVector<4>(value);
      for (int i = 0; i < 4; ++i) {
        if (c[i] < 0.0f || c[i] > 255.0f) {
          throw std::runtime_error("startColor channels run from 0 to 255");
        }
        m.StartColor[i] = static_cast<uint8_t>(c[i]);
      }
    } else if (key == "gravityModifier") {
      serial::detail::ReadValue(value, m.GravityModifier);
    } else if (key == "maxParticles") {
      serial::detail::ReadValue(value, m.MaxParticles);
      if (m.MaxParticles < 0) throw std::runtime_error("maxParticles must not be negative");
    } else if (key == "playOnAwake") {
      serial::detail::ReadValue(value, m.PlayOnAwake);
    } else {
      throw std::runtime_error("the main module has no field '" + key + "'");
    }
  }
}

void ParticleSystem::DeclareFields(serial::Fields<ParticleSystem>& f) {
  f.Add("main", &ParticleSystem::main_);
}

void RegisterFxTypes(serial::TypeRegistry& registry) {
  registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine::fx
