/*
 * Turns the JSON of a scene or prefab into template game objects, and hooks this into a world as
 * its scene builder and prefab loader. ReadObjects hands the parsed text to a Reader, which
 * creates the objects and components, then links parents, then fills fields, so an id may be used
 * above the place that defines it. Problems in the document surface as SerialError, and a Reader
 * that did not finish destroys what it made. Scene roots are then attached to their scene, while a
 * prefab's single root stays a template.
 */
#include "engine/serial/scene_reader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace engine::serial {
namespace {

using nlohmann::json;
using scene::GameObject;
using scene::Ref;

// Turns any failure below into a SerialError at `path`.
template <class F>
void At(const std::string& file, const std::string& path, F&& body) {
  try {
    body();
  } catch (const SerialError&) {
    // A SerialError already carries its file and JSON path, so it passes unchanged; wrapping it
    // would put the outer place in front of the exact one.
    throw;
  } catch (const std::exception& e) {
    throw SerialError(file, path, e.what());
  }
}

// `j` must be an object, because key() throws on the iterators of other JSON values; the callers
// check that first.
void CheckKeys(const json& j, std::initializer_list<std::string_view> allowed,
               const std::string& file, const std::string& path, const char* what) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
      throw SerialError(file, path + "/" + it.key(), std::string("unknown key of ") + what);
    }
  }
}

class Reader {
 public:
  Reader(scene::World& world, const TypeRegistry& registry, std::string file)
      : world_(world), registry_(registry), ctx_(world, file), file_(std::move(file)) {}

  // Runs the rollback whenever Read was left by an exception, since done_ is set only at its end.
  ~Reader() {
    if (!done_) {
      // Failed half-way: nothing that was made stays behind.
      for (auto& go : made_) {
        if (go) scene::Object::DestroyImmediate(go);
      }
    }
  }

  std::vector<Ref<GameObject>> Read(const json& doc) {
    // References inside fields find ctx_ only through ReadContext::Current(), so the scope has to
    // cover the field pass as well.
    ReadContext::Scope scope(ctx_);
    if (!doc.is_object()) throw SerialError(file_, "", "a scene or prefab must be a JSON object");
    CheckKeys(doc, {"objects"}, file_, "", "a scene or prefab");
    if (!doc.contains("objects") || !doc["objects"].is_array()) {
      throw SerialError(file_, "/objects", "expected an array of objects");
    }
    const json& objects = doc["objects"];
    std::vector<GameObject*> roots;
    for (std::size_t i = 0; i < objects.size(); ++i) {
      roots.push_back(&ReadObject(objects[i], "/objects/" + std::to_string(i), nullptr));
    }
    // Both passes need the id table complete, which it is only after the loop above has visited
    // the whole document.
    for (const auto& link : parents_) LinkParent(link);
    for (const auto& f : fields_) ReadFields(f);
    std::vector<Ref<GameObject>> out;
    for (GameObject* r : roots) {
      // An entry with a "parent" key has been linked by now and is no root any more. With objects
      // 1 and 2, where 2 names 1 as its parent, only 1 is returned.
      if (!r->GetTransform().Parent()) out.emplace_back(r);
    }
    done_ = true;
    return out;
  }

 private:
  // A component that exists but whose fields are still unread. `j` points into the document, so
  // the document must outlive the Reader's passes.
  struct PendingFields {
    Ref<scene::Component> component;
    const ComponentType* type;
    const json* j;
    std::string path;
  };
  struct PendingParent {
    Ref<GameObject> child;
    long long parentId;
    std::string path;
  };

