/*
 * Maps the player's score within the current size level onto three sliders in a row. Update turns
 * the score into a fraction between two neighbouring score requirements, Draw spreads it over the
 * sliders by level, and UpdateMarkers reads the sliders back to choose icons and pins. The markers
 * therefore have to be updated after the sliders. _lastSize and _lastValue hold the last drawn
 * state, so an unchanged score costs no redraw and replays no particles.
 */
#include "presentation/ui/hud/evolution_progress_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/config/game_config.h"
#include "engine/ecs/ecs_world.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "engine/ui/selectable.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/size_components.h"

namespace tarnwell::ui {

using core::ecs::player::PlayerComp;
using core::ecs::vulkrag::SizeDataComp;

namespace {
// A slider counts as full from just below 1, which leaves room for rounding in the drawn
// fractions.
constexpr float kFull = 0.999f;
const char* const kSliderNames[] = {"slider1", "slider2", "slider3"};
}  // namespace

void EvolutionProgressPanel::DeclareFields(engine::serial::Fields<EvolutionProgressPanel>& f) {
  using P = EvolutionProgressPanel;
  f.Add("slider1", &P::slider1)
      .Add("slider2", &P::slider2)
      .Add("slider3", &P::slider3)
      .Add("inactiveState1", &P::inactiveState1)
      .Add("inactiveState2", &P::inactiveState2)
      .Add("inactiveState3", &P::inactiveState3)
      .Add("pin1", &P::pin1)
      .Add("pin2", &P::pin2)
      .Add("pin3", &P::pin3)
      .Add("particles1", &P::particles1)
      .Add("particles2", &P::particles2)
      .Add("particles3", &P::particles3);
}

bool EvolutionProgressPanel::Approximately(float a, float b) {
  // The tiny floor keeps the tolerance above 0 when both values are 0; otherwise 0 < 0 would call
  // them different. For 0.5 and 0.5000003 the gap of about 3e-7 is below the tolerance of about
  // 5e-7, so they count as equal.
  const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                   std::numeric_limits<float>::denorm_min() * 8.0f);
  return std::fabs(b - a) < tolerance;
}

void EvolutionProgressPanel::Start() {
  _world = missing_.Service<engine::ecs::EcsWorld>(*this, "EcsWorld");
  _gameConfig = missing_.Service<core::configs::GameConfig>(*this, "GameConfig");
}

void EvolutionProgressPanel::Update() {
  if (!_world || !_gameConfig) return;
  const auto& sizes = _gameConfig->PlayerConfig.SizeData;
  // An empty table gives -1, so level 0 then takes the last-level branch and the table is not
  // indexed.
  const int last = static_cast<int>(sizes.size()) - 1;
  auto& pool = _world->GetPool<SizeDataComp>();
  for (const int player : _world->Filter<engine::ecs::Inc<PlayerComp, SizeDataComp>>()) {
    const SizeDataComp& size = pool.Get(player);
    const int level = size.LevelIndex;
    if (level >= last) {
      for (int i = 0; i < 3; ++i) SetSlider(i, 1.0f);
      UpdateMarkers();
      continue;
    }
    // With this and the test above, both level and level + 1 are valid indexes below.
    if (level < 0) continue;
    // With requirements 100 and 300 and a score of 150, the span is 200 and the fraction 50 / 200
    // = 0.25.
    const float span =
        static_cast<float>(sizes[level + 1].RequiredScore - sizes[level].RequiredScore);
    // Two equal requirements mean the level is already done.
    float fraction =
        span != 0.0f ? (size.Score - static_cast<float>(sizes[level].RequiredScore)) / span : 1.0f;
    if (!std::isfinite(fraction)) fraction = 1.0f;
    if (level == _lastSize && Approximately(fraction, _lastValue)) continue;
    _lastSize = level;
    _lastValue = fraction;
    Draw(level, fraction);
    UpdateMarkers();
  }
}

void EvolutionProgressPanel::Draw(int level, float p) {
  struct Row {
    float s1, s2, s3;  // negative: unchanged
    int stage;         // the stage whose effects play, 0 for none
  };
  // Stages 2 and 3 take three levels each, so a level fills about a third of its slider. Level 3
  // at p = 0.5 puts slider 2 at 0.1665 + 0.333 = 0.4995, while slider 1 stays at 1 and slider 3 at
  // 0.
  const float third = 0.333f * p;
  const Row rows[] = {
      {0.5f * p, 0, 0, 1},       {0.5f * p + 0.5f, 0, 0, 1}, {1, third, 0, 2},
      {1, third + 0.333f, 0, 2}, {1, third + 0.666f, 0, 2},  {1, 1, third, 3},
      {1, 1, third + 0.333f, 3}, {1, 1, third + 0.666f, 3},  {1, 1, 1, 0},
  };
  // Levels beyond the table leave the sliders as they are. The last row is reached only when there
  // are at least ten sizes, since Update handles the final size itself.
  if (level >= static_cast<int>(std::size(rows))) return;
  const Row& row = rows[level];
  SetSlider(0, row.s1);
  SetSlider(1, row.s2);
  SetSlider(2, row.s3);
  if (row.stage == 1) PlayParticles(particles1);
  if (row.stage == 2) PlayParticles(particles2);
  if (row.stage == 3) PlayParticles(particles3);
}

void EvolutionProgressPanel::PlayParticles(const Effects& effects) {
  for (const auto& effect : effects) {
    if (effect) effect->Play();
  }
}

void EvolutionProgressPanel::SetSlider(int index, float value) {
  const engine::scene::Ref<engine::ui::Slider>* sliders[] = {&slider1, &slider2, &slider3};
  const auto& slider = *sliders[index];
  if (missing_.Require(static_cast<bool>(slider), *this, kSliderNames[index])) {
    slider->SetValue(value);
  }
}

float EvolutionProgressPanel::SliderValue(int index) {
  const engine::scene::Ref<engine::ui::Slider>* sliders[] = {&slider1, &slider2, &slider3};
  const auto& slider = *sliders[index];
  return slider ? slider->Value() : 0.0f;
}

// A missing slider reads as 0 and so counts as not full. With sliders at 1, 0.4 and 0, pin2 is the
// one pin shown, and the inactive states of stages 2 and 3 stay on.
void EvolutionProgressPanel::UpdateMarkers() {
  const float s1 = SliderValue(0), s2 = SliderValue(1), s3 = SliderValue(2);
  SetMarker(inactiveState1, "inactiveState1", s1 < kFull);
  SetMarker(inactiveState2, "inactiveState2", s2 < kFull);
  SetMarker(inactiveState3, "inactiveState3", s3 < kFull);
  SetMarker(pin1, "pin1", s1 < kFull);
  SetMarker(pin2, "pin2", s2 < kFull && s1 > kFull);
  SetMarker(pin3, "pin3", s3 < kFull && s2 > kFull);
}

void EvolutionProgressPanel::SetMarker(const engine::scene::Ref<engine::scene::GameObject>& marker,
                                       const char* field, bool active) {
  if (missing_.Require(static_cast<bool>(marker), *this, field)) marker->SetActive(active);
}

}  // namespace tarnwell::ui
