/*
 * Fades a timeline's animation in and out through the weight of an output of its own. BuildOutput
 * puts that output in place of the player's first animation output. Play starts BlendIn and, for a
 * timeline without wrapping, WatchFinalBlend, which starts BlendOut near the end; Stop starts
 * BlendOut directly. The routines share _currentBlend, which turns away a Play unless it is None,
 * and _abortBlend, which breaks off a blend-in. BindExact stands apart and points timeline
 * bindings at a component.
 */
#include "presentation/timeline/blend_director.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/tasks/routines.h"
#include "engine/tasks/task.h"
#include "engine/timeline/binding_type.h"
#include "engine/timeline/timeline_player.h"
#include "presentation/timeline/timeline_reference_binder.h"

namespace tarnwell::timeline {

namespace tl = engine::timeline;
using engine::tasks::Routine;
using engine::tasks::Task;

void BlendDirector::DeclareFields(engine::serial::Fields<BlendDirector>& f) {
  f.Add("_playableDirector", &BlendDirector::_playableDirector);
}

void BlendDirector::Awake() {
  // Set in the editor to the player on the same object; a component added in code finds it.
  if (!_playableDirector) _playableDirector = GetComponent<tl::TimelinePlayer>();
}

bool BlendDirector::IsPlaying() const {
  return _playableDirector && _playableDirector->State() == tl::PlayState::Playing;
}

// BuildOutput attaches to the graph as it stands, so the player's own rebuild has to come first.
void BlendDirector::Rebuild() {
  if (_playableDirector) _playableDirector->RebuildGraph();
  BuildOutput();
}

// Feeds the original source into a mixer at weight 1, beside a second playable of the asset at
// weight 0, and plays the mixer on the same animator. The early returns leave _output as it was,
// which is why Play and Stop test it again after Rebuild.
void BlendDirector::BuildOutput() {
  if (!_playableDirector) return;
  tl::TimelinePlayer& player = *_playableDirector;
  player.Evaluate();
  tl::PlayableGraph graph = player.Graph();
  if (!graph.IsValid()) return;
  _outputTrackIndex = 0;
  const auto& asset = player.Asset();
  _trackAsset = asset && !asset->GetRootTracks().empty()
                    ? asset->GetRootTracks()[static_cast<std::size_t>(_outputTrackIndex)].get()
                    : nullptr;
  _originalOutput = graph.GetAnimationOutput(_outputTrackIndex);
  const tl::Playable source = _originalOutput.GetSourcePlayable();
  const int port = _originalOutput.GetSourceOutputPort();
  const tl::Playable second = asset->CreatePlayable(graph, &player.GetGameObject());
  _mixer = graph.CreateAnimationMixer(2);
  _mixer.AddInput(second, port, 0.0f);
  _mixer.AddInput(source, port, 1.0f);
  auto target = engine::scene::RefCast<engine::anim::Animator>(_originalOutput.GetTarget());
  if (!_originalOutput.IsValid() || !target) {
    engine::scene::Log("Director output is invalid");
    return;
  }
  _output = graph.CreateAnimationOutput("OverridedDirectorOutput" + std::to_string(GetInstanceID()),
                                        target);
  _output.SetSourcePlayable(_mixer, port);
  _output.SetWeight(1.0f);
  // The old output gives up its target so that two outputs don't drive one animator. The target
  // was read above, before this clears it.
  _originalOutput.SetTarget({});
}

void BlendDirector::Play(float blendInDuration, float blendOutDuration, float startTime,
                         float endTime) {
  if (_currentBlend != BlendType::None) return;
  _currentBlend = BlendType::In;
  _currentState = State::Playing;
  if (!_output.IsValid()) Rebuild();
  if (!_output.IsValid()) return;
  _scheduledBlendOutDuration = blendOutDuration;
  if (endTime < 0.0f) {
    // A track from 0 to 5 seconds with a 0.5 second blend-out gives 4.5. Without a track the
    // result is negative for a positive blend-out, and WatchFinalBlend never fires on a negative
    // time.
    _outTime = _trackAsset ? _trackAsset->Start() + _trackAsset->Duration() - blendOutDuration
                           : -blendOutDuration;
  } else {
    // The blend-in duration, as the game has always done.
    _outTime = std::max(0.0f, endTime - blendInDuration);
  }
  // The watch looks once per frame, so one frame's time is taken off to begin the fade slightly
  // early rather than late.
  _outTime -= GetWorld().GetTime().DeltaTime();
  // The routines hold this reference and test it after each wait, because the component may be
  // destroyed between frames.
  engine::scene::Ref<BlendDirector> self(this);
  if (blendInDuration != 0.0f) {
    engine::tasks::Routines::Start(*this, [self, blendInDuration, startTime](Routine r) {
      return BlendIn(r, self, blendInDuration, startTime);
    });
  } else {
    _playableDirector->Play();
  }
  // The watch quits at the first check that finds the player not playing, so it is started after
  // the blend-in or the plain Play. With other wrap modes no watch runs and the timeline is left
  // to Stop.
  if (self && _playableDirector->WrapMode() == tl::DirectorWrapMode::None) {
    engine::tasks::Routines::Start(*this, [self](Routine r) { return WatchFinalBlend(r, self); });
  }
}

// A second Stop during a fade-out is ignored. With a zero duration the player pauses at once, and
// BlendOut skips its loop and just sets the weight to 0.
void BlendDirector::Stop(float blendDuration) {
  if (_currentBlend == BlendType::Out) return;
  _currentState = State::Stopped;
  if (blendDuration <= 0.0f && _playableDirector) _playableDirector->Pause();
  if (_currentBlend == BlendType::In) _abortBlend = true;
  _currentBlend = BlendType::Out;
  if (!_output.IsValid()) Rebuild();
  if (!_output.IsValid()) return;
  // Starts from the present weight, so stopping halfway through a blend-in doesn't make the pose
  // jump to full weight first.
  StartBlendOut(blendDuration, _output.GetWeight());
}

void BlendDirector::StartBlendOut(float blendTime, float startWeight) {
  engine::scene::Ref<BlendDirector> self(this);
  engine::tasks::Routines::Start(*this, [self, blendTime, startWeight](Routine r) {
    return BlendOut(r, self, blendTime, startWeight);
  });
}

Task<> BlendDirector::BlendIn(Routine r, engine::scene::Ref<BlendDirector> self, float blendTime,
                              float startTime) {
  {
    // The block confines this plain reference to the time before the first wait.
    tl::TimelinePlayer& player = *self->_playableDirector;
    player.SetTime(std::max(startTime, 0.0f));
    player.Play();
    // Set to zero before the first wait, so no frame shows the timeline at full weight; the abort
    // flag is cleared in case an earlier Stop left it set.
    self->_output.SetWeight(0.0f);
    self->_abortBlend = false;
  }
  float t = 0.0f;
  while (t < blendTime) {
    if (self->_abortBlend) {
      self->_abortBlend = false;
      break;
    }
    // With a blendTime of 0.5, t = 0.1 gives weight 0.2. The first pass has t = 0.
    self->_output.SetWeight(std::clamp(t / blendTime, 0.0f, 1.0f));
    co_await r.NextFrame();
    if (!self) co_return;
    t += self->GetWorld().GetTime().DeltaTime();
  }
  self->_output.SetWeight(1.0f);
  self->_currentBlend = BlendType::None;
}

Task<> BlendDirector::BlendOut(Routine r, engine::scene::Ref<BlendDirector> self, float blendTime,
                               float startWeight) {
  // Enters the fade at the point that matches startWeight: with blendTime 2 and weight 0.25, t
  // starts at 1.5, the first weight set is 0.25, and half a second remains.
  float t = blendTime - blendTime * startWeight;
  while (t < blendTime && self->_output.IsValid()) {
    self->_output.SetWeight(1.0f - std::clamp(t / blendTime, 0.0f, 1.0f));
    co_await r.NextFrame();
    if (!self) co_return;
    t += self->GetWorld().GetTime().DeltaTime();
  }
  if (self->_output.IsValid()) self->_output.SetWeight(0.0f);
  const auto& player = self->_playableDirector;
  // A player that is disabled or on an inactive object is left untouched.
  if (player && player->GetGameObject().ActiveInHierarchy() && player->Enabled()) player->Pause();
  self->_currentBlend = BlendType::None;
}

Task<> BlendDirector::WatchFinalBlend(Routine r, engine::scene::Ref<BlendDirector> self) {
  for (;;) {
    if (!self || !self->IsPlaying()) co_return;
    // Marks the blend as Out before starting it, so that a Stop arriving meanwhile returns early
    // instead of starting a second fade.
    if (self->_outTime >= 0.0 && self->_playableDirector->Time() >= self->_outTime) {
      self->_currentBlend = BlendType::Out;
      self->StartBlendOut(self->_scheduledBlendOutDuration, self->_output.GetWeight());
      co_return;
    }
    co_await r.NextFrame();
  }
}

// Assigns the component to each output under referenceId whose target type equals the given type;
// a base or derived type doesn't match.
void BlendDirector::BindExact(const std::string& referenceId, std::type_index type,
                              const engine::scene::Ref<engine::scene::Object>& component) {
  if (!_playableDirector) return;
  // The bindings are worked out once and kept, so outputs added to the timeline later are not
  // found here.
  if (!bindingsBuilt_) {
    _timelineBindings = CalculateBindings(*_playableDirector);
    bindingsBuilt_ = true;
  }
  if (const auto* list = _timelineBindings.Get(referenceId)) {
    for (const tl::OutputBinding& b : *list) {
      if (b.outputTargetType && b.outputTargetType->type == type) {
        _playableDirector->SetGenericBinding(b.sourceObject, component);
      }
    }
  }
  // Runs even when no binding matched, so several calls in a row rebuild the graph each time.
  _playableDirector->RebuildGraph();
}

}  // namespace tarnwell::timeline
