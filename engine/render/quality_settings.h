#pragma once

#include <string>
#include <vector>

namespace engine::render {

// The graphics quality levels the game offers and the one in effect. The renderer has a single
// level, so the list holds one name.
class QualitySettings {
 public:
  QualitySettings() = delete;

  static const std::vector<std::string>& Names();
  // Position of the current level in Names().
  static int GetQualityLevel();
  // Out-of-range levels are clamped to the list.
  static void SetQualityLevel(int level);
  // The current level's name.
  static const std::string& CurrentName();
};

}  // namespace engine::render
