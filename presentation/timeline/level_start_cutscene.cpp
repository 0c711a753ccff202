#include "presentation/timeline/level_start_cutscene.h"

#include <stdexcept>

#include "core/services/service_locator.h"
#include "core/utils/extensions/game_object_utils.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/timeline/timeline_player.h"

namespace tarnwell::timeline {

namespace {
PlayedCutscenes& RunRecord() {
  PlayedCutscenes* record = nullptr;
  if (core::ServiceLocator::TryGet(record)) return *record;
  auto made = std::make_shared<PlayedCutscenes>();
  core::ServiceLocator::Reg(made);
  return *made;
}
}  // namespace

bool LevelStartCutscene::Play() {
  if (player_ || !RunRecord().MarkPlayed(_cutscene)) return false;
  engine::scene::Ref<engine::scene::GameObject> copy;
  try {
    copy = utils::GameObjectUtils::Instantiate(GetWorld(), _cutscene, nullptr);
  } catch (const std::exception& e) {
    engine::scene::LogError(e.what());
    return false;
  }
  player_ = copy->GetComponent<engine::timeline::TimelinePlayer>();
  if (!player_) {
    engine::scene::LogError("Resource " + _cutscene + " has no TimelinePlayer");
    engine::scene::Object::Destroy(engine::scene::Ref<engine::scene::Object>(copy.Get()));
    return false;
  }
  stoppedListener_ = player_->stopped.AddListener([this](engine::timeline::TimelinePlayer& p) {
    engine::scene::Object::Destroy(engine::scene::Ref<engine::scene::Object>(&p.GetGameObject()));
  });
  player_->Play();
  return true;
}

void LevelStartCutscene::OnDestroy() {
  if (player_ && stoppedListener_) player_->stopped.RemoveListener(stoppedListener_);
  stoppedListener_ = 0;
}

void LevelStartCutscene::DeclareFields(engine::serial::Fields<LevelStartCutscene>& f) {
  f.Add("_cutscene", &LevelStartCutscene::_cutscene);
}

}  // namespace tarnwell::timeline
