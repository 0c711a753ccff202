/*
 * Converts shared restriction records to and from JSON through one static table, in which each row
 * pairs a "$type" tag with a C++ type, a reader and a writer. Writing finds its row by the
 * record's run-time type and reading finds it by the tag, so one row serves both directions. The
 * lambdas in a row handle just the fields of their own type; the tag, the null entry and the
 * errors are left to the two serializer functions.
 */
#include "gameplay/items/restriction_json.h"

#include <algorithm>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "gameplay/items/player_level_restrictions.h"
#include "presentation/tutorial/tutorial_completed_restriction.h"

namespace tarnwell::core::restrictions {
namespace {

using nlohmann::json;

// One kind of record that configuration may name.
struct RestrictionKind {
  const char* tag;
  // Matched exactly against the record's run-time type, so a class derived from a listed one needs
  // a row of its own.
  std::type_index type;
  std::function<std::shared_ptr<const IRestrictionDef>(const json&)> read;
  std::function<void(const IRestrictionDef&, json&)> write;
};

// Hides T behind the untyped signatures of the table. The cast in the writer throws std::bad_cast
// for a record of another type, so the row must be chosen by `type` before `write` is called.
template <class T, class Read, class Write>
RestrictionKind Kind(const char* tag, Read read, Write write) {
  return {tag, typeid(T), [read](const json& j) { return std::make_shared<const T>(read(j)); },
          [write](const IRestrictionDef& r, json& j) { write(dynamic_cast<const T&>(r), j); }};
}

// Built on the first call and shared by later ones.
const std::vector<RestrictionKind>& Kinds() {
  static const std::vector<RestrictionKind> kinds = {
      Kind<PlayerLevelRestriction>(
          "PlayerLevelRestriction",
          [](const json& j) { return PlayerLevelRestriction(j.value("level", 0)); },
          [](const PlayerLevelRestriction& r, json& j) { j["level"] = r.level; }),
      Kind<PlayerLevelRangeRestriction>(
          "PlayerLevelRangeRestriction",
          [](const json& j) {
            // A missing key reads as 0: with only "minLevel":3 the record becomes (3, 0), a range
            // without an upper bound. A key holding text instead of a number throws.
            return PlayerLevelRangeRestriction(j.value("minLevel", 0), j.value("maxLevel", 0));
          },
          [](const PlayerLevelRangeRestriction& r, json& j) {
            j["minLevel"] = r.minLevel;
            j["maxLevel"] = r.maxLevel;
          }),
      Kind<::tarnwell::tutorial::TutorialCompletedRestriction>(
          "TutorialCompletedRestriction",
          [](const json& j) {
            return ::tarnwell::tutorial::TutorialCompletedRestriction(
                j.value("TutorialId", std::string()));
          },
          [](const ::tarnwell::tutorial::TutorialCompletedRestriction& r, json& j) {
            j["TutorialId"] = r.TutorialId;
          }),
  };
  return kinds;
}

[[noreturn]] void Fail(const std::string& problem, const json& j) {
  throw json::other_error::create(501, problem, &j);
}

}  // namespace
}  // namespace tarnwell::core::restrictions

namespace nlohmann {

using tarnwell::core::restrictions::IRestrictionDef;

void adl_serializer<std::shared_ptr<const IRestrictionDef>>::to_json(
    json& j, const std::shared_ptr<const IRestrictionDef>& r) {
  if (!r) {
    j = nullptr;
    return;
  }
  const auto& kinds = tarnwell::core::restrictions::Kinds();
  // Dereferencing gives the dynamic type, not IRestrictionDef, and needs the null check above.
  const std::type_index type(typeid(*r));
  const auto kind =
      std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.type == type; });
  if (kind == kinds.end()) {
    throw json::other_error::create(
        501, std::string("restriction type without a tag: ") + type.name(), nullptr);
  }
  // Drops whatever `j` held before; the tag goes in first and the writer then adds its fields
  // beside it.
  j = json::object();
  j["$type"] = kind->tag;
  kind->write(*r, j);
}

void adl_serializer<std::shared_ptr<const IRestrictionDef>>::from_json(
    const json& j, std::shared_ptr<const IRestrictionDef>& r) {
  using tarnwell::core::restrictions::Fail;
  // Cleared first, so that null yields an empty entry and a throw below doesn't leave an earlier
  // record in place.
  r.reset();
  if (j.is_null()) return;
  if (!j.is_object()) Fail("a restriction is an object or null", j);
  const auto tag = j.find("$type");
  if (tag == j.end() || !tag->is_string()) Fail("a restriction needs a \"$type\" text", j);
  const auto& kinds = tarnwell::core::restrictions::Kinds();
  const std::string name = tag->get<std::string>();
  const auto kind =
      std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return name == k.tag; });
  if (kind == kinds.end()) Fail("unknown restriction type \"" + name + "\"", j);
  r = kind->read(j);
}

}  // namespace nlohmann
