#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/component.h"
#include "engine/timeline/playable_graph.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/ui/ui_event.h"

namespace engine::serial {
template <class T>
class Fields;
class TypeRegistry;
}  // namespace engine::serial

namespace engine::timeline {

class GraphData;

// What happens when the time reaches the duration: keep the last frame, start again, or stop.
enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };
enum class PlayState { Paused = 0, Playing = 1 };

// Named objects of the file, as the player's JSON lists them ("bindings" by track name,
// "references" by name): {"name": "...", "object": {"ref": <id>}}. An id that names no
// object is kept as an error, so the player can refuse its asset instead of the scene failing.
struct NamedObjects {
  std::vector<std::pair<std::string, scene::Ref<scene::Object>>> entries;
  std::vector<std::string> errors;
  std::string file;
};

// Plays a timeline asset on its object: compiles it into a graph on play (or rebuild), steps it
// by the scaled frame time in the Animation phase, and resolves the objects its tracks are bound
// to and the names its clips refer to.
class TimelinePlayer final : public scene::Behaviour {
 public:
  TimelinePlayer() = default;
  // A copy takes the settings, never the graph or the play state.
  TimelinePlayer(const TimelinePlayer& other);

  const scene::Ref<TimelineAsset>& Asset() const { return asset_; }
  void SetAsset(const scene::Ref<TimelineAsset>& asset);
  DirectorWrapMode WrapMode() const { return wrapMode_; }
  void SetWrapMode(DirectorWrapMode mode) { wrapMode_ = mode; }

  void Play();
  void Pause();
  // Pauses the playing clips, destroys the graph and goes back to 0.
  void Stop();
  // Processes the graph at the current time now (compiling it when there is none); never stops.
  void Evaluate();
  // Pauses the playing clips, then compiles the graph again; time and state stay.
  void RebuildGraph();

  double Time() const { return time_; }
  // A jump, applied at the next step or evaluation.
  void SetTime(double time);
  double Duration() const;
  PlayState State() const { return playing_ ? PlayState::Playing : PlayState::Paused; }
  PlayableGraph Graph() const;

  // Played: only on a change to playing.
  ui::UIEvent<TimelinePlayer&> played;
  ui::UIEvent<TimelinePlayer&> paused;
  ui::UIEvent<TimelinePlayer&> stopped;

  // Bindings set here are by track, those of the file by track name; both are kept for rebuilds
  // and the live graph follows at once. An object of the wrong type is refused with an error and
  // leaves the track unbound.
  void SetGenericBinding(const TrackAsset* track, const scene::Ref<scene::Object>& value);
  scene::Ref<scene::Object> GetGenericBinding(const TrackAsset* track) const;
  std::vector<OutputBinding> Outputs() const;

  // The names clips use for scene objects; an unknown name resolves to none.
  void SetReferenceValue(const std::string& name, const scene::Ref<scene::Object>& value);
  scene::Ref<scene::Object> GetReferenceValue(const std::string& name) const;

  // One frame of play: the world's players are stepped in its Animation phase.
  void Step(double deltaTime);

  static void DeclareFields(serial::Fields<TimelinePlayer>& fields);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Build();
  void DestroyGraph(double deltaTime);
  void Finish(double deltaTime);
  void ApplyJump();
  void FireMarkers(double from, double to);
  void ResetMarkers();
  void BindOutput(int output, const TrackAsset& track);
  scene::Ref<scene::Object> BoundTo(const TrackAsset& track) const;
  bool Accepts(const TrackAsset& track, const scene::Ref<scene::Object>& value) const;

  std::string assetPath_;
  DirectorWrapMode wrapMode_ = DirectorWrapMode::Hold;
  NamedObjects bindings_;
  NamedObjects references_;
  std::vector<std::pair<const TrackAsset*, scene::Ref<scene::Object>>> trackBindings_;
  scene::Ref<TimelineAsset> asset_;
  std::shared_ptr<GraphData> graph_;
  double time_ = 0.0;
  bool playing_ = false;
  bool jumpPending_ = false;
  std::vector<std::vector<char>> markerFired_;  // per root track
  bool hasMarkers_ = false;
};

void from_json(const nlohmann::json& j, NamedObjects& objects);
void from_json(const nlohmann::json& j, DirectorWrapMode& mode);

// Registers TimelinePlayer for scenes and prefabs.
void RegisterTimelineComponentTypes(serial::TypeRegistry& registry);

}  // namespace engine::timeline
