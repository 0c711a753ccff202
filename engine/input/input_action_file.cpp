/*
 * Turns the JSON text of an action set into an InputActionAsset and registers the loader that does
 * so for the world's resources. ParseInputActions walks the "actions" array in order, checks each
 * entry and adds one action for it, while Reader turns JSON values into bindings and builds the
 * errors. The first problem found throws, and the half-built asset goes with its unique_ptr, so a
 * caller gets a complete set or an exception.
 */
#include "engine/input/input_action_file.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/input/input_system.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace engine::input {

namespace {

// Holds the file name by reference, so a Reader must not outlive the string it was made from.
struct Reader {
  const std::string& file;
  // Returns the exception instead of throwing it, so that callers write the throw themselves and
  // the compiler sees the path end there. The position is slash-separated, such as
  // /actions/1/bindings/0/up.
  std::runtime_error Fail(const std::string& where, const std::string& what) const {
    return std::runtime_error("input actions " + file + ": " + where + ": " + what);
  }
  std::string String(const nlohmann::json& j, const std::string& where) const {
    if (!j.is_string() || j.get<std::string>().empty()) {
      throw Fail(where, "expected a control path, got " + j.dump());
    }
    return j.get<std::string>();
  }
  void Binding(InputAction& action, const nlohmann::json& b, const std::string& where) const {
    if (b.is_string()) {
      action.AddBinding(String(b, where));
      return;
    }
    if (!b.is_object()) throw Fail(where, "expected a path or a composite, got " + b.dump());
    // Unknown parts are looked for before absent ones, so a misspelt "Up" is reported under its
    // own name and not as a lacking "up".
    for (auto it = b.begin(); it != b.end(); ++it) {
      if (it.key() != "up" && it.key() != "down" && it.key() != "left" && it.key() != "right") {
        throw Fail(where, "unknown composite part '" + it.key() + "'");
      }
    }
    // Must come before the reads below: indexing a const nlohmann::json object with an absent key
    // is undefined behaviour.
    for (const char* part : {"up", "down", "left", "right"}) {
      if (!b.contains(part)) throw Fail(where, std::string("the composite has no '") + part + "'");
    }
    action.Add2DVectorComposite(String(b["up"], where + "/up"), String(b["down"], where + "/down"),
                                String(b["left"], where + "/left"),
                                String(b["right"], where + "/right"));
  }
};

// Names match exactly, case included, so "button" is refused.
InputActionType ActionType(const std::string& s, const Reader& r, const std::string& where) {
  if (s == "Value") return InputActionType::Value;
  if (s == "Button") return InputActionType::Button;
  if (s == "PassThrough") return InputActionType::PassThrough;
  throw r.Fail(where, "unknown action type '" + s + "'");
}

InputControlType ControlType(const std::string& s, const Reader& r, const std::string& where) {
  if (s == "Vector2") return InputControlType::Vector2;
  if (s == "Axis") return InputControlType::Axis;
  if (s == "Button") return InputControlType::Button;
  throw r.Fail(where, "unknown control type '" + s + "'");
}

}  // namespace

std::unique_ptr<InputActionAsset> ParseInputActions(std::string_view text, InputSystem& system,
                                                    const std::string& file) {
  Reader r{file};
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw r.Fail("/", std::string("not JSON: ") + e.what());
  }
  // Further top-level keys are let through, unlike unknown keys inside an action, which throw.
  if (!doc.is_object() || !doc.contains("actions") || !doc["actions"].is_array()) {
    throw r.Fail("/", "expected an object with an array \"actions\"");
  }
  auto asset = std::make_unique<InputActionAsset>(system);
  for (std::size_t i = 0; i < doc["actions"].size(); ++i) {
    const auto& a = doc["actions"][i];
    const std::string where = "/actions/" + std::to_string(i);
    if (!a.is_object()) throw r.Fail(where, "expected an object");
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (it.key() != "name" && it.key() != "type" && it.key() != "control" &&
          it.key() != "bindings") {
        throw r.Fail(where, "unknown key '" + it.key() + "'");
      }
    }
    if (!a.contains("name") || !a["name"].is_string() || a["name"].get<std::string>().empty()) {
      throw r.Fail(where + "/name", "expected the action's name");
    }
    const std::string name = a["name"].get<std::string>();
    if (asset->FindAction(name) != nullptr) throw r.Fail(where, "a second action '" + name + "'");
    // The fallback applies only to an absent key; a present one that is not a string, null
    // included, throws. An action with neither key becomes Value and Vector2.
    auto text = [&](const char* key, const char* fallback) {
      if (!a.contains(key)) return std::string(fallback);
      if (!a[key].is_string()) throw r.Fail(where + "/" + key, "expected a name");
      return a[key].get<std::string>();
    };
    InputAction& action =
        asset->AddAction(name, ActionType(text("type", "Value"), r, where + "/type"),
                         ControlType(text("control", "Vector2"), r, where + "/control"));
    if (a.contains("bindings")) {
      if (!a["bindings"].is_array()) throw r.Fail(where + "/bindings", "expected an array");
      for (std::size_t b = 0; b < a["bindings"].size(); ++b) {
        r.Binding(action, a["bindings"][b], where + "/bindings/" + std::to_string(b));
      }
    }
  }
  return asset;
}

void InstallInputActionsLoader(scene::World& world) {
  world.GetResources().RegisterLoader<InputActionsAsset>(
      {".inputactions.json"},
      [](const scene::Resources::LoadRequest& r) -> scene::Ref<scene::Object> {
        std::ifstream in(r.file, std::ios::binary);
        if (!in) throw std::runtime_error("input actions " + r.path + ": cannot be read");
        std::stringstream text;
        // An empty file leaves the text empty, which ParseInputActions then refuses as not JSON.
        text << in.rdbuf();
        auto asset = std::make_unique<InputActionsAsset>(
            ParseInputActions(text.str(), InputSystem::Default(), r.path));
        asset->SetName(r.path);
        return r.world.AdoptAsset(std::move(asset));
      });
}

}  // namespace engine::input