  // Creates one object and, by recursion, its children; `parent` is null for an entry of the
  // top-level list. Fields and "parent" ids are only queued here. An absent key leaves what the
  // prefab copy or the new template already had.
  GameObject& ReadObject(const json& j, const std::string& path, GameObject* parent) {
    if (!j.is_object())
      throw SerialError(file_, path, "expected an object, got " + detail::JsonTypeName(j));
    CheckKeys(j,
              {"id", "name", "active", "layer", "tag", "transform", "prefab", "parent", "children",
               "components"},
              file_, path, "an object");
    GameObject& go = MakeObject(j, path);
    if (parent) go.GetTransform().SetParent(&parent->GetTransform(), false);
    if (j.contains("id")) Define(j["id"], Ref<scene::Object>(&go), path + "/id");
    if (j.contains("name"))
      At(file_, path + "/name", [&] {
        std::string name;
        detail::ReadValue(j["name"], name);
        go.SetName(std::move(name));
      });
    if (j.contains("active"))
      At(file_, path + "/active", [&] {
        bool active = true;
        detail::ReadValue(j["active"], active);
        go.SetActive(active);
      });
    if (j.contains("layer"))
      At(file_, path + "/layer", [&] { go.SetLayer(ReadLayer(j["layer"])); });
    if (j.contains("tag"))
      At(file_, path + "/tag", [&] {
        std::string tag;
        detail::ReadValue(j["tag"], tag);
        go.SetTag(std::move(tag));
      });
    if (j.contains("transform"))
      ReadTransform(j["transform"], go.GetTransform(), path + "/transform");
    if (j.contains("parent")) {
      if (parent)
        throw SerialError(file_, path + "/parent", "a nested object already has a parent");
      At(file_, path + "/parent", [&] {
        long long id = 0;
        detail::ReadValue(j["parent"], id);
        // Only the number is stored, as the object with that id may come further down the file.
        parents_.push_back({Ref<GameObject>(&go), id, path + "/parent"});
      });
    }
    if (j.contains("components")) {
      const json& comps = j["components"];
      if (!comps.is_array()) throw SerialError(file_, path + "/components", "expected an array");
      for (std::size_t i = 0; i < comps.size(); ++i) {
        ReadComponent(comps[i], go, path + "/components/" + std::to_string(i));
      }
    }
    if (j.contains("children")) {
      const json& children = j["children"];
      if (!children.is_array()) throw SerialError(file_, path + "/children", "expected an array");
      for (std::size_t i = 0; i < children.size(); ++i) {
        ReadObject(children[i], path + "/children/" + std::to_string(i), &go);
      }
    }
    return go;
  }

  GameObject& MakeObject(const json& j, const std::string& path) {
    Ref<GameObject> go;
    if (j.contains("prefab")) {
      At(file_, path + "/prefab", [&] {
        std::string prefabPath;
        detail::ReadValue(j["prefab"], prefabPath);
        auto prefab = scene::RefCast<GameObject>(
            world_.GetResources().LoadOrThrow(typeid(GameObject), prefabPath));
        // The keys read later change this copy and not the prefab that the resources returned.
        go = world_.CopyAsTemplate(*prefab);
      });
    } else {
      go = world_.CreateTemplate("GameObject");
    }
    // Recorded before any other key of the object is read, so that a failure in one of them still
    // gets the object destroyed.
    made_.push_back(go);
    return *go;
  }

  void Define(const json& id, Ref<scene::Object> object, const std::string& path) {
    At(file_, path, [&] {
      long long n = 0;
      detail::ReadValue(id, n);
      ctx_.Define(n, std::move(object));
    });
  }

  // Accepts a layer name or an integer in range. A number must be written as an integer: 8 passes,
  // but 8.0 is a float in JSON and ReadValue rejects it.
  int ReadLayer(const json& j) {
    if (j.is_string()) {
      const int layer = scene::LayerMask::NameToLayer(j.get<std::string>());
      if (layer < 0) throw std::runtime_error("no layer is named '" + j.get<std::string>() + "'");
      return layer;
    }
    int layer = 0;
    detail::ReadValue(j, layer);
    if (layer < 0 || layer >= scene::LayerMask::kCount) {
      throw std::runtime_error("layer " + std::to_string(layer) + " is outside 0..31");
    }
    return layer;
  }

