#pragma once

#include "tests/gameplay/items/items_fixture.h"
#include "tests/presentation/ui/hud_world.h"

namespace tarnwell::ui::testing {

// The HUD world over a fresh settings file, with the log's messages kept.
class HudFixture : public tarnwell::testing::PlayerDataFixture, public HudWorld {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    OpenWorld();
  }
  void TearDown() override {
    CloseWorld();
    PlayerDataFixture::TearDown();
  }
};

}  // namespace tarnwell::ui::testing
