/*
 * Checks that the banners and the clock do not cover what lies beneath them, or linger after their
 * time. Every test first plays to an open question against a second player, brings the HUD into
 * the state in question, then draws the scene. Layout is compared through canvas bounds and the
 * drawn result through counts of pixels of a given colour, so an overlap that the rectangles miss
 * still shows up in the picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/driver.h"
#include "engine/ui/rect_transform.h"
#include "support/battle_match_fixture.h"
#include "support/desktop_fixture.h"

namespace {

const std::string kHud = "Canvas/MatchHud/";
const std::string kBuzz = "Canvas/Question/AnswerButton";

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
  // The comparisons are strict, so rectangles that merely touch do not overlap: spans 0 to 10 and
  // 10 to 20 fail 10 < 10.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The match's banners and clock drawn over the question, in a match against a second player.
class BattleHudRender : public RenderedGame<BattleMatchFixture> {
 protected:
  // The first question, ready to be buzzed.
  void PlayToFirstQuestion() {
    // These assertions leave only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_NO_FATAL_FAILURE(EnterLobby());
    ASSERT_NO_FATAL_FAILURE(StartWithLife());
    JoinPeer();
    ASSERT_TRUE(StepUntilBuzzable());
  }
  static ui::Rect Bounds(const std::string& path) { return ui::RectOf(ui::driver::Find(path))->CanvasBounds(); }
};

TEST_F(BattleHudRender, TheOpponentsBannerLeavesTheBuzzButtonClear) {
  ASSERT_NO_FATAL_FAILURE(PlayToFirstQuestion());
  peer_->Claim();
  ASSERT_TRUE(RoomPeer::StepUntil([] { return ui::driver::IsShown(kHud + "IsAnswer"); }, 10));
  engine::Engine::StepFrames(2);
  const desktop::Picture picture = Draw("battle-hud-opponent-answering");

  EXPECT_FALSE(Overlap(Bounds(kHud + "IsAnswer"), Bounds(kBuzz)));
  EXPECT_FALSE(Overlap(Bounds(kHud + "IsAnswer"), Bounds("Canvas/Question/Translation")));
  // The button's top strip, far from its label, shows the button's own colour only.
  const ui::Rect buzz = Bounds(kBuzz);
  const pixels::Rgb face = pixels::Of(ui::driver::Find(kBuzz)->GetComponent<ui::Image>()->color);
  // The strip keeps 4 units clear of the sides and the top edge. For a button from y 100 to 300 it
  // spans 260 to 296. Any pixel there that differs from the button's colour means something is
  // drawn over it.
  EXPECT_EQ(pixels::FindInk(picture, ui::Rect{buzz.x + 4, buzz.y + buzz.height - 40, buzz.width - 8, 36},
                            [&](pixels::Rgb c) { return !pixels::Near(c, face); })
                .count,
            0);
  EXPECT_GT(pixels::StrokesIn(picture, kHud + "IsAnswer/Text"), 300);
  EXPECT_GT(pixels::StrokesIn(picture, kBuzz + "/Label"), 300);
}

TEST_F(BattleHudRender, TheClocksPulseKeepsItsNumberOffTheGauge) {
  ASSERT_NO_FATAL_FAILURE(PlayToFirstQuestion());
  const auto number = ui::RectOf(ui::driver::Find(kHud + "Timer/Text"));
  // The pulse at its largest, twice the number's size.
  ASSERT_TRUE(RoomPeer::StepUntil([&] { return number->localScale.x > 1.9f; }, 120));
  const desktop::Picture picture = Draw("battle-hud-clock-pulse");

  EXPECT_GT(pixels::DarkInk(picture, kHud + "Timer").count, 300) << "the number is drawn";
  EXPECT_EQ(pixels::DarkInk(picture, kHud + "Timer/Gauge").count, 0) << "the number is drawn over the gauge";
}

TEST_F(BattleHudRender, TheClosedQuestionsClockIsGoneDuringTheNextAnnouncement) {
  ASSERT_NO_FATAL_FAILURE(PlayToFirstQuestion());
  // The bounds and the picture are taken while the clock runs, because they are the reference for
  // the same area once it has gone.
  const ui::Rect clock = Bounds(kHud + "Timer");
  const desktop::Picture running = Draw("battle-hud-clock-running");
  // Without this check, finding no ink later would prove nothing.
  ASSERT_GT(pixels::DarkInk(running, clock).count, 300) << "the clock's number is drawn while it runs";

  const int before = QuestionsClosed();
  PeerScores();
  ASSERT_TRUE(StepUntilClosed(before));
  // The previous answer, then the next question's announcement: no clock under either.
  const pixels::Rgb track = pixels::AtCanvas(running, clock.x + 4, clock.y + 4);
  struct Moment {
    const char* banner;
    const char* picture;
  };
  for (const Moment m : {Moment{"答え\n", "battle-hud-previous-answer"}, Moment{"第2問", "battle-hud-announcement"}}) {
    SCOPED_TRACE(m.banner);
    // Each round waits 1.5 s before drawing and 1.5 s after, so the pictures fall about 1.5 s and
    // 4.5 s after the question closed, one in each banner's time.
    engine::Engine::StepSeconds(1.5);
    // rfind with position 0 can match only at the start, so this asks whether the banner begins
    // with the text.
    ASSERT_EQ(ui::driver::TextOf(kHud + "NextQuestion/Text").rfind(m.banner, 0), 0u);
    const desktop::Picture picture = Draw(m.picture);
    EXPECT_EQ(pixels::DarkInk(picture, clock).count, 0) << "the closed question's number is still drawn";
    // The number alone could vanish and leave the track behind, so the track's colour is looked
    // for too.
    EXPECT_EQ(pixels::FindInk(picture, clock, [&](pixels::Rgb c) { return pixels::Near(c, track); }).count, 0);
    engine::Engine::StepSeconds(1.5);
  }
}

}  // namespace
