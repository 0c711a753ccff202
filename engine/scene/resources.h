#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/object.h"

namespace engine::scene {

class Component;
class GameObject;
class World;

// A text or binary file among the resources.
class TextAsset final : public Object {
 public:
  explicit TextAsset(std::string bytes) : bytes_(std::move(bytes)) {}
  const std::string& Text() const { return bytes_; }
  const std::vector<std::uint8_t>& Bytes() const;

 private:
  std::string bytes_;
  mutable std::vector<std::uint8_t> byteCopy_;
};

// Everything loadable by path below the resources root (assets/resources/). Paths are relative to
// that root, use '/', and name the file without its kind's extension ("UISystem/Windows/Shop").
// A path that is absolute, contains "..", or otherwise leads outside the root is refused with an
// error naming it. Loaded assets are kept and handed out again.
class Resources {
 public:
  struct LoadRequest {
    World& world;
    std::filesystem::path file;  // the file found for the path
    std::string path;            // the resource path as asked for
  };
  // Makes the asset from its file; throws with a clear message on a damaged file.
  using Loader = std::function<Ref<Object>(const LoadRequest&)>;

  Resources(World& world, std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }
  void SetRoot(std::filesystem::path root);

  // Registers how assets of type T are loaded: the file extensions tried (in order, each
  // appended to the path, e.g. ".prefab.json") and the loader.
  template <class T>
  void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
    RegisterLoader(typeid(T), std::move(extensions), std::move(loader));
  }
  void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);

  // The asset at `path`, or none when there is none (a refused path or a damaged file is also
  // logged as an error). A component type loads the template object and gives its component.
  template <class T>
  Ref<T> Load(std::string_view path) {
    if constexpr (std::is_base_of_v<Component, T>) {
      return LoadComponent<T>(path);
    } else {
      return RefCast<T>(LoadAs(typeid(T), path));
    }
  }
  Ref<Object> LoadAs(std::type_index type, std::string_view path);
  // Like Load, but throws std::runtime_error naming the path instead of returning none.
  Ref<Object> LoadOrThrow(std::type_index type, std::string_view path);

  // Why `path` is refused, or nothing when it is a proper resource path.
  static std::optional<std::string> CheckPath(std::string_view path);
  // The file for a checked path with one of the extensions, or nothing.
  std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                const std::vector<std::string>& extensions) const;


 private:
  template <class T>
  Ref<T> LoadComponent(std::string_view path);

  struct Kind {
    std::vector<std::string> extensions;
    Loader loader;
  };
  World& world_;
  std::filesystem::path root_;
  std::map<std::type_index, Kind> kinds_;
  std::map<std::pair<std::type_index, std::string>, Ref<Object>> cache_;
};

}  // namespace engine::scene

#include "engine/scene/game_object.h"

template <class T>
engine::scene::Ref<T> engine::scene::Resources::LoadComponent(std::string_view path) {
  Ref<GameObject> go = RefCast<GameObject>(LoadAs(typeid(GameObject), path));
  return go ? go->GetComponent<T>() : Ref<T>{};
}
