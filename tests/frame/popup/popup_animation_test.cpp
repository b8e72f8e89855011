/*
 * Tests the two popups that end by themselves: one after a second of game time, the other when its
 * animator sends its end event. Time moves by stepping frames, so the frame counts decide what
 * must have happened and what must not. In both cases the action runs once and the popup is then
 * destroyed.
 */
#include "frame/popup/popup_animation.h"

#include <gtest/gtest.h>

#include "engine/awake_batch.h"
#include "engine/ui/canvas.h"
#include "support/popup_fixture.h"

namespace {

class PopupAnimationTest : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    assets_.WritePng("trueimage", "textures/true.png", 300, 200);
    assets_.WritePng("judge", "textures/judge.png", 64, 64);
  }

  // The answer animation as its template makes it: an animator whose state sends "AfterCB"
  // at `endsAt` seconds, after an unrelated event.
  static engine::Ref<PopupAnimation> BuildAnswerAnimation(double endsAt) {
    // The batch stays open until the function returns, when the animator, images and text are
    // already assigned to the popup.
    engine::AwakeBatch batch;
    auto root = ui::CreateCanvas("PopupAnim1", 100);
    auto animator = root->AddComponent<anim::Animator>();
    // With an end at 0.5 seconds, Sparkle comes at 0.25 and AfterCB at 0.5.
    animator->AddState({"Show", endsAt, false, "", {{endsAt / 2, "Sparkle"}, {endsAt, "AfterCB"}}});
    auto popup = root->AddComponent<PopupAnimation>();
    popup->_anim = animator;
    popup->_animImage = ui::CreateUiObject("AnimImage", root)->AddComponent<ui::Image>();
    popup->_judgeImage = ui::CreateUiObject("JudgeImage", root)->AddComponent<ui::Image>();
    popup->_animText = ui::CreateUiObject("AnimText", root)->AddComponent<ui::Text>();
    return popup;
  }
};

}  // namespace

TEST_F(PopupAnimationTest, AnimEffectRunsItsActionAfterExactlyOneSecondOfGameTime) {
  const struct {
    float timeScale;
    int frames;
  } cases[] = {{1.0f, 60}, {2.0f, 30}};
  for (const auto& c : cases) {
    // At 60 frames a second, 60 frames at scale 1 and 30 frames at scale 2 both make one second of
    // game time.
    engine::Time::SetTimeScale(c.timeScale);
    int runs = 0;
    engine::Ref<PopupAnimEffect> effect;
    PelbinExtensions::Open<PopupAnimEffect>(Popups::PopupAnimEffect, [&](engine::Ref<PopupAnimEffect> popup) {
      effect = popup;
      // Init runs inside the callback, so the wait starts in the frame in which the popup is made.
      popup->Init("trueimage", [&] { ++runs; });
    });
    engine::Engine::Step();
    ASSERT_TRUE(effect);
    // Stops one frame short, after 59 or 29 frames, to show that the action does not come early.
    engine::Engine::StepFrames(c.frames - 1);
    EXPECT_EQ(runs, 0) << "scale " << c.timeScale;
    EXPECT_TRUE(effect);
    ASSERT_TRUE(effect->_animImage->sprite);
    EXPECT_EQ(effect->_animImage->sprite->texture->width, 300);

    engine::Engine::Step();
    EXPECT_EQ(runs, 1) << "scale " << c.timeScale;
    EXPECT_FALSE(effect) << "destroyed at the end of the frame of its action";
    // Another 60 frames would expose an action that repeats.
    engine::Engine::StepFrames(60);
    EXPECT_EQ(runs, 1);
  }
}

TEST_F(PopupAnimationTest, AnimEffectWithoutActionIsSimplyDestroyed) {
  auto effect = OpenPopup<PopupAnimEffect>(Popups::PopupAnimEffect);
  ASSERT_TRUE(effect);
  // Neither a picture that cannot be loaded nor an empty action may keep the effect from ending.
  effect->Init("falseimage-not-listed", nullptr);
  engine::Engine::StepFrames(60);
  EXPECT_FALSE(effect);
  EXPECT_TRUE(base::log::Contains("メモリを解放します", base::log::Level::Info));
}

TEST_F(PopupAnimationTest, AnswerAnimationStaysUntilItsEndEventThenRunsItsActionOnce) {
  auto popup = BuildAnswerAnimation(0.5);
  int runs = 0;
  popup->Init("trueimage", "judge", "<color=red>正解</color>", [&] { ++runs; });
  EXPECT_EQ(popup->_animText->text, "<color=red>正解</color>");
  EXPECT_TRUE(popup->_animText->richText);

  // 20 frames are about 0.33 seconds: after Sparkle at 0.25 and before the end at 0.5.
  engine::Engine::StepFrames(20);  // past the unrelated event
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(popup);
  ASSERT_TRUE(popup->_animImage->sprite && popup->_judgeImage->sprite);
  EXPECT_EQ(popup->_judgeImage->sprite->texture->width, 64);

  // 35 frames in total are about 0.58 seconds, past the end event.
  engine::Engine::StepFrames(15);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(popup);
}

TEST_F(PopupAnimationTest, AnEndEventOnAClosingAnimationRunsNothingMore) {
  // An end after 10 seconds keeps the animator's own event away, so the calls below are the ones
  // that count.
  auto popup = BuildAnswerAnimation(10);
  int runs = 0;
  popup->Init("trueimage", "judge", "不正解", [&] { ++runs; });
  // The three calls fall within one frame. The popup still exists after the first, as destruction
  // waits for the frame's end, and the later two must not run the action again.
  popup->OnAnimationEvent("AfterCB");
  popup->OnAnimationEvent("AfterCB");
  popup->AfterCB();
  EXPECT_EQ(runs, 1);
}
