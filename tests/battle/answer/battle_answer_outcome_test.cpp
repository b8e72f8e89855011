/*
 * Plays one buzz in a networked match and checks what reaches the room: the answer right, the
 * question number and the player's count of correct answers. SetUp brings the local player and a
 * peer into play; each test then shows a question, buzzes, and waits until the room names the
 * local user as holder of the answer right. From there it answers, repeats an input, or lets the
 * peer raise the question first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/battle_views_fixture.h"

using engine::Engine;
using R = PhotonRoomCustomPropertyType;

namespace {

// One buzz in a match with a peer: what reaches the room.
class BattleAnswerOutcome : public BattleViewsFixture {
 protected:
  // The order matters: the match and the peer must exist before stepping to play, and the peer
  // begins play before the local game starts.
  void SetUp() override {
    BattleViewsFixture::SetUp();
    driver_ = StartMatch();
    peer_ = &PeerInGamesRoom();
    ASSERT_TRUE(StepUntilPlay(driver_));
    peer_->BeginPlay();
    driver_->StartGame();
    Engine::StepFrames(3);
  }
  // The buzz alone is not enough, as the room property takes time to arrive. Callers wrap this in
  // ASSERT_NO_FATAL_FAILURE because a failed ASSERT in a helper leaves just the helper.
  void BuzzAndHold() {
    ASSERT_TRUE(Buzz());
    ASSERT_TRUE(StepUntil([] { return Room<std::string>(R::IsAnswerUUID) == LocalUserId(); }));
  }
  static int CorrectAnswers() {
    return PhotonPlayerExtension::GetCustomProperty<std::int32_t>(PhotonPlayerExtension::LocalPlayer(),
                                                                  PhotonPlayerCustomPropertyType::CorrectAnswerCount);
  }
  static int QuestionNumber() { return Room<std::int32_t>(R::QuestionNumber); }

  // Hides the base fixture's member of the same name, which is why a test below spells out
  // BattleNetFixture::driver_.
  engine::Ref<PhotonScene> driver_;
  // Points at the peer that PeerInGamesRoom returns by reference; this class does not delete it.
  RoomPeer* peer_ = nullptr;
};

TEST_F(BattleAnswerOutcome, ARightChoicePressedAgainScoresOnceAndRaisesTheQuestionOnce) {
  ShowChoices();
  ASSERT_NO_FATAL_FAILURE(BuzzAndHold());
  const int right = ChoiceShowing(true);
  ASSERT_TRUE(PressChoice(right));
  // Both extra taps come before the next step, so they are still accepted as presses; the first
  // answer alone must decide the result.
  ASSERT_TRUE(PressChoice(right)) << "a second tap in the same frame";
  ASSERT_TRUE(PressChoice(ChoiceShowing(false)));
  Engine::Step();
  EXPECT_EQ(Effects(), 1);
  Answers()->AnswerButton(right);  // while the effect shows
  Engine::StepSeconds(1.5);

  EXPECT_EQ(CorrectAnswers(), 1);
  EXPECT_EQ(QuestionNumber(), 1);
  // Read through the peer's own view of the room, so the raise must have travelled and not just
  // been set locally.
  EXPECT_EQ(peer_->Room<std::int32_t>("QuestionNumber"), 1);
  EXPECT_EQ(Room<std::string>(R::IsAnswerUUID), "") << "the answer right is given back";
  EXPECT_EQ(BattleNetFixture::driver_.nextQuestions, 1);
  EXPECT_FALSE(OverlayShown());
}

TEST_F(BattleAnswerOutcome, AWrongLetterEndsTheBuzzAndLaterKeysAddNothing) {
  ShowTyping("apple");
  ASSERT_NO_FATAL_FAILURE(BuzzAndHold());
  ASSERT_TRUE(PressKey("a", false));
  ASSERT_TRUE(ui::driver::Press(std::string(kAnswer) + "Typing/Key0")) << "another key in the same frame";
  Engine::Step();
  EXPECT_EQ(Effects(), 1);
  Engine::StepSeconds(1.5);
  EXPECT_EQ(Effects(), 0);
  EXPECT_EQ(CorrectAnswers(), 0);
  EXPECT_EQ(QuestionNumber(), 0) << "the question goes on for the peer";
  EXPECT_EQ(Room<std::string>(R::IsAnswerUUID), "");
  EXPECT_TRUE(manager_->IsMissAnswer());
}

TEST_F(BattleAnswerOutcome, AnAnswerFinishedAfterThePeerClosedTheQuestionDoesNotCount) {
  // Right, with the peer's clock running out during the effect.
  ShowChoices();
  ASSERT_NO_FATAL_FAILURE(BuzzAndHold());
  ASSERT_TRUE(PressChoice(ChoiceShowing(true)));
  // The peer raises the number while the right answer's effect is still running, so that answer
  // must neither score nor raise it again to 2.
  peer_->RaiseQuestion();
  ASSERT_TRUE(StepUntil([] { return BattleManager::main->IsTimerEnd(); }));
  Engine::StepSeconds(1.5);
  EXPECT_EQ(CorrectAnswers(), 0);
  EXPECT_EQ(QuestionNumber(), 1) << "raised once, by the peer";
  EXPECT_FALSE(OverlayShown());

  // Timed out, after the peer's clock ran out.
  ShowChoices();
  ASSERT_NO_FATAL_FAILURE(BuzzAndHold());
  peer_->RaiseQuestion();
  ASSERT_TRUE(StepUntil([] { return BattleManager::main->IsTimerEnd(); }));
  // Longer than the five seconds a choice question allows, so the local countdown ends after the
  // question was already closed.
  Engine::StepSeconds(5.5);
  EXPECT_FALSE(OverlayShown());
  EXPECT_FALSE(manager_->IsMissAnswer()) << "the closed question takes no miss";
  EXPECT_EQ(QuestionNumber(), 2);
}

}  // namespace
