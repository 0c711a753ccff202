#pragma once

namespace engine::ecs {

class EcsWorld;

// An entity kept for later: its id and the generation it had. It unpacks only while that very
// entity lives; a deleted entity, or a later one that reused the id, does not match.
struct EcsPackedEntity {
  int Id = 0;
  int Gen = 0;  // 0 never matches a live entity

  // True, with the id in `entity`, when the entity still lives in `world` (null or destroyed
  // worlds hold nothing). On false `entity` is -1.
  bool Unpack(const EcsWorld* world, int& entity) const;
  bool Unpack(const EcsWorld& world, int& entity) const { return Unpack(&world, entity); }

  friend bool operator==(const EcsPackedEntity&, const EcsPackedEntity&) = default;
};

}  // namespace engine::ecs
