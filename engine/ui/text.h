#pragma once

#include <string>
#include <vector>

#include "engine/ui/graphic.h"

namespace engine::ui {

class Font;

enum class TextAnchor : int {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// UTF-8 text laid out in its rectangle: wrapped at word boundaries (or not), aligned, lines that
// do not fit below the rectangle dropped, so every glyph stays inside it.
class Text : public Graphic {
 public:
  static constexpr int kAllCharacters = 99999;

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap);
  int MaxVisibleCharacters() const { return maxVisible_; }
  void SetMaxVisibleCharacters(int count);
  // Characters laid out at the last layout (those that fit), whitespace included.
  int CharacterCount();
  // Width and height the text needs on one line each, unwrapped, in local units.
  glm::vec2 PreferredSize();

  void Populate(const GraphicContext& context) override;

  static void DeclareFields(serial::Fields<Text>& fields);

 private:
  struct Placed {
    std::uint32_t codepoint;
    float x, y;  // pen position in pixels, from the rectangle's top-left, y down to the baseline
  };
  void Layout(Font& font, int pixelSize, float widthPx, float heightPx);

  std::string text_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  int maxVisible_ = kAllCharacters;
  std::vector<Placed> placed_;
  int placedSize_ = -1;
  float placedW_ = -1.0f, placedH_ = -1.0f;
  bool layoutStale_ = true;
};

std::vector<std::uint32_t> DecodeUtf8(const std::string& text);

}  // namespace engine::ui
