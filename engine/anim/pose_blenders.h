#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace engine::scene {
class GameObject;
}

namespace engine::anim {

class Animator;

// Poses blended over an animator's own after each of its steps (a timeline's animation, say), in
// the order added. A copied animator starts with none.
class PoseBlenders {
 public:
  using Blender = std::function<void(Animator& animator)>;

  PoseBlenders() = default;
  PoseBlenders(const PoseBlenders&) {}
  PoseBlenders& operator=(const PoseBlenders&) { return *this; }

  int Add(Blender blender);
  void Remove(int id);
  bool Empty() const { return entries_.empty(); }
  // A blender may remove itself or others while they run.
  void Run(Animator& animator);

 private:
  struct Entry {
    int id;
    Blender blender;
  };
  std::vector<Entry> entries_;
  int nextId_ = 0;
};

}  // namespace engine::anim
