/*
 * Plays the game through its windows and records how it went. Watch runs before drawing: it
 * notices newly shown windows, counts attempts and endings, and queues screenshots. Press runs in
 * the input phase and works the mouse one click at a time, choosing from the top window, the start
 * panel or a highlighted prompt. The two share state such as playing, shownAt and loadPending.
 * Queued shots are taken by BetweenFrames, which the owner has to call once the frame is done.
 */
#include "app/window_autoplay.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <vector>

#include <glm/vec2.hpp>

#include "core/pooling/poolable_behaviour.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_world.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/player_loop.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/timeline/timeline_player.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/cutscenes/cutscene_player.h"
#include "presentation/tutorial/element_highlighter.h"
#include "presentation/ui/ui_windows_provider.h"

namespace tarnwell::app {

namespace {

using engine::input::InputSource;
using engine::scene::GameObject;
using engine::scene::Ref;
using ui_system::UIWindowBase;

// Counted from the release: a press in frame 0 is released in frame 1, frames 2 to 13 use up the
// gap, and frame 14 can press again.
constexpr int kGapFrames = 12;            // between two presses, as a player's hand
constexpr double kReadSeconds = 1.0;      // an end window is read before continue
constexpr double kHudShotSeconds = 10.0;  // into the first attempt
constexpr const char* kStartPanel = "StartPanel";
constexpr const char* kCutsceneWindow = "CutsceneScreenUIWindow";
constexpr double kSettleSeconds = 0.5;  // the start panel is looked at before a press
constexpr double kPromptSeconds = 1.0;  // a highlighted prompt is read before its tap

// Keeps what follows the last "::", so "a::b::C" gives "C". The result is compared with window
// names and also becomes a screenshot's file name.
std::string TypeOf(const UIWindowBase& window) {
  std::string name = engine::scene::TypeName(typeid(window));
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Null when the path leads nowhere; callers pass that on to TextOf and PressOn, which accept it.
GameObject* Below(const engine::scene::Transform& root, const std::string& path) {
  engine::scene::Transform* t = root.Find(path);
  return t ? &t->GetGameObject() : nullptr;
}
GameObject* Child(const UIWindowBase& window, const std::string& path) {
  return Below(window.GetTransform(), path);
}

// A missing object and a missing text component both read as an empty string, which AmountOf turns
// into -1.
std::string TextOf(GameObject* object) {
  const auto text = object ? object->GetComponent<engine::ui::Text>() : Ref<engine::ui::Text>();
  return text ? text->GetText() : std::string();
}

// The digits of a shown amount ("1,234" is 1234); -1 when it shows none.
long long AmountOf(const std::string& shown) {
  long long value = -1;
  for (char c : shown) {
    // The first digit replaces the -1 and later ones shift it: "1,234" goes 1, 12, 123, 1234, the
    // comma being skipped.
    if (c >= '0' && c <= '9') value = (value < 0 ? 0 : value * 10) + (c - '0');
  }
  return value;
}

// The format has to suit T, as it goes straight to snprintf: 12.0 and 15.0 with "%.0f" give
// "12/15". No values give "-".
template <class T>
std::string Joined(const std::vector<T>& values, const char* format) {
  std::string out;
  for (const T& v : values) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, v);
    out += (out.empty() ? "" : "/") + std::string(buf);
  }
  return out.empty() ? "-" : out;
}

}  // namespace

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  // The first two fields of statm are total and resident size in pages, hence the page size below:
  // 25600 pages of 4096 bytes are 100 MB. An unreadable file gives 0.
  long long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0.0;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

std::size_t SceneObjectsOutsidePools(engine::scene::World& world) {
  std::size_t objects = 0;
  for (const auto& t : world.FindObjectsOfType<engine::scene::Transform>(true)) {
    // The root decides: everything under a poolable root is left out, while a poolable object
    // parented below an ordinary root is counted.
    if (!t->Root().GetGameObject().GetComponent<pooling::PoolableBehaviour>()) ++objects;
  }
  return objects;
}

// Watch and Press run in different phases of the same frame, Press first. Press therefore acts on
// what Watch recorded in the frame before.
struct WindowAutoplay::Impl {
  Impl(engine::scene::World& w, bool p, std::filesystem::path s, Shooter shooter)
      : world(w), press(p), shots(std::move(s)), shoot(std::move(shooter)) {
    // An empty path turns screenshots off; Due then queues nothing.
    if (!shots.empty()) std::filesystem::create_directories(shots);
    // Presses go in before the input system fixes the frame's edges; the windows are looked at
    // once the frame's animations ran, before it is drawn.
    pressHook = world.Loop().Add(
        engine::scene::Phase::Input, "WindowAutoplay.Press", [this] { Press(); }, -20);
    watchHook = world.Loop().Add(
        engine::scene::Phase::Render, "WindowAutoplay.Watch", [this] { Watch(); }, -100);
  }

