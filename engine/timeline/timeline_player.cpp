/*
 * Plays a timeline asset on a game object: a system per world steps the enabled players, and each
 * player moves its time, evaluates its graph and fires the markers it crossed. The graph is built
 * on demand and dropped by a stop, a rebuild or destruction, while the time and bindings live in
 * the player and survive a rebuild. Behaviours, markers and events can call back into the player
 * at almost any step. That is why methods hold their own reference to the graph, check that the
 * player still exists, and update state before they notify.
 */
#include "engine/timeline/timeline_player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "engine/timeline/binding_type.h"
#include "engine/timeline/graph_data.h"

namespace engine::timeline {
namespace {

// The enabled players of one world, stepped in its Animation phase before the animators, so
// that the animators blend in this frame's timeline poses.
class TimelineSystem final : public scene::Object {
 public:
  // Finds the world's system, or makes one on first use and hands it to the world to own. The
  // constructor enters it in the registry, which holds plain pointers, and the destructor takes it
  // out again.
  static TimelineSystem& For(scene::World& world) {
    for (TimelineSystem* s : Registry()) {
      if (s->world_ == &world) return *s;
    }
    auto owned = std::make_unique<TimelineSystem>(world);
    TimelineSystem& s = *owned;
    world.AdoptAsset(std::move(owned));
    return s;
  }
  explicit TimelineSystem(scene::World& world) : world_(&world) {
    Registry().push_back(this);
    hook_ = world.Loop().Add(
        scene::Phase::Animation, "Timelines", [this] { Tick(); }, -20);
  }
  ~TimelineSystem() override { std::erase(Registry(), this); }
  void Add(TimelinePlayer* p) {
    if (std::find(players_.begin(), players_.end(), p) == players_.end()) players_.emplace_back(p);
  }
  void Remove(TimelinePlayer* p) { std::erase(players_, scene::Ref<TimelinePlayer>(p)); }