  // Sets only the parts that are given, all local to the parent. ReadVector also accepts an object
  // and leaves missing components at 0, so a scale of {"x": 2} becomes (2, 0, 0) and not (2, 1,
  // 1).
  void ReadTransform(const json& j, scene::Transform& t, const std::string& path) {
    if (!j.is_object()) throw SerialError(file_, path, "expected an object");
    CheckKeys(j, {"position", "rotation", "euler", "scale"}, file_, path, "a transform");
    // Both keys set the same rotation, so the one applied last would silently win.
    if (j.contains("rotation") && j.contains("euler")) {
      throw SerialError(file_, path, "give either \"rotation\" or \"euler\", not both");
    }
    if (j.contains("position")) {
      At(file_, path + "/position",
         [&] { t.SetLocalPosition(detail::ReadVector<3>(j["position"])); });
    }
    if (j.contains("rotation")) {
      // ReadQuat normalizes, so [0, 0, 0, 2] ends up as [0, 0, 0, 1].
      At(file_, path + "/rotation", [&] { t.SetLocalRotation(detail::ReadQuat(j["rotation"])); });
    }
    if (j.contains("euler")) {
      At(file_, path + "/euler", [&] { t.SetLocalEulerAngles(detail::ReadVector<3>(j["euler"])); });
    }
    if (j.contains("scale")) {
      At(file_, path + "/scale", [&] { t.SetLocalScale(detail::ReadVector<3>(j["scale"])); });
    }
  }

  void ReadComponent(const json& j, GameObject& go, const std::string& path) {
    if (!j.is_object())
      throw SerialError(file_, path, "expected an object, got " + detail::JsonTypeName(j));
    if (!j.contains("type") || !j["type"].is_string()) {
      throw SerialError(file_, path + "/type", "a component needs its type name as a string");
    }
    const std::string typeName = j["type"].get<std::string>();
    const ComponentType* type = registry_.Find(typeName);
    if (!type)
      throw SerialError(file_, path + "/type", "unknown component type '" + typeName + "'");
    Ref<scene::Component> c;
    At(file_, path, [&] { c = go.AddComponentInstance(type->create()); });
    if (j.contains("id")) Define(j["id"], c, path + "/id");
    // The id is defined above but the fields wait, because a reference among them may name a
    // component that is not created yet.
    fields_.push_back({c, type, &j, path});
  }

  // nlohmann::json keeps object keys sorted, so fields are set in key order and not in file order:
  // "enabled" is applied before "speed" wherever it stands.
  void ReadFields(const PendingFields& f) {
    scene::Component& c = *f.component;
    for (auto it = f.j->begin(); it != f.j->end(); ++it) {
      const std::string& key = it.key();
      const std::string path = f.path + "/" + key;
      // ReadComponent has used these two already. Like "enabled" below, they are handled before
      // the field lookup, so a declared field with one of these names would never be read.
      if (key == "type" || key == "id") continue;
      if (key == "enabled") {
        // Only a Behaviour can be switched off; for other components the cast gives null and the
        // key is an error.
        auto* b = dynamic_cast<scene::Behaviour*>(&c);
        if (!b) throw SerialError(file_, path, f.type->name + " cannot be disabled");
        At(file_, path, [&] {
          bool enabled = true;
          detail::ReadValue(*it, enabled);
          b->SetEnabled(enabled);
        });
        continue;
      }
      const FieldInfo* field = f.type->FindField(key);
      if (!field) throw SerialError(file_, path, "unknown field '" + key + "' of " + f.type->name);
      At(file_, path, [&] { field->read(c, *it); });
    }
  }

  // The id must belong to a game object; ConvertReference throws for that of a component.
  void LinkParent(const PendingParent& p) {
    At(file_, p.path, [&] {
      auto parent = detail::ConvertReference<GameObject>(
          ctx_.Resolve(p.parentId), "the parent " + std::to_string(p.parentId));
      // Links are made one by one, so this check sees the earlier ones. If 1 names 2 and 2 names
      // 1, the first link succeeds and the second throws, which keeps the hierarchy free of
      // cycles.
      if (parent->GetTransform().IsChildOf(p.child->GetTransform())) {
        throw std::runtime_error("the parent " + std::to_string(p.parentId) +
                                 " is the object itself or one of its children");
      }
      p.child->GetTransform().SetParent(&parent->GetTransform(), false);
    });
  }

