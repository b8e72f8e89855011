#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "engine/ui/controls.h"
#include "engine/ui/driver.h"
#include "home/scene_registry.h"
#include "player/player_core.h"
#include "study/exercises/answer_control.h"
#include "study/exercises/exercises_manager.h"
#include "study/exercises/result_control.h"
#include "support/study_fixture.h"

// The booted game, walked from the title through "Home" into "Exercises" as a player does.
class ExercisesFixture : public StudyFixture {
 protected:
  static constexpr const char* kLevels = "Canvas/LevelList/Scroll/Content/";
  static constexpr const char* kQuestions = "Canvas/QuestionList/Questions/Content/";
  static constexpr const char* kResult = "Canvas/Result/";

  // What the save holds before the game starts: the highest exam passed and the questions played.
  static void SaveProgress(int exp, std::initializer_list<int> played) {
    StudyFixture::SaveProgress({.exp = exp, .played = played});
  }

  void EnterFromHome() { EnterFromHomeBy("ExercisesButton", "Exercises"); }
  void EnterExercises() {
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    ASSERT_NO_FATAL_FAILURE(EnterFromHome());
  }
  // From the booted game: the shipped master data cut to its first `levels` levels, so that a
  // test of the end of the content does not change as content is added.
  static void KeepFirstLevels(int levels) {
    SVC::MasterData()->LoadMasterDataAsyncIfNeeded([] {});
    engine::Engine::StepFrames(5);
    ASSERT_TRUE(SVC::MasterData()->IsInitedMasterData());
    ASSERT_GE(Master().QuestionList.size(), 5 * static_cast<size_t>(levels));
    EditMaster([levels](GameMaster& master) {
      master.QuestionList.resize(5 * static_cast<size_t>(levels));
      master.ExamList.resize(5 * static_cast<size_t>(levels));
    });
  }
  void EnterExercisesWithLevels(int levels) {
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    ASSERT_NO_FATAL_FAILURE(KeepFirstLevels(levels));
    ASSERT_NO_FATAL_FAILURE(EnterFromHome());
  }

  static engine::Ref<ExercisesManager> Manager() { return ExercisesManager::main; }
  static const QuestionEntity& Row(int id) { return Master().QuestionList.at(static_cast<size_t>(id - 1)); }
  // The row's sentence as the question shows it once revealed: its target word highlighted.
  static std::string Highlighted(const QuestionEntity& row) {
    std::string sentence = row.Question_Eng;
    const size_t at = sentence.find(row.QuestionTarget);
    if (at != std::string::npos)
      sentence.replace(at, row.QuestionTarget.size(), "<color=#ff4500>" + row.QuestionTarget + "</color>");
    return sentence;
  }
  static bool IsPlayed(int id) {
    const auto& list = SVC::PlayerData()->UnlockItemList;
    return std::any_of(list.begin(), list.end(), [id](const auto& item) { return item.Id == id; });
  }
  // Changes the master data in memory, as a different content release would.

  // Opens level `grade` and then its question at position `k` from the lists.
  void OpenFromLists(int grade, int k) {
    ASSERT_TRUE(ui::driver::Press(std::string(kLevels) + "Level" + std::to_string(grade)));
    engine::Engine::Step();
    ASSERT_TRUE(ui::driver::Press(std::string(kQuestions) + "Exercise" + std::to_string(k)));
    engine::Engine::Step();
    ASSERT_TRUE(ui::driver::IsShown("Canvas/Question"));
  }

  // The choice button (1..3) showing the right answer, or one showing a wrong one.
  static int ChoiceShowing(bool right) {
    const auto& truth = Manager()->_question.TrueAnswer;
    const auto& choices = Manager()->answerC->answers;
    for (size_t k = 0; k < choices.size(); ++k)
      if ((choices[k] == truth) == right) return static_cast<int>(k) + 1;
    return 0;
  }
  // Goes to the choices, picks one and lets the answer animation end.
  void Answer(bool right) {
    ASSERT_TRUE(ui::driver::Press("Canvas/Question/AnswerButton"));
    const int choice = ChoiceShowing(right);
    ASSERT_NE(choice, 0);
    ASSERT_TRUE(ui::driver::Press("Canvas/Answer/Panel/Choice" + std::to_string(choice)));
    ASSERT_TRUE(ui::driver::IsShown("Canvas/Result"));
    engine::Engine::StepSeconds(1.5);
    ASSERT_FALSE(ui::driver::Find("PopupAnim1")) << "the answer animation has closed itself";
  }
  static std::string ResultText(const std::string& path) { return ui::driver::TextOf(std::string(kResult) + path); }
};

// The engine and the driver's calls by their short names, as the practice tests write them.
using engine::Engine;
using ui::driver::Find;
using ui::driver::IsShown;
using ui::driver::Press;
using ui::driver::TextOf;
