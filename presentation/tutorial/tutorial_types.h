#pragma once

namespace engine::scene {
class World;
}
namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::tutorial {

// The tutorial's scene components (elements, highlighter parts, graph owners).
void RegisterTutorialTypes(engine::serial::TypeRegistry& registry);
// The graph files, with the tutorial's tasks and operations, for the world's graphs.
void InstallTutorialGraphs(engine::scene::World& world);

}  // namespace tarnwell::tutorial
