#pragma once

#include <glm/vec2.hpp>

namespace tarnwell::core::ecs::input {

// The player's steering of the current frame. It lives for one frame: the input system deletes
// every copy at the start of its run and adds fresh ones.
struct InputComp {
  glm::vec2 Vector{0.0f};     // unit length, or zero when the stick is (almost) at rest
  glm::vec2 RawVector{0.0f};  // "Move" as read this frame, unnormalised
  bool HasTouch = false;      // touching the stick or holding any key or button
  bool Jump = false;          // nothing sets it
};

// While any entity carries it, every player gets a zero input.
struct LockInputsComp {};

}  // namespace tarnwell::core::ecs::input
