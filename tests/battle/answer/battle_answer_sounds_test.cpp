/*
 * Lists the sound effects started by single button presses in the answer overlay and compares the
 * whole list, so an extra click fails as well as a missing sound. Steps between the presses keep
 * them in separate frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/entities/player_data_entity.h"
#include "support/battle_views_fixture.h"
#include "support/playing_sounds.h"

using engine::Engine;
using Sounds = std::vector<std::string>;

namespace {

using BattleAnswerSounds = BattleViewsFixture;

TEST_F(BattleAnswerSounds, TheBuzzClicksWhileThePaperAndTheChoicePlayOnlyTheirOwnEffect) {
  // One paper must be in stock, or the cheat button would refuse the press below.
  SVC::PlayerData()->Main->Coin = 1;
  ShowChoices();
  Engine::Step();  // the question's buttons are on screen
  EXPECT_EQ(EffectsOfPress(std::string(kQuestion) + "AnswerButton"), Sounds{"buttontap"});
  Engine::Step();
  EXPECT_EQ(EffectsOfPress(std::string(kAnswer) + "CheatButton"), Sounds{"usecheat"});
  Engine::Step();
  EXPECT_EQ(EffectsOfPress(std::string(kAnswer) + "Choices/Choice" + std::to_string(ChoiceShowing(true))),
            Sounds{"questrue"});
}

TEST_F(BattleAnswerSounds, EveryLetterKeyClicksThoughEachLetterRelabelsTheKeys) {
  ShowTyping("apple");
  ASSERT_TRUE(Buzz());
  Engine::Step();
  for (const std::string letter : {"a", "p", "p"}) {
    SCOPED_TRACE(letter);
    // The labels change after a letter, so the key to press is looked up afresh on each pass; "p"
    // comes twice and may sit on another key the second time.
    const auto labels = KeyLabels();
    size_t key = 0;
    while (key < labels.size() && labels[key] != letter) ++key;
    EXPECT_EQ(EffectsOfPress(std::string(kAnswer) + "Typing/Key" + std::to_string(key)), Sounds{"buttontap"});
    Engine::Step();
  }
  EXPECT_EQ(ui::driver::TextOf(std::string(kAnswer) + "Typing/TypedBox/Typed"), "app");
}

}  // namespace
