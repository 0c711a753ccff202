// The cutscene overlays drawn offscreen over a grey camera background.

#include <algorithm>
#include <cstdint>
#include <memory>

#include "cutscene_tracks_fixture.h"
#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"
#include "presentation/timeline/dialog/dialog_screen.h"
#include "presentation/timeline/dialog/dialog_track.h"
#include "tests/offscreen.h"

namespace tarnwell::timeline::testing {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kGrey = 128;

// A screen rectangle in pixels, y counting from the bottom as the canvas does.
struct Box {
  float x0, y0, x1, y1;
  bool Contains(int x, int y, float margin = 1.0f) const {
    return x >= x0 - margin && x <= x1 + margin && y >= y0 - margin && y <= y1 + margin;
  }
};

Box ScreenBox(const engine::scene::GameObject& go) {
  const auto corners = go.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
  Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const glm::vec3& c : corners) {
    b.x0 = std::min(b.x0, c.x), b.y0 = std::min(b.y0, c.y);
    b.x1 = std::max(b.x1, c.x), b.y1 = std::max(b.y1, c.y);
  }
  return b;
}

struct CutscenePixels : CutsceneTracksTest {
  std::unique_ptr<engine::render::RenderBackend> backend;
  std::unique_ptr<engine::render::RenderSystem> render;

  void SetUp() override {
    backend = tarnwell::tests::OffscreenBackend(kWidth, kHeight);
    ASSERT_TRUE(backend);
    engine::render::Screen::SetSize(kWidth, kHeight);
    engine::ui::InstallUiLoaders(world);
    render = std::make_unique<engine::render::RenderSystem>(world, *backend);
    auto camera =
        engine::scene::GameObject::Create(world, "Camera")->AddComponent<engine::render::Camera>();
    camera->SetClearFlags(engine::render::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({kGrey / 255.0f, kGrey / 255.0f, kGrey / 255.0f, 1.0f});
  }
  void TearDown() override { render.reset(); }

  engine::render::Image Draw() {
    render->RenderFrame();
    return render->Capture();
  }
  static const std::uint8_t* Pixel(const engine::render::Image& img, int x, int yUp) {
    return img.At(x, img.height - 1 - yUp);
  }
};

TEST_F(CutscenePixels, AFadeCoversTheScreenInBlackAtWeightOneAndHalfwayAtAHalf) {
  const std::string eases =
      R"(, "easeIn": 0.5, "easeOut": 0.5, "mixIn": "Linear", "mixOut": "Linear")";
  NewPlayer(
      Timeline(Track("EffectControlTrack", Clip(0, 2, R"({"type": "FadeEffectAsset"})", eases))))
      ->Play();
  struct Case {
    int frames;  // of 0.25 s
    int value;   // every channel, everywhere
  };
  // 0.25 s: weight 0.5; 1 s: weight 1; 2.25 s: the fade is gone.
  for (const Case c : {Case{1, kGrey / 2}, Case{3, 0}, Case{5, kGrey}}) {
    Frames(c.frames);
    const engine::render::Image img = Draw();
    int off = 0;
    for (int y = 0; y < kHeight; y += 7) {
      for (int x = 0; x < kWidth; x += 7) {
        const std::uint8_t* p = Pixel(img, x, y);
        for (int k = 0; k < 3; ++k) off += std::abs(p[k] - c.value) > 6 ? 1 : 0;
      }
    }
    EXPECT_EQ(off, 0) << "at frame " << c.frames << ", centre " << int(Pixel(img, 160, 120)[0]);
  }
}

TEST_F(CutscenePixels, TheLineIsDrawnInsideItsLabelAndTheLeftPanelIsTintedOnlyForTheLeftLine) {
  auto radio =
      engine::scene::GameObject::Create(world, "Radio")->AddComponent<dialog::SpeakerBehaviour>();
  radio->Name = "Radio";
  radio->Color = {0.0f, 0.8f, 0.0f, 1.0f};
  auto line = [](const char* text, dialog::SpeakerPosition side) {
    return R"({"type": "DialogAsset", "DialogText": ")" + std::string(text) +
           R"(", "SpeakerPosition": )" + std::to_string(static_cast<int>(side)) + "}";
  };
  auto player = NewPlayer(Timeline(
      Track("DialogTrack", Clip(0, 1, line("HELLO THERE", dialog::SpeakerPosition::Left)) + "," +
                               Clip(1, 1, line("GOODBYE", dialog::SpeakerPosition::Right)))));
  player->SetGenericBinding(TrackOf(*player, 0), radio);
  player->Play();

  // Green pixels inside a panel's rectangle.
  auto tinted = [&](const engine::render::Image& img, const Box& b) {
    int n = 0;
    for (int y = static_cast<int>(b.y0); y < static_cast<int>(b.y1); ++y) {
      for (int x = static_cast<int>(b.x0); x < static_cast<int>(b.x1); ++x) {
        const std::uint8_t* p = Pixel(img, x, y);
        n += p[1] > 180 && p[0] < 40 && p[2] < 40 ? 1 : 0;
      }
    }
    return n;
  };
  struct Case {
    int frames;  // of 0.25 s
    bool left;   // the line being said
  };
  for (const Case c : {Case{2, true}, Case{4, false}}) {
    Frames(c.frames);
    const engine::render::Image img = Draw();
    const dialog::DialogScreen& screen = *dialog::DialogBehaviour::SharedScreen();
    const Box label = ScreenBox(screen._textLabel->GetGameObject());
    int white = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const std::uint8_t* p = Pixel(img, x, y);
        if (p[0] < 220 || p[1] < 220 || p[2] < 220) continue;
        ++white;
        outside += label.Contains(x, y) ? 0 : 1;
      }
    }
    EXPECT_GT(white, 30) << "the line is drawn";
    EXPECT_EQ(outside, 0) << "inside its label only";
    for (const auto& panel : screen._namePanels) {
      const Box box = ScreenBox(panel->GetGameObject());
      const bool leftPanel = panel->GetSpeakerPosition() == dialog::SpeakerPosition::Left;
      const float area = (box.x1 - box.x0) * (box.y1 - box.y0);
      if (leftPanel == c.left) {
        EXPECT_GT(tinted(img, box), area * 0.5f) << "the speaking side is tinted";
      } else {
        EXPECT_EQ(tinted(img, box), 0) << "the other side shows nothing";
      }
    }
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace tarnwell::timeline::testing
