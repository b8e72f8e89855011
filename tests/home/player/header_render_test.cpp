/*
 * Checks the header's layout by geometry and its background by pixels. The first test goes through
 * screen sizes, unsafe top edges and record values, redraws the header for each combination and
 * compares the rects of its parts with the bar and with each other. The second draws the same
 * frame with and without the scene's canvas and expects the bar's rows to be identical. Rects are
 * in canvas units of 1080 x 1920 with y growing upwards, while screen sizes and safe areas are in
 * pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "core/services/scene_service.h"
#include "engine/ui/driver.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "player/player_core.h"
#include "support/boot_fixture.h"
#include "support/desktop_fixture.h"

namespace {

constexpr const char* kHeader = "PlayerCore/Header";

// The header's parts that each take room of their own.
const char* const kParts[] = {"HomeButton",  "RankButton/Badge", "RankButton/Rank", "RankButton/Unit",
                              "Life/Icon",   "Life/Count",       "Life/PlusButton", "Paper/Icon",
                              "Paper/Count", "Paper/PlusButton", "Diamond/Icon",    "Diamond/Count"};

// Strict comparisons let neighbours touch: a part from x 0 to 10 and one starting at 10 do not
// overlap.
bool Overlap(const ui::Rect& a, const ui::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Shared edges count as inside, so a part may fill the bar to its border.
bool Inside(const ui::Rect& inner, const ui::Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

std::string Describe(const ui::Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + " x " +
         std::to_string(r.height);
}

class HeaderRender : public RenderedGame<BootFixture> {
 protected:
  // The screen's size and safe area are static state that outlives the test object, so they are
  // reset here or the next test would start with this one's screen.
  void TearDown() override {
    ui::Screen::Reset();
    RenderedGame::TearDown();
  }

  // The live record of the running game; changing it does not redraw the header, which is why the
  // test calls ReflashHeader afterwards.
  static PlayerDataEntity& Record() { return *SVC::PlayerData()->Main; }
  // Dereferences the found rect directly, so the path must name an existing object.
  static ui::Rect BoundsOf(const std::string& path) { return ui::RectOf(ui::driver::Find(path))->CanvasBounds(); }
};

}  // namespace

TEST_F(HeaderRender, PartsNeverOverlapAndStayInsideTheBarAndTheSafeScreen) {
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  SVC::Scene()->LoadScene(Scenes::Exam);  // a scene with the home button
  ASSERT_TRUE(StepUntilScene("Exam"));
  struct Screen {
    int width, height;
    float safeTop;  // pixels of the screen's top edge that are not safe
  };
  const Screen screens[] = {{1080, 1920, 0}, {1080, 1920, 120}, {1080, 2400, 0}, {1080, 2400, 320},
                            {1280, 1000, 0}, {1280, 1000, 60},  {720, 1280, 40}};
  struct Values {
    int exp, coin, diamond;
    float stamina;
  };
  // Ordinary values, long ones and an Exp far below zero, which stretches the grade to several
  // digits.
  const Values values[] = {{1, 3, 1530, 5}, {100, 12345, 123456, 999}, {-900, 0, 0, 0}};
  for (const auto& screen : screens) {
    ui::Screen::SetSize(screen.width, screen.height);
    // The area starts at the bottom, so a smaller height takes the unsafe pixels off the top.
    ui::Screen::SetSafeArea(
        {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height) - screen.safeTop});
    // The canvas keeps its proportions and takes the smaller scale. At 1280 x 1000 that is 1000 /
    // 1920, about 0.52, which leaves free room at the sides.
    const float scale = std::min(screen.width / 1080.0f, screen.height / 1920.0f);
    // The canvas is centred, so its top lies half the spare height below the screen's top: at 1080
    // x 2400 it is (2400 + 1920) / 2 = 2160.
    const float canvasTop = (static_cast<float>(screen.height) + 1920 * scale) / 2;
    // Only the unsafe pixels that reach below the canvas top count. At 1080 x 2400 with 320
    // unsafe, 240 lie above the canvas and 80 remain, giving 1840; with 0 unsafe the result of
    // 2160 is capped at 1920.
    const float safeTop = std::min(1920.0f, 1920 - (screen.safeTop - (screen.height - canvasTop)) / scale);
    for (const auto& v : values) {
      SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height) + " unsafe top " +
                   std::to_string(screen.safeTop) + ", Exp " + std::to_string(v.exp));
      Record().Exp = v.exp;
      Record().Coin = v.coin;
      Record().Diamond = v.diamond;
      Record().Stamina = v.stamina;
      PlayerCore::Instance()->ReflashHeader();
      engine::Engine::StepFrames(2);

      const ui::Rect bar = BoundsOf(kHeader);
      EXPECT_TRUE(Inside(bar, {0, 0, 1080, 1920})) << Describe(bar);
      EXPECT_LE(bar.y + bar.height, safeTop + 0.5f) << "below the unsafe top edge";
      std::vector<std::pair<std::string, ui::Rect>> rooms;
      for (const char* part : kParts) {
        const std::string path = std::string(kHeader) + "/" + part;
        auto object = ui::driver::Find(path);
        ASSERT_TRUE(object) << path;
        // A hidden part takes no room, so it is neither measured nor kept for the overlap checks.
        if (!object->ActiveInHierarchy()) continue;
        const ui::Rect r = ui::RectOf(object)->CanvasBounds();
        // Rects alone would miss text that is wider than its own rect, so the width the text wants
        // is checked too, with half a unit for rounding.
        if (auto text = object->GetComponent<ui::Text>()) {
          EXPECT_LE(text->PreferredWidth(), r.width + 0.5f) << part << " \"" << text->text << "\" fits its rect";
        }
        EXPECT_TRUE(Inside(r, bar)) << part << " " << Describe(r);
        // Compares with the parts already placed, so each pair is tested once: twelve visible
        // parts make 66 pairs.
        for (const auto& [other, room] : rooms) EXPECT_FALSE(Overlap(r, room)) << part << " overlaps " << other;
        rooms.emplace_back(part, r);
      }
    }
  }
}

TEST_F(HeaderRender, TheScenesOwnButtonsDoNotShowThroughTheHeader) {
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  // A status bar of 300 pixels moves the header down over the home screen's top row.
  ui::Screen::SetSafeArea({0, 0, 1080, 1620});
  engine::Engine::StepFrames(2);
  const ui::Rect bar = BoundsOf(kHeader);
  // Without this overlap there would be nothing behind the bar, and the comparison below would
  // pass without proving anything.
  ASSERT_TRUE(Overlap(bar, BoundsOf("Canvas/OptionButton")));

  const desktop::Picture withScene = Draw("header_over_title");
  ui::driver::Find("Canvas")->SetActive(false);
  const desktop::Picture withoutScene = Draw("header_alone");
  int differing = 0;
  // Picture rows count from the top and canvas y from the bottom, hence the 1920 - y. A bar 190
  // high with its top at 1620 covers rows 300 to 489.
  for (int y = static_cast<int>(1920 - bar.y - bar.height); y < static_cast<int>(1920 - bar.y); ++y)
    for (int x = 0; x < 1080; ++x)
      if (withScene.At(x, y) != withoutScene.At(x, y)) ++differing;
  EXPECT_EQ(differing, 0) << "pixels of the header that change with the scene under it";
}
