#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tarnwell::dialogs {

struct DialogPhraseData {
  // Index into the conversation's speakers; 0 is the player.
  int SpeakerId = 0;
  std::string Text;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DialogPhraseData, SpeakerId, Text)

// A conversation: who speaks and what is said, in reading order.
struct DialogData {
  std::vector<std::string> Speakers{"Player Name", "Npc Name"};
  std::vector<DialogPhraseData> Phrases;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DialogData, Speakers, Phrases)

// The configuration asset a conversation is kept in.
struct DialogScriptableData {
  DialogData Dialog;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(DialogScriptableData, Dialog)

}  // namespace tarnwell::dialogs
