/*
 * Reads particle system settings from JSON and registers the component type. Each module has a
 * from_json that hands ReadObject a table of keys and readers, and each reader writes straight
 * into one field. Absent keys leave their field as it was, while unknown keys and refused values
 * throw. As the errors pass outwards, each level puts its own name and key in front.
 */
#include "engine/fx/fx_types.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/fx/particle_system.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"

namespace engine::fx {

namespace {

using Json = nlohmann::json;
using KeyReaders = std::initializer_list<std::pair<const char*, std::function<void(const Json&)>>>;

// Every key optional, unknown keys refused; an error names the key.
void ReadObject(const Json& j, const char* what, KeyReaders readers) {
  // A negative time in a burst ends as "emission module 'bursts': burst 'time': must not be
  // negative", so the message gives the path to the value.
  if (!j.is_object()) throw std::runtime_error(std::string("the ") + what + " must be an object");
  // Walks the keys of the document, not the table, which is how a misspelt key gets noticed.
  for (const auto& [key, value] : j.items()) {
    const auto* reader = std::find_if(readers.begin(), readers.end(),
                                      [&key](const auto& r) { return key == r.first; });
    if (reader == readers.end()) {
      throw std::runtime_error(std::string("the ") + what + " has no field '" + key + "'");
    }
    try {
      reader->second(value);
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string(what) + " '" + key + "': " + e.what());
    }
  }
}

// The reader keeps a reference to the field, so it must not outlive the module; here it is used up
// within the ReadObject call it is passed to.
template <class T>
std::function<void(const Json&)> Into(T& out) {
  return [&out](const Json& v) { serial::detail::ReadValue(v, out); };
}

std::function<void(const Json&)> NotNegative(float& out) {
  return [&out](const Json& v) {
    // The value is written before it is tested, so after a throw the field holds the refused
    // number. Zero is accepted.
    serial::detail::ReadValue(v, out);
    if (out < 0.0f) throw std::runtime_error("must not be negative");
  };
}

// `last` is the highest number accepted: 2 allows 0, 1 and 2. It has to rise when the enum gains a
// value. A refused number leaves the field unchanged, as it is read into a local first.
template <class E>
std::function<void(const Json&)> Enum(E& out, int last) {
  return [&out, last](const Json& v) {
    int n = 0;
    serial::detail::ReadValue(v, n);
    if (n < 0 || n > last) {
      throw std::runtime_error("expected a value from 0 to " + std::to_string(last));
    }
    out = static_cast<E>(n);
  };
}

glm::u8vec4 ReadColor(const Json& j) {
  const glm::vec4 c = serial::detail::ReadVector<4>(j);
  for (int i = 0; i < 4; ++i) {
    // Written as a negated range test so that NaN fails too. It must come before the conversion,
    // since a float outside the byte's range has no defined result there. Fractions are cut off:
    // 127.9 becomes 127.
    if (!(c[i] >= 0.0f && c[i] <= 255.0f)) throw std::runtime_error("channels run from 0 to 255");
  }
  return glm::u8vec4(c);
}

// A constant, or {"min": a, "max": b}.
template <class R, class ReadOne>
void ReadRange(const Json& j, R& out, ReadOne readOne) {
  // Only an object with "min" counts as a range; anything else goes to `readOne` as a constant,
  // including an object with "max" alone. With "min" alone, Max keeps the value it had.
  if (j.is_object() && j.contains("min")) {
    ReadObject(j, "range",
               {{"min", [&](const Json& v) { out.Min = readOne(v); }},
                {"max", [&](const Json& v) { out.Max = readOne(v); }}});
    return;
  }
  out = R(readOne(j));
}

float ReadFloat(const Json& j) {
  float f = 0.0f;
  serial::detail::ReadValue(j, f);
  return f;
}

}  // namespace

// The JSON library finds these overloads by argument-dependent lookup, so they have to stay in the
// namespace of their types.
void from_json(const Json& j, MinMaxFloat& r) {
  ReadRange(j, r, ReadFloat);
}
void from_json(const Json& j, MinMaxVector3& r) {
  ReadRange(j, r, serial::detail::ReadVector<3>);
}
// Both ends of a range go through ReadColor, so each is held to 0 to 255.
void from_json(const Json& j, MinMaxColor& r) {
  ReadRange(j, r, ReadColor);
}

