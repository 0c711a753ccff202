/*
 * Connects the camera components to scene JSON: enum names, from_json for the nested settings, the
 * field list of each component, and the registration of the types. The from_json functions first
 * reject unknown keys, then read the keys that are present, so a missing key is not an error.
 * Failures are thrown as std::runtime_error with the offending key or value. RegisterCameraTypes
 * has to run on a registry before that registry can know these components by name.
 */
#include "engine/camera/camera_types.h"

#include <optional>

#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_offset.h"
#include "engine/camera/impulse.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"

namespace engine::camera {

// These tables stay in the enums' own namespace, where nlohmann finds the conversions by argument
// lookup. The first pair doubles as the fallback for a value that matches none, so the order
// matters: WorldSpace here and Cut for BlendStyle.
NLOHMANN_JSON_SERIALIZE_ENUM(BindingMode,
                             {{BindingMode::WorldSpace, "WorldSpace"},
                              {BindingMode::LockToTargetWithWorldUp, "LockToTargetWithWorldUp"},
                              {BindingMode::LockToTarget, "LockToTarget"}})
NLOHMANN_JSON_SERIALIZE_ENUM(BlendStyle, {{BlendStyle::Cut, "Cut"},
                                          {BlendStyle::EaseInOut, "EaseInOut"},
                                          {BlendStyle::EaseIn, "EaseIn"},
                                          {BlendStyle::EaseOut, "EaseOut"},
                                          {BlendStyle::HardIn, "HardIn"},
                                          {BlendStyle::HardOut, "HardOut"},
                                          {BlendStyle::Linear, "Linear"}})

namespace {
// Names of enum values are checked: nlohmann would quietly take the first value for a typo.
template <class E>
void CheckedEnum(const nlohmann::json& j, E& out, std::initializer_list<const char*> names) {
  // A number or null is refused here as well, since the conversion itself would not complain.
  if (!j.is_string()) throw std::runtime_error("expected a name, got " + j.dump());
  for (const char* n : names) {
    if (j.get<std::string>() == n) {
      // Converts through the enum's table, so names must list only what that table holds; a name
      // missing there would pass the check and still become the first value.
      out = j.get<E>();
      return;
    }
  }
  throw std::runtime_error("unknown name " + j.dump());
}

// Leaves out untouched when the key is missing, so the caller's starting value acts as the
// default. A key that is present with null is still handed to ReadValue.
template <class T>
void Optional(const nlohmann::json& j, const char* key, T& out) {
  if (j.contains(key)) serial::detail::ReadValue(j.at(key), out);
}

// Catches misspelled keys, which Optional would treat as missing. The list given here must grow
// together with the Optional calls that follow it. An empty object passes.
void CheckKeys(const nlohmann::json& j, std::initializer_list<const char*> keys) {
  if (!j.is_object()) throw std::runtime_error("expected an object, got " + j.dump());
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : keys) known = known || it.key() == k;
    if (!known) throw std::runtime_error("unknown key '" + it.key() + "'");
  }
}
}  // namespace

// Reads into the existing lens: {"FieldOfView": 40} changes the angle and keeps both clip planes
// as they were.
void from_json(const nlohmann::json& j, LensSettings& l) {
  CheckKeys(j, {"FieldOfView", "NearClipPlane", "FarClipPlane"});
  Optional(j, "FieldOfView", l.FieldOfView);
  Optional(j, "NearClipPlane", l.NearClipPlane);
  Optional(j, "FarClipPlane", l.FarClipPlane);
}

// The JSON is flat while the settings are nested: Recenter, WaitTime and RecenteringTime go into
// RecenterToTargetHeading.
void from_json(const nlohmann::json& j, HeadingAxis& h) {
  CheckKeys(j, {"Value", "Recenter", "WaitTime", "RecenteringTime"});
  Optional(j, "Value", h.Value);
  Optional(j, "Recenter", h.RecenterToTargetHeading.Enabled);
  Optional(j, "WaitTime", h.RecenterToTargetHeading.WaitTime);
  Optional(j, "RecenteringTime", h.RecenterToTargetHeading.RecenteringTime);
}

