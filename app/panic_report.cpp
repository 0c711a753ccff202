/*
 * Compares the set of panicking entities with the previous frame's to count panics that ended, and
 * adds up panic starts and the districts the monster passes through. The frame callback does this
 * in LateUpdate, while a log subscription separately counts district messages. SummaryLine joins
 * these totals with the monster's district at the moment of the call.
 */
#include "app/panic_report.h"

#include <algorithm>
#include <string_view>

#include "app/game_world.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/world.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/npc/panic_components.h"

namespace tarnwell::app {

namespace {

using namespace tarnwell::core::ecs;

constexpr std::string_view kDistrictReport = "player changed district to ";

// The monster's tracked district, when it has one.
const district::InDistrictComp* MonsterDistrict(engine::ecs::EcsWorld& ecs) {
  auto trackers = ecs.Filter<engine::ecs::Inc<player::PlayerComp, district::InDistrictComp>>();
  // The first match is enough; with no match the loop body never runs and the result is null.
  for (int e : trackers) return &trackers.Pool<district::InDistrictComp>().Get(e);
  return nullptr;
}

}  // namespace

PanicReport::PanicReport(engine::scene::World& world) {
  watch_ = world.Loop().Add(engine::scene::Phase::LateUpdate, "panic report", [this] { Watch(); });
  log_ = engine::scene::SubscribeLog([this](const engine::scene::LogMessage& m) {
    // Matches the start of the text, so the district name after it may vary; warnings and errors
    // with the same words do not count.
    if (m.type == engine::scene::LogType::Log && m.message.starts_with(kDistrictReport)) {
      ++reports_;
    }
  });
}

void PanicReport::Watch() {
  engine::ecs::EcsWorld* ecs = LiveGameWorld();
  if (!ecs) return;
  // A start lives one frame, from the panic system to the next frame's update.
  started_ += ecs->Filter<engine::ecs::Inc<npc::PanicActivatedComp>>().GetEntitiesCount();
  auto& panics = ecs->GetPool<npc::PanicComp>();
  // Must run before the set is refilled, as it needs last frame's members. An entity that is still
  // alive but has lost its PanicComp has calmed down; one that died or was removed is left out.
  for (int e : panicking_) {
    if (ecs->IsEntityAlive(e) && !panics.Has(e)) ++calmed_;
  }
  panicking_.clear();
  for (int e : ecs->Filter<engine::ecs::Inc<npc::PanicComp>>()) panicking_.insert(e);
  most_ = std::max(most_, static_cast<int>(panicking_.size()));
  if (const auto* in = MonsterDistrict(*ecs)) {
    // A linear search over a vector keeps the order of first sight, and going back to a district
    // adds nothing.
    if (std::find(visited_.begin(), visited_.end(), in->district) == visited_.end()) {
      visited_.push_back(in->district);
    }
  }
}

std::string PanicReport::SummaryLine() const {
  std::string now = "none";
  // Without a live world or a tracked district the line still prints, with "none".
  if (engine::ecs::EcsWorld* ecs = LiveGameWorld()) {
    if (const auto* in = MonsterDistrict(*ecs)) now = district::DistrictName(in->district);
  }
  std::string visited;
  for (const district::District d : visited_) {
    visited += (visited.empty() ? "" : ", ") + std::string(district::DistrictName(d));
  }
  return "tarnwell: panic: started " + std::to_string(started_) + ", calmed " +
         std::to_string(calmed_) + ", most at once " + std::to_string(most_) +
         "; districts: reports " + std::to_string(reports_) + ", monster in " + now + ", visited " +
         (visited.empty() ? "none" : visited);
}

}  // namespace tarnwell::app