 private:
  static std::vector<TimelineSystem*>& Registry() {
    static std::vector<TimelineSystem*> all;
    return all;
  }
  void Tick() {
    const double dt = world_->GetTime().DeltaTime();
    // Iterates a copy, because a step can enable or disable players and so change the list. One
    // added meanwhile is first stepped on the next tick; one disabled or destroyed meanwhile is
    // skipped by the check below.
    const auto list = players_;
    for (const auto& p : list) {
      if (p && p->IsActiveAndEnabled()) p->Step(dt);
    }
  }
  scene::World* world_;
  std::vector<scene::Ref<TimelinePlayer>> players_;
  scene::PhaseRegistration hook_;
};

scene::Ref<scene::Object> FindNamed(const NamedObjects& objects, const std::string& name) {
  for (const auto& [n, object] : objects.entries) {
    if (n == name) return object;
  }
  return {};
}

// Replaces whatever entries have the name; a null value just removes them, which is how a binding
// is cleared.
void SetNamed(NamedObjects& objects, const std::string& name,
              const scene::Ref<scene::Object>& value) {
  std::erase_if(objects.entries, [&](const auto& e) { return e.first == name; });
  if (value) objects.entries.emplace_back(name, value);
}

}  // namespace

// A malformed element throws and ends the read, but a reference that cannot be read is only noted,
// as "2/object: ..." for the third element. Awake reports these notes later, so the file name is
// kept with them.
void from_json(const nlohmann::json& j, NamedObjects& objects) {
  if (!j.is_array()) throw std::runtime_error("expected an array of {name, object}");
  const serial::ReadContext* ctx = serial::ReadContext::Current();
  objects.file = ctx ? ctx->File() : std::string();
  for (std::size_t i = 0; i < j.size(); ++i) {
    const auto& e = j[i];
    if (!e.is_object() || !e.contains("name") || !e.at("name").is_string()) {
      throw std::runtime_error("element " + std::to_string(i) + ": expected {name, object}");
    }
    try {
      objects.entries.emplace_back(
          e.at("name").get<std::string>(),
          serial::detail::ReadReference<scene::Object>(e.value("object", nlohmann::json())));
    } catch (const std::exception& error) {
      objects.errors.push_back(std::to_string(i) + "/object: " + error.what());
    }
  }
}

void from_json(const nlohmann::json& j, DirectorWrapMode& mode) {
  const std::string name = j.is_string() ? j.get<std::string>() : std::string();
  if (name == "Hold") {
    mode = DirectorWrapMode::Hold;
  } else if (name == "Loop") {
    mode = DirectorWrapMode::Loop;
  } else if (name == "None") {
    mode = DirectorWrapMode::None;
  } else {
    throw std::runtime_error("expected \"Hold\", \"Loop\" or \"None\", got " + j.dump());
  }
}

void RegisterTimelineComponentTypes(serial::TypeRegistry& registry) {
  registry.Register<TimelinePlayer>("TimelinePlayer");
}

void TimelinePlayer::DeclareFields(serial::Fields<TimelinePlayer>& f) {
  f.Add("asset", &TimelinePlayer::assetPath_)
      .Add("wrapMode", &TimelinePlayer::wrapMode_)
      .Add("bindings", &TimelinePlayer::bindings_)
      .Add("references", &TimelinePlayer::references_);
}

// Copies the settings, bindings and asset but not the graph, time or play state, so a copy builds
// a graph of its own.
TimelinePlayer::TimelinePlayer(const TimelinePlayer& other)
    : Behaviour(other),
      assetPath_(other.assetPath_),
      wrapMode_(other.wrapMode_),
      bindings_(other.bindings_),
      references_(other.references_),
      trackBindings_(other.trackBindings_),
      asset_(other.asset_) {}

void TimelinePlayer::Awake() {
  bool refused = false;
  for (const auto* objects : {&bindings_, &references_}) {
    const char* key = objects == &bindings_ ? "bindings" : "references";
    for (const std::string& e : objects->errors) {
      scene::LogError(objects->file + ": " + GetGameObject().Path() + "/TimelinePlayer/" + key +
                      "/" + e + "; the player has no asset");
      refused = true;
    }
  }
  if (refused) {
    // Without an asset Play and Build return at once, so the player stays idle until SetAsset
    // gives it one.
    asset_ = {};
    return;
  }
  // An asset that is already set, by SetAsset or by copying, wins over the path.
  if (!asset_ && !assetPath_.empty()) {
    asset_ = GetWorld().GetResources().Load<TimelineAsset>(assetPath_);
  }
  if (!asset_) return;
  // Bindings from the file that do not fit their track: one error each, then unbound.
  for (const auto& track : asset_->GetRootTracks()) {
    auto bound = FindNamed(bindings_, track->name);
    // Accepts logs the mismatch; removing the entry keeps it from reaching an output later.
    if (bound && !Accepts(*track, bound)) SetNamed(bindings_, track->name, {});
  }
}

void TimelinePlayer::OnEnable() {
  TimelineSystem::For(GetWorld()).Add(this);
}

// Only the stepping ends: graph, time and play state stay, so enabling the player again carries on
// from the same time.
void TimelinePlayer::OnDisable() {
  TimelineSystem::For(GetWorld()).Remove(this);
}

void TimelinePlayer::OnDestroy() {
  // Does not go through Finish, so the stopped event is not raised.
  DestroyGraph(0.0);
}

// An existing graph is replaced at the same time and play state; with a null asset it is only
// destroyed.
void TimelinePlayer::SetAsset(const scene::Ref<TimelineAsset>& asset) {
  asset_ = asset;
  if (graph_) RebuildGraph();
}

double TimelinePlayer::Duration() const {
  return asset_ ? asset_->Duration() : 0.0;
}

PlayableGraph TimelinePlayer::Graph() const {
  return graph_ ? graph_->Handle() : PlayableGraph();
}

std::vector<OutputBinding> TimelinePlayer::Outputs() const {
  return asset_ ? asset_->Outputs() : std::vector<OutputBinding>();
}

void TimelinePlayer::Build() {
  if (!asset_) return;
  graph_ = std::make_shared<GraphData>(scene::Ref<scene::Object>(this), asset_->Name());
  PlayableGraph graph = graph_->Handle();
  Playable timeline = asset_->CreatePlayable(graph, &GetGameObject());
  int port = 0;
  for (const auto& track : asset_->GetRootTracks()) {
    // Muted tracks take no port, matching the inputs TimelineAsset::CreatePlayable makes: with A,
    // a muted B and C, C gets port 1.
    if (track->muted) continue;
    PlayableOutput out = track->IsAnimationTrack() ? graph.CreateAnimationOutput(track->name, {})
                                                   : graph.CreateScriptOutput(track->name);
    out.SetSourcePlayable(timeline, port++);
    // The output just created is the last one. Its track is recorded so that SetGenericBinding can
    // find it again.
    const int index = static_cast<int>(graph_->Outputs().size()) - 1;
    graph_->Outputs()[static_cast<std::size_t>(index)].track = track.get();
    BindOutput(index, *track);
  }
  ResetMarkers();
}

void TimelinePlayer::BindOutput(int output, const TrackAsset& track) {
  graph_->SetOutputTarget(output, BoundTo(track));
}

bool TimelinePlayer::Accepts(const TrackAsset& track,
                             const scene::Ref<scene::Object>& value) const {
  const BindingType* type = track.OutputType();
  if (!value || !type || type->accepts(*value)) return true;
  scene::LogError("timeline '" + (asset_ ? asset_->Name() : std::string()) + "', track '" +
                  track.name + "': cannot bind a " + scene::TypeName(typeid(*value.Get())) +
                  ", it takes a " + type->name);
  return false;
}

void TimelinePlayer::SetGenericBinding(const TrackAsset* track,
                                       const scene::Ref<scene::Object>& value) {
  if (!track) return;
  const bool fits = Accepts(*track, value);
  std::erase_if(trackBindings_, [&](const auto& e) { return e.first == track; });
  // A refused value is stored as none rather than dropped, so the track ends up unbound instead of
  // falling back to the file's binding.
  trackBindings_.emplace_back(track, fits ? value : scene::Ref<scene::Object>());
  if (!graph_) return;
  for (std::size_t i = 0; i < graph_->Outputs().size(); ++i) {
    if (graph_->Outputs()[i].track == track) BindOutput(static_cast<int>(i), *track);
  }
}

scene::Ref<scene::Object> TimelinePlayer::GetGenericBinding(const TrackAsset* track) const {
  return track ? BoundTo(*track) : scene::Ref<scene::Object>();
}

// A binding set from code hides the file's binding of the same name, even when it is null.
scene::Ref<scene::Object> TimelinePlayer::BoundTo(const TrackAsset& track) const {
  for (const auto& [t, object] : trackBindings_) {
    if (t == &track) return object;
  }
  return FindNamed(bindings_, track.name);
}

void TimelinePlayer::SetReferenceValue(const std::string& name,
                                       const scene::Ref<scene::Object>& value) {
  SetNamed(references_, name, value);
}

scene::Ref<scene::Object> TimelinePlayer::GetReferenceValue(const std::string& name) const {
  return FindNamed(references_, name);
}

void TimelinePlayer::Play() {
  if (!asset_) return;
  if (!graph_) Build();
  if (playing_) return;
  // Set before the event, so a handler that calls Play again returns early and one that calls
  // Pause takes effect.
  playing_ = true;
  played.Invoke(*this);
}

void TimelinePlayer::Pause() {
  if (!playing_) return;
  playing_ = false;
  if (graph_) graph_->PauseAll(0.0);
  paused.Invoke(*this);
}

// A player that was only evaluated has a graph without playing, and is stopped too.
void TimelinePlayer::Stop() {
  if (!graph_ && !playing_) return;
  Finish(0.0);
}

void TimelinePlayer::Finish(double deltaTime) {
  DestroyGraph(deltaTime);
  time_ = 0.0;
  jumpPending_ = false;
  playing_ = false;
  // Raised last, so a handler sees a player rewound to 0 and can start it again.
  stopped.Invoke(*this);
}

void TimelinePlayer::DestroyGraph(double deltaTime) {
  if (!graph_) return;
  // The local reference keeps the graph alive while its behaviours are told of the pause and
  // destruction. If one of them made the player build a new graph, the check at the end leaves
  // that one in place.
  auto graph = graph_;
  graph->PauseAll(deltaTime);
  graph->Destroy();
  if (graph_ == graph) graph_.reset();
}

void TimelinePlayer::RebuildGraph() {
  DestroyGraph(0.0);
  Build();
}

// Negative and non-finite times become 0, but there is no upper limit: Step wraps or clamps a time
// past the end. Nothing is shown until the next Step or Evaluate applies the jump.
void TimelinePlayer::SetTime(double time) {
  time_ = std::isfinite(time) ? std::max(0.0, time) : 0.0;
  jumpPending_ = true;
}

// Shows the current time without advancing it, also while paused. Markers fire here only through a
// pending jump.
void TimelinePlayer::Evaluate() {
  if (!graph_) Build();
  if (!graph_) return;
  if (jumpPending_) ApplyJump();
  auto graph = graph_;
  graph->Evaluate(time_, 0.0, playing_);
}

// Brings the fired flags in line with the new time. After a jump to 5, a marker at 3 counts as
// fired and is called only if it is retroactive and had not fired yet, while one at 5 is armed
// again and left for FireMarkers.
void TimelinePlayer::ApplyJump() {
  jumpPending_ = false;
  if (!asset_) return;
  const auto& tracks = asset_->GetRootTracks();
  // Turns null if a marker's method destroys the player, which ends the loops before they touch
  // its members.
  scene::Ref<TimelinePlayer> self(this);
  for (std::size_t t = 0; t < tracks.size() && t < markerFired_.size() && self; ++t) {
    if (tracks[t]->muted) continue;
    const auto& markers = tracks[t]->markers;
    for (std::size_t m = 0; m < markers.size() && self; ++m) {
      auto& fired = markerFired_[t][m];
      if (markers[m].time >= time_) {
        fired = 0;
        continue;
      }
      const bool due = markers[m].retroactive && !fired;
      fired = 1;
      if (due) tracks[t]->OnMarker(markers[m], BoundTo(*tracks[t]));
    }
  }
}

void TimelinePlayer::ResetMarkers() {
  markerFired_.clear();
  hasMarkers_ = false;
  if (!asset_) return;
  // Muted tracks get a row as well, so that rows and root tracks share their indices.
  for (const auto& t : asset_->GetRootTracks()) {
    markerFired_.emplace_back(t->markers.size(), 0);
    hasMarkers_ = hasMarkers_ || !t->markers.empty();
  }
}

// Both ends of the range are included and the flag prevents repeats: with steps 0.9-1.0 and
// 1.0-1.1, a marker at 1.0 fires once, in the first.
void TimelinePlayer::FireMarkers(double from, double to) {
  if (!asset_ || !hasMarkers_) return;
  const auto& tracks = asset_->GetRootTracks();
  scene::Ref<TimelinePlayer> self(this);
  for (std::size_t t = 0; t < tracks.size() && t < markerFired_.size() && self; ++t) {
    if (tracks[t]->muted) continue;
    const auto& markers = tracks[t]->markers;
    for (std::size_t m = 0; m < markers.size() && self && t < markerFired_.size(); ++m) {
      if (markers[m].time < from || markers[m].time > to || markerFired_[t][m]) continue;
      markerFired_[t][m] = 1;
      tracks[t]->OnMarker(markers[m], BoundTo(*tracks[t]));
    }
  }
}

void TimelinePlayer::Step(double deltaTime) {
  if (!playing_) return;
  if (!graph_) Build();
  if (!graph_) return;
  scene::Ref<TimelinePlayer> self(this);
  // Compared with graph_ after callbacks, to notice that one of them stopped or rebuilt the
  // player.
  auto graph = graph_;
  double from = time_;
  if (jumpPending_) {
    ApplyJump();
    // A jump frame shows the exact target without adding the delta, and the range starting there
    // still catches a marker at that time.
    from = time_;
  } else {
    time_ += deltaTime;
  }
  const double duration = Duration();
  if (time_ >= duration) {
    if (wrapMode_ == DirectorWrapMode::None) {
      time_ = duration;
      graph->Evaluate(time_, deltaTime, true);
      FireMarkers(from, time_);
      // A marker may have stopped, paused or rebuilt the player, in which case it is not finished
      // again.
      if (self && graph_ == graph && playing_) Finish(deltaTime);
      return;
    }
    if (wrapMode_ == DirectorWrapMode::Hold) {
      // The player keeps playing and evaluates the last frame on each step, while the fired flags
      // keep end markers from repeating.
      time_ = duration;
    } else if (duration > 0.0) {
      // Fires the rest of this round before the flags are cleared for the next. With a duration of
      // 10, a step from 9.9 by 0.3 fires 9.9-10, wraps 10.2 to 0.2, then fires 0-0.2 below.
      FireMarkers(from, duration);
      if (!self || graph_ != graph) return;
      ResetMarkers();
      time_ = std::fmod(time_, duration);
      from = 0.0;
    } else {
      // A loop of zero length stays at 0, as fmod by 0 would give NaN.
      time_ = 0.0;
    }
  }
  graph->Evaluate(time_, deltaTime, true);
  // Markers come after the frame, so their methods run once the graph has been evaluated at the
  // new time.
  if (self && graph_ == graph) FireMarkers(from, time_);
}

}  // namespace engine::timeline
