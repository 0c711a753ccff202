/*
 * Reads and edits the saved tutorial record through Data, and writes it with SaveData after a
 * change.
 */
#include "presentation/tutorial/tutorials_data.h"

#include <algorithm>

namespace tarnwell::tutorial {

void TutorialsData::SaveActiveTutorial(const std::string& id) {
  Data().ActiveTutorial = id;
  SaveData();
}

void TutorialsData::AddTutorialToCompleted(const std::string& id) {
  auto& list = Data().CompletedTutorials;
  // The list is created before the id is checked, so even a refused id leaves an empty list in
  // memory.
  if (!list) list.emplace();
  if (id.empty() || std::find(list->begin(), list->end(), id) != list->end()) return;
  list->push_back(id);
  SaveData();
}

bool TutorialsData::IsCompleted(const std::string& id) {
  const auto& list = Data().CompletedTutorials;
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

void TutorialsData::RemoveFromCompleted(const std::string& id) {
  auto& list = Data().CompletedTutorials;
  if (!list) list.emplace();
  const auto it = std::find(list->begin(), list->end(), id);
  // Erasing the first match is enough for ids added above, which are kept unique.
  if (it != list->end()) list->erase(it);
  SaveData();
}

std::vector<std::string> TutorialsData::Completed() {
  const auto& list = Data().CompletedTutorials;
  return list ? *list : std::vector<std::string>{};
}

}  // namespace tarnwell::tutorial
