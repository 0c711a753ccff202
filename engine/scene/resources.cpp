/*
 * Finds asset files under a root folder, hands them to the loader registered for the requested
 * type and remembers the result by type and path. A request passes the textual path check, the
 * loader lookup and the cache before the disk is searched. LoadOrThrow reports a failure by
 * exception; LoadAs wraps it, logs failures and returns none. The cache holds handles, so an asset
 * destroyed elsewhere reads as none there and is loaded afresh.
 */
#include "engine/scene/resources.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/scene/log.h"
#include "engine/scene/world.h"

namespace engine::scene {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read " + file.string());
  return out.str();
}

// Compares whole path components after resolving links, so /data/res2 does not count as inside
// /data/res. A path that cannot be resolved counts as outside.
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& root) {
  std::error_code ec;
  const auto f = std::filesystem::weakly_canonical(file, ec);
  if (ec) return false;
  const auto r = std::filesystem::weakly_canonical(root, ec);
  if (ec) return false;
  auto fi = f.begin();
  for (auto ri = r.begin(); ri != r.end(); ++ri, ++fi) {
    if (ri->empty()) continue;  // a trailing separator
    if (fi == f.end() || *fi != *ri) return false;
  }
  return true;
}

}  // namespace

const std::vector<std::uint8_t>& TextAsset::Bytes() const {
  // Filled on the first call and reused while the sizes agree; the returned reference belongs to
  // the asset.
  if (byteCopy_.size() != bytes_.size()) byteCopy_.assign(bytes_.begin(), bytes_.end());
  return byteCopy_;
}

Resources::Resources(World& world, std::filesystem::path root)
    : world_(world), root_(std::move(root)) {
  RegisterLoader<TextAsset>({".txt", ".json", ".bytes", ".csv"}, [](const LoadRequest& r) {
    auto asset = std::make_unique<TextAsset>(ReadFile(r.file));
    const auto slash = r.path.find_last_of('/');
    // The name is the last part of the path as requested: "ui/menu" gives "menu", and
    // "ui/menu.txt" gives "menu.txt".
    asset->SetName(slash == std::string::npos ? r.path : r.path.substr(slash + 1));
    return r.world.AdoptAsset(std::move(asset));
  });
}

void Resources::SetRoot(std::filesystem::path root) {
  root_ = std::move(root);
  // Keys do not include the root, so old entries would answer for files under the new one.
  cache_.clear();
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                               Loader loader) {
  // Registering a type again replaces its extensions and loader; assets already cached for it
  // stay.
  kinds_[type] = Kind{std::move(extensions), std::move(loader)};
}

// Returns the reason for refusal, or nothing when the path is acceptable. It looks at the text
// alone; links are dealt with in FindFile.
std::optional<std::string> Resources::CheckPath(std::string_view path) {
  auto refuse = [&](const char* why) {
    return std::optional<std::string>("resource path '" + std::string(path) +
                                      "' is refused: " + why);
  };
  if (path.empty()) return refuse("it is empty");
  if (path.find('\0') != std::string_view::npos) return refuse("it contains a NUL character");
  if (path.front() == '/' || path.front() == '\\' || path.front() == '~' ||
      (path.size() > 1 && path[1] == ':')) {
    return refuse("it is absolute");
  }
  if (path.find('\\') != std::string_view::npos) return refuse("it contains a backslash");
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto slash = path.find('/', start);
    const auto part =
        path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    // Only a whole part counts: "a/../b" is refused, while "a..b" passes.
    if (part == "..") return refuse("it contains '..'");
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> Resources::FindFile(
    std::string_view path, const std::vector<std::string>& extensions) const {
  if (root_.empty()) return std::nullopt;
  std::vector<std::filesystem::path> candidates;
  // Appended extensions are tried before the path as written, so "a.txt" looks for "a.txt.txt"
  // first and then "a.txt".
  for (const auto& ext : extensions) candidates.push_back(root_ / (std::string(path) + ext));
  for (const auto& ext : extensions) {
    if (path.size() > ext.size() && path.ends_with(ext)) candidates.push_back(root_ / path);
  }
  for (const auto& c : candidates) {
    std::error_code ec;
    // An error while checking a candidate counts as not found, and the search moves on.
    if (!std::filesystem::is_regular_file(c, ec)) continue;
    // A link inside the root must not lead out of it.
    if (!IsInside(c, root_)) {
      throw std::runtime_error("resource path '" + std::string(path) +
                               "' is refused: it leads outside the resources root");
    }
    return c;
  }
  return std::nullopt;
}

Ref<Object> Resources::LoadOrThrow(std::type_index type, std::string_view path) {
  if (auto why = CheckPath(path)) throw std::runtime_error(*why);
  auto kind = kinds_.find(type);
  if (kind == kinds_.end()) {
    throw std::runtime_error("resource '" + std::string(path) + "': no loader for assets of type " +
                             detail::Demangle(type.name()));
  }
  // The type is part of the key, so one path loaded as two types gives two entries. The path is
  // kept as written, so "a" and "a.txt" are separate too.
  const auto key = std::make_pair(type, std::string(path));
  if (auto it = cache_.find(key); it != cache_.end()) {
    if (it->second) return it->second;
    // The asset behind this entry has been destroyed; drop it and load the file again.
    cache_.erase(it);
  }
  auto file = FindFile(path, kind->second.extensions);
  if (!file) throw std::runtime_error("resource '" + std::string(path) + "' not found");
  Ref<Object> asset;
  try {
    asset = kind->second.loader(LoadRequest{world_, *file, std::string(path)});
  } catch (const std::exception& e) {
    // Adds the path to the loader's message. Exceptions not derived from std::exception pass
    // through unchanged.
    throw std::runtime_error("resource '" + std::string(path) + "' cannot be loaded: " + e.what());
  }
  if (!asset) throw std::runtime_error("resource '" + std::string(path) + "' loaded as nothing");
  // Reached on success alone, so a failed load is tried again on the next request.
  cache_[key] = asset;
  return asset;
}

Ref<Object> Resources::LoadAs(std::type_index type, std::string_view path) {
  if (auto why = CheckPath(path)) {
    LogError(*why);
    return {};
  }
  auto kind = kinds_.find(type);
  if (kind == kinds_.end()) {
    LogError("resource '" + std::string(path) + "': no loader for assets of type " +
             detail::Demangle(type.name()));
    return {};
  }
  if (auto it = cache_.find(std::make_pair(type, std::string(path))); it != cache_.end()) {
    // A dead entry is left in place here, since LoadOrThrow erases it.
    if (it->second) return it->second;
  }
  try {
    // Searched separately because LoadOrThrow throws for a missing file as for other failures, and
    // a missing one must not be logged. It sits inside the try since FindFile itself throws when a
    // link leads outside the root.
    if (!FindFile(path, kind->second.extensions)) return {};  // missing: none, as callers expect
    return LoadOrThrow(type, path);
  } catch (const std::exception& e) {
    LogError(e.what());
    return {};
  }
}

}  // namespace engine::scene
