#pragma once

#include <vector>

namespace engine::scene {

// One key of an animation curve: the value at a time and the slopes either side of it.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// An editable curve from time to value: cubic Hermite segments between keys sorted by time,
// held at the first and last key's value outside their range. A curve without keys is 0.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A flat curve over [timeStart, timeEnd].
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Starts and ends with zero slope.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;
  // Inserts a key in time order and returns its index.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine::scene
