/*
 * Checks that redrawing just the changed areas gives the same pixels as drawing the whole frame.
 * Two offscreen targets draw the same scene, one by changes and one in full, and their pictures
 * are compared after each frame. The areas redrawn are measured as well, since a renderer that
 * redrew everything would pass the pixel comparison. The first tests build scenes of their own,
 * and the last one runs the real home screen. The changing target relies on what it drew before,
 * so it has to see the frames in order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/offscreen.h"
#include "engine/assets/catalog.h"
#include "engine/ui/driver.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "support/desktop_fixture.h"
#include "support/home_rewards_fixture.h"

namespace {

// Each frame drawn twice: only what changed into one target, whole into another.
class TwoTargets {
 public:
  // Both targets have the same size, which lets Differing compare them pixel by pixel.
  TwoTargets(int width, int height) : changes_(width, height), whole_(width, height) {
    EXPECT_TRUE(changes_.Ready() && whole_.Ready()) << changes_.Error();
  }

  // Draws the frame both ways and counts the pixels that differ.
  int Differing() {
    // DrawChanges tells whether there was anything to draw; DrewLittle needs that answer for this
    // same frame.
    drew_ = changes_.DrawChanges();
    whole_.Draw();
    const desktop::Picture a = changes_.Read(), b = whole_.Read();
    int differing = 0;
    for (size_t i = 0; i < a.argb.size(); ++i) differing += a.argb[i] != b.argb[i];
    return differing;
  }
  // Whether the last frame drew only around its changes, in less than `share` of the target.
  bool DrewLittle(double share) { return drew_ && RedrawnShare() < share; }
  // The share of the target the last frame drawn drew again.
  double RedrawnShare() {
    // Sums the areas of the last frame; an overlap between two of them would count twice. A single
    // 108 x 192 area on a 1080 x 1920 target gives 0.01.
    const desktop::Picture picture = changes_.Read();
    double pixels = 0;
    for (const SDL_Rect& area : changes_.GetRenderer()->RedrawnAreas()) pixels += double(area.w) * area.h;
    return pixels / (double(picture.width) * picture.height);
  }
  desktop::Offscreen& Changes() { return changes_; }

 private:
  desktop::Offscreen changes_, whole_;
  bool drew_ = false;
};

// Looks the address up in the asset catalog and builds the sprite by hand. An address that is not
// found fails the test here, where the message names it, as a picture missing from both targets
// would go unnoticed.
std::shared_ptr<const ui::Sprite> SpriteAt(const std::string& address) {
  auto texture = std::make_shared<ui::Texture>();
  if (auto file = assets::Resolve(address)) texture->file = *file;
  EXPECT_FALSE(texture->file.empty()) << address;
  auto sprite = std::make_shared<ui::Sprite>();
  sprite->texture = texture;
  return sprite;
}

class PartialRedraw : public DesktopFixture {
 protected:
  engine::Ref<ui::Image> Picture(const std::string& name, const engine::Ref<engine::GameObject>& parent,
                                 ui::Vec2 center, ui::Vec2 size, const std::string& address) {
    auto image = Place(name, parent, center, size)->AddComponent<ui::Image>();
    image->sprite = SpriteAt(address);
    return image;
  }
};

// Target sizes: one canvas unit a pixel, a half (every copy scaled) and one with bars.
constexpr struct { int width, height; } kSizes[] = {{1080, 1920}, {540, 960}, {700, 1000}};

TEST_F(PartialRedraw, FramesDrawnWhereTheyChangedHaveTheWholeFramesPixels) {
  auto canvas = ui::CreateCanvas("Canvas");
  auto backdrop = ui::CreateUiObject("Backdrop", canvas);
  ui::RectOf(backdrop)->Stretch();
  backdrop->AddComponent<ui::Image>()->sprite = SpriteAt("background");
  // A masked list whose scaled pictures the mask cuts, scrolling.
  auto list = Place("List", canvas, {540, 1100}, {900, 500});
  // The cards are 700 high and the list 500, so the mask cuts them at any scroll position used
  // here.
  list->AddComponent<ui::RectMask>();
  auto content = Place("Content", list, {450, 250}, {900, 900});
  for (int i = 0; i < 3; ++i)
    Picture("Card" + std::to_string(i), content, {150 + 300.0f * i, 450}, {280, 700},
            "Assets/AddressResorce/Texture/q00" + std::to_string(i + 1) + ".png");
  auto glow = Picture("Glow", canvas, {300, 600}, {170, 170}, "circle");
  glow->color = ui::Color::Rgb(255, 220, 90, 0.85f);
  auto clock = MakeText("Clock", canvas, {540, 1700}, {600, 120}, "0", 64);
  auto button = Picture("Button", canvas, {780, 600}, {240, 110}, "button");
  auto label = MakeText("Label", button->Owner(), {120, 55}, {240, 110}, "挑戦", 40);
  auto ring = Picture("Ring", canvas, {540, 300}, {180, 180}, "circle");
  ring->filled = true;
  ring->fillMethod = ui::Image::FillMethod::Radial360;
  auto veil = SolidImage("Veil", canvas, {700, 900}, {500, 400}, ui::Color::Rgb(0, 0, 0, 0.4f));
  auto badge = SolidImage("Badge", canvas, {200, 200}, {60, 60}, ui::Color::Rgb(230, 120, 40));

  for (const auto& size : kSizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    // New targets for each size, while the scene carries on from where the previous size left it.
    TwoTargets targets(size.width, size.height);
    int small = 0;
    for (int frame = 0; frame < 48; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      // The glow gives each frame at least one change, also in the turns where nothing else moves.
      ui::RectOf(glow->Owner())->rotationZ += 7;  // with one other change a frame, in turn
      switch (frame % 8) {
        case 0: clock->text = std::to_string(frame * 37); break;
        case 1: {
          const float pulse = 1 + 0.04f * float(frame % 5);
          ui::RectOf(button->Owner())->localScale = {pulse, pulse};
          break;
        }
        // The amounts run 0.2, 0, 0.8, 0.6, 0.4, 0.2 over the 48 frames, so the ring is also drawn
        // empty once.
        case 2: ring->fillAmount = float(frame % 10) / 10; break;
        // The cards move while the mask stays, so what changes has to be cut to the list's rect.
        case 3: ui::RectOf(content)->anchoredPosition.y += 13; break;
        case 4: veil->color.a = 0.2f + 0.05f * float(frame % 6); break;
        // A hidden graphic leaves nothing to draw, yet the place where it was must be painted
        // again.
        case 5: badge->Owner()->SetActive(!badge->Owner()->ActiveSelf()); break;
        case 6: label->text = label->text == "挑戦" ? "挑戦中" : "挑戦"; break;
        default: break;
      }
      ASSERT_EQ(targets.Differing(), 0);
      // A new target has no earlier picture, so frame 0 is left out. That leaves 47 frames, of
      // which more than 40 must be small.
      if (frame > 0 && targets.DrewLittle(0.5)) ++small;
    }
    EXPECT_GT(small, 40) << "most frames draw only around the changes";
  }
}

TEST_F(PartialRedraw, AChangeRedrawsAroundItAndAnUnchangedFrameDrawsNothing) {
  auto canvas = ui::CreateCanvas("Canvas");
  auto backdrop = ui::CreateUiObject("Backdrop", canvas);
  ui::RectOf(backdrop)->Stretch();
  backdrop->AddComponent<ui::Image>()->sprite = SpriteAt("background");
  for (int i = 0; i < 6; ++i)
    MakeText("Row" + std::to_string(i), canvas, {540, 1500 - 150.0f * i}, {800, 100}, "行", 48);
  auto badge = SolidImage("Badge", canvas, {200, 200}, {60, 60}, ui::Color::Rgb(230, 120, 40));
  TwoTargets targets(1080, 1920);
  ASSERT_EQ(targets.Differing(), 0);
  // The first frame on a new target draws all the graphics, which gives the count to compare with.
  const int whole = targets.Changes().DrawnGraphics();

  // The badge covers x 170 to 230 before and 200 to 260 after, so both places together are 90 x
  // 60. The limits below leave ten units for a margin.
  ui::RectOf(badge->Owner())->anchoredPosition.x += 30;
  ASSERT_EQ(targets.Differing(), 0);
  const auto& areas = targets.Changes().GetRenderer()->RedrawnAreas();
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_LE(areas[0].w, 100);  // the old and the new place, side by side
  EXPECT_LE(areas[0].h, 70);
  EXPECT_EQ(targets.Changes().DrawnGraphics(), 2) << "the backdrop and the badge, not the " << whole;
  // Nothing has changed since the last frame, so there is nothing to draw.
  EXPECT_FALSE(targets.Changes().DrawChanges());
}

TEST_F(PartialRedraw, PicturesOutsideTheChangesStayKeptAsDrawn) {
  auto canvas = ui::CreateCanvas("Canvas");
  Picture("Still", canvas, {300, 1400}, {400, 400}, "Assets/AddressResorce/Texture/q001.png");
  auto badge = SolidImage("Badge", canvas, {800, 300}, {60, 60}, ui::Color::Rgb(230, 120, 40));
  // At a fifth of the canvas size the picture is drawn scaled, and the renderer keeps that scaled
  // copy. The badge has no sprite and adds none.
  desktop::Offscreen small(216, 384);
  ASSERT_TRUE(small.Ready());
  small.Draw();
  ASSERT_EQ(small.GetRenderer()->KeptPictures().size(), 1u);
  // Runs for kIdleFrames + 1 frames in which the redrawn areas stay far from the still picture, so
  // its copy goes unused for longer than that limit.
  for (std::uint64_t frame = 0; frame <= desktop::Renderer::kIdleFrames; ++frame) {
    // Five canvas units are one pixel at this size, enough for a visible change; going back and
    // forth keeps the badge in place.
    ui::RectOf(badge->Owner())->anchoredPosition.y += frame % 2 ? 5 : -5;
    ASSERT_TRUE(small.DrawChanges());
  }
  EXPECT_EQ(small.GetRenderer()->KeptPictures().size(), 1u) << "the still picture is on screen: it stays";
}

// The home screen with the treasure ready: its glow turns every frame.
class HomeRedraw : public RenderedGame<HomeRewardsFixture> {};

TEST_F(HomeRedraw, TheTurningGlowTheSettingsOverItAndTheCountingClockDrawAsWholeFrames) {
  for (const bool cooling : {false, true})
    for (const auto& size : {kSizes[0], kSizes[1]}) {
      SCOPED_TRACE(cooling ? "cooling" : "ready");
      SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
      SaveRecord([cooling](PlayerDataEntity& r) {
        r.LastLoginDate = "2026/03/05";
        // Half an hour before the launch at 12:00, so the treasure is still cooling down and its
        // glow is hidden.
        if (cooling) r.TreasureBonusGetTime = Local(2026, 3, 5, 11, 30);
      });
      ASSERT_NO_FATAL_FAILURE(LaunchAt(Local(2026, 3, 5, 12)));
      // Makes sure the record led to the intended case before any frames are compared.
      ASSERT_EQ(ui::driver::IsShown(kChestGlow), !cooling);
      TwoTargets targets(size.width, size.height);
      int small = 0;
      for (int frame = 0; frame < 60; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        if (cooling) {  // the clock counts down a second a frame
          // The frame number serves as the seconds of the time, so this loop must stay within 60
          // frames.
          SetLocalNow(Local(2026, 3, 5, 12, 0, frame));
          engine::Engine::StepSeconds(1);
        } else {
          // Opens the settings partway through, so the glow is compared both in the open and with
          // a popup over it.
          if (frame == 20) {
            ASSERT_TRUE(ui::driver::Press("Canvas/OptionButton"));
          }
          engine::Engine::Step();
        }
        ASSERT_EQ(targets.Differing(), 0);
        // Opening the popup may redraw much of the screen, so the check below asks for more than
        // 20 small frames out of 59.
        if (frame > 0 && targets.DrewLittle(0.25)) ++small;
      }
      EXPECT_TRUE(cooling || ui::driver::IsShown("PopupOption"));
      EXPECT_GT(small, 20) << "frames draw only around the glow or the clock";
    }
}

}  // namespace
