/*
 * Turns timeline JSON into TimelineAsset objects, using the readers registered for a world's track
 * and clip types. The loader parses the text and hands it to Read, which goes down through tracks
 * to their clips and markers while each level extends the JSON path in the context. Common keys
 * are taken here, and the keys left over go to the registered reader as the type's own fields.
 * Problems found on the way throw with file and path, so a caller gets a whole asset or none.
 */
#include "engine/timeline/timeline_types.h"

#include <cmath>
#include <set>

#include "engine/scene/per_world.h"
#include "engine/scene/world.h"
#include "engine/serial/config_asset.h"
#include "engine/serial/fields.h"
#include "engine/timeline/builtin_tracks.h"

namespace engine::timeline {
namespace {

using nlohmann::json;


// Never returns, which lets Curve end on a call to it without a return value. With path /tracks/0
// and key name the error points at /tracks/0/name; an empty key blames the entry itself.
[[noreturn]] void Fail(const TimelineReadContext& at, const std::string& key,
                       const std::string& problem) {
  throw serial::SerialError(at.file, key.empty() ? at.path : at.path + "/" + key, problem);
}

// Refuses keys outside `known`; returns the others (a type's own fields) when `rest` is asked.
json Split(const json& j, const TimelineReadContext& at, const std::set<std::string>& known,
           bool keepRest) {
  if (!j.is_object()) Fail(at, "", "expected an object, got " + serial::detail::JsonTypeName(j));
  json rest = json::object();
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (known.count(it.key())) continue;
    // With `keepRest` the type is not known yet, so leftover keys cannot be judged here;
    // CheckFields does that later.
    if (!keepRest) Fail(at, it.key(), "unknown field '" + it.key() + "'");
    rest[it.key()] = it.value();
  }
  return rest;
}

// An absent key gives `fallback`, but a key that is present must hold a finite number: an explicit
// null is refused, not defaulted.
double Number(const json& j, const TimelineReadContext& at, const std::string& key,
              double fallback) {
  if (!j.contains(key)) return fallback;
  const json& v = j.at(key);
  if (!v.is_number()) Fail(at, key, "expected a number, got " + serial::detail::JsonTypeName(v));
  const double d = v.get<double>();
  if (!std::isfinite(d)) Fail(at, key, "the time is not finite");
  return d;
}

std::string Text(const json& j, const TimelineReadContext& at, const std::string& key) {
  if (!j.contains(key)) return {};
  if (!j.at(key).is_string()) Fail(at, key, "expected a string");
  return j.at(key).get<std::string>();
}

bool Flag(const json& j, const TimelineReadContext& at, const std::string& key) {
  if (!j.contains(key)) return false;
  if (!j.at(key).is_boolean()) Fail(at, key, "expected true or false");
  return j.at(key).get<bool>();
}

// The result refers into `j` or to one shared empty array, so callers can loop without a check; it
// must not outlive `j`.
const json& Array(const json& j, const TimelineReadContext& at, const std::string& key) {
  static const json empty = json::array();
  if (!j.contains(key)) return empty;
  if (!j.at(key).is_array()) Fail(at, key, "expected an array");
  return j.at(key);
}

// A missing or empty name means EaseInOut. Names are matched with case, so linear is refused.
MixCurve Curve(const json& j, const TimelineReadContext& at, const std::string& key) {
  const std::string name = Text(j, at, key);
  if (name.empty() || name == "EaseInOut") return MixCurve::EaseInOut;
  if (name == "Linear") return MixCurve::Linear;
  Fail(at, key, "unknown mix curve '" + name + "' (EaseInOut or Linear)");
}

TimelineReadContext Below(const TimelineReadContext& at, const std::string& key) {
  return {at.world, at.file, at.path + "/" + key};
}

Marker ReadMarker(const json& j, const TimelineReadContext& at) {
  Split(j, at, {"time", "method", "argument", "retroactive"}, false);
  Marker m;
  m.time = Number(j, at, "time", 0.0);
  if (m.time < 0.0) Fail(at, "time", "a marker's time is negative");
  m.method = Text(j, at, "method");
  m.argument = Text(j, at, "argument");
  m.retroactive = Flag(j, at, "retroactive");
  return m;
}

}  // namespace

// Validate sees only the fields it is given, so its error path starts at them. Catching and
// throwing again puts the entry's own path in front, which makes it a path from the root of the
// file.
void detail::CheckFields(const json& fields, const TimelineReadContext& at,
                         const std::function<json(const json&)>& roundTrip) {
  try {
    serial::detail::Validate(fields, roundTrip, at.file);
  } catch (const serial::SerialError& e) {
    throw serial::SerialError(at.file, at.path + e.Path(), e.Problem());
  }
}

