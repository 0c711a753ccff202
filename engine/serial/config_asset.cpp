#include "engine/serial/config_asset.h"

#include <fstream>
#include <sstream>

namespace engine::serial {
namespace {

using nlohmann::json;

std::string Describe(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::object:
      return "an object";
    case json::value_t::array:
      return "an array";
    case json::value_t::string:
      return "a string";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "an integer";
    case json::value_t::number_float:
      return "a number";
    default:
      return "an unsupported value";
  }
}

std::string Expected(const json& made) {
  if (made.is_number_float()) return "a number";
  return Describe(made);
}

std::string Child(const std::string& path, const std::string& key) {
  std::string escaped;
  for (char c : key) {
    if (c == '~') {
      escaped += "~0";
    } else if (c == '/') {
      escaped += "~1";
    } else {
      escaped += c;
    }
  }
  return path + "/" + escaped;
}

// nlohmann prefixes its messages with "[json.exception.kind.id] "; the reader wants the rest.
std::string StripPrefix(const std::string& message) {
  if (!message.empty() && message.front() == '[') {
    const auto end = message.find("] ");
    if (end != std::string::npos) return message.substr(end + 2);
  }
  return message;
}

bool Fits(const json& input, const detail::RoundTrip& roundTrip) {
  try {
    roundTrip(input);
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

// Finds the value the record cannot be made from: keep only one member of the current node at a
// time; the member whose presence alone fails is the culprit, unless the node fails even empty.
std::string LocateFailure(json root, const detail::RoundTrip& roundTrip) {
  json::json_pointer pointer;
  std::string path;
  for (;;) {
    json& node = root[pointer];
    if (!node.is_object() && !node.is_array()) return path;
    const json saved = node;
    node = saved.is_object() ? json::object() : json::array();
    if (!Fits(root, roundTrip)) return path;  // wrong kind of value here
    bool descended = false;
    if (saved.is_object()) {
      for (const auto& [key, value] : saved.items()) {
        node = json::object({{key, value}});
        if (!Fits(root, roundTrip)) {
          pointer /= key;
          path = Child(path, key);
          descended = true;
          break;
        }
      }
    } else {
      for (std::size_t i = 0; i < saved.size(); ++i) {
        node = json::array({saved[i]});
        if (!Fits(root, roundTrip)) {
          // Keep the earlier elements so the index in the reported path stays right.
          json prefix = json::array();
          for (std::size_t k = 0; k < i; ++k) prefix.push_back(saved[k]);
          prefix.push_back(saved[i]);
          node = prefix;
          pointer /= i;
          path = Child(path, std::to_string(i));
          descended = true;
          break;
        }
      }
    }
    if (!descended) {
      node = saved;
      return path;
    }
  }
}

// Compares the input with what the record made of it: a member the record dropped is unknown,
// and a value the record converted (a fraction into an integer, a number into a flag, an unknown
// name into an enumeration's first value) is of the wrong type.
void Compare(const json& input, const json& made, const std::string& path,
             const std::string& file) {
  const auto wrong = [&] {
    throw ConfigAssetError(file, path, "expected " + Expected(made) + ", found " + Describe(input));
  };
  switch (made.type()) {
    case json::value_t::object:
      if (!input.is_object()) wrong();
      for (const auto& [key, value] : input.items()) {
        const auto it = made.find(key);
        if (it == made.end()) throw ConfigAssetError(file, Child(path, key), "unknown field");
        Compare(value, *it, Child(path, key), file);
      }
      return;
    case json::value_t::array:
      if (!input.is_array() || input.size() != made.size()) wrong();
      for (std::size_t i = 0; i < input.size(); ++i) {
        Compare(input[i], made[i], Child(path, std::to_string(i)), file);
      }
      return;
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      if (!input.is_number_integer()) wrong();
      if (input != made) throw ConfigAssetError(file, path, "integer out of range");
      return;
    case json::value_t::number_float:
      if (!input.is_number()) wrong();
      return;
    case json::value_t::boolean:
      if (!input.is_boolean()) wrong();
      return;
    case json::value_t::string:
      if (!input.is_string()) wrong();
      if (input != made) {
        throw ConfigAssetError(file, path, "unknown value " + input.dump());
      }
      return;
    default:
      return;
  }
}

}  // namespace

namespace detail {

json ParseJsonText(std::string_view text, const std::string& file) {
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    throw ConfigAssetError(file, "", StripPrefix(e.what()));
  }
}

std::string ReadTextFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ConfigAssetError(file.string(), "", "cannot open the file");
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void Validate(const json& input, const RoundTrip& roundTrip, const std::string& file) {
  json made;
  try {
    made = roundTrip(input);
  } catch (const json::exception& e) {
    throw ConfigAssetError(file, LocateFailure(input, roundTrip), StripPrefix(e.what()));
  }
  Compare(input, made, "", file);
}

}  // namespace detail
}  // namespace engine::serial
