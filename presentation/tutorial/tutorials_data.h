#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/data/player_data.h"

namespace tarnwell::tutorial {

// The completed tutorials (absent in saves made before the first completion) and the last one
// that started.
struct TutorialsContent {
  std::optional<std::vector<std::string>> CompletedTutorials;
  std::string ActiveTutorial;
};

template <class Json>
void to_json(Json& j, const TutorialsContent& c) {
  j = Json::object();
  j["CompletedTutorials"] = c.CompletedTutorials ? Json(*c.CompletedTutorials) : Json(nullptr);
  j["ActiveTutorial"] = c.ActiveTutorial;
}
template <class Json>
void from_json(const Json& j, TutorialsContent& c) {
  c = TutorialsContent();
  const auto list = j.find("CompletedTutorials");
  if (list != j.end() && !list->is_null())
    c.CompletedTutorials = list->template get<std::vector<std::string>>();
  const auto active = j.find("ActiveTutorial");
  if (active != j.end() && !active->is_null())
    c.ActiveTutorial = active->template get<std::string>();
}

// The saved tutorial record. Every change saves at once, except adding an id that is empty or
// already completed, which changes nothing.
class TutorialsData : public core::data::PlayerDataBase<TutorialsContent, TutorialsData> {
 public:
  static constexpr const char* kTypeName = "TutorialsData";

  void SaveActiveTutorial(const std::string& id);
  void AddTutorialToCompleted(const std::string& id);
  bool IsCompleted(const std::string& id);
  void RemoveFromCompleted(const std::string& id);
  // The completed list; empty when the save has none.
  std::vector<std::string> Completed();
};

}  // namespace tarnwell::tutorial
