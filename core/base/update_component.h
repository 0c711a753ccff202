/*
 * Lets one component offer its engine callbacks as two event sets, plain and pauseable, behind
 * separate interfaces. Callers take a sender from the component and subscribe to its events, and
 * the component's overrides fire them. Both senders are small members that point back to the
 * component, so a reference to one is good for as long as the component lives.
 */
#pragma once

#include "core/base/disposable_mono_behaviour.h"
#include "core/events/game_event.h"

namespace quillast::base {

// Per-frame, late and physics-step callbacks, each taking the time step.
class IUpdateSender {
 public:
  virtual ~IUpdateSender() = default;
  virtual tarnwell::events::GameEvent<float>& OnUpdate() = 0;
  virtual tarnwell::events::GameEvent<float>& OnFixedUpdate() = 0;
  virtual tarnwell::events::GameEvent<float>& OnLateUpdate() = 0;
};

// The same callbacks, held back while paused.
class IPauseableUpdateSender {
 public:
  virtual ~IPauseableUpdateSender() = default;
  virtual tarnwell::events::GameEvent<float>& OnUpdate() = 0;
  virtual tarnwell::events::GameEvent<float>& OnFixedUpdate() = 0;
  virtual tarnwell::events::GameEvent<float>& OnLateUpdate() = 0;
};

// Relays the engine's frame, late and physics-step callbacks to subscribers: the pausable ones
// first (only while not paused), then the plain ones.
class UpdateComponent : public DisposableMonoBehaviour {
 public:
  UpdateComponent() = default;
  UpdateComponent(const UpdateComponent& other);

  IUpdateSender& UpdateSender() { return plain_; }
  IPauseableUpdateSender& PauseableUpdateSender() { return pauseable_; }

  bool IsPaused() const { return isPaused_; }
  // Takes effect at the next callback. Nothing is queued while paused, so steps that passed in the
  // meantime are not delivered afterwards.
  void SetPaused(bool paused) { isPaused_ = paused; }

 protected:
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  using Event = tarnwell::events::GameEvent<float>;

  // A separate adapter is needed because both interfaces declare the same three functions: a class
  // inheriting both would have one OnUpdate overriding the two, and could not return different
  // events.
  class Plain final : public IUpdateSender {
   public:
    explicit Plain(UpdateComponent& owner) : owner_(&owner) {}
    Event& OnUpdate() override { return owner_->onUpdate_; }
    Event& OnFixedUpdate() override { return owner_->onFixedUpdate_; }
    Event& OnLateUpdate() override { return owner_->onLateUpdate_; }

   private:
    UpdateComponent* owner_;
  };
  class Pauseable final : public IPauseableUpdateSender {
   public:
    explicit Pauseable(UpdateComponent& owner) : owner_(&owner) {}
    Event& OnUpdate() override { return owner_->onPauseableUpdate_; }
    Event& OnFixedUpdate() override { return owner_->onPauseableFixedUpdate_; }
    Event& OnLateUpdate() override { return owner_->onPauseableLateUpdate_; }

   private:
    UpdateComponent* owner_;
  };

  float FrameStep() const;

  Event onUpdate_, onLateUpdate_, onFixedUpdate_;
  Event onPauseableUpdate_, onPauseableLateUpdate_, onPauseableFixedUpdate_;
  bool isPaused_ = false;
  // The copy constructor does not name these members, so these initialisers run there too and bind
  // the copy's senders to the copy, not to the source.
  Plain plain_{*this};
  Pauseable pauseable_{*this};
};

}  // namespace quillast::base
