/*
 * Places tracked entities in districts by testing their positions against each district's boxes.
 * Run visits every tracker, but InDistrict does the search only when that tracker's own countdown
 * has run out. The result stays in the tracker's InDistrictComp, where the next check compares
 * against it, and Report tells the log and the event bus about the player.
 */
#include "gameplay/world/district_system.h"

#include <string>

#include "core/event_bus/bus_events.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"

namespace tarnwell::core::ecs::district {

std::string_view DistrictName(District district) {
  switch (district) {
    case District::Undefined:
      return "Undefined";
    case District::First:
      return "First";
    case District::Second:
      return "Second";
    case District::StartYard:
      return "StartYard";
  }
  // A value that matches no enumerator ends up here.
  return "Undefined";
}

bool BoxContains(const engine::physics::Bounds& box, const glm::vec3& origin,
                 const glm::vec3& point) {
  // Extents are half sizes: a box centred at x 0 with extent 5, on an object at x 100, spans 95 to
  // 105. Only the object's position counts, so turning or scaling it does not change the box.
  const glm::vec3 lo = origin + box.center - box.extents;
  const glm::vec3 hi = origin + box.center + box.extents;
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
         point.z >= lo.z && point.z <= hi.z;
}

void DistrictSystem::Run(engine::ecs::EcsSystems&) {
  auto& trackers = trackers_.Pool<InDistrictComp>();
  for (int tracker : trackers_) InDistrict(tracker, trackers.Get(tracker));
}

// The player's recorded district is compared with every district tried on the way, not only with
// the one found: a player outside the first district is reported at every check.
void DistrictSystem::InDistrict(int tracker, InDistrictComp& in) {
  // With an interval of 0.5 and frames of 0.2 the delay goes 0.3, 0.1, -0.1, so the third frame
  // checks.
  in.updateDelay -= time_ ? time_->DeltaTime() : 0.0f;
  if (in.updateDelay > 0.0f) return;
  const engine::scene::Transform* body =
      bodies_->Has(tracker) ? bodies_->Get(tracker).Transform.Get() : nullptr;
  if (body) {
    const glm::vec3 at = body->Position();
    const bool isPlayer = players_->Has(tracker);
    auto& districts = districts_.Pool<DistrictComp>();
    for (int d : districts_) {
      const DistrictComp& district = districts.Get(d);
      const bool holds = Holds(d, district, at);
      if (isPlayer && in.district != district.district) Report(district.district);
      if (holds) {
        in.district = district.district;
        break;
      }
      // A tracker that no district holds therefore ends the loop as Undefined.
      in.district = District::Undefined;
    }
  }
  // The overshoot is dropped, not carried over. A tracker without a body also waits a full
  // interval before the next try.
  in.updateDelay = in.updateInterval;
}

bool DistrictSystem::Holds(int district, const DistrictComp& boxes, const glm::vec3& point) {
  const engine::scene::Transform* t =
      bodies_->Has(district) ? bodies_->Get(district).Transform.Get() : nullptr;
  // A district without an object has no origin for its boxes, so it holds nothing.
  if (!t) return false;
  const glm::vec3 origin = t->Position();
  for (const engine::physics::Bounds& box : boxes.aabb) {
    if (BoxContains(box, origin, point)) return true;
  }
  return false;
}

void DistrictSystem::Report(District district) {
  engine::scene::Log("player changed district to " + std::string(DistrictName(district)));
  if (eventBus_) eventBus_->NewEventSingleton<events::PlayerDistrictChangedEvent>();
}

}  // namespace tarnwell::core::ecs::district
