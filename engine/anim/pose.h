#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine::scene {
class Transform;
}

namespace engine::anim {

// Index of a curve property in kProperties, -1 for one the animator cannot drive.
int PropertyIndex(std::string_view property);

// One property of `target`'s object, read and written as the animator's curves are; false when
// the object lacks it. Rotations are not read here: the pose writes them per object, all axes
// at once.
bool ReadAnimatedProperty(scene::Transform& target, std::string_view property, float& value);
void WriteAnimatedProperty(scene::Transform& target, std::string_view property, float value);

// The values the curves of one update give the objects below an animator, weighted per object
// and property and written out together, so blended motions, cross-fades and layers mix before
// anything is set. Rotations are keyed as local Euler angles; the axes a pose does not key keep
// the object's own.
class Pose {
 public:
  void Clear();
  bool Empty() const { return entries_.empty(); }
  void Add(scene::Transform& target, int property, float value, float weight);
  // Lays `over` on this pose with `weight` (0..1); a property only `over` keys blends from the
  // object's current value.
  void Overlay(const Pose& over, float weight);
  void Apply() const;

 private:
  struct Entry {
    scene::Transform* target;
    int property;
    float sum;
    float weight;
    float Value() const { return weight > 0.0f ? sum / weight : sum; }
  };
  Entry* Find(const scene::Transform* target, int property);
  Entry& Insert(const Entry& entry);
  std::size_t SlotOf(const scene::Transform* target, int property) const;
  void Rehash(std::size_t slots);
  struct Turn {
    scene::Transform* target;
    float euler[3];
    int keyed;  // bit per axis
  };
  std::vector<Entry> entries_;
  std::vector<int> slots_;           // open addressing over entries_, -1 for free
  mutable std::vector<Turn> turns_;  // scratch of Apply
};

}  // namespace engine::anim
