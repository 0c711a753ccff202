#pragma once

namespace engine::graph {
class GraphTypes;
}
namespace engine::scene {
class World;
}

namespace tarnwell::tutorial {

// Whether the cutscene player plays a cutscene now: the graphs wait for the screen to be the
// player's again.
bool IsCutscenePlaying();

// What tutorial graphs may call by name:
//   "FindElement" {Id} -> whether that element is registered;
//   "Highlight" {Element, ArrowAlignment, FadeBackground, ShowArrow} (undo: the highlight goes);
//   "Lock" {Element, Locked} (undo: the opposite call);
//   "LockScope" {} locks every element while it lasts (undo: the scope ends);
//   "IsPlayingTutorial" {Id}; "IsCutscenePlaying" {};
//   "IsStartPanelShown" {}: the gameplay window has reported shown with its start panel up.
void RegisterTutorialOperations(engine::graph::GraphTypes& types);

}  // namespace tarnwell::tutorial