// {"duration": 2, "looping": false, "startLifetime": [1, 2] or 2, "startSpeed": ...,
//  "startSize3D": true, "startSize": [1, 1, 1] or {"min": [...], "max": [...]},
//  "startRotation3D", "startRotation" (degrees), "startColor": [255, 0, 0, 255] or a range,
//  "gravityModifier", "maxParticles", "playOnAwake", "stopAction": 0 none, 1 report}.
void from_json(const Json& j, MainModule& m) {
  ReadObject(j, "main module",
             {{"duration", NotNegative(m.Duration)},
              {"looping", Into(m.Looping)},
              {"startLifetime", Into(m.StartLifetime)},
              {"startSpeed", Into(m.StartSpeed)},
              {"startSize3D", Into(m.StartSize3D)},
              {"startSize", Into(m.StartSize)},
              {"startRotation3D", Into(m.StartRotation3D)},
              {"startRotation", Into(m.StartRotation)},
              {"startColor", Into(m.StartColor)},
              {"gravityModifier", Into(m.GravityModifier)},
              {"maxParticles",
               [&m](const Json& v) {
                 // Has its own check because NotNegative takes a float and this is a whole number.
                 serial::detail::ReadValue(v, m.MaxParticles);
                 if (m.MaxParticles < 0) throw std::runtime_error("must not be negative");
               }},
              {"playOnAwake", Into(m.PlayOnAwake)},
              {"stopAction", Enum(m.StopAction, 1)}});
}

void from_json(const Json& j, ParticleBurst& b) {
  // Each burst in an array is read into a fresh object, so a missing key gets the default and not
  // the value of the burst before.
  ReadObject(j, "burst",
             {{"time", NotNegative(b.Time)}, {"count", [&b](const Json& v) {
                                                serial::detail::ReadValue(v, b.Count);
                                                if (b.Count < 0)
                                                  throw std::runtime_error("must not be negative");
                                              }}});
}

// {"enabled", "rateOverTime", "bursts": [{"time": 0, "count": 30}]}
void from_json(const Json& j, EmissionModule& e) {
  ReadObject(j, "emission module",
             {{"enabled", Into(e.Enabled)},
              {"rateOverTime", NotNegative(e.RateOverTime)},
              {"bursts", [&e](const Json& v) {
                 if (!v.is_array()) throw std::runtime_error("expected an array");
                 // The list is replaced only when all bursts have been read; if one fails, the old
                 // list stays.
                 e.Bursts = v.get<std::vector<ParticleBurst>>();
               }}});
}

// {"enabled", "shapeType": 0 sphere, 1 hemisphere, 2 cone, "radius", "angle" (degrees)}
void from_json(const Json& j, ShapeModule& s) {
  ReadObject(j, "shape module",
             {{"enabled", Into(s.Enabled)},
              {"shapeType", Enum(s.ShapeType, 2)},
              {"radius", NotNegative(s.Radius)},
              {"angle", NotNegative(s.Angle)}});
}

// {"enabled", "keys": [[age, factor], ...]} with ages rising from 0 to 1.
void from_json(const Json& j, SizeOverLifetimeModule& s) {
  ReadObject(j, "size over lifetime module",
             {{"enabled", Into(s.Enabled)},
              {"keys", [&s](const Json& v) {
                 // Needed because a range-for over a JSON object would walk its values and take
                 // them for keys, and over null would do nothing and leave the list empty.
                 if (!v.is_array()) throw std::runtime_error("expected an array of [age, factor]");
                 // Cleared first so that reading into a filled module replaces its keys and does
                 // not append to them.
                 s.Keys.clear();
                 for (const Json& key : v) s.Keys.push_back(serial::detail::ReadVector<2>(key));
                 // Starts at 1 to compare each key with the one before, so a list of none or one
                 // passes. Equal ages pass too; 0.5 after 0.7 is refused.
                 for (std::size_t i = 1; i < s.Keys.size(); ++i) {
                   if (s.Keys[i].x < s.Keys[i - 1].x) throw std::runtime_error("ages must rise");
                 }
               }}});
}

// {"enabled", "height" (world y of the plane), "bounce", "lifetimeLoss", "world",
// "collidesWith" (layer mask), "sendCollisionMessages"}
void from_json(const Json& j, CollisionModule& c) {
  // The height is a world position and may be negative, so it goes through Into, unlike the bounce
  // and the lifetime loss.
  ReadObject(j, "collision module",
             {{"enabled", Into(c.Enabled)},
              {"height", Into(c.Height)},
              {"bounce", NotNegative(c.Bounce)},
              {"lifetimeLoss", NotNegative(c.LifetimeLoss)},
              {"world", Into(c.World)},
              {"collidesWith", Into(c.CollidesWith)},
              {"sendCollisionMessages", Into(c.SendCollisionMessages)}});
}

// These names are the keys of the modules in the data, so renaming one breaks documents that use
// it.
void ParticleSystem::DeclareFields(serial::Fields<ParticleSystem>& f) {
  f.Add("main", &ParticleSystem::main_)
      .Add("emission", &ParticleSystem::emission_)
      .Add("shape", &ParticleSystem::shape_)
      .Add("sizeOverLifetime", &ParticleSystem::sizeOverLifetime_)
      .Add("collision", &ParticleSystem::collision_);
}

// Ties the type to the name that data uses for it, so it has to run before that name is looked up.
void RegisterFxTypes(serial::TypeRegistry& registry) {
  registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine::fx
