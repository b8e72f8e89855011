/*
 * Starts the game from a stored record with an impossible Exp and checks that the level list still
 * opens a sensible part of itself. The raw save text is written before the game is entered, so the
 * value passes through the normal loading of the record.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/save/save_file.h"
#include "study/exercises/select_class_control.h"
#include "support/exercises_fixture.h"

namespace {

// A stored record whose `Exp` was damaged, and how the level list must then look.
struct DamagedExpCase {
  const char* name;
  const char* exp;
  // 1 is the least a player may have. With Exp -1 the usual rule, n <= Exp + 1, would open no
  // level, so negative values have to count as 0.
  int openLevels;  // -1: every level
  const char* caption;
};

class PracticeListOfDamagedRecord : public ExercisesFixture, public ::testing::WithParamInterface<DamagedExpCase> {};

TEST_P(PracticeListOfDamagedRecord, OpensASaneNumberOfLevels) {
  const auto& c = GetParam();
  // Exp is the first of the comma-separated fields; the rest stay the same in each case.
  platform::save::SaveString("player_data", std::string(c.exp) + ",1,0,0,,,1,0.5,,0,False,False,0001/01/01 0:00:00,4");
  ASSERT_NO_FATAL_FAILURE(EnterExercises());
  const auto& levels = Manager()->selectClassC->SelectObjects;
  ASSERT_FALSE(levels.empty());
  int open = 0;
  // Adds 1 for each button that can be pressed, as a bool counts as 0 or 1.
  for (const auto& level : levels) open += level->Owner()->GetComponent<ui::Button>()->interactable;
  EXPECT_EQ(open, c.openLevels < 0 ? static_cast<int>(levels.size()) : c.openLevels);
  EXPECT_EQ(TextOf("Canvas/LevelList/RecommendButton"), c.caption);
}

INSTANTIATE_TEST_SUITE_P(Exp, PracticeListOfDamagedRecord,
                         ::testing::Values(DamagedExpCase{"IntMin", "-2147483648", 1, "続きから\n100級"},
                                           DamagedExpCase{"MinusOne", "-1", 1, "続きから\n100級"},
                                           DamagedExpCase{"IntMax", "2147483647", -1, "現在準備中!\n更新を待ってね!"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
