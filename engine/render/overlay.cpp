/*
 * Finds or creates the one Overlays of a world through a process-wide list of live instances,
 * which the constructor and destructor keep current. The world takes ownership through AdoptAsset.
 */
#include "engine/render/overlay.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace engine::render {

namespace {
std::vector<Overlays*>& Registry() {
  static std::vector<Overlays*> all;
  return all;
}
}  // namespace

Overlays& Overlays::For(scene::World& world) {
  if (Overlays* found = Find(world)) return *found;
  auto owned = std::make_unique<Overlays>(world);
  // Taken before the move, because owned is null afterwards.
  Overlays& o = *owned;
  world.AdoptAsset(std::move(owned));
  return o;
}

Overlays* Overlays::Find(const scene::World& world) {
  for (Overlays* o : Registry()) {
    if (o->world_ == &world) return o;
  }
  return nullptr;
}

Overlays::Overlays(scene::World& world) : world_(&world) {
  Registry().push_back(this);
}

Overlays::~Overlays() {
  std::erase(Registry(), this);
}

// Adding a source twice keeps its first place in the order. The pointer is borrowed, so a source
// must be removed before it dies.
void Overlays::Add(OverlaySource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) {
    sources_.push_back(source);
  }
}

void Overlays::Remove(OverlaySource* source) {
  std::erase(sources_, source);
}

}  // namespace engine::render
