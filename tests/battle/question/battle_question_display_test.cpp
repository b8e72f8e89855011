/*
 * Checks what the question view shows and plays, and when the buzz may open the answer overlay.
 * Show switches to the question view and calls Init, and the tests then step frames, because
 * colouring, picture and listening clip all arrive later than Init. A new Init has to cancel what
 * the previous question still had pending. The buzz test adds a second player and follows the
 * answer right through the room's properties.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/battle_views_fixture.h"
#include "support/playing_sounds.h"

using engine::Engine;
using ui::driver::IsShown;
using ui::driver::TextOf;

namespace {

class BattleQuestionDisplay : public BattleViewsFixture {
 protected:
  void Show(const std::string& line, const std::string& target, bool listening = false,
            const std::string& clip = "battlenext") {
    // The view is switched on before Init, so the question is set up on objects that are already
    // active.
    switcher_->Switch(BattleManager::kQuestionView);
    Display()->Init("e001", line, "He has an apple in his hand.", clip, 1, target, listening);
  }
};

TEST_F(BattleQuestionDisplay, TheTargetIsColouredInTheTranslationOneFrameLater) {
  struct Case {
    const char* name;
    std::string line;
    std::string target;
    std::string coloured;
  };
  const std::string open = "<color=#ff4500>", close = "</color>";
  for (const Case& c : {
           Case{"once", "彼は手にりんごを持っています。", "りんご",
                "彼は手に" + open + "りんご" + close + "を持っています。"},
           Case{"twice", "りんごとりんご", "りんご", open + "りんご" + close + "と" + open + "りんご" + close},
           Case{"absent", "彼は手に卵を持っています。", "りんご", "彼は手に卵を持っています。"},
           Case{"empty target", "彼は手に卵を持っています。", "", "彼は手に卵を持っています。"},
           Case{"inside its own markup", "color", "color", open + "color" + close},
       }) {
    SCOPED_TRACE(c.name);
    Show(c.line, c.target);
    EXPECT_EQ(TextOf(std::string(kQuestion) + "Translation"), c.line) << "the plain line first";
    Engine::Step();
    EXPECT_EQ(TextOf(std::string(kQuestion) + "Translation"), c.coloured);
    EXPECT_EQ(TextOf(std::string(kQuestion) + "English"), "He has an apple in his hand.") << "never coloured";
    EXPECT_FALSE(IsShown(std::string(kQuestion) + "ListeningMark"));
  }
}

TEST_F(BattleQuestionDisplay, ANewQuestionWithinAFrameKeepsOnlyItsOwnColouring) {
  Show("りんごとみかん", "りんご");
  Show("りんごとみかん", "みかん");
  // Both questions were set within one frame. If the first colouring were still carried out, りんご
  // would be coloured too, or the line replaced by the first question's.
  Engine::Step();
  EXPECT_EQ(TextOf(std::string(kQuestion) + "Translation"), "りんごと<color=#ff4500>みかん</color>");
}

TEST_F(BattleQuestionDisplay, ThePictureFrameShowsOnceThePictureHasLoaded) {
  Show("りんご", "りんご");
  EXPECT_FALSE(IsShown(std::string(kQuestion) + "Picture"));
  // The answer button works before the picture is there, so a slow load does not hold up the buzz.
  EXPECT_TRUE(IsShown(std::string(kQuestion) + "AnswerButton"));
  EXPECT_TRUE(BuzzInteractable());
  Engine::StepFrames(3);
  EXPECT_TRUE(IsShown(std::string(kQuestion) + "Picture"));
  ASSERT_TRUE(Display()->_quesIamge->sprite);
  EXPECT_EQ(Display()->_quesIamge->sprite->texture->file.filename(), "e001.png");

  Display()->SetTitle("第1問　英訳問題");
  EXPECT_EQ(TextOf(std::string(kQuestion) + "Title"), "第1問　英訳問題");
}

TEST_F(BattleQuestionDisplay, AListeningClipPlaysOneSecondAfterInitOverTheEffectsThenPlaying) {
  Show("リスニング問題", "りんご", true, "battlenext");
  EXPECT_TRUE(IsShown(std::string(kQuestion) + "ListeningMark"));
  // The effect must last longer than the one-second wait; if it ended by itself, finding it silent
  // later would not prove that it was stopped.
  ASSERT_GT(SoundManager::Instance()->SEInterval("e002"), 1.2f);
  SoundManager::Instance()->PlaySe("e002");
  // At 60 frames a second, 58 frames fall just short of the second and the two frames below
  // complete it.
  Engine::StepFrames(58);
  EXPECT_FALSE(EffectPlaying("battlenext"));
  EXPECT_TRUE(EffectPlaying("e002"));
  Engine::StepFrames(2);
  EXPECT_TRUE(EffectPlaying("battlenext"));
  EXPECT_FALSE(EffectPlaying("e002")) << "effects playing at that moment are stopped";
  EXPECT_EQ(TextOf(std::string(kQuestion) + "Translation"), "リスニング問題") << "a listening line is not coloured";

  // The replay button plays it again, without a click over it.
  SoundManager::Instance()->StopSe();
  EXPECT_EQ(EffectsOfPress(std::string(kQuestion) + "ListeningMark/ReplayButton"),
            std::vector<std::string>{"battlenext"});
  EXPECT_TRUE(EffectPlaying("battlenext"));
}

TEST_F(BattleQuestionDisplay, OtherKindsKeepTheirClipSilentAndAReplacedListeningQuestionPlaysNothing) {
  Show("りんご", "りんご", false, "battlenext");
  Engine::StepSeconds(2);
  // Asking for the clip directly must stay silent as well, although its path is kept.
  Display()->PlaySound();
  EXPECT_FALSE(EffectPlaying("battlenext"));
  EXPECT_EQ(Display()->playSoundPath, "battlenext");

  Show("リスニング問題", "", true, "battlenext");
  // The replacement comes halfway through the one-second wait. The 1.5 s below run well past the
  // moment the old clip was due, so a start that was not cancelled would be heard.
  Engine::StepSeconds(0.5);
  Show("りんご", "りんご", false, "battlematch");
  Engine::StepSeconds(1.5);
  EXPECT_FALSE(EffectPlaying("battlenext"));
  EXPECT_FALSE(IsShown(std::string(kQuestion) + "ListeningMark"));
}

// The buzz opens the answer overlay only while the room's answer right is free or this player's.
class BattleBuzz : public BattleViewsFixture {};

TEST_F(BattleBuzz, IsRefusedWhileAnotherPlayerHoldsTheAnswerRight) {
  auto driver = StartMatch();
  auto& peer = PeerInGamesRoom();
  ASSERT_TRUE(StepUntilPlay(driver));
  peer.BeginPlay();
  driver->StartGame();
  Engine::StepFrames(3);
  ShowChoices();

  peer.Claim();
  // The claim has to reach this client's copy of the room first; a buzz before that would find the
  // answer right free.
  ASSERT_TRUE(
      StepUntil([&] { return Room<std::string>(PhotonRoomCustomPropertyType::IsAnswerUUID) == peer.UserId(); }));
  ASSERT_TRUE(Buzz());
  EXPECT_FALSE(OverlayShown());
  // Leaves time for a wrongly sent claim to arrive; the holder must still be the peer afterwards.
  Engine::StepFrames(10);
  EXPECT_EQ(Room<std::string>(PhotonRoomCustomPropertyType::IsAnswerUUID), peer.UserId());
  EXPECT_EQ(Answers()->ansTimer, 0) << "no countdown runs";

  peer.Release();
  ASSERT_TRUE(StepUntil([&] { return !Room<bool>(PhotonRoomCustomPropertyType::IsAnswer); }));
  ASSERT_TRUE(Buzz());
  // The overlay opens at once on the local buzz, while the room shows this player as holder only
  // some frames later, hence the wait below.
  EXPECT_TRUE(OverlayShown());
  ASSERT_TRUE(
      StepUntil([&] { return Room<std::string>(PhotonRoomCustomPropertyType::IsAnswerUUID) == LocalUserId(); }));
}

}  // namespace
