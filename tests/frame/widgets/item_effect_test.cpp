/*
 * Pins down when item announcements appear and when their follow-ups run. Most tests queue
 * announcements, step frames and call PlayAfterAction by hand in place of the overlay's closing,
 * then compare a timeline of events stamped with frame numbers. Only calls made through Queue, End
 * and Frames keep that timeline right, because they advance frame_ and look at the screen
 * afterwards. The last test instead taps the real overlay and lets it close by itself, counting
 * follow-ups without the timeline.
 */
#include "frame/widgets/item_effect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/driver.h"
#include "frame/widgets/item_effect_gui.h"
#include "support/engine_fixture.h"
#include "support/temporary_assets.h"

using engine::Engine;

namespace {

constexpr int kGapFrames = 12;  // 0.2 s at 60 frames a second

// The overlay of a scene, with a timeline of what the player sees: "show <title>" when an
// announcement appears, "after <title>" when its caller's follow-up runs, each at its frame.
class ItemEffectTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    assets_.WritePng("paper", "textures/paper.png", 64, 64);
    effect_ = CreateItemEffect(ui::CreateCanvas("Canvas"));
    Engine::Step();
  }

  void Queue(const std::string& title) {
    // The follow-up holds its own copy of the title, because it runs frames after this call has
    // returned.
    effect_->PlayAnimation(std::make_shared<ui::Sprite>(), "name " + title, title,
                           [this, title] { Note("after " + title); });
    Watch();
  }
  // The template's call once the overlay has closed.
  void End() {
    effect_->PlayAfterAction();
    Watch();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Counted before the step, so a follow-up that runs inside the step is stamped with that
      // step's number. Watch looks only after the step, which is why "after A @42" precedes "show
      // B @42".
      ++frame_;
      Engine::Step();
      Watch();
    }
  }
  void Note(const std::string& what) { timeline_.push_back(what + " @" + std::to_string(frame_)); }
  // Notes a new announcement on screen.
  void Watch() {
    // An appearance is recognised by a changed title, so two announcements shown back to back need
    // different titles to be noted separately.
    if (effect_->IsPlaying && effect_->m_ItemTitle->text != shown_) {
      shown_ = effect_->m_ItemTitle->text;
      Note("show " + shown_);
    }
    // Forgetting the title once nothing plays lets the same title count as new when it is shown
    // again.
    if (!effect_->IsPlaying) shown_.clear();
  }

  TemporaryAssets assets_;
  engine::Ref<ItemEffect> effect_;
  std::vector<std::string> timeline_;
  std::string shown_;
  int frame_ = 0;
};

using ItemEffectQueue = ItemEffectTest;
using ItemEffectDirect = ItemEffectTest;
using ItemEffectOverlay = ItemEffectTest;

using Timeline = std::vector<std::string>;

}  // namespace

TEST_F(ItemEffectQueue, OneCallWhileIdleShowsAtOnceAndItsFollowUpComesTwoTenthsAfterItEnds) {
  EXPECT_EQ(ItemEffect::main, effect_);
  Queue("A");
  EXPECT_TRUE(effect_->IsPlaying);
  EXPECT_EQ(effect_->m_ItemName->text, "name A");
  EXPECT_TRUE(effect_->m_Anim->GetBool("IsPlay"));
  EXPECT_TRUE(effect_->m_IsEffectSpin);
  // The end comes at frame 30 and the follow-up 12 frames later, at 42. The check at frame 41
  // shows that it does not come early.
  Frames(30);
  End();
  Frames(kGapFrames - 1);
  EXPECT_EQ(timeline_, (Timeline{"show A @0"}));
  Frames(1);
  EXPECT_EQ(timeline_, (Timeline{"show A @0", "after A @42"}));
  EXPECT_FALSE(effect_->IsPlaying);
}

TEST_F(ItemEffectQueue, CallsOfOneFrameShowOneAfterAnotherEachFollowUpAfterItsOwnEnd) {
  Queue("A");
  Queue("B");
  Queue("C");
  Frames(30);
  End();
  Frames(20);
  End();
  Frames(30);
  End();
  Frames(20);
  // A ends at 30, so its follow-up and B come at 42. B ends at 50, giving 62, and C ends at 80,
  // giving 92.
  EXPECT_EQ(timeline_,
            (Timeline{"show A @0", "after A @42", "show B @42", "after B @62", "show C @62", "after C @92"}));
}

