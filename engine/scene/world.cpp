/*
 * Owns the objects and assets of one world and drives component callbacks from creation to
 * destruction. New and copied hierarchies start as templates in scene 0, where callbacks do not
 * run; Link places them in a scene and RefreshHierarchy then runs Awake and OnEnable. Enabled
 * components wait for RunStarts, after which they join the lists that RunList walks. Callbacks can
 * disable, create or destroy anything, so the code holds Refs or handles across them, clears list
 * slots instead of erasing, and sets state flags before each call.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/scene/log.h"

namespace engine::scene {
namespace {

// Clears the clone map even when copying throws.
struct CloneMapScope {
  explicit CloneMapScope(const detail::CloneMap* map) { detail::activeCloneMap = map; }
  ~CloneMapScope() { detail::activeCloneMap = nullptr; }
};

}  // namespace

// Components whose callback is running, innermost first, so that one destroyed during its own
// callback is not touched afterwards.
struct World::InvokeFrame {
  // Frames live on the stack of Invoke and are linked through `outer`. Destruction walks the chain
  // and sets `destroyed` for the component it is about to free.
  Component* component;
  bool destroyed;
  InvokeFrame* outer;
};

// An empty assets root is passed on as empty; appending to it would produce the relative path
// "resources".
World::World(WorldOptions options)
    : assetsRoot_(std::move(options.assetsRoot)),
      random_(options.seed),
      scenes_(*this),
      resources_(*this, assetsRoot_.empty() ? std::filesystem::path{} : assetsRoot_ / "resources"),
      loop_(*this) {}

World::~World() {
  tearingDown_ = true;
  // Live objects go with their callbacks; templates never ran any.
  while (!scenes_.scenes_.empty()) scenes_.Unload(scenes_.scenes_.front()->handle);
  // Starting from the root takes the whole subtree in one go, so parents do not outlive their
  // children halfway.
  while (!objects_.empty())
    DestroyObjectNow(objects_.back()->GetTransform().Root().GetGameObject());
  // Assets go last, so that callbacks run by the loops above still find them.
  assets_.clear();
}

GameObject& World::NewObject(std::string name, int scene) {
  std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
  GameObject& go = *owned;
  // storeIndex_ must equal the object's position in objects_; FreeObject uses it to remove the
  // object without a search.
  go.storeIndex_ = objects_.size();
  go.scene_ = scene;
  objects_.push_back(std::move(owned));
  if (auto* data = scenes_.Find(scene)) data->roots.push_back(go.transform_);
  return go;
}

Ref<GameObject> World::CreateTemplate(std::string name) {
  return Ref<GameObject>(&NewObject(std::move(name), 0));
}

Ref<Object> World::AdoptAsset(std::unique_ptr<Object> asset) {
  if (!asset) return {};
  asset->SetWorld(this);
  // The reference is taken before the move, which leaves `asset` null.
  Ref<Object> ref(asset.get());
  assets_.push_back(std::move(asset));
  return ref;
}

std::vector<GameObject*> World::SceneRoots() const {
  std::vector<GameObject*> roots;
  for (const auto& s : scenes_.scenes_) {
    if (s->hidden) continue;
    for (Transform* t : s->roots) roots.push_back(&t->GetGameObject());
  }
  return roots;
}

bool World::IsFindable(const Component& c, bool includeInactive) const {
  const GameObject& go = *c.gameObject_;
  if (c.destroying_ || go.scene_ == 0) return false;
  if (!includeInactive && !go.activeInHierarchy_) return false;
  const auto* scene = scenes_.Find(go.scene_);
  return scene && !scene->hidden;
}

// `found` must not be empty. Only the smallest place is wanted, so one pass is enough and nothing
// is sorted.
Component* World::FirstInHierarchy(const std::vector<Component*>& found) const {
  // Where a depth-first walk meets a component: its scene, its root, the child indices down to
  // its object (an ancestor's path is a prefix, so it sorts first), then its place on the object.
  auto place = [&](const Component* c) {
    const GameObject& go = *c->gameObject_;
    std::vector<std::size_t> path;
    const Transform* t = go.transform_;
    // Indices are collected from the object upwards and reversed below. Child 1 of root 2 in the
    // first scene gives {0, 2, 1}, which sorts after its parent's {0, 2}. The loop leaves t at the
    // root, which the search of the scene's roots needs.
    for (; t->parent_; t = t->parent_) {
      const auto& siblings = t->parent_->children_;
      path.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), t) -
                                              siblings.begin()));
    }
    std::size_t sceneIndex = 0, rootIndex = 0;
    for (const auto& s : scenes_.scenes_) {
      if (s->handle == go.scene_) {
        rootIndex = static_cast<std::size_t>(std::find(s->roots.begin(), s->roots.end(), t) -
                                             s->roots.begin());
        break;
      }
      ++sceneIndex;
    }
    path.push_back(rootIndex);
    path.push_back(sceneIndex);
    std::reverse(path.begin(), path.end());
    const auto& list = go.components_;
    const auto at = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    // The place on the object only decides between components of the same object, whose paths are
    // equal.
    return std::make_pair(std::move(path), static_cast<std::size_t>(at - list.begin()));
  };
  Component* best = found.front();
  auto bestPlace = place(best);
  for (std::size_t i = 1; i < found.size(); ++i) {
    auto p = place(found[i]);
    if (p < bestPlace) {
      best = found[i];
      bestPlace = std::move(p);
    }
  }
  return best;
}

Ref<GameObject> World::Find(std::string_view name) const {
  for (GameObject* root : SceneRoots()) {
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      // An inactive object hides its whole subtree, as its children are not pushed.
      if (!go->activeInHierarchy_) continue;
      if (go->Name() == name) return Ref<GameObject>(go);
      const auto& children = go->transform_->children_;
      // Pushed in reverse so that the first child is popped first, giving depth-first order with
      // siblings in sequence.
      for (auto it = children.rbegin(); it != children.rend(); ++it) {
        stack.push_back(&(*it)->GetGameObject());
      }
    }
  }
  return {};
}

std::vector<Ref<GameObject>> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<Ref<GameObject>> out;
  for (GameObject* root : SceneRoots()) {
    for (const auto& t : root->GetComponentsInChildren<Transform>()) {
      if (t->GetGameObject().CompareTag(tag)) out.emplace_back(&t->GetGameObject());
    }
  }
  return out;
}

// ---- lifecycle ------------------------------------------------------------------------------

bool World::Invoke(Component& c, void (Component::*callback)(), const char* callbackName) {
  // Runs one callback and contains whatever it throws: the exception is logged and false returned,
  // so one failing component does not stop the others in a pass.
  InvokeFrame frame{&c, false, invoking_};
  invoking_ = &frame;
  try {
    (c.*callback)();
    invoking_ = frame.outer;
    return true;
  } catch (...) {
    invoking_ = frame.outer;
    // The component may have been freed during the call, so the text starts with the callback name
    // alone. Type and path are added only if the frame was not marked destroyed.
    std::string where = std::string("  at ") + callbackName;
    if (!frame.destroyed) {
      where = "  at " + TypeName(typeid(c)) + "." + callbackName + " (object '" +
              c.GetGameObject().Path() + "')";
    }
    LogException(std::current_exception(), where);
    return false;
  }
}

// Brings a component in line with the state of its object: Awake once, then OnEnable or OnDisable
// when the wanted state differs from enabledInLoop_. Calling it again without a change does
// nothing. Since destroying_ makes a component not live, the destroy paths use it to get
// OnDisable.
void World::RefreshComponent(Component& c) {
  GameObject& go = *c.gameObject_;
  if (&c == go.transform_) return;
  // The handle is shared, so it outlives the component and can be asked after a callback whether
  // the component still exists.
  const auto handle = c.Handle();
  auto live = [&] {
    return go.scene_ != 0 && go.activeInHierarchy_ && !c.destroying_ && !go.destroying_;
  };
  if (!c.awakened_ && live()) {
    // Set before the call, so that a refresh triggered from inside Awake does not run Awake again.
    c.awakened_ = true;
    Invoke(c, &Component::Awake, "Awake");
    if (!handle->object) return;
  }
  // Liveness is evaluated afresh because Awake may have deactivated the object or begun its
  // destruction.
  const bool should = live() && c.awakened_ && c.EnabledSelf();
  if (should == c.enabledInLoop_) return;
  // Recorded before the callback for the same reason as awakened_: a nested refresh must compare
  // against the new state.
  c.enabledInLoop_ = should;
  if (should) {
    RegisterCallbacks(c);
    Invoke(c, &Component::OnEnable, "OnEnable");
  } else {
    UnregisterCallbacks(c);
    Invoke(c, &Component::OnDisable, "OnDisable");
  }
}

void World::RefreshHierarchy(GameObject& root) {
  const GameObject* parent = root.ParentObject();
  std::vector<GameObject*> objects;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    const GameObject* p = go == &root ? parent : go->ParentObject();
    // Parents are popped before their children, so the parent's flag is already up to date here.
    // An active child of an inactive parent comes out inactive.
    go->activeInHierarchy_ = go->activeSelf_ && (!p || p->activeInHierarchy_);
    objects.push_back(go);
    const auto& children = go->transform_->children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      stack.push_back(&(*it)->GetGameObject());
    }
  }
  if (root.scene_ == 0) return;  // templates never run callbacks
  // Callbacks start only after the flags of the whole subtree are settled. References are used
  // because one callback may destroy components further down the list.
  std::vector<Ref<Component>> components;
  for (GameObject* go : objects) {
    // Slot 0 holds the Transform, which RefreshComponent ignores.
    for (std::size_t i = 1; i < go->components_.size(); ++i) {
      components.emplace_back(go->components_[i].get());
    }
  }
  for (const auto& ref : components) {
    if (Component* c = ref.Get()) RefreshComponent(*c);
  }
}

void World::SetSceneRecursive(GameObject& go, int scene) {
  go.scene_ = scene;
  for (Transform* c : go.transform_->children_) SetSceneRecursive(c->GetGameObject(), scene);
}

void World::RegisterCallbacks(Component& c) {
  // A component that has not started goes only to the pending list; RunStarts calls this again
  // after Start to enter it in the frame lists.
  if (!c.started_) {
    if (c.startSlot_ < 0) {
      c.startSlot_ = static_cast<int>(pendingStart_.size());
      pendingStart_.push_back(&c);
    }
    return;
  }
  // The order must match the indices of lists_, slots_ and holes_: 0 fixed, 1 update, 2 late. A
  // slot of -1 means not listed, which prevents double entries.
  static constexpr std::uint8_t bits[3] = {Component::kFixedUpdate, Component::kUpdate,
                                           Component::kLateUpdate};
  for (int list = 0; list < 3; ++list) {
    if ((c.callbacks_ & bits[list]) && c.slots_[list] < 0) {
      c.slots_[list] = static_cast<int>(lists_[list].size());
      lists_[list].push_back(&c);
    }
  }
}

void World::UnregisterCallbacks(Component& c) {
  if (c.startSlot_ >= 0) {
    // Entries are nulled and not erased, because a pass may be walking the list and other
    // components hold indices into it. Holes in the frame lists are counted for RunList to
    // compact; RunStarts drops those in the pending list.
    pendingStart_[c.startSlot_] = nullptr;
    c.startSlot_ = -1;
  }
  for (int list = 0; list < 3; ++list) {
    if (c.slots_[list] >= 0) {
      lists_[list][c.slots_[list]] = nullptr;
      c.slots_[list] = -1;
      ++holes_[list];
    }
  }
}

// ---- the frame ------------------------------------------------------------------------------

void World::RunStarts() {
  // Starts may enable further components; those start in this same pass.
  for (int round = 0; round < 64 && !pendingStart_.empty(); ++round) {
    // Only the entries present now run in this round; those added meanwhile wait for the next. The
    // limit of 64 rounds stops a chain of starts that keeps enabling new components from holding
    // up the frame.
    const std::size_t n = pendingStart_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = pendingStart_[i];
      if (!c) continue;
      pendingStart_[i] = nullptr;
      // The slot is given up before Start runs, so disabling the component in Start does not clear
      // an entry it no longer owns.
      c->startSlot_ = -1;
      const auto handle = c->Handle();
      // Set before the call, so that being disabled and enabled again inside Start registers for
      // the frame lists instead of queuing a second Start.
      c->started_ = true;
      Invoke(*c, &Component::Start, "Start");
      if (handle->object && c->enabledInLoop_) RegisterCallbacks(*c);
    }
    pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<long>(n));
    // Erasing the processed entries shifted the rest, so their stored slots are rewritten. With 3
    // processed, the entry at 4 moves to 1.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
      if (pendingStart_[i]) pendingStart_[i]->startSlot_ = static_cast<int>(i);
    }
  }
}

void World::RunList(int list, void (Component::*callback)(), const char* name, std::uint8_t bit) {
  auto& v = lists_[list];
  // The length is fixed up front: components registered during the pass wait for the next one.
  // Access goes by index because a registration can reallocate the vector.
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = v[i];
    if (!c) continue;
    Invoke(*c, callback, name);
    // Removed (disabled or destroyed) during its own callback: slot i was cleared.
    if (v[i] != c) continue;
    if (!(c->callbacks_ & bit)) {
      // It does not override this callback: take it off the list for good.
      v[i] = nullptr;
      c->slots_[list] = -1;
      ++holes_[list];
    }
  }
  // Compacts only after the pass, when no index is in use, and keeps the order. With 33 holes a
  // list of 100 is compacted (132 > 100) but one of 200 is not, so the cost stays in proportion to
  // the gaps.
  if (holes_[list] > 32 && holes_[list] * 4 > v.size()) {
    std::size_t out = 0;
    for (Component* c : v) {
      if (!c) continue;
      c->slots_[list] = static_cast<int>(out);
      v[out++] = c;
    }
    v.resize(out);
    holes_[list] = 0;
  }
}

// Only queues the object; ProcessDestroys does the work. The destroyQueued_ flag keeps an object
// or component from being queued twice. A delay is measured in game time, so it stretches with the
// time scale.
void World::Destroy(Object& object, float delay) {
  if (delay > 0.0f) {
    delayedDestroys_.push_back({Ref<Object>(&object), time_.TimeSinceStart() + delay});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    if (go->destroyQueued_) return;
    go->destroyQueued_ = true;
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    if (dynamic_cast<Transform*>(c)) {
      LogError("a Transform cannot be destroyed on its own; destroy its game object ('" +
               c->GetGameObject().Path() + "')");
      return;
    }
    if (c->destroyQueued_) return;
    c->destroyQueued_ = true;
  }
  destroyQueue_.emplace_back(&object);
}

void World::ProcessDestroys() {
  const double now = time_.TimeSinceStart();
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    // The tolerance lets a destroy due exactly now go through despite rounding. Due objects join
    // the queue handled below, so they are gone in this same call.
    if (it->at <= now + 1e-9) {
      if (Object* o = it->object.Get()) Destroy(*o);
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  // OnDestroy callbacks may ask for more; those go in this frame too.
  for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
    // The batch is moved out first, so requests made by callbacks go to a fresh queue instead of
    // the one being walked. Whatever is left after 16 rounds waits for the next call.
    auto batch = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (const auto& ref : batch) {
      // A reference is none if an earlier entry already took the object along, for example a child
      // queued together with its parent.
      if (Object* o = ref.Get()) DestroyImmediate(*o);
    }
  }
}

void World::DestroyImmediate(Object& object) {
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    DestroyObjectNow(*go);
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    DestroyComponentNow(*c);
  } else {
    auto it = std::find_if(assets_.begin(), assets_.end(),
                           [&](const auto& a) { return a.get() == &object; });
    // assets_ owns the asset, so erasing the entry frees it. An object not found there is left
    // alone.
    if (it != assets_.end()) assets_.erase(it);
  }
}

// Works in phases: flag the subtree, run the OnDisable calls, run the OnDestroy calls, unlink,
// free. Each phase finishes for the whole subtree before the next begins, so an OnDestroy can
// still reach the other objects unless a callback has removed them.
void World::DestroyObjectNow(GameObject& root) {
  if (root.destroying_) return;
  std::vector<GameObject*> objects;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    if (go->destroying_) continue;  // already on its way out with another destroy
    // Flagged before any callback runs: a nested destroy of the same object returns at once, and
    // SetParent refuses to move it.
    go->destroying_ = true;
    objects.push_back(go);
    const auto& children = go->transform_->children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      stack.push_back(&(*it)->GetGameObject());
    }
  }
  std::vector<Ref<Component>> components;
  for (GameObject* go : objects) {
    for (const auto& c : go->components_) {
      c->destroying_ = true;
      components.emplace_back(c.get());
    }
  }
  for (const auto& ref : components) {
    if (Component* c = ref.Get()) RefreshComponent(*c);  // OnDisable where enabled
  }
  for (const auto& ref : components) {
    Component* c = ref.Get();
    // OnDestroy is paired with Awake; a component that was never active gets neither.
    if (c && c->awakened_ && c != c->gameObject_->transform_) {
      Invoke(*c, &Component::OnDestroy, "OnDestroy");
    }
  }
  // Detach the root from its parent or scene, then let the whole subtree go.
  Transform* t = root.transform_;
  // Unlinking waits until the callbacks are done, so they still see the object in its place in the
  // hierarchy.
  if (t->parent_) {
    std::erase(t->parent_->children_, t);
    t->parent_ = nullptr;
  } else if (auto* scene = scenes_.Find(root.scene_)) {
    std::erase(scene->roots, t);
  }
  // Children that belong to another destroy still in progress are cut loose, not freed here.
  for (GameObject* go : objects) {
    for (Transform* child : go->transform_->children_) child->parent_ = nullptr;
    go->transform_->children_.clear();
  }
  // Reverse order frees children before their parents.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) FreeObject(**it);
}

void World::DestroyComponentNow(Component& c) {
  GameObject& go = *c.gameObject_;
  if (&c == go.transform_) {
    LogError("a Transform cannot be destroyed on its own; destroy its game object ('" + go.Path() +
             "')");
    return;
  }
  if (c.destroying_) return;
  c.destroying_ = true;
  const auto handle = c.Handle();
  RefreshComponent(c);
  // OnDisable and OnDestroy can themselves bring down the whole object, so the handle is checked
  // after each before the component is touched again.
  if (!handle->object) return;
  if (c.awakened_) Invoke(c, &Component::OnDestroy, "OnDestroy");
  if (!handle->object) return;
  UnregisterCallbacks(c);
  // Tells every Invoke still running a callback of this component not to use it when the callback
  // returns.
  for (InvokeFrame* f = invoking_; f; f = f->outer) {
    if (f->component == &c) f->destroyed = true;
  }
  auto& list = c.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void World::FreeObject(GameObject& go) {
  for (const auto& c : go.components_) {
    // The frame lists hold raw pointers, so they are cleared before the component goes away.
    UnregisterCallbacks(*c);
    for (InvokeFrame* f = invoking_; f; f = f->outer) {
      if (f->component == c.get()) f->destroyed = true;
    }
  }
  const std::size_t index = go.storeIndex_;
  // Removal swaps with the last entry, so objects_ keeps no order. Freeing index 2 of 5 moves the
  // object from 4 to 2 and updates its storeIndex_. The pop then deletes `go`, which must not be
  // used afterwards.
  std::swap(objects_[index], objects_.back());
  objects_[index]->storeIndex_ = index;
  objects_.pop_back();
}

// ---- instantiate ----------------------------------------------------------------------------

// Gives `object` the handle that references to it were prepared with.
void World::AssignHandle(Object& object, std::shared_ptr<ObjectHandle> handle) {
  // The handle being replaced is emptied first, so a reference still holding it sees no object.
  object.handle_->object = nullptr;
  handle->object = &object;
  object.handle_ = std::move(handle);
}

Ref<GameObject> World::CopyHierarchy(const GameObject& original) {
  struct Node {
    const GameObject* source;
    int parent;
  };
  // Nodes are listed parents first. A node's `parent` is an index into this list, and so into
  // `copies`, that was filled earlier; -1 marks the root.
  std::vector<Node> nodes;
  std::vector<std::pair<const GameObject*, int>> stack{{&original, -1}};
  while (!stack.empty()) {
    auto [go, parent] = stack.back();
    stack.pop_back();
    const int index = static_cast<int>(nodes.size());
    nodes.push_back({go, parent});
    const auto& children = go->transform_->children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      stack.emplace_back(&(*it)->GetGameObject(), index);
    }
  }
  // Every copied object gets its handle before any copy exists, so that references between
  // them can be pointed at the copies while the components are copied.
  detail::CloneMap map;
  for (const Node& n : nodes) {
    map.emplace(n.source->Handle().get(), std::make_shared<ObjectHandle>());
    for (const auto& c : n.source->components_) {
      map.emplace(c->Handle().get(), std::make_shared<ObjectHandle>());
    }
  }
  std::vector<GameObject*> copies;
  try {
    CloneMapScope scope(&map);
    for (const Node& n : nodes) {
      const GameObject& src = *n.source;
      // The copy is built as a template, so nothing runs until the caller links it and refreshes
      // it.
      GameObject& copy = NewObject(src.Name(), 0);
      copies.push_back(&copy);
      AssignHandle(copy, map.at(src.Handle().get()));
      copy.activeSelf_ = src.activeSelf_;
      copy.layer_ = src.layer_;
      copy.tag_ = src.tag_;
      Transform& t = *copy.transform_;
      const Transform& st = *src.transform_;
      AssignHandle(t, map.at(st.Handle().get()));
      // The Transform is copied by hand because NewObject already made one. Visiting siblings in
      // order keeps the children in the order of the source.
      t.localPosition_ = st.localPosition_;
      t.localRotation_ = st.localRotation_;
      t.localScale_ = st.localScale_;
      if (n.parent >= 0) {
        Transform& p = *copies[n.parent]->transform_;
        t.parent_ = &p;
        p.children_.push_back(&t);
      }
      for (std::size_t i = 1; i < src.components_.size(); ++i) {
        const Component& sc = *src.components_[i];
        // A component on its way out is not carried over to the copy.
        if (sc.destroying_) continue;
        std::unique_ptr<Component> cc = sc.clone_(sc);
        AssignHandle(*cc, map.at(sc.Handle().get()));
        // A clone is not attached to anything yet: owner, world and index entry are set here
        // before the copy's list takes ownership.
        cc->gameObject_ = &copy;
        cc->SetWorld(this);
        index_.Add(*cc);
        copy.components_.push_back(std::move(cc));
      }
    }
  } catch (...) {
    // If a clone throws, the objects made so far are freed, children first, and the exception goes
    // on to the caller.
    for (auto it = copies.rbegin(); it != copies.rend(); ++it) FreeObject(**it);
    throw;
  }
  GameObject& root = *copies.front();
  // A copy of "Crate" is named "Crate(Clone)"; CopyAsTemplate puts the plain name back.
  root.SetName(original.Name() + "(Clone)");
  return Ref<GameObject>(&root);
}

// Changes links and scene numbers without running callbacks; callers refresh afterwards. With a
// parent, its scene replaces the `scene` argument.
void World::Link(GameObject& root, int scene, Transform* parent) {
  Transform* t = root.transform_;
  if (parent) {
    t->parent_ = parent;
    parent->children_.push_back(t);
    scene = parent->GetGameObject().scene_;
  } else if (auto* data = scenes_.Find(scene)) {
    data->roots.push_back(t);
  }
  SetSceneRecursive(root, scene);
  // MarkDirty stops at a transform that is already dirty; clearing the flag first makes it reach
  // the children too.
  t->dirty_ = false;
  t->MarkDirty();
}

void World::AttachToScene(GameObject& root, Scene scene, Transform* parent) {
  if (root.scene_ != 0 || root.transform_->parent_) {
    throw std::logic_error("only a template root can be attached to a scene ('" + root.Path() +
                           "')");
  }
  Link(root, scene.Handle(), parent);
  RefreshHierarchy(root);
}

void World::AttachToScene(const std::vector<GameObject*>& roots, Scene scene) {
  // All roots are checked before the first is linked, so a throw here leaves none of them
  // attached.
  for (GameObject* root : roots) {
    if (root->scene_ != 0 || root->transform_->parent_) {
      throw std::logic_error("only a template root can be attached to a scene ('" + root->Path() +
                             "')");
    }
  }
  std::vector<Ref<GameObject>> refs;
  // Every root is linked before any is refreshed, so that an Awake on the first can already find
  // the others in the scene.
  for (GameObject* root : roots) {
    Link(*root, scene.Handle(), nullptr);
    refs.emplace_back(root);
  }
  for (const auto& r : refs) {
    if (GameObject* go = r.Get()) RefreshHierarchy(*go);
  }
}

Ref<GameObject> World::CopyAsTemplate(const GameObject& original) {
  Ref<GameObject> copy = CopyHierarchy(original);
  copy->SetName(original.Name());
  return copy;
}

Ref<GameObject> World::Instantiate(const GameObject& original, Transform* parent,
                                   bool instantiateInWorldSpace) {
  if (parent && parent->GetGameObject().destroying_) {
    LogError("cannot instantiate '" + original.Name() + "' under '" +
             parent->GetGameObject().Path() + "': it is being destroyed");
    return {};
  }
  // The world pose is taken from the original, because the copy receives only local values and has
  // no parent yet.
  const glm::vec3 position = original.transform_->Position();
  const glm::quat rotation = original.transform_->Rotation();
  const glm::vec3 scale = original.transform_->LossyScale();
  Ref<GameObject> copy = CopyHierarchy(original);
  Link(*copy, parent ? parent->GetGameObject().scene_ : scenes_.EnsureActive(), parent);
  // Otherwise the copy keeps the original's local pose, now relative to the new parent or the
  // scene.
  if (instantiateInWorldSpace && parent) {
    Transform& t = copy->GetTransform();
    t.SetPosition(position);
    t.SetRotation(rotation);
    const glm::vec3 ps = parent->LossyScale();
    // Divides out the parent's scale: a world scale of 3 under a parent of scale 2 becomes 1.5,
    // and a flattened parent axis gives 0.
    for (int i = 0; i < 3; ++i) t.localScale_[i] = std::abs(ps[i]) > 1e-12f ? scale[i] / ps[i] : 0;
    t.MarkDirty();
  }
  // Runs once parent and pose are final, so Awake and OnEnable see the copy where it belongs.
  RefreshHierarchy(*copy);
  return copy;
}

Ref<GameObject> World::Instantiate(const GameObject& original, const glm::vec3& position,
                                   const glm::quat& rotation, Transform* parent) {
  if (parent && parent->GetGameObject().destroying_) {
    LogError("cannot instantiate '" + original.Name() + "' under '" +
             parent->GetGameObject().Path() + "': it is being destroyed");
    return {};
  }
  Ref<GameObject> copy = CopyHierarchy(original);
  Link(*copy, parent ? parent->GetGameObject().scene_ : scenes_.EnsureActive(), parent);
  // The given pose is in world space even under a parent, so it can only be applied after Link has
  // set that parent.
  copy->GetTransform().SetPositionAndRotation(position, rotation);
  RefreshHierarchy(*copy);
  return copy;
}

Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<Transform>& parent,
                            bool instantiateInWorldSpace) {
  GameObject* o = original.Get();
  if (!o) {
    LogError("the object to instantiate is none");
    return {};
  }
  // The copy is made in the world that owns the original.
  return o->GetWorld().Instantiate(*o, parent.Get(), instantiateInWorldSpace);
}

Ref<GameObject> Instantiate(const Ref<GameObject>& original, const glm::vec3& position,
                            const glm::quat& rotation, const Ref<Transform>& parent) {
  GameObject* o = original.Get();
  if (!o) {
    LogError("the object to instantiate is none");
    return {};
  }
  return o->GetWorld().Instantiate(*o, position, rotation, parent.Get());
}

}  // namespace engine::scene
