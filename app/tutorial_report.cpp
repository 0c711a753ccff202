/*
 * Collects tutorial facts once per frame in the Render phase and combines them with recorded
 * attribution events in the summary. Watch remembers played tutorials, highlighted elements and
 * the step names found in each graph it meets. Those step names then act as a filter: an event
 * parameter is listed only when a graph names its value. Completed tutorials come from the player
 * data, not from what was watched.
 */
#include "app/tutorial_report.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/data/player_data_provider.h"
#include "core/services/service_locator.h"
#include "engine/graph/graph.h"
#include "engine/graph/graph_owner.h"
#include "engine/scene/world.h"
#include "engine/sdk/attribution_recorder.h"
#include "presentation/tutorial/element_highlighter.h"
#include "presentation/tutorial/scene_element.h"
#include "presentation/tutorial/tutorial_controller.h"
#include "presentation/tutorial/tutorials_data.h"
#include "telemetry/analytics/analytics_types.h"

namespace tarnwell::app {
namespace {

// The step names of every funnel-step task in a graph file.
void CollectSteps(const nlohmann::json& j, std::set<std::string>& steps) {
  if (j.is_object()) {
    // Each level is checked before it is read, so a task without parameters or with a step name
    // that is not a string is passed over.
    if (j.value("task", "") == "FunnelStepAction" && j.contains("params") &&
        j["params"].contains("StepName") && j["params"]["StepName"].is_string()) {
      steps.insert(j["params"]["StepName"].get<std::string>());
    }
    // Goes on into a matching task as well, so tasks nested at any depth are found.
    for (const auto& [key, value] : j.items()) CollectSteps(value, steps);
  } else if (j.is_array()) {
    for (const auto& value : j) CollectSteps(value, steps);
  }
}

// Joins with single spaces: "a" and "b" give "a b".
std::string Listed(const std::vector<std::string>& items) {
  if (items.empty()) return "none";
  std::string text;
  for (const auto& item : items) text += (text.empty() ? "" : " ") + item;
  return text;
}

}  // namespace

TutorialReport::TutorialReport(engine::scene::World& world) : world_(world) {
  watch_ = world.Loop().Add(engine::scene::Phase::Render, "tutorial report", [this] { Watch(); });
}

void TutorialReport::Watch() {
  tutorial::TutorialController* controller = nullptr;
  if (core::ServiceLocator::TryGet(controller) && controller->PlayingTutorial) {
    const std::string& id = controller->PlayingTutorial->Def->Id;
    // A vector searched by hand keeps the order of first play; a tutorial played again, or seen on
    // many frames, is listed once.
    if (std::find(played_.begin(), played_.end(), id) == played_.end()) played_.push_back(id);
  }
  for (const auto& highlighter : world_.FindObjectsOfType<tutorial::ElementHighlighter>()) {
    // Stored by id, so an element lit for 300 frames, or lit twice, counts once.
    if (auto element = highlighter->GetComponent<tutorial::SceneElement>())
      highlighted_.insert(element->Id());
  }
  for (const auto& owner : world_.FindObjectsOfType<engine::graph::GraphOwner>()) {
    // Marked as read before loading, so each graph is loaded at most once, and one that yields no
    // asset is not tried again.
    if (!graphsRead_.insert(owner->_graph).second) continue;
    if (auto asset = world_.GetResources().Load<engine::graph::GraphAsset>(owner->_graph))
      CollectSteps(asset->Json(), graphSteps_);
  }
}

std::string TutorialReport::SummaryLine() const {
  std::vector<std::string> steps;
  const std::string& key = quillast::analytics::AnalyticServiceConstants::FunnelStepParameter;
  for (const auto& event : engine::sdk::AttributionRecorder::Default().TrackedEvents()) {
    for (const auto& [name, value] : event.CallbackParameters()) {
      // Other steps sent under the same parameter name are left out. A step recorded twice is
      // listed twice, in recorded order.
      if (name == key && graphSteps_.count(value)) steps.push_back(value);
    }
  }
  auto& data =
      core::data::PlayerDataProvider::Instance().GetPlayerDataByType<tutorial::TutorialsData>();
  return "tarnwell: tutorial: played " + Listed(played_) + ", steps " + Listed(steps) +
         ", elements highlighted " + std::to_string(highlighted_.size()) + ", completed " +
         Listed(data.Completed());
}

}  // namespace tarnwell::app