  // Unscaled, so the waits do not depend on the game's time scale.
  double Now() const { return world.GetTime().UnscaledTime(); }

  // A cutscene still on screen: a player waits for it before starting the attempt.
  static bool IntroPlaying() {
    cutscenes::CutscenePlayer* player = nullptr;
    return core::ServiceLocator::TryGet(player) && player->IsPlaying();
  }

  // The windows that have reported shown and are not on their way out, in showing order.
  std::vector<Ref<UIWindowBase>> Shown() const {
    std::vector<Ref<UIWindowBase>> shown;
    auto* provider = ui_system::UIWindowsProvider::Instance();
    if (!provider) return shown;
    for (const auto& w : provider->CurrentShowingWindows()) {
      if (w && w->GetGameObject().ActiveInHierarchy() && !w->IsShowing() && !w->IsHiding()) {
        shown.push_back(w);
      }
    }
    return shown;
  }

  void Watch() {
    // Destroyed windows are dropped. A living one stays in the list even while hidden, so OnShown
    // runs once per window object, not once per showing.
    std::erase_if(seen, [](const Ref<UIWindowBase>& w) { return !w; });
    for (const auto& w : Shown()) {
      if (std::find(seen.begin(), seen.end(), w) != seen.end()) continue;
      seen.push_back(w);
      OnShown(*w);
    }
    // After the loop, because OnShown may have just set the flag.
    if (cutsceneShotPending) WatchCutsceneWindow();
    if (!tutorialShot && FadeIsFull()) {
      tutorialShot = true;
      Due("tutorial");
    }
    // Limited to the first attempt while it is being played; an attempt that ends sooner gives no
    // such picture.
    if (!hudShot && attempts == 1 && playing && Now() - playStart >= kHudShotSeconds) {
      hudShot = true;
      Due("hud");
    }
  }

  // The cutscene window is pictured over the cutscene halfway through a hold to skip.
  void WatchCutsceneWindow() {
    for (const auto& w : Shown()) {
      GameObject* fill = Child(*w, "SkipIndicator/Progress");
      const auto image = fill ? fill->GetComponent<engine::ui::Image>() : Ref<engine::ui::Image>();
      // Waits until the progress image is active and filled to half or less: 0.8 is passed over,
      // 0.48 is taken.
      if (TypeOf(*w) != kCutsceneWindow || !image || !fill->ActiveInHierarchy() ||
          image->FillAmount() > 0.5f) {
        continue;
      }
      cutsceneShotPending = false;
      // Recorded here rather than in OnShown, so a hold that never got this far leaves the picture
      // open for the next cutscene window.
      shotTypes.insert(kCutsceneWindow);
      Due(kCutsceneWindow);
    }
  }

  void OnShown(const UIWindowBase& window) {
    const std::string type = TypeOf(window);
    if (type == kCutsceneWindow) {
      cutsceneShotPending = !shotTypes.contains(type);
    } else if (shotTypes.insert(type).second) {
      Due(type);
    }
    // Set for every newly seen window; Press measures the reading time of an end window from it.
    shownAt = Now();
    if (type == "TransitionScreenUIWindow") {
      ++covers;
      // Arms the attempt count: the next gameplay window with an active start panel is one
      // attempt, and others are ignored until another transition.
      loadPending = true;
    } else if (type == "GameOverUIWindow" || type == "GameWinUIWindow") {
      ++(type == "GameOverUIWindow" ? gameOvers : wins);
      playing = false;
    } else if (type == "GamePlayUIWindow" && loadPending && StartPanelActive(window)) {
      loadPending = false;
      ++attempts;
      // Upgrades given up in the last attempt may be tried again.
      exhausted.clear();
      engine::ecs::EcsWorld* ecs = nullptr;
      core::ServiceLocator::TryGet(ecs);
      // The three lists grow together, one value per attempt, so equal positions in the summary
      // belong to the same attempt.
      entities.push_back(ecs ? ecs->GetEntitiesCount() : 0);
      objects.push_back(SceneObjectsOutsidePools(world));
      memory.push_back(ResidentMegabytes());
    }
  }

  static bool StartPanelActive(const UIWindowBase& window) {
    GameObject* panel = Child(window, kStartPanel);
    return panel && panel->ActiveSelf();
  }

  // Only queues: Watch runs before the frame is drawn, so a picture taken here would miss it.
  void Due(const std::string& name) {
    if (!shots.empty()) dueShots.push_back(shots / (name + ".png"));
  }

