#pragma once

#include <memory>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine::scene {

namespace detail {

// Holds one T for one world, kept among the world's assets so it goes with the world.
template <class T>
class PerWorldHolder final : public Object {
 public:
  explicit PerWorldHolder(World& world) : world_(&world) { All().push_back(this); }
  ~PerWorldHolder() override { std::erase(All(), this); }
  static std::vector<PerWorldHolder*>& All() {
    static std::vector<PerWorldHolder*> all;
    return all;
  }
  World* world_;
  T value;
};

}  // namespace detail

// The world's own T, made on first use and then set up by `setUp` (when given); it lives as long
// as the world.
template <class T>
T& PerWorld(World& world, void (*setUp)(T&) = nullptr) {
  using Holder = detail::PerWorldHolder<T>;
  for (Holder* h : Holder::All()) {
    if (h->world_ == &world) return h->value;
  }
  auto owned = std::make_unique<Holder>(world);
  Holder& holder = *owned;
  if (setUp) setUp(holder.value);
  world.AdoptAsset(std::move(owned));
  return holder.value;
}

}  // namespace engine::scene
