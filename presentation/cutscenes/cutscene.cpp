/*
 * Plays a cutscene's timeline and waits for it by polling the player once a frame. Play wraps
 * PlayAsync and runs the callback afterwards, while Skip only moves the timeline, so the same
 * polling loop notices the end. Enabling and disabling the cutscene switches the sound engine's
 * game view, and CutsceneEvents turns a named signal call into an event on the bus.
 */
#include "presentation/cutscenes/cutscene.h"

#include <stdexcept>
#include <string>

#include "core/event_bus/bus_events.h"
#include "core/event_bus/event_bus.h"
#include "core/services/service_locator.h"
#include "engine/audio/sound_engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/tasks/scheduler.h"
#include "engine/timeline/timeline_player.h"
#include "presentation/audio/sound_helpers.h"
#include "presentation/audio/sound_ids.h"

namespace tarnwell::cutscenes {

namespace {

using GameView = sound::SoundIds::STATES::ST_GAME_VIEW;
using engine::timeline::DirectorWrapMode;
using engine::timeline::PlayState;
using engine::timeline::TimelinePlayer;

constexpr double kStartMark = 0.1;

// Takes the task by value, so that it lives in this coroutine's frame during the wait. A
// cancellation leaves through co_await and `onComplete` is not run.
engine::tasks::Task<> PlayThen(engine::tasks::Task<> play, std::function<void()> onComplete) {
  co_await play;
  if (onComplete) onComplete();
}

// The timeline player of the cutscene, checked to be one that ends.
engine::scene::Ref<TimelinePlayer> DirectorOf(Cutscene& cutscene) {
  const std::string name = cutscene.GetGameObject().Name();
  auto director = cutscene.GetComponent<TimelinePlayer>();
  if (!director) throw std::runtime_error("Cutscene '" + name + "' has no TimelinePlayer");
  if (director->WrapMode() != DirectorWrapMode::None) {
    throw std::runtime_error("Cutscene '" + name +
                             "': its TimelinePlayer's wrap mode is not None, so it would never "
                             "end");
  }
  return director;
}

}  // namespace

void Cutscene::OnEnable() {
  sound::SoundOf(*this).SetState(GameView::GROUP, GameView::STATE::GAME_VIEW_CUTSCENE);
}

void Cutscene::OnDisable() {
  if (auto* engine = sound::FindSoundOf(*this)) {
    engine->SetState(GameView::GROUP, GameView::STATE::GAME_VIEW_MAIN);
  }
}

void Cutscene::Play(std::function<void()> onComplete) {
  PlayThen(PlayAsync(), std::move(onComplete)).Forget();
}

engine::tasks::Task<> Cutscene::PlayAsync() {
  // The cutscene may be gone after any wait: only the handle is used past the first.
  const engine::scene::Ref<Cutscene> self(this);
  const std::string name = GetGameObject().Name();
  try {
    _director = DirectorOf(*this);
    _director->Play();
    const double end = _director->Duration();
    for (;;) {
      Cutscene* live = self.Get();
      TimelinePlayer* director = live ? live->_director.Get() : nullptr;
      // Also reached when the cutscene is destroyed during the wait; the error is logged below and
      // the caller sees a normal end.
      if (!director)
        throw std::runtime_error("the timeline player of cutscene '" + name + "' no longer exists");
      const double time = director->Time();
      // With wrap mode None a player that ends may be back at 0 and paused before a time past the
      // end is seen. Paused at 0.0 ends the wait; paused at 2.5 keeps waiting.
      if (time > end || (time < kStartMark && director->State() == PlayState::Paused)) break;
      auto next = engine::tasks::NextFrame();
      co_await next;
    }
  } catch (const engine::tasks::OperationCanceled&) {
    throw;  // the game is shutting down: nothing ended
  } catch (const std::exception& e) {
    engine::scene::LogError(e.what());
  }
}

// Does nothing until PlayAsync has found the player. Play follows the jump so that a paused
// timeline runs on to its end.
void Cutscene::Skip() {
  if (!_director) return;
  _director->SetTime(_director->Duration());
  _director->Play();
}

void CutsceneEvents::Awake() {
  core::ServiceLocator::TryGet(_eventBus);
}

void CutsceneEvents::CutsceneEnd() {
  if (_eventBus) _eventBus->NewEventSingleton<core::ecs::events::CutsceneEndEvent>();
}

bool CutsceneEvents::InvokeMethod(std::string_view method, const std::string&) {
  if (method != "CutsceneEnd") return false;
  CutsceneEnd();
  return true;
}

}  // namespace tarnwell::cutscenes