// Null removes the component. An object builds a new one from the defaults, so keys left out do
// not keep values from an earlier body, and even {} switches it on.
void from_json(const nlohmann::json& j, std::optional<OrbitalFollow>& o) {
  if (j.is_null()) {
    o.reset();
    return;
  }
  CheckKeys(j, {"Binding", "FollowOffset", "XDamping", "YDamping", "ZDamping", "Heading"});
  OrbitalFollow body;
  if (j.contains("Binding")) {
    CheckedEnum(j.at("Binding"), body.Binding,
                {"WorldSpace", "LockToTargetWithWorldUp", "LockToTarget"});
  }
  Optional(j, "FollowOffset", body.FollowOffset);
  Optional(j, "XDamping", body.XDamping);
  Optional(j, "YDamping", body.YDamping);
  Optional(j, "ZDamping", body.ZDamping);
  Optional(j, "Heading", body.Heading);
  // Assigned last, so an exception from a bad key or value leaves the previous setting in place.
  o = body;
}

// Follows the same rules as OrbitalFollow: null removes it, and an object replaces it as a whole.
void from_json(const nlohmann::json& j, std::optional<Composer>& o) {
  if (j.is_null()) {
    o.reset();
    return;
  }
  CheckKeys(j, {"TrackedObjectOffset", "HorizontalDamping", "VerticalDamping"});
  Composer aim;
  Optional(j, "TrackedObjectOffset", aim.TrackedObjectOffset);
  Optional(j, "HorizontalDamping", aim.HorizontalDamping);
  Optional(j, "VerticalDamping", aim.VerticalDamping);
  o = aim;
}

// Changes the definition in place, unlike the optional components above: {"Time": 0.5} keeps the
// current Style.
void from_json(const nlohmann::json& j, BlendDefinition& b) {
  CheckKeys(j, {"Style", "Time"});
  if (j.contains("Style")) {
    CheckedEnum(j.at("Style"), b.Style,
                {"Cut", "EaseInOut", "EaseIn", "EaseOut", "HardIn", "HardOut", "Linear"});
  }
  Optional(j, "Time", b.Time);
}

// The strings are the JSON keys of the fields and need not match the members: "orbitalFollow"
// fills body_ and "composer" fills aim_. Being a static member gives this function access to the
// private fields.
void VirtualCamera::DeclareFields(serial::Fields<VirtualCamera>& f) {
  f.Add("priority", &VirtualCamera::priority_)
      .Add("follow", &VirtualCamera::follow_)
      .Add("lookAt", &VirtualCamera::lookAt_)
      .Add("lens", &VirtualCamera::lens_)
      .Add("orbitalFollow", &VirtualCamera::body_)
      .Add("composer", &VirtualCamera::aim_);
}

void CameraBrain::DeclareFields(serial::Fields<CameraBrain>& f) {
  f.Add("defaultBlend", &CameraBrain::defaultBlend_)
      .Add("ignoreTimeScale", &CameraBrain::ignoreTimeScale_);
}

void CameraOffset::DeclareFields(serial::Fields<CameraOffset>& f) {
  f.Add("offset", &CameraOffset::offset_);
}

void ImpulseSource::DeclareFields(serial::Fields<ImpulseSource>& f) {
  f.Add("amplitude", &ImpulseSource::amplitude_)
      .Add("frequency", &ImpulseSource::frequency_)
      .Add("duration", &ImpulseSource::duration_)
      .Add("defaultVelocity", &ImpulseSource::defaultVelocity_);
}

void ImpulseListener::DeclareFields(serial::Fields<ImpulseListener>& f) {
  f.Add("gain", &ImpulseListener::gain_);
}

// A new camera component needs a line here in addition to its DeclareFields.
void RegisterCameraTypes(serial::TypeRegistry& registry) {
  registry.Register<VirtualCamera>("VirtualCamera");
  registry.Register<CameraBrain>("CameraBrain");
  registry.Register<CameraOffset>("CameraOffset");
  registry.Register<ImpulseSource>("ImpulseSource");
  registry.Register<ImpulseListener>("ImpulseListener");
}

}  // namespace engine::camera
