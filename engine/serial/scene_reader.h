#pragma once

// Scenes and prefabs as JSON. A scene is assets/scenes/<Name>.scene.json; a prefab is a resource
// <path>.prefab.json below assets/resources/. Both hold:
//
//   { "objects": [                         root objects, in order
//       { "id": 1,                         optional; unique among the file's objects and components
//         "name": "Player",                default "GameObject"
//         "active": true,                  default true
//         "layer": 8 or "NPC",             by number or by name; default 0
//         "tag": "Player",                 default "Untagged"
//         "transform": { "position": [0, 1, 0],
//                        "rotation": [0, 0, 0, 1]  (x, y, z, w) or "euler": [0, 90, 0] (degrees),
//                        "scale": [1, 1, 1] },
//         "prefab": "Prefabs/Car",         optional: the object is a copy of that prefab; the keys
//                                          here override its name, activity, layer, tag and pose,
//                                          and its components and children are added to the copy
//         "parent": 7,                     optional: the id of another object of the file, instead
//                                          of nesting it under "children"
//         "children": [ { ... } ],
//         "components": [
//           { "type": "Mover",             a name registered in the TypeRegistry
//             "id": 2, "enabled": true,    optional
//             "speed": 3.5,                every other key is a declared field of the type
//             "target": { "ref": 1 },      an object or component of this file by id (a component
//                                          field given an object takes that object's component)
//             "bullet": { "asset": "Prefabs/Bullet" },   a resource by path
//             "none": null }               an empty reference
//         ] } ] }
//
// Vectors, quaternions and colours (glm::vec4) are arrays of numbers. Unknown keys, component
// types or fields, values of the wrong type and references that do not resolve are errors
// (SerialError) naming the file and the JSON path, e.g.
//   "scenes/Boot.scene.json: /objects/3/components/0/speed: expected a number, got string".

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/serial/serial_error.h"
#include "engine/serial/type_registry.h"

namespace engine::scene {
class World;
}

namespace engine::serial {

// Reads the document's objects as templates (objects of no scene, nothing awake); returns the
// roots in file order. `file` names the source in errors. Throws SerialError, leaving nothing.
std::vector<scene::Ref<scene::GameObject>> ReadObjects(scene::World& world,
                                                       const TypeRegistry& registry,
                                                       std::string_view text,
                                                       const std::string& file);

// Reads a scene file into `scene` and wakes its objects (Awake/OnEnable once all exist).
void LoadSceneFile(scene::World& world, const TypeRegistry& registry, scene::Scene scene,
                   const std::filesystem::path& path, const std::string& file);

// Reads a prefab file: exactly one root object, kept as a template.
scene::Ref<scene::GameObject> LoadPrefabFile(scene::World& world, const TypeRegistry& registry,
                                             const std::filesystem::path& path,
                                             const std::string& file);

// The file of the scene named `name` ("Boot", or "Scenes/City" for assets/scenes/City); throws
// SerialError for a name that is absolute or contains "..".
std::filesystem::path SceneFile(const std::filesystem::path& assetsRoot, const std::string& name);

// Makes the world load scenes by name from <assets>/scenes/ and prefabs (GameObject resources)
// from <assets>/resources/*.prefab.json. `registry` must outlive the world.
void Install(scene::World& world, const TypeRegistry& registry);

}  // namespace engine::serial
