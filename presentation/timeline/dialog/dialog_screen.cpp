/*
 * Puts a line of dialog on an overlay and shows the speaker's name and colour on the panel of the
 * speaker's side. The dialog clip checks a fresh screen with IsComplete once, then calls Show for
 * each line, Hide when the line ends and Dispose when the graph goes. Show relies on that first
 * check and does not test its label or panels again.
 */
#include "presentation/timeline/dialog/dialog_screen.h"

#include "engine/render/color_json.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace tarnwell::timeline::dialog {

void SpeakerBehaviour::DeclareFields(engine::serial::Fields<SpeakerBehaviour>& f) {
  f.Add("Name", &SpeakerBehaviour::Name).Add("Color", &SpeakerBehaviour::Color);
}

bool DialogScreenNamePanel::IsActive() const {
  return GetGameObject().ActiveSelf();
}
void DialogScreenNamePanel::SetIsActive(bool active) {
  GetGameObject().SetActive(active);
}
void DialogScreenNamePanel::SetName(const std::string& name) {
  if (_label) _label->SetText(name);
}
void DialogScreenNamePanel::SetColor(const engine::render::Color& color) {
  for (const auto& graphic : _coloredGraphics) {
    if (graphic) graphic->SetColor(color);
  }
}

void DialogScreenNamePanel::DeclareFields(engine::serial::Fields<DialogScreenNamePanel>& f) {
  f.Add("_position", &DialogScreenNamePanel::_position)
      .Add("_label", &DialogScreenNamePanel::_label)
      .Add("_coloredGraphics", &DialogScreenNamePanel::_coloredGraphics);
}

// Colour graphics are not checked here, because SetColor skips empty ones itself. An empty panel
// list passes, and such a screen shows only the text.
bool DialogScreen::IsComplete() const {
  if (!_textLabel) return false;
  for (const auto& panel : _namePanels) {
    if (!panel || !panel->_label) return false;
  }
  return true;
}

void DialogScreen::Show(const DialogData& data, const engine::render::Color& color,
                        const std::string& speakerName) {
  for (const auto& panel : _namePanels) {
    // Each panel is switched on or off, so the previous speaker's side cannot linger. For a line
    // with Right (2), the Left (1) panel is hidden and skipped, and the Right one gets the name
    // and colour.
    const bool shown = panel->GetSpeakerPosition() == data.SpeakerPosition;
    panel->SetIsActive(shown);
    if (!shown) continue;
    panel->SetName(speakerName);
    panel->SetColor(color);
  }
  _textLabel->SetText(data.DialogText);
  GetGameObject().SetActive(true);
}

void DialogScreen::Hide() {
  GetGameObject().SetActive(false);
}

void DialogScreen::Dispose() {
  // This destroys the object that owns this component, so nothing may touch members afterwards.
  engine::scene::Object::DestroyImmediate(
      engine::scene::Ref<engine::scene::Object>(&GetGameObject()));
}

void DialogScreen::DeclareFields(engine::serial::Fields<DialogScreen>& f) {
  f.Add("_textLabel", &DialogScreen::_textLabel).Add("_namePanels", &DialogScreen::_namePanels);
}

}  // namespace tarnwell::timeline::dialog
