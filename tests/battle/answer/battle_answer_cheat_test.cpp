/*
 * Checks the cheat paper of the battle answer overlay, with the player record's Coin field as the
 * stock of papers. The tests set the stock, show a choice question and buzz, then use the button
 * or call OpenCheat directly. The effects are read from the record, the saved copy, the analytics
 * events and the open animation.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/entities/player_data_entity.h"
#include "support/battle_views_fixture.h"
#include "support/playing_sounds.h"
#include "support/sent_events.h"

using engine::Engine;

namespace {

class BattleAnswerCheat : public BattleViewsFixture {
 protected:
  static std::string CheatButton() { return std::string(kAnswer) + "CheatButton"; }
  static bool CheatInteractable() { return Answers()->_cheatButton->interactable; }
  static PlayerDataEntity& Record() { return *SVC::PlayerData()->Main; }
};

TEST_F(BattleAnswerCheat, WithoutPapersTheButtonStaysDisabled) {
  Record().Coin = 0;
  ShowChoices();
  ASSERT_TRUE(Buzz());
  EXPECT_FALSE(ui::driver::Press(CheatButton()));
  // The button has refused the press, so the handler is called directly: it must check the stock
  // itself, leaving Coin at 0 instead of -1.
  Answers()->OpenCheat();
  EXPECT_EQ(Record().Coin, 0);
  EXPECT_EQ(EventCount("CheatPaper", "Consumption"), 0);
  EXPECT_FALSE(Answers()->_cheatAnim->GetBool("IsOpen"));
}

TEST_F(BattleAnswerCheat, APaperIsSpentSavedAndReportedOncePerQuestion) {
  Record().Coin = 2;
  ShowChoices();
  EXPECT_EQ(ui::driver::TextOf(std::string(kAnswer) + "CheatPaper/Text"), "りんご は apple よ!");
  ASSERT_TRUE(Buzz());
  ASSERT_TRUE(ui::driver::Press(CheatButton()));
  EXPECT_TRUE(Answers()->_cheatAnim->GetBool("IsOpen"));
  EXPECT_TRUE(EffectPlaying("usecheat"));
  EXPECT_EQ(Record().Coin, 1);
  // A second entity is built from the saved text, so this passes on what was stored and not on the
  // live record.
  EXPECT_EQ(PlayerDataEntity(platform::save::LoadString("player_data")).Coin, 1);
  EXPECT_EQ(EventCount("CheatPaper", "Consumption"), 1);
  const auto& events = platform::analytics::SentEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().parameters[0].second, platform::analytics::Value(1));

  EXPECT_FALSE(ui::driver::Press(CheatButton()));
  Answers()->OpenCheat();
  EXPECT_EQ(Record().Coin, 1) << "one paper per question";
  EXPECT_EQ(EventCount("CheatPaper", "Consumption"), 1);

  // One paper is left of the two, so showing a new question can offer it.
  ShowChoices();
  EXPECT_TRUE(CheatInteractable()) << "the next question offers a paper again";
  EXPECT_FALSE(Answers()->_cheatAnim->GetBool("IsOpen"));
}

}  // namespace