  void TakeShots() {
    for (const auto& file : dueShots) {
      try {
        // A failed shot is logged and the rest still go ahead. The queue is emptied either way, so
        // nothing is retried.
        shoot(file);
      } catch (const std::exception& e) {
        engine::scene::LogError(e.what());
      }
    }
    dueShots.clear();
  }

  // ---- the player's hand ----

  void Press() {
    auto& input = engine::input::InputSystem::Default();
    if (!press) return;
    // The release comes before every other decision, or the button would stay down through the gap
    // and no second click could follow.
    if (pointerDown) {
      input.SetButton(engine::input::paths::kMouseLeft, false, InputSource::Scripted);
      pointerDown = false;
      cooldown = kGapFrames;
      return;
    }
    if (cooldown > 0) {
      --cooldown;
      return;
    }
    // True also while a prompt is still being read, which keeps the hand off everything else.
    if (FollowPrompt()) return;
    const auto shown = Shown();
    if (shown.empty()) return;
    // Windows are in showing order, so the last one lies on top and alone gets the press.
    const UIWindowBase& top = *shown.back();
    const std::string type = TypeOf(top);
    if (type == "SettingsUIWindow") {
      PressOn(Child(top, "Close"));
    } else if ((type == "GameOverUIWindow" || type == "GameWinUIWindow") &&
               Now() - shownAt >= kReadSeconds) {
      PressOn(Child(top, "Continue"));
    } else if (type == "GamePlayUIWindow" && !playing && StartPanelActive(top) && !IntroPlaying()) {
      // Once pressed, the start panel is left to hide: pressing it again restarts its hide.
      if (startPanelSince < 0.0) startPanelSince = Now();
      // Makes at most one press per call; the gap then delays the next look at the panel.
      if (Now() - startPanelSince >= kSettleSeconds) OnStartPanel(top);
      return;
    }
    // Reached when something other than a waiting start panel is on top, so the settling time
    // starts over, for example after the settings window closes.
    startPanelSince = -1.0;
  }

  // A highlighted element is what a new player taps, after reading the prompt, and nothing else.
  bool FollowPrompt() {
    Ref<tutorial::ElementHighlighter> lit;
    for (const auto& h : world.FindObjectsOfType<tutorial::ElementHighlighter>()) {
      if (!h->IsDisposed()) {
        lit = h;
        break;
      }
    }
    if (!lit) {
      promptSince = -1.0;
      return false;
    }
    if (promptSince < 0.0) promptSince = Now();
    if (Now() - promptSince < kPromptSeconds) return true;
    GameObject& target = lit->GetGameObject();
    // The start button can be pressed through a prompt too, so the attempt has to be marked as
    // begun here as well.
    if (PressOn(&target) && target.Name() == "TapToStart") {
      playing = true;
      playStart = Now();
    }
    // Cleared even if the press did not land, so the next try waits the full reading time again.
    promptSince = -1.0;
    return true;
  }

  static bool FadeIsFull() {
    const auto fade = tutorial::HighlighterFadeScreen::Instance();
    // The small tolerance accepts a fade that ends just short of its target through rounding.
    return fade && fade->_image &&
           fade->_image->GetColor().a >= tutorial::HighlighterFadeScreen::kAlpha - 1e-3f;
  }

  // Spends one press per call, in a fixed order: the settings once in the whole run, then at most
  // one successful purchase per attempt, then the start.
  void OnStartPanel(const UIWindowBase& window) {
    if (!settingsVisited) {
      settingsVisited = true;
      PressOn(Child(window, "SettingsButton"));
      return;
    }
    // Has to come before the choice below, as it updates both boughtThisAttempt and exhausted,
    // which the choice depends on.
    CheckLastPurchase();
    GameObject* upgrade = boughtThisAttempt ? nullptr : CheapestAffordable(window);
    if (upgrade) {
      // The text is noted before the press so the next call can compare. If the object is
      // destroyed meanwhile, the reference turns empty and the check is skipped.
      lastUpgrade = Ref<GameObject>(upgrade);
      lastInfo = TextOf(Below(upgrade->GetTransform(), "Info"));
      PressOn(upgrade);
      return;
    }
    if (PressOn(Child(window, std::string(kStartPanel) + "/TapToStart"))) {
      playing = true;
      playStart = Now();
      boughtThisAttempt = false;
    }
  }

  // A press that changed the upgrade's level was a purchase; one that did not means the upgrade
  // is at its top and is left alone for this attempt.
  void CheckLastPurchase() {
    if (!lastUpgrade) return;
    if (TextOf(Below(lastUpgrade->GetTransform(), "Info")) != lastInfo) {
      ++upgrades;
      boughtThisAttempt = true;
    } else {
      exhausted.push_back(lastUpgrade->Name());
    }
    lastUpgrade = {};
  }

