#pragma once

namespace engine::serial {
class TypeRegistry;
}
namespace engine::timeline {
class TimelineTypes;
}

namespace tarnwell::timeline {

// Registers the game's timeline components for scenes and prefabs.
void RegisterTimelineTypes(engine::serial::TypeRegistry& registry);
// Registers the game's tracks and clips for timeline files.
void RegisterTimelineTracks(engine::timeline::TimelineTypes& types);

}  // namespace tarnwell::timeline
