/*
 * Keeps one process-wide list of focus and quit handlers, plus a quit flag. Each Subscription
 * shares its Entry with that list, and ending it both deactivates the entry and takes it out. Quit
 * only raises the flag; the handlers are asked separately through AskWantsToQuit.
 */
#include "engine/scene/application.h"

#include <algorithm>
#include <vector>

namespace engine::scene {

namespace {

struct Subscribers;

}  // namespace

// An entry made here carries either a focus or a quit handler. The other stays empty, which is how
// each notification skips entries of the wrong kind.
struct Application::Subscription::Entry {
  std::function<void(bool)> focus;
  std::function<bool()> quit;
  bool active = true;
  // Subscriptions held by statics may end after the list itself is gone at exit.
  std::weak_ptr<Subscribers> owner;
};

namespace {

using Entry = Application::Subscription::Entry;

bool& QuitFlag() {
  static bool requested = false;
  return requested;
}

struct Subscribers {
  std::vector<std::shared_ptr<Entry>> entries;
};

const std::shared_ptr<Subscribers>& TheSubscribers() {
  static const auto subscribers = std::make_shared<Subscribers>();
  return subscribers;
}

// A copy, so handlers may subscribe or unsubscribe while the notification runs.
std::vector<std::shared_ptr<Entry>> Snapshot() {
  return TheSubscribers()->entries;
}

void Add(const std::shared_ptr<Entry>& entry) {
  entry->owner = TheSubscribers();
  TheSubscribers()->entries.push_back(entry);
}

}  // namespace

Application::Subscription& Application::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // The old subscription must end first, or its entry would stay listed with no handle left to
    // remove it.
    Reset();
    entry_ = std::move(other.entry_);
  }
  return *this;
}

Application::Subscription::~Subscription() {
  Reset();
}

void Application::Subscription::Reset() {
  if (!entry_) return;
  // A notification under way still holds this entry in its snapshot; the flag keeps it from being
  // called later in that pass.
  entry_->active = false;
  if (auto owner = entry_->owner.lock()) std::erase(owner->entries, entry_);
  entry_.reset();
}

Application::Subscription Application::OnFocusChanged(std::function<void(bool)> handler) {
  auto entry = std::make_shared<Entry>();
  entry->focus = std::move(handler);
  Add(entry);
  return Subscription(entry);
}

void Application::NotifyFocusChanged(bool hasFocus) {
  // Handlers added during this pass are not in the copy and first hear the next change.
  for (const auto& entry : Snapshot()) {
    if (entry->active && entry->focus) entry->focus(hasFocus);
  }
}

Application::Subscription Application::OnWantsToQuit(std::function<bool()> handler) {
  auto entry = std::make_shared<Entry>();
  entry->quit = std::move(handler);
  Add(entry);
  return Subscription(entry);
}

bool Application::AskWantsToQuit() {
  bool quit = true;
  for (const auto& entry : Snapshot()) {
    // There is no early exit, so the remaining handlers are still asked after one has said no.
    if (entry->active && entry->quit && !entry->quit()) quit = false;
  }
  return quit;
}

bool Application::IsDebugBuild() {
#ifdef TARNWELL_DEVELOPMENT_BUILD
  return true;
#else
  return false;
#endif
}

void Application::Quit() {
  QuitFlag() = true;
}

bool Application::IsQuitRequested() {
  return QuitFlag();
}

}  // namespace engine::scene
