/*
 * Runs the registered blenders over an animator in the order they were added.
 */
#include "engine/anim/pose_blenders.h"

#include <algorithm>

namespace engine::anim {

int PoseBlenders::Add(Blender blender) {
  entries_.push_back({++nextId_, std::move(blender)});
  return nextId_;
}

void PoseBlenders::Remove(int id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void PoseBlenders::Run(Animator& animator) {
  // Looping over a copy keeps the iteration valid while a blender changes entries_; the id check
  // skips any removed meanwhile.
  const auto entries = entries_;
  for (const Entry& e : entries) {
    const bool live = std::any_of(entries_.begin(), entries_.end(),
                                  [&](const Entry& now) { return now.id == e.id; });
    if (live) e.blender(animator);
  }
}

}  // namespace engine::anim
