#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/serial/serial_error.h"
#include "engine/timeline/timeline_asset.h"

namespace engine::scene {
class World;
}

namespace engine::timeline {

// Where an entry being read sits: its file and JSON path, and the world assets load into.
struct TimelineReadContext {
  scene::World& world;
  const std::string& file;
  std::string path;
};

namespace detail {
// Checks `fields` against the record's round trip; errors carry the file and JSON path.
void CheckFields(const nlohmann::json& fields, const TimelineReadContext& at,
                 const std::function<nlohmann::json(const nlohmann::json&)>& roundTrip);

template <class T>
std::unique_ptr<T> ReadEntry(const nlohmann::json& fields, const TimelineReadContext& at) {
  auto out = std::make_unique<T>();
  if constexpr (requires(const nlohmann::json& j, T& t) { from_json(j, t); }) {
    CheckFields(fields, at, [](const nlohmann::json& in) {
      T t;
      from_json(in, t);
      nlohmann::json back;
      to_json(back, t);
      return back;
    });
    from_json(fields, *out);
  } else {
    CheckFields(fields, at, [](const nlohmann::json&) { return nlohmann::json::object(); });
  }
  if constexpr (requires(T & t) { t.Load(at); }) out->Load(at);
  return out;
}
}  // namespace detail

// The track and clip-asset types a world's timeline files may name: {"type": "Name", ...fields}.
// A type's own fields are read with nlohmann (from_json/to_json, as records are); a type without
// them takes no fields. A type may also load what it names with `void Load(const
// TimelineReadContext&)`, which throws on failure.
class TimelineTypes {
 public:
  template <class B>
  using Reader =
      std::function<std::unique_ptr<B>(const nlohmann::json&, const TimelineReadContext&)>;

  static TimelineTypes& For(scene::World& world);

  template <class T>
  void RegisterTrack(std::string name) {
    static_assert(std::is_base_of_v<TrackAsset, T>);
    tracks_[std::move(name)] = [](const nlohmann::json& j, const TimelineReadContext& at) {
      return std::unique_ptr<TrackAsset>(detail::ReadEntry<T>(j, at));
    };
  }
  template <class T>
  void RegisterClip(std::string name) {
    static_assert(std::is_base_of_v<PlayableAsset, T>);
    clips_[std::move(name)] = [](const nlohmann::json& j, const TimelineReadContext& at) {
      return std::unique_ptr<PlayableAsset>(detail::ReadEntry<T>(j, at));
    };
  }

  // Throws serial::SerialError naming the file and JSON path of what is wrong.
  std::unique_ptr<TimelineAsset> Read(scene::World& world, const nlohmann::json& j,
                                      const std::string& file) const;

 private:
  std::unique_ptr<TrackAsset> ReadTrack(const nlohmann::json& j,
                                        const TimelineReadContext& at) const;
  std::unique_ptr<TimelineClip> ReadClip(const nlohmann::json& j,
                                         const TimelineReadContext& at) const;

  std::map<std::string, Reader<TrackAsset>, std::less<>> tracks_;
  std::map<std::string, Reader<PlayableAsset>, std::less<>> clips_;
};

// Makes the world load timelines ("<path>.timeline.json") with its TimelineTypes, the built-in
// tracks among them.
void InstallTimelineLoader(scene::World& world);

}  // namespace engine::timeline
