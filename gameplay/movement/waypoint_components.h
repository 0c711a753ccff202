#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/object.h"
#include "engine/ui/ui_event.h"

namespace engine::scene {
class Transform;
}

namespace tarnwell::core::ecs::movement {

// A waypoint of the sidewalk graph: an agent that walks into its trigger is sent on to one of
// the successors.
struct WayPointComp {
  std::vector<engine::scene::Ref<engine::scene::Transform>> nextPoints;
  bool disabled = false;  // nobody is sent on from here
};

// The agent is to be sent to the nearest waypoint.
struct NeedsClosestWayPoint {};

}  // namespace tarnwell::core::ecs::movement

namespace tarnwell::core::ecs::movement::patrol {

// One point of a patrol route.
struct PatrolPoint {
  glm::vec3 position{0.0f};         // world
  float speed = 0.0f;               // m/s toward this point
  float time = 0.0f;                // s to stand after reaching it
  engine::ui::UIEvent<> onReached;  // fires when this point becomes the target
};

// A route walked in order, looping, or at random; carries the whole patrol state.
struct PatrolComp {
  std::vector<PatrolPoint> points;
  bool randomWalk = false;
  bool loop = false;  // sequential: start again; random: allow repeats
  int currentIndex = 0;
  float standTime = 0.0f;          // s
  std::vector<int> visitedPoints;  // random visit-once mode
  int laps = 0;  // run time: times a looping route in order came round to its first point
};

}  // namespace tarnwell::core::ecs::movement::patrol
