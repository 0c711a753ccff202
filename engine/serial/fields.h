#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

namespace engine::scene {
class World;
}

namespace engine::serial {

// What a reference in the file being read can resolve against: the ids of its objects and
// components, and the world whose resources asset references load from.
class ReadContext {
 public:
  ReadContext(scene::World& world, std::string file) : world_(world), file_(std::move(file)) {}

  scene::World& World() const { return world_; }
  const std::string& File() const { return file_; }

  // Throws std::runtime_error when the id is taken.
  void Define(long long id, scene::Ref<scene::Object> object);
  // The object with that id; throws std::runtime_error naming the id when there is none.
  scene::Ref<scene::Object> Resolve(long long id) const;

  // The context of the read in progress on this thread (for references inside nested records).
  static ReadContext* Current();

  class Scope {
   public:
    explicit Scope(ReadContext& ctx);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ReadContext* previous_;
  };

 private:
  scene::World& world_;
  std::string file_;
  std::unordered_map<long long, scene::Ref<scene::Object>> ids_;
};

namespace detail {
// Loads an asset reference ({"asset": "path"}) of the given type; throws when it does not load.
scene::Ref<scene::Object> LoadAsset(std::type_index type, const std::string& path);
std::string JsonTypeName(const nlohmann::json& j);

template <class T>
scene::Ref<T> ConvertReference(const scene::Ref<scene::Object>& target, const std::string& what) {
  if constexpr (std::is_base_of_v<scene::Component, T> && !std::is_same_v<T, scene::Component>) {
    if (auto go = scene::RefCast<scene::GameObject>(target)) {
      if (auto c = go->template GetComponent<T>()) return c;
      throw std::runtime_error(what + " is the object '" + go->Name() + "', which has no " +
                               scene::TypeName(typeid(T)));
    }
  }
  if (auto t = scene::RefCast<T>(target)) return t;
  throw std::runtime_error(what + " is a " + scene::TypeName(typeid(*target.Get())) + ", not a " +
                           scene::TypeName(typeid(T)));
}

template <class T>
scene::Ref<T> ReadReference(const nlohmann::json& j) {
  if (j.is_null()) return {};
  if (!j.is_object() || j.size() != 1 || (!j.contains("ref") && !j.contains("asset"))) {
    throw std::runtime_error(
        R"(a reference must be null, {"ref": <id>} or {"asset": "<path>"}, not )" +
        JsonTypeName(j));
  }
  if (j.contains("ref")) {
    const auto& id = j.at("ref");
    if (!id.is_number_integer())
      throw std::runtime_error("the id of a reference must be an integer");
    ReadContext* ctx = ReadContext::Current();
    if (!ctx)
      throw std::runtime_error("object references can only be read inside a scene or prefab");
    const long long n = id.get<long long>();
    return ConvertReference<T>(ctx->Resolve(n), "the object with id " + std::to_string(n));
  }
  const auto& path = j.at("asset");
  if (!path.is_string()) throw std::runtime_error("an asset path must be a string");
  const std::string p = path.get<std::string>();
  if constexpr (std::is_base_of_v<scene::Component, T> || std::is_same_v<T, scene::GameObject>) {
    return ConvertReference<T>(LoadAsset(typeid(scene::GameObject), p), "the asset '" + p + "'");
  } else {
    return ConvertReference<T>(LoadAsset(typeid(T), p), "the asset '" + p + "'");
  }
}

template <int N>
glm::vec<N, float> ReadVector(const nlohmann::json& j) {
  static const char* names[] = {"x", "y", "z", "w"};
  glm::vec<N, float> v(0.0f);
  if (j.is_array()) {
    if (j.size() != N) {
      throw std::runtime_error("expected an array of " + std::to_string(N) + " numbers, got " +
                               std::to_string(j.size()));
    }
    for (int i = 0; i < N; ++i) {
      if (!j[i].is_number())
        throw std::runtime_error("expected numbers, got " + JsonTypeName(j[i]));
      v[i] = j[i].get<float>();
    }
    return v;
  }
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      int i = 0;
      while (i < N && it.key() != names[i]) ++i;
      if (i == N) throw std::runtime_error("unknown vector component '" + it.key() + "'");
      if (!it->is_number()) throw std::runtime_error("expected numbers, got " + JsonTypeName(*it));
      v[i] = it->get<float>();
    }
    return v;
  }
  throw std::runtime_error("expected an array of " + std::to_string(N) + " numbers, got " +
                           JsonTypeName(j));
}

