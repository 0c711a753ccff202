#pragma once

#include <functional>
#include <memory>

namespace engine::scene {

// The application as the platform sees it: focus changes and the question whether it may quit.
// Main thread only.
class Application {
 public:
  Application() = delete;

  // Ends its subscription when destroyed (or on Reset).
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription();
    void Reset();

    struct Entry;

   private:
    friend class Application;
    explicit Subscription(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
    std::shared_ptr<Entry> entry_;
  };

  // Called with true when the application comes to the foreground, false when it leaves.
  static Subscription OnFocusChanged(std::function<void(bool hasFocus)> handler);
  // The window's focus events call this; a headless run never does.
  static void NotifyFocusChanged(bool hasFocus);

  // Asked once before the run ends; a handler answers whether quitting may go on.
  static Subscription OnWantsToQuit(std::function<bool()> handler);
  // Asks every handler, in subscription order; true unless one of them answers no.
  static bool AskWantsToQuit();

  // Asks the run to end after the current frame; the platform layer's loop looks.
  static void Quit();
  static bool IsQuitRequested();

  // A development build (the TARNWELL_DEVELOPMENT_BUILD option).
  static bool IsDebugBuild();
};

}  // namespace engine::scene