  // With 120 money and prices of 150, 100 and 80, the 80 one is returned. Equal prices keep the
  // earlier child, and null means there is nothing to buy.
  GameObject* CheapestAffordable(const UIWindowBase& window) {
    const long long money =
        AmountOf(TextOf(Child(window, std::string(kStartPanel) + "/Money/Amount")));
    GameObject* panel = Child(window, kStartPanel);
    // Negative means no amount is shown, which differs from a shown 0.
    if (!panel || money < 0) return nullptr;
    GameObject* best = nullptr;
    long long bestPrice = 0;
    for (engine::scene::Transform* child : panel->GetTransform().Children()) {
      GameObject& upgrade = child->GetGameObject();
      // Tests that the name begins with "Upgrade"; other children of the panel are no candidates.
      if (upgrade.Name().rfind("Upgrade", 0) != 0) continue;
      if (std::find(exhausted.begin(), exhausted.end(), upgrade.Name()) != exhausted.end())
        continue;
      const long long price = AmountOf(TextOf(Below(*child, "PriceRow/Price")));
      if (price < 0 || price > money) continue;
      if (!best || price < bestPrice) {
        best = &upgrade;
        bestPrice = price;
      }
    }
    return best;
  }

  // The pointer goes down over the middle of the object's rectangle; it comes up next frame.
  bool PressOn(GameObject* target) {
    const auto rect = target ? target->GetComponent<engine::ui::RectTransform>()
                             : Ref<engine::ui::RectTransform>();
    // False means the pointer did not go down; callers rely on it to mark an attempt as begun only
    // after a real press.
    if (!rect || !target->ActiveInHierarchy()) return false;
    const auto c = rect->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their average is the middle: (100, 50) and (300,
    // 150) give (200, 100).
    const glm::vec2 at((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
    auto& input = engine::input::InputSystem::Default();
    // Position before button, so the press lands on the target and not where the pointer was last.
    input.SetValue(engine::input::paths::kMousePosition, at, InputSource::Scripted);
    input.SetButton(engine::input::paths::kMouseLeft, true, InputSource::Scripted);
    pointerDown = true;
    return true;
  }

  std::string Summary() const {
    char line[256];
    std::snprintf(
        line, sizeof line,
        "tarnwell: attempts %d, game overs %d, wins %d, upgrades bought %d, level reloads "
        "%d; at attempt starts entities ",
        attempts, gameOvers, wins, upgrades, std::max(0, covers - 1));
    // The first transition is the initial load, so three covers count as two reloads, and none
    // gives 0 rather than -1.
    return line + Joined(entities, "%d") + ", scene objects " + Joined(objects, "%zu") +
           ", memory " + Joined(memory, "%.0f") + " MB";
  }

  engine::scene::World& world;
  bool press;
  std::filesystem::path shots;
  Shooter shoot;
  engine::scene::PhaseRegistration pressHook, watchHook;
  std::vector<Ref<UIWindowBase>> seen;
  std::set<std::string> shotTypes;
  std::vector<std::filesystem::path> dueShots;
  bool hudShot = false;
  bool cutsceneShotPending = false;
  bool tutorialShot = false;
  // Negative means not waiting; otherwise the time at which the wait began.
  double startPanelSince = -1.0, promptSince = -1.0;
  bool loadPending = false;
  bool playing = false;
  bool settingsVisited = false;
  bool pointerDown = false;
  int cooldown = 0;
  double shownAt = 0.0, playStart = 0.0;
  Ref<GameObject> lastUpgrade;
  std::string lastInfo;
  std::vector<std::string> exhausted;  // upgrades at their top this attempt
  bool boughtThisAttempt = false;
  int attempts = 0, gameOvers = 0, wins = 0, upgrades = 0, covers = 0;
  std::vector<int> entities;
  std::vector<std::size_t> objects;
  std::vector<double> memory;
};

WindowAutoplay::WindowAutoplay(engine::scene::World& world, bool press, std::filesystem::path shots,
                               Shooter shoot)
    : impl_(std::make_unique<Impl>(world, press, std::move(shots), std::move(shoot))) {}
WindowAutoplay::~WindowAutoplay() = default;

bool WindowAutoplay::Playing() const {
  return impl_->playing;
}
// Meant for the time between frames, when the picture that Watch asked for has been drawn.
void WindowAutoplay::BetweenFrames() {
  impl_->TakeShots();
}
std::string WindowAutoplay::SummaryLine() const {
  return impl_->Summary();
}

}  // namespace tarnwell::app
