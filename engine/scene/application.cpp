#include "engine/scene/application.h"

#include <algorithm>
#include <vector>

namespace engine::scene {

struct Application::Subscription::Entry {
  std::function<void(bool)> focus;
  std::function<bool()> quit;
  bool active = true;
};

namespace {

using Entry = Application::Subscription::Entry;

std::vector<std::shared_ptr<Entry>>& Entries() {
  static std::vector<std::shared_ptr<Entry>> entries;
  return entries;
}

// A copy, so handlers may subscribe or unsubscribe while the notification runs.
std::vector<std::shared_ptr<Entry>> Snapshot() {
  return Entries();
}

}  // namespace

Application::Subscription& Application::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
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
  entry_->active = false;
  std::erase(Entries(), entry_);
  entry_.reset();
}

Application::Subscription Application::OnFocusChanged(std::function<void(bool)> handler) {
  auto entry = std::make_shared<Entry>();
  entry->focus = std::move(handler);
  Entries().push_back(entry);
  return Subscription(entry);
}

void Application::NotifyFocusChanged(bool hasFocus) {
  for (const auto& entry : Snapshot()) {
    if (entry->active && entry->focus) entry->focus(hasFocus);
  }
}

Application::Subscription Application::OnWantsToQuit(std::function<bool()> handler) {
  auto entry = std::make_shared<Entry>();
  entry->quit = std::move(handler);
  Entries().push_back(entry);
  return Subscription(entry);
}

bool Application::AskWantsToQuit() {
  bool quit = true;
  for (const auto& entry : Snapshot()) {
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

}  // namespace engine::scene