  scene::World& world_;
  const TypeRegistry& registry_;
  // Must stay declared before file_: members are initialized in this order, and the constructor
  // copies the name into ctx_ before moving it into file_.
  ReadContext ctx_;
  std::string file_;
  std::vector<Ref<GameObject>> made_;
  std::vector<PendingFields> fields_;
  std::vector<PendingParent> parents_;
  bool done_ = false;
};

json Parse(std::string_view text, const std::string& file) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    // The empty path stands for the whole document, and SerialError prints it as "/".
    throw SerialError(file, "", std::string("not valid JSON: ") + e.what());
  }
}

std::string ReadText(const std::filesystem::path& path, const std::string& file) {
  // Binary mode keeps the bytes as they are, so positions in parse errors match the file. An empty
  // file gives an empty string, which Parse rejects.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SerialError(file, "", "cannot open " + path.string());
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

std::vector<Ref<GameObject>> ReadObjects(scene::World& world, const TypeRegistry& registry,
                                         std::string_view text, const std::string& file) {
  Reader reader(world, registry, file);
  // The parsed document is a temporary that lives until Read has returned, as the queued field
  // pointers require.
  return reader.Read(Parse(text, file));
}

void LoadSceneFile(scene::World& world, const TypeRegistry& registry, scene::Scene scene,
                   const std::filesystem::path& path, const std::string& file) {
  auto roots = ReadObjects(world, registry, ReadText(path, file), file);
  std::vector<GameObject*> raw;
  for (auto& r : roots) raw.push_back(r.Get());
  world.AttachToScene(raw, scene);
}

Ref<GameObject> LoadPrefabFile(scene::World& world, const TypeRegistry& registry,
                               const std::filesystem::path& path, const std::string& file) {
  auto roots = ReadObjects(world, registry, ReadText(path, file), file);
  if (roots.size() != 1) {
    // The Reader finished normally and no longer cleans up, so the roots have to be destroyed
    // here. With no roots the loop does nothing and the error says "not 0".
    for (auto& r : roots) scene::Object::DestroyImmediate(r);
    throw SerialError(
        file, "/objects",
        "a prefab holds exactly one root object, not " + std::to_string(roots.size()));
  }
  return roots.front();
}

std::filesystem::path SceneFile(const std::filesystem::path& assetsRoot, const std::string& name) {
  std::string rel = name;
  // Level configurations name scenes as "Scenes/<Name>".
  if (rel.size() > 7) {
    std::string head = rel.substr(0, 7);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (head == "scenes/") rel = rel.substr(7);
  }
  const std::string file = "scenes/" + rel + ".scene.json";
  // Checked after stripping, so the part that is really appended to the scenes folder is what gets
  // judged.
  if (auto why = scene::Resources::CheckPath(rel)) throw SerialError(file, "", *why);
  return assetsRoot / file;
}

void Install(scene::World& world, const TypeRegistry& registry) {
  const TypeRegistry* reg = &registry;
  world.Scenes().SetBuilder([reg](scene::World& w, scene::Scene s, const std::string& name) {
    const auto path = SceneFile(w.AssetsRoot(), name);
    // Relative to the assets root, so errors read "scenes/Boot.scene.json" on every machine.
    const std::string file = std::filesystem::relative(path, w.AssetsRoot()).generic_string();
    if (!std::filesystem::is_regular_file(path)) {
      throw SerialError(file, "", "there is no scene named '" + name + "'");
    }
    LoadSceneFile(w, *reg, s, path, file);
  });
  world.GetResources().RegisterLoader<GameObject>(
      {".prefab.json"}, [reg](const scene::Resources::LoadRequest& r) -> Ref<scene::Object> {
        // The request's path gets its extension back for errors: "Prefabs/Car" is reported as
        // "Prefabs/Car.prefab.json".
        return LoadPrefabFile(r.world, *reg, r.file, r.path + ".prefab.json");
      });
}

}  // namespace engine::serial
