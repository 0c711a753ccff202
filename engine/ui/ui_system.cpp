/*
 * Runs one world's UI each frame: an input hook drives the event system, and a later hook lays out
 * the root canvases, walks their trees into sorted layers and fills one draw list per layer.
 * MarkDirty raises version_; while it equals builtVersion_ and no graphic has moved, the pass
 * returns early. The order matters: layout fixes sizes, the walk collects graphics and masks,
 * UpdateClips measures the masks, and BuildLayer reads those rectangles. CollectOverlays runs the
 * same pass before handing the lists to the renderer.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"

namespace engine::ui {

namespace {

// The systems For searches. These pointers don't own: the constructor adds each system and the
// destructor takes it out again.
std::vector<UISystem*>& Registry() {
  static std::vector<UISystem*> all;
  return all;
}

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// What an object inherits from those above it. The walk passes it by value, so a group or mask
// affects its own subtree and not its siblings. `clip` is an index into clips_.
struct WalkState {
  float alpha = 1.0f;
  bool blocks = true;
  Canvas* nearest = nullptr;
  int clip = -1;
};

}  // namespace

// One sorted unit of drawing: a canvas and the nested canvases that don't override sorting,
// sharing one draw list. Each entry keeps the matrix it was last drawn with, which MatricesChanged
// compares.
struct UISystem::Layer {
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  bool world = false;
  float scaleFactor = 1.0f;
  struct Entry {
    scene::Ref<Graphic> graphic;
    float alpha;
    glm::mat4 matrix;
    int clip;
  };
  std::vector<Entry> entries;
  render::DrawList2D list;
};

UISystem& UISystem::For(scene::World& world) {
  for (UISystem* s : Registry()) {
    if (s->world_ == &world) return *s;
  }
  auto owned = std::make_unique<UISystem>(world);
  // Taken before the move, which leaves `owned` empty; from then on the world holds the system.
  UISystem& s = *owned;
  world.AdoptAsset(std::move(owned));
  return s;
}

UISystem::UISystem(scene::World& world) : world_(&world) {
  Registry().push_back(this);
  render::Overlays::For(world).Add(this);
  // After the platform layer's input hook (order 0), which starts the input frame.
  inputHook_ = world.Loop().Add(
      scene::Phase::Input, "UI.EventSystem",
      [this] {
        if (EventSystem* es = eventSystem_.Get(); es && es->IsActiveAndEnabled()) es->Process();
      },
      10);
  // Before the render system's hook, so tests without a renderer get layouts too.
  layoutHook_ = world.Loop().Add(
      scene::Phase::Render, "UI.Layout", [this] { UpdateLayout(); }, -100);
}

UISystem::~UISystem() {
  std::erase(Registry(), this);
  if (auto* o = render::Overlays::Find(*world_)) o->Remove(this);
}

input::InputSystem& UISystem::Input() {
  return input_ ? *input_ : input::InputSystem::Default();
}

Rect UISystem::SafeArea() const {
  if (safeArea_) return *safeArea_;
  return Rect{0.0f, 0.0f, static_cast<float>(render::Screen::Width()),
              static_cast<float>(render::Screen::Height())};
}

AppSubscription UISystem::OnApplicationPause(std::function<void(bool)> callback) {
  // The returned subscription holds the owning pointer and the list only a weak one, so resetting
  // or dropping the subscription ends the callbacks.
  auto f = std::make_shared<std::function<void(bool)>>(std::move(callback));
  pauseListeners_.push_back(f);
  return AppSubscription(f);
}

AppSubscription UISystem::OnApplicationFocus(std::function<void(bool)> callback) {
  auto f = std::make_shared<std::function<void(bool)>>(std::move(callback));
  focusListeners_.push_back(f);
  return AppSubscription(f);
}

void UISystem::Notify(std::vector<std::weak_ptr<std::function<void(bool)>>>& list, bool value) {
  std::erase_if(list, [](const auto& w) { return w.expired(); });
  // Callbacks may subscribe while the loop runs, which could reallocate the list, so it goes over
  // a copy. A listener added now waits for the next notice, one dropped by an earlier callback
  // fails lock() and is skipped, and the locked pointer keeps a function alive through its own
  // call.
  const auto copy = list;
  for (const auto& w : copy) {
    if (auto f = w.lock()) (*f)(value);
  }
}

void UISystem::SetApplicationPaused(bool paused) {
  Notify(pauseListeners_, paused);
}
void UISystem::SetApplicationFocused(bool focused) {
  Notify(focusListeners_, focused);
}

// Canvases shape the layout and the layers, so adding or removing one forces a rebuild. Raycasters
// and selectables play no part in either.
void UISystem::Add(Canvas* c) {
  AddOnce(canvases_, c);
  MarkDirty();
}
void UISystem::Remove(Canvas* c) {
  std::erase(canvases_, c);
  MarkDirty();
}
void UISystem::Add(GraphicRaycaster* r) {
  AddOnce(raycasters_, r);
}
void UISystem::Remove(GraphicRaycaster* r) {
  std::erase(raycasters_, r);
}
void UISystem::Add(Selectable* s) {
  AddOnce(selectables_, s);
}
void UISystem::Remove(Selectable* s) {
  std::erase(selectables_, s);
}
EventSystem* UISystem::CurrentEventSystem() const {
  return eventSystem_.Get();
}

void UISystem::SetCurrentEventSystem(EventSystem* system) {
  eventSystem_ = scene::Ref<EventSystem>(system);
}

void UISystem::UpdateLayout() {
  UpdateLayout(render::Screen::Width(), render::Screen::Height());
}

void UISystem::UpdateLayout(int w, int h) {
  if (w <= 0 || h <= 0) return;  // minimised: keep every layout as it was
  if (w != screenW_ || h != screenH_) {
    screenW_ = w;
    screenH_ = h;
    MarkDirty();
  }
  if (version_ != builtVersion_) {
    // A copy, because callbacks run during layout may add or remove canvases and so upset a loop
    // over canvases_ itself.
    const auto canvases = canvases_;
    for (Canvas* c : canvases) {
      if (c->IsActiveAndEnabled() && c->IsRootCanvas()) LayoutCanvas(*c, w, h);
    }
    BuildLayers();
  } else if (!MatricesChanged()) {
    return;
  }
  // Reached after a full rebuild or when graphics have merely moved. In the second case layers and
  // order stay as they are, and only clip rectangles and draw lists are redone.
  UpdateClips(w, h);
  for (auto& layer : layers_) BuildLayer(*layer);
  // Read at the end, so marks made during the pass count as built: if version_ goes from 7 to 9
  // meanwhile, 9 is stored and the next frame doesn't rebuild for them.
  builtVersion_ = version_;
}

void UISystem::LayoutCanvas(Canvas& canvas, int w, int h) {
  scene::GameObject& go = canvas.GetGameObject();
  if (canvas.GetRenderMode() != RenderMode::WorldSpace) {
    // Scalers run before the scale factor is read, so a factor they set applies in this same pass.
    for (const auto& scaler : go.GetComponents<CanvasScaler>()) {
      if (scaler->IsActiveAndEnabled()) scaler->Rescale(w, h);
    }
    // The floor keeps the division below finite. On a 1920 x 1080 screen with scale 1.5 the root
    // becomes 1280 x 720 units, centred at (960, 540), and its local scale of 1.5 makes it cover
    // the screen again.
    const float scale = std::max(canvas.ScaleFactor(), 1e-4f);
    if (auto rt = go.GetComponent<RectTransform>()) {
      rt->SetPivot({0.5f, 0.5f});
      rt->SetSizeDelta(glm::vec2(static_cast<float>(w), static_cast<float>(h)) / scale);
    }
    scene::Transform& t = go.GetTransform();
    const glm::vec3 position(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f, 0.0f);
    if (t.LocalPosition() != position) t.SetLocalPosition(position);
    if (t.LocalScale() != glm::vec3(scale)) t.SetLocalScale(glm::vec3(scale));
  }
  LayoutTree(go.GetTransform());
}

// Works from parent to child, because a child's anchors depend on its parent's size. An inactive
// object ends the descent, so its subtree keeps its old layout.
void UISystem::LayoutTree(scene::Transform& t) {
  scene::GameObject& go = t.GetGameObject();
  if (!go.ActiveInHierarchy()) return;
  if (auto rt = go.GetComponent<RectTransform>()) {
    // The object's own size is settled first; its position and the placing of its children come
    // after.
    if (auto fitter = go.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) {
      fitter->SetLayoutSize();
    }
    rt->SyncLocalPosition();
    if (auto group = go.GetComponent<LayoutGroup>(); group && group->Enabled()) group->SetLayout();
    // Behaviours hear of a new size before the children are visited, so changes they make to the
    // children still count in this pass.
    if (rt->TakeSizeChange(rt->GetRect().Size())) {
      for (const auto& b : go.GetComponents<UIBehaviour>()) {
        if (b && b->IsActiveAndEnabled()) b->OnRectTransformDimensionsChange();
      }
    }
  }
  for (scene::Transform* child : t.Children()) LayoutTree(*child);
  // Once the content's size is known.
  if (auto scroll = go.GetComponent<ScrollRect>(); scroll && scroll->IsActiveAndEnabled()) {
    scroll->ClampContent();
  }
}

void UISystem::BuildLayers() {
  layers_.clear();
  // A work list: it starts with the root canvases and grows while the walk meets nested canvases
  // that need their own layer.
  std::vector<std::pair<Canvas*, WalkState>> pending;
  for (Canvas* c : canvases_) {
    if (c->IsActiveAndEnabled() && c->IsRootCanvas()) pending.push_back({c, WalkState{}});
  }
  // A mask met inside the clip `parent`; gives its own clip.
  auto addClip = [this](RectMask& mask, int parent, const Layer& layer) {
    clips_.push_back(
        {scene::Ref<RectMask>(&mask), parent, layer.world, &layer.canvas->RootCanvas(), Rect{}});
    return static_cast<int>(clips_.size()) - 1;
  };
  // A walk of one layer; nested canvases that override sorting start layers of their own.
  std::function<void(scene::Transform&, Layer&, WalkState)> walk =
      [&](scene::Transform& t, Layer& layer, WalkState state) {
        scene::GameObject& go = t.GetGameObject();
        if (!go.ActiveInHierarchy()) return;
        // Groups, canvases and masks are read in a loop of their own before any graphic, so they
        // apply to graphics on the same object whatever the component order.
        for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
          scene::Component* comp = go.ComponentAt(i).Get();
          if (auto* g = dynamic_cast<CanvasGroup*>(comp); g && g->Enabled()) {
            // Alphas multiply down the tree: a group of 0.5 inside another of 0.5 gives 0.25, or
            // 0.5 if it ignores its parents.
            state.alpha = g->IgnoreParentGroups() ? g->Alpha() : state.alpha * g->Alpha();
            state.blocks =
                g->IgnoreParentGroups() ? g->BlocksRaycasts() : state.blocks && g->BlocksRaycasts();
          } else if (auto* c = dynamic_cast<Canvas*>(comp); c && c->Enabled()) {
            // The return leaves this object's graphics and its whole subtree to the later layer.
            // The test against layer.canvas stops a layer's own canvas from queuing itself again
            // when its walk starts there.
            if (c != layer.canvas && c->OverrideSorting()) {
              pending.push_back({c, state});
              return;
            }
            state.nearest = c;
          } else if (auto* m = dynamic_cast<RectMask*>(comp); m && m->Enabled()) {
            state.clip = addClip(*m, state.clip, layer);
          }
        }
        for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
          auto* g = dynamic_cast<Graphic*>(go.ComponentAt(i).Get());
          if (!g || !g->IsActiveAndEnabled()) continue;
          const scene::Ref<Graphic> ref(g);
          layer.entries.push_back({ref, state.alpha, glm::mat4(0.0f), state.clip});
          // Sort order and depth stay 0 here, since they are known only once all the layers have
          // been sorted.
          drawn_.push_back({ref, state.nearest, 0, 0, state.blocks, state.clip});
        }
        for (scene::Transform* child : t.Children()) walk(*child, layer, state);
      };
  drawn_.clear();
  clips_.clear();
  std::vector<std::pair<std::size_t, std::size_t>> ranges;  // drawn_ range per layer
  // An index loop, because walk appends to `pending` and may reallocate it. The canvas and state
  // are copied out for the same reason.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    auto [canvas, state] = pending[i];
    auto layer = std::make_unique<Layer>();
    layer->canvas = canvas;
    layer->sortingOrder = canvas->EffectiveSortingOrder();
    layer->world = canvas->RootCanvas().GetRenderMode() == RenderMode::WorldSpace;
    layer->scaleFactor = canvas->RootCanvas().ScaleFactor();
    state.nearest = canvas;
    const std::size_t first = drawn_.size();
    walk(canvas->GetTransform(), *layer, state);
    ranges.push_back({first, drawn_.size()});
    layers_.push_back(std::move(layer));
  }
  // Draw order: world-space canvases, then overlays, each by sort order (stable).
  std::vector<std::size_t> order(layers_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts indices, not the layers, so that ranges[i] still belongs to layers_[i]. Take two
  // overlays, the first with order 5 and graphics 0 to 2, the second with order 0 and graphics 3
  // and 4: `order` becomes {1, 0}, the second's graphics get depths 0 and 1, and the first's get 2
  // to 4.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (layers_[a]->world != layers_[b]->world) return layers_[a]->world;
    return layers_[a]->sortingOrder < layers_[b]->sortingOrder;
  });
  std::vector<std::unique_ptr<Layer>> sorted;
  std::vector<DrawnGraphic> drawn;
  for (std::size_t i : order) {
    for (std::size_t k = ranges[i].first; k < ranges[i].second; ++k) {
      DrawnGraphic d = drawn_[k];
      d.sortingOrder = layers_[i]->sortingOrder;
      d.depth = static_cast<int>(drawn.size());
      drawn.push_back(d);
    }
    sorted.push_back(std::move(layers_[i]));
  }
  layers_ = std::move(sorted);
  drawn_ = std::move(drawn);
}

void UISystem::UpdateClips(int w, int h) {
  const Rect screen{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
  // Parents come before their children: the walk meets the outer mask first.
  for (ClipNode& node : clips_) {
    // The parent's rectangle is already cut by everything above it, so one intersection per mask
    // is enough. An outer mask spanning x 0 to 100 and an inner one spanning 50 to 150 leave 50 to
    // 100.
    const Rect outer = node.parent >= 0 ? clips_[node.parent].screen : screen;
    const RectMask* mask = node.mask.Get();
    if (!mask) {
      node.screen = Rect{};
      continue;
    }
    const render::Camera* camera = node.world ? node.canvas->EventCamera() : nullptr;
    node.screen = Intersect(outer, mask->ScreenRect(camera));
  }
}

bool UISystem::ClipContains(int clip, glm::vec2 p) const {
  // An index outside clips_ counts as no clip. An empty rectangle contains no point.
  if (clip < 0 || clip >= static_cast<int>(clips_.size())) return true;
  const Rect& r = clips_[clip].screen;
  return !IsEmpty(r) && r.Contains(p);
}

void UISystem::BuildLayer(Layer& layer) {
  layer.list.Clear();
  for (auto& e : layer.entries) {
    Graphic* g = e.graphic.Get();
    if (!g) continue;
    // Stored before the clip test. A graphic that is cut away would otherwise keep an old matrix,
    // and MatricesChanged would report a move every frame.
    e.matrix = g->GetTransform().LocalToWorldMatrix();
    if (e.clip >= 0) {
      const Rect& clip = clips_[e.clip].screen;
      if (IsEmpty(clip)) continue;  // wholly cut away
      layer.list.SetClip(true, ToPixelRect(clip));
    } else {
      // Turns off the clip a previous entry may have set in the same list.
      layer.list.SetClip(false, {});
    }
    GraphicContext ctx{&layer.list, e.matrix, e.alpha, layer.scaleFactor};
    g->Populate(ctx);
  }
}

// Catches movement that didn't call MarkDirty, by comparing each graphic's matrix exactly with the
// one last drawn.
bool UISystem::MatricesChanged() const {
  for (const auto& layer : layers_) {
    for (const auto& e : layer->entries) {
      const Graphic* g = e.graphic.Get();
      if (!g) return true;
      if (g->GetTransform().LocalToWorldMatrix() != e.matrix) return true;
    }
  }
  return false;
}

int UISystem::DrawCallCount() const {
  int n = 0;
  for (const auto& layer : layers_) n += static_cast<int>(layer->list.commands.size());
  return n;
}

void UISystem::CollectOverlays(int w, int h, std::vector<render::OverlayBatch>& out) {
  UpdateLayout(w, h);
  // Overlay roots are placed in pixels from the bottom-left, so this maps pixels straight to clip
  // space: at width 1920, x 0 goes to -1, 960 to 0 and 1920 to 1.
  const glm::mat4 ortho =
      glm::ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -10000.0f, 10000.0f);
  for (const auto& layer : layers_) {
    if (layer->list.commands.empty()) continue;
    render::OverlayBatch batch{&layer->list, ortho, false};
    if (layer->world) {
      render::Camera* cam = layer->canvas->RootCanvas().EventCamera();
      // A world-space layer can't be projected without its camera, so it is left out of this
      // frame.
      if (!cam) continue;
      batch.viewProjection = cam->Projection().ViewProjectionMatrix();
      batch.depthTest = true;
    }
    // The batch points into the layer, so it is valid only until BuildLayers next replaces the
    // layers.
    out.push_back(batch);
  }
}

}  // namespace engine::ui