TimelineTypes& TimelineTypes::For(scene::World& world) {
  return scene::PerWorld<TimelineTypes>(world, RegisterBuiltinTimelineTypes);
}

std::unique_ptr<TimelineClip> TimelineTypes::ReadClip(const json& j,
                                                      const TimelineReadContext& at) const {
  Split(j, at,
        {"start", "duration", "displayName", "easeIn", "easeOut", "mixIn", "mixOut", "asset"},
        false);
  auto clip = std::make_unique<TimelineClip>();
  if (!j.contains("asset")) Fail(at, "asset", "a clip needs an asset");
  const TimelineReadContext assetAt = Below(at, "asset");
  const json& a = j.at("asset");
  const json fields = Split(a, assetAt, {"type"}, true);
  const std::string type = Text(a, assetAt, "type");
  auto reader = clips_.find(type);
  if (reader == clips_.end()) Fail(assetAt, "type", "unknown clip type '" + type + "'");
  // Read ahead of the timing because the clip's default duration comes from the asset.
  clip->asset = reader->second(fields, assetAt);
  clip->start = Number(j, at, "start", 0.0);
  if (clip->start < 0.0) Fail(at, "start", "a clip's start is negative");
  clip->duration = Number(j, at, "duration", clip->asset->Duration());
  // Also catches an omitted duration when the asset itself reports 0 or less.
  if (clip->duration <= 0.0) Fail(at, "duration", "a clip's duration must be above 0");
  clip->displayName = j.contains("displayName") ? Text(j, at, "displayName") : type;
  clip->easeInDuration = Number(j, at, "easeIn", 0.0);
  clip->easeOutDuration = Number(j, at, "easeOut", 0.0);
  // The eases may meet but not overlap: in a clip of length 2, eases of 1.5 and 0.5 pass, while
  // 1.5 and 1 are refused.
  if (clip->easeInDuration < 0.0 || clip->easeOutDuration < 0.0 ||
      clip->easeInDuration + clip->easeOutDuration > clip->duration) {
    Fail(at, "easeIn", "the eases are longer than the clip");
  }
  clip->mixInCurve = Curve(j, at, "mixIn");
  clip->mixOutCurve = Curve(j, at, "mixOut");
  clip->clipCaps = clip->asset->ClipCapabilities();
  return clip;
}

std::unique_ptr<TrackAsset> TimelineTypes::ReadTrack(const json& j,
                                                     const TimelineReadContext& at) const {
  const json fields = Split(j, at, {"type", "name", "muted", "clips", "markers"}, true);
  const std::string type = Text(j, at, "type");
  auto reader = tracks_.find(type);
  if (reader == tracks_.end()) Fail(at, "type", "unknown track type '" + type + "'");
  auto track = reader->second(fields, at);
  track->name = Text(j, at, "name");
  track->muted = Flag(j, at, "muted");
  const json& clips = Array(j, at, "clips");
  for (std::size_t i = 0; i < clips.size(); ++i) {
    track->clips.push_back(ReadClip(clips[i], Below(at, "clips/" + std::to_string(i))));
  }
  const json& markers = Array(j, at, "markers");
  for (std::size_t i = 0; i < markers.size(); ++i) {
    track->markers.push_back(ReadMarker(markers[i], Below(at, "markers/" + std::to_string(i))));
  }
  // Comes last, when the name, clips and markers are all in place, so Prepare works on the filled
  // track.
  track->Prepare();
  return track;
}

std::unique_ptr<TimelineAsset> TimelineTypes::Read(scene::World& world, const json& j,
                                                   const std::string& file) const {
  // The context keeps a reference to `file`, so that string must live until the read is over. The
  // path starts empty because the root has no key.
  const TimelineReadContext root{world, file, ""};
  Split(j, root, {"tracks"}, false);
  auto asset = std::make_unique<TimelineAsset>();
  asset->file = file;
  const json& tracks = Array(j, root, "tracks");
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    asset->tracks.push_back(ReadTrack(tracks[i], Below(root, "tracks/" + std::to_string(i))));
  }
  return asset;
}

void InstallTimelineLoader(scene::World& world) {
  TimelineTypes::For(world);
  world.GetResources().RegisterLoader<TimelineAsset>(
      {".timeline.json"},
      [](const scene::Resources::LoadRequest& request) -> scene::Ref<scene::Object> {
        // Parse errors name the file on disk, while errors from Read and the asset itself carry
        // the request's path.
        const json j = serial::detail::ParseJsonText(serial::detail::ReadTextFile(request.file),
                                                     request.file.string());
        auto asset = TimelineTypes::For(request.world).Read(request.world, j, request.path);
        asset->SetName(request.path);
        return request.world.AdoptAsset(std::move(asset));
      });
}

}  // namespace engine::timeline
