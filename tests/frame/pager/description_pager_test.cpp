/*
 * Tests the description pager: arrows, swipes, dots and the slide between pages. Each test builds
 * a pager under a fresh canvas and turns pages through the driver, by delivered pointer input or
 * by calling the manager. The page number changes at once, while the page objects need a quarter
 * second of frames to reach their places, so positions are read only after stepping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/driver.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "frame/pager/description_pager_gui.h"
#include "support/engine_fixture.h"

using engine::Engine;
using Input = ui::EventSystem::PointerInput;
using Kind = ui::EventSystem::Kind;

namespace {

// Travel in canvas units that a swipe must exceed to turn a page; exactly 100 is not enough.
constexpr float kGesture = 100;
constexpr char kPager[] = "Canvas/DescriptionPager";

class PagerTest : public EngineFixture {
 protected:
  // The driver finds the pager by its path, so a canvas from an earlier call must be destroyed,
  // and a frame stepped, before building again.
  void Build(int pages, int strips = 1) {
    pager_ = CreateDescriptionPager(ui::CreateCanvas("Canvas"), pages, strips, kGesture);
    Engine::Step();  // the manager's first frame
  }

  // A horizontal swipe of `dx` canvas units from the pager's middle, by the given pointer.
  void Swipe(float dx, int pointerId = 0) {
    const ui::Vec2 from{540, 1000};
    ui::EventSystem::Deliver(Input{Kind::Down, pointerId, 0, from, 0});
    // Covers the distance in four equal moves: a dx of -300 visits x 465, 390, 315 and 240. They
    // are delivered directly, so they do not wait for a frame.
    for (int step = 1; step <= 4; ++step)
      ui::EventSystem::Deliver(
          Input{Kind::Move, pointerId, 0, {from.x + dx * static_cast<float>(step) / 4, from.y}, 0});
    ui::EventSystem::Deliver(Input{Kind::Up, pointerId, 0, {from.x + dx, from.y}, 0});
  }

  int Page() const { return pager_.manager->targetDiscription; }
  ui::Vec2 PositionOf(int strip, int page) const {
    return ui::RectOf(pager_.pages[static_cast<size_t>(strip)][static_cast<size_t>(page)])->anchoredPosition;
  }
  // The width of the strip that holds the pages, which is also the distance between neighbouring
  // pages.
  float Width() const { return ui::RectOf(pager_.pages[0][0]->Parent())->Size().x; }
  std::vector<bool> LitDots() const {
    std::vector<bool> lit;
    for (const auto& dot : pager_.manager->_animationDiscriptionLight)
      lit.push_back(dot->_lightObject->ActiveInHierarchy());
    return lit;
  }
  bool LeftShown() const { return ui::driver::IsShown(std::string(kPager) + "/ArrowLeft"); }
  bool RightShown() const { return ui::driver::IsShown(std::string(kPager) + "/ArrowRight"); }

  DescriptionPager pager_;
};

using AnimationDiscriptionArrows = PagerTest;
using AnimationDiscriptionSwipe = PagerTest;
using AnimationDiscriptionSlide = PagerTest;

}  // namespace

TEST_F(AnimationDiscriptionArrows, ShowWhetherAPageLiesBeforeOrAfterTheCurrentOne) {
  Build(1);
  EXPECT_FALSE(LeftShown());
  EXPECT_FALSE(RightShown()) << "one page: no arrow";
  engine::Destroy(ui::driver::Find("Canvas"));
  Engine::Step();

  Build(3);
  EXPECT_FALSE(LeftShown());
  EXPECT_TRUE(RightShown());
  ASSERT_TRUE(ui::driver::Press(std::string(kPager) + "/ArrowRight"));
  EXPECT_EQ(Page(), 1);
  EXPECT_TRUE(LeftShown());
  EXPECT_TRUE(RightShown());
  ASSERT_TRUE(ui::driver::Press(std::string(kPager) + "/ArrowRight"));
  EXPECT_EQ(Page(), 2);
  EXPECT_TRUE(LeftShown());
  EXPECT_FALSE(RightShown());
  EXPECT_EQ(LitDots(), (std::vector<bool>{false, false, true}));
}

TEST_F(AnimationDiscriptionSwipe, OnlyAHorizontalTravelLongerThanTheGestureTurnsExactlyOnePage) {
  // Starting in the middle leaves room to turn either way. 100 units do nothing and 101 turn one
  // page, and 900 still turn only one. Finger 0 and the left mouse button count, a second finger
  // does not.
  const struct {
    const char* what;
    float dx;
    int pointerId;
    int page;  // from page 1 of 3
  } cases[] = {
      {"a tap", 0, 0, 1},
      {"shorter than the gesture", -99, 0, 1},
      {"exactly the gesture", -kGesture, 0, 1},
      {"just longer, to the left", -101, 0, 2},
      {"very long, to the left", -900, 0, 2},
      {"longer, to the right", 150, 0, 0},
      {"the left mouse button", -300, -1, 2},
      {"a second finger", -300, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Build(3);
    // A new pager starts at page 0, so this moves it to page 1 before the swipe.
    pager_.manager->ChangeDisctiption(+1);
    Swipe(c.dx, c.pointerId);
    EXPECT_EQ(Page(), c.page);
    engine::Destroy(ui::driver::Find("Canvas"));
    Engine::Step();
  }
}

TEST_F(AnimationDiscriptionSwipe, ADragOfThePlayerTurnsThePageAndTheLastPageStaysPut) {
  Build(2);
  ASSERT_TRUE(ui::driver::Drag(kPager, {100, 1000}));
  EXPECT_EQ(Page(), 1);
  Engine::StepSeconds(0.5);
  const ui::Vec2 settled = PositionOf(0, 1);
  EXPECT_EQ(settled, (ui::Vec2{0, 0}));

  // The page number, positions and dots must all stay as they were, with page 0 still one width to
  // the left.
  Swipe(-400);  // past the end
  Engine::StepSeconds(0.5);
  EXPECT_EQ(Page(), 1);
  EXPECT_EQ(PositionOf(0, 1), settled);
  EXPECT_EQ(PositionOf(0, 0), (ui::Vec2{-Width(), 0}));
  EXPECT_EQ(LitDots(), (std::vector<bool>{false, true}));
  EXPECT_FALSE(RightShown());
}

TEST_F(AnimationDiscriptionSlide, EveryStripSlidesItsPagesIntoPlaceInAQuarterSecond) {
  Build(3, 2);
  const float width = Width();
  Swipe(-300);
  // At 60 frames a second the slide takes 15 frames. After 7 of them page 1 must be strictly
  // between its start at one width and its goal at 0.
  Engine::StepFrames(7);
  for (int strip = 0; strip < 2; ++strip) {
    EXPECT_LT(PositionOf(strip, 1).x, width) << "strip " << strip << " moves";
    EXPECT_GT(PositionOf(strip, 1).x, 0) << "strip " << strip << " is not there yet";
  }
  Engine::StepFrames(8);  // 0.25 s after the swipe
  for (int strip = 0; strip < 2; ++strip) {
    EXPECT_EQ(PositionOf(strip, 0), (ui::Vec2{-width, 0}));
    EXPECT_EQ(PositionOf(strip, 1), (ui::Vec2{0, 0}));
    EXPECT_EQ(PositionOf(strip, 2), (ui::Vec2{width, 0}));
  }
}

TEST_F(AnimationDiscriptionSlide, ASecondSwipeMidSlideTurnsBackFromWherePagesStand) {
  Build(3);
  Swipe(-300);
  Engine::StepFrames(6);
  const ui::Vec2 midway = PositionOf(0, 0);
  // Makes sure the first slide has moved the page, or the comparisons with midway would prove
  // nothing.
  ASSERT_LT(midway.x, 0);
  Swipe(300);
  EXPECT_EQ(Page(), 0);
  EXPECT_LE(PositionOf(0, 0).x, 0) << "starts back from where it stood";
  // No frame was stepped since midway was read, so the swipe itself must already move the page a
  // little way back.
  EXPECT_GT(PositionOf(0, 0).x, midway.x);
  // The second slide takes its own full quarter second though the way back is shorter: it is
  // unfinished after 12 frames and done after 15.
  Engine::StepFrames(12);
  EXPECT_LT(PositionOf(0, 0).x, 0) << "still sliding 0.2 s after the second swipe";
  Engine::StepFrames(3);
  EXPECT_EQ(PositionOf(0, 0), (ui::Vec2{0, 0}));
  EXPECT_EQ(PositionOf(0, 1), (ui::Vec2{Width(), 0}));
}