TEST_F(ItemEffectQueue, ACallInTheGapWhileAnotherWaitsOnlyQueuesBehindIt) {
  Queue("A");
  Queue("B");
  Frames(30);
  End();
  Frames(6);
  Queue("C");  // within 0.2 s of A's end, with B waiting
  EXPECT_FALSE(effect_->IsPlaying) << "nothing shows before B's turn";
  End();  // a stray second end changes nothing either
  Frames(6);
  EXPECT_EQ(effect_->m_ItemTitle->text, "B");
  Frames(30);
  EXPECT_EQ(effect_->m_ItemTitle->text, "B") << "B stays alone on screen";
  End();
  Frames(kGapFrames);
  End();
  Frames(kGapFrames);
  // The call and the stray end at frame 36 move nothing: B still comes at 42. It ends at 72, which
  // brings C at 84, and C ends at once, so its follow-up runs at 96.
  EXPECT_EQ(timeline_,
            (Timeline{"show A @0", "after A @42", "show B @42", "after B @84", "show C @84", "after C @96"}));
}

TEST_F(ItemEffectQueue, ACallInTheGapWithNothingWaitingShowsAtOnce) {
  Queue("A");
  Frames(30);
  End();
  Frames(6);
  // This is frame 36, six frames after A's end. B appears now, yet A's follow-up keeps its own
  // time and runs at 42 while B is on screen.
  Queue("B");
  Frames(20);
  End();
  Frames(kGapFrames);
  EXPECT_EQ(timeline_, (Timeline{"show A @0", "show B @36", "after A @42", "after B @68"}));
}

TEST_F(ItemEffectQueue, AFollowUpWithoutActionIsSkippedAndLaterOnesStillRun) {
  // The empty std::function selects the overload that takes a follow-up while giving it nothing to
  // call. Watch does not run here, so A's appearance is noted by the Queue call below, still at
  // frame 0.
  effect_->PlayAnimation(std::make_shared<ui::Sprite>(), "name A", "A", std::function<void()>());
  Queue("B");
  End();
  Frames(kGapFrames);
  End();
  Frames(kGapFrames);
  EXPECT_EQ(timeline_, (Timeline{"show A @0", "show B @12", "after B @24"}));
}

TEST_F(ItemEffectDirect, ReplacesPictureAndTextsWithoutTouchingTheQueue) {
  Queue("A");
  Queue("B");
  auto picture = std::make_shared<ui::Sprite>();
  // A std::string as the last argument selects the direct overload. It overwrites what is on
  // screen but leaves A's follow-up and the waiting B in place, so the end at frame 10 still
  // yields "after A" and B at 22.
  effect_->PlayAnimation(picture, "direct name", "direct", std::string("unused"));
  Watch();
  EXPECT_EQ(effect_->m_ItemImage->sprite, picture);
  EXPECT_EQ(effect_->m_ItemName->text, "direct name");
  EXPECT_EQ(effect_->m_ItemTitle->text, "direct");
  Frames(10);
  End();
  Frames(kGapFrames);
  End();
  Frames(kGapFrames);
  EXPECT_EQ(timeline_, (Timeline{"show A @0", "show direct @0", "after A @22", "show B @22", "after B @34"}));
}

TEST_F(ItemEffectOverlay, ATapClosesTheOverlayWhichThenRunsTheFollowUp) {
  int followUps = 0;
  EXPECT_FALSE(ui::driver::IsShown("Canvas/ItemEffect/Overlay"));
  effect_->PlayAnimation("paper", "カンニングペーパー1枚", "ログインボーナス", [&] { ++followUps; });
  Engine::StepFrames(3);
  EXPECT_TRUE(ui::driver::IsShown("Canvas/ItemEffect/Overlay"));
  EXPECT_EQ(ui::driver::TextOf("Canvas/ItemEffect/Overlay/Title"), "ログインボーナス");
  EXPECT_EQ(ui::driver::TextOf("Canvas/ItemEffect/Overlay/ItemName"), "カンニングペーパー1枚");
  ASSERT_TRUE(effect_->m_ItemImage->sprite);
  EXPECT_EQ(effect_->m_ItemImage->sprite->texture->file, assets_.Root() / "textures/paper.png");

  // The spin has already begun, so the turn is measured as a difference from this angle.
  const float turned = effect_->m_SpinObject->rotationZ;
  Engine::StepFrames(10);
  EXPECT_NEAR(effect_->m_SpinObject->rotationZ - turned, 10 * ItemEffect::kSpinDegreesPerFrame, 1e-4);

  ASSERT_TRUE(ui::driver::Press("Canvas/ItemEffect/Overlay"));
  EXPECT_FALSE(effect_->m_Anim->GetBool("IsPlay"));
  EXPECT_TRUE(effect_->IsPlaying) << "still on screen while it closes";
  // Long enough for the closing to finish but not for the gap after it: the follow-up count is
  // still 0 here and becomes 1 within the next 0.2 s.
  Engine::StepSeconds(0.45);
  EXPECT_FALSE(ui::driver::IsShown("Canvas/ItemEffect/Overlay"));
  EXPECT_FALSE(effect_->IsPlaying);
  EXPECT_EQ(followUps, 0);
  Engine::StepSeconds(0.2);
  EXPECT_EQ(followUps, 1);
}
