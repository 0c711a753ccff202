#pragma once

#include <cstdint>

namespace tarnwell::core::configs {
struct SizeData;
}

namespace tarnwell::core::ecs::vulkrag {

// The monster's size state. `Data` is the size table's entry of the level in force.
struct SizeDataComp {
  float Score = 0;
  std::int32_t LevelIndex = 0;
  const configs::SizeData* Data = nullptr;
  float ScoreOnStage = 0;
};

// A request to apply a size level; `isUpgrade` keeps the level-up announcement back.
struct ChangeSizeLevelComp {
  std::int32_t LevelIndex = 0;
  bool Animate = false;
  bool isUpgrade = false;
};

// The lowest size level whose data may be applied.
struct ForcedSizeLevel {
  std::int32_t Level = 0;
};

// Multiplier of the level's animator speed; absent means 1.
struct ForcedMinSpeed {
  float SpeedMultiplier = 0;
};

// The size of the body's model at scale 1.
struct InitSizeComp {
  float Size = 0;
};

// Marks a body whose size level was applied in this frame.
struct SizeLevelChangedEventComp {};

// The smallest monster size that may damage the object.
struct DamageSizeRequirementComp {
  float Size = 0;
};

// The smallest monster size that destroys the object outright.
struct DestructionSizeRequirementComp {
  float Size = 0;
};

}  // namespace tarnwell::core::ecs::vulkrag
