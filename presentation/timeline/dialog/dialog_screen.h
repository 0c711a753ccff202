#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Graphic;
class Text;
}  // namespace engine::ui

namespace tarnwell::timeline::dialog {

enum class SpeakerPosition : std::uint8_t { None = 0, Left = 1, Right = 2 };

struct DialogData {
  std::string DialogText;
  dialog::SpeakerPosition SpeakerPosition = dialog::SpeakerPosition::Left;
};

// The object that speaks a timeline's lines.
class SpeakerBehaviour final : public engine::scene::Behaviour {
 public:
  std::string Name = "Character Name";
  engine::render::Color Color = engine::render::Color::White();

  static void DeclareFields(engine::serial::Fields<SpeakerBehaviour>& fields);
};

// The speaker's name on one side of the dialog screen, in the speaker's colour.
class DialogScreenNamePanel final : public engine::scene::Behaviour {
 public:
  SpeakerPosition _position = SpeakerPosition::Left;
  engine::scene::Ref<engine::ui::Text> _label;
  std::vector<engine::scene::Ref<engine::ui::Graphic>> _coloredGraphics;

  bool IsActive() const;
  void SetIsActive(bool active);
  void SetName(const std::string& name);
  void SetColor(const engine::render::Color& color);
  dialog::SpeakerPosition GetSpeakerPosition() const { return _position; }

  static void DeclareFields(engine::serial::Fields<DialogScreenNamePanel>& fields);
};

// The overlay that shows a line, with the speaker's panel on its side.
class DialogScreen final : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::ui::Text> _textLabel;
  std::vector<engine::scene::Ref<DialogScreenNamePanel>> _namePanels;

  // Whether the line label and every panel with its label are there.
  bool IsComplete() const;
  void Show(const DialogData& dialogData, const engine::render::Color& color,
            const std::string& speakerName);
  void Hide();
  void Dispose();

  static void DeclareFields(engine::serial::Fields<DialogScreen>& fields);
};

}  // namespace tarnwell::timeline::dialog