// [x, y, z, w] as a quaternion.
glm::quat ReadQuat(const nlohmann::json& j);

// Reads one field value of type M. Handles, glm vectors and quaternions are read here; every other
// type through nlohmann (its from_json, e.g. records declared with
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT).
template <class M>
void ReadValue(const nlohmann::json& j, M& out) {
  if constexpr (std::is_same_v<M, glm::vec2>) {
    out = ReadVector<2>(j);
  } else if constexpr (std::is_same_v<M, glm::vec3>) {
    out = ReadVector<3>(j);
  } else if constexpr (std::is_same_v<M, glm::vec4>) {
    out = ReadVector<4>(j);
  } else if constexpr (std::is_same_v<M, glm::quat>) {
    out = ReadQuat(j);
  } else if constexpr (std::is_same_v<M, bool>) {
    if (!j.is_boolean()) throw std::runtime_error("expected true or false, got " + JsonTypeName(j));
    out = j.get<bool>();
  } else if constexpr (std::is_arithmetic_v<M>) {
    if (!j.is_number()) throw std::runtime_error("expected a number, got " + JsonTypeName(j));
    if constexpr (std::is_integral_v<M>) {
      if (!j.is_number_integer()) throw std::runtime_error("expected an integer, got " + j.dump());
    }
    out = j.get<M>();
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (!j.is_string()) throw std::runtime_error("expected a string, got " + JsonTypeName(j));
    out = j.get<std::string>();
  } else {
    j.get_to(out);
  }
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

}  // namespace detail

// One editor-set field of a component type: how to read it from JSON into a component.
struct FieldInfo {
  std::string name;
  std::function<void(scene::Component& component, const nlohmann::json& value)> read;
};

// The list a component type fills in its `static void DeclareFields(Fields<Self>& f)`:
//   f.Add("speed", &Mover::speed).Add("target", &Mover::target);
// A field's JSON key is its name; fields not given in the file keep the constructor's default.
template <class T>
class Fields {
 public:
  template <class M, class C>
  requires std::is_base_of_v<C, T> Fields& Add(std::string name, M C::*member) {
    list_.push_back(
        FieldInfo{std::move(name), [member](scene::Component& c, const nlohmann::json& j) {
                    auto& object = static_cast<C&>(static_cast<T&>(c));
                    if constexpr (detail::IsVector<M>::value) {
                      ReadVectorField(j, object.*member);
                    } else {
                      detail::ReadValue(j, object.*member);
                    }
                  }});
    return *this;
  }
  // Takes over the fields a base class declares.
  template <class B>
  requires std::is_base_of_v<B, T> Fields& Inherit() {
    Fields<B> base;
    B::DeclareFields(base);
    for (auto& f : base.List()) list_.push_back(f);
    return *this;
  }
  const std::vector<FieldInfo>& List() const { return list_; }

 private:
  template <class V, class A>
  static void ReadVectorField(const nlohmann::json& j, std::vector<V, A>& out) {
    if (!j.is_array())
      throw std::runtime_error("expected an array, got " + detail::JsonTypeName(j));
    std::vector<V, A> values(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        detail::ReadValue(j[i], values[i]);
      } catch (const std::exception& e) {
        throw std::runtime_error("element " + std::to_string(i) + ": " + e.what());
      }
    }
    out = std::move(values);
  }

  std::vector<FieldInfo> list_;
};

}  // namespace engine::serial

// Handles inside records read through nlohmann (a record's field of type Ref<T>).
template <class T>
struct nlohmann::adl_serializer<engine::scene::Ref<T>> {
  static void from_json(const nlohmann::json& j, engine::scene::Ref<T>& out) {
    out = engine::serial::detail::ReadReference<T>(j);
  }
  static void to_json(nlohmann::json& j, const engine::scene::Ref<T>& ref) {
    j = ref ? nlohmann::json{{"name", ref->Name()}} : nlohmann::json(nullptr);
  }
};
