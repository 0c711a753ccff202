/*
 * Keeps the quality level as one process-wide index, clamped on each write so that CurrentName can
 * index Names unchecked.
 */
#include "engine/render/quality_settings.h"

#include <algorithm>

namespace engine::render {
namespace {

int& CurrentLevel() {
  static int level = 0;
  return level;
}

}  // namespace

const std::vector<std::string>& QualitySettings::Names() {
  static const std::vector<std::string> names{"Default"};
  return names;
}

int QualitySettings::GetQualityLevel() {
  return CurrentLevel();
}

void QualitySettings::SetQualityLevel(int level) {
  // With one name the range is 0 to 0, so 5 and -1 both become 0.
  CurrentLevel() = std::clamp(level, 0, static_cast<int>(Names().size()) - 1);
}

const std::string& QualitySettings::CurrentName() {
  return Names()[static_cast<std::size_t>(GetQualityLevel())];
}

}  // namespace engine::render
