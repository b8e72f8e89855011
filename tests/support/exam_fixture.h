#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "engine/random.h"
#include "engine/ui/controls.h"
#include "engine/ui/driver.h"
#include "home/scene_registry.h"
#include "platform/save/save_file.h"
#include "player/player_core.h"
#include "study/exam/exam_answer_control.h"
#include "study/exam/exam_manager.h"
#include "support/study_fixture.h"

// The booted game, walked from the title through "Home" into "Exam" as a player does.
class ExamFixture : public StudyFixture {
 protected:
  static constexpr const char* kList = "Canvas/ExamList/";
  static constexpr const char* kExams = "Canvas/ExamList/Scroll/Content/";
  static constexpr const char* kQuestion = "Canvas/Question/";
  static constexpr const char* kResult = "Canvas/Result/";
  static constexpr const char* kComfirm = "PopupExamComfirm/Panel/";

  void SetUp() override {
    StudyFixture::SetUp();
    engine::Random::InitState(20240101);
    engine::Guid::UseSeededSource(20240101);
  }
  void TearDown() override {
    engine::Guid::UseSecureSource();
    StudyFixture::TearDown();
  }

  void EnterFromHome() { EnterFromHomeBy("ExamButton", "Exam"); }
  void EnterExam() {
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    ASSERT_NO_FATAL_FAILURE(EnterFromHome());
  }
  // Enters the exam scene with the confirm popup of exam `index` open, as offered by a practice
  // result (the way to any exam, open or not).
  void EnterOfferedExam(int index) {
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    Header()->ExamChallengeLevel = index;
    ASSERT_NO_FATAL_FAILURE(EnterFromHome());
    ASSERT_TRUE(ui::driver::IsShown("PopupExamComfirm"));
  }

  // The confirm popup's OK starts the run; the frame that follows removes the popup, and is the
  // run's first frame.
  static bool StartRun() {
    if (!PressWhenShown(std::string(kComfirm) + "Ok")) return false;
    engine::Engine::Step();
    return true;
  }

  // Extends the master data in memory to `exams` exams, each row a copy of exam 1's.
  static void GrowExamList(int exams) {
    auto copy = std::make_shared<GameMaster>(Master());
    const auto first = copy->ExamList;
    copy->ExamList.clear();
    for (int id = 1; id <= 5 * exams; ++id) {
      auto row = first.at(static_cast<size_t>((id - 1) % 5));
      row.Id = id;
      copy->ExamList.push_back(row);
    }
    SVC::MasterData()->MasterData = copy;
  }
  // Brings the shipped master data into memory.
  static void LoadMaster() {
    bool loaded = false;
    SVC::MasterData()->LoadMasterDataAsyncIfNeeded([&loaded] { loaded = true; });
    for (int i = 0; i < 60 && !loaded; ++i) engine::Engine::Step();
    ASSERT_TRUE(loaded);
  }

  static engine::Ref<ExamManager> Manager() { return ExamManager::main; }
  static int Answers() { return static_cast<int>(Manager()->_quizIsCorrect.size()); }

  // The choice button (1..3) showing the right answer, or one showing a wrong one.
  static int ChoiceShowing(bool right) {
    const auto& control = *Manager()->answerC;
    for (size_t k = 0; k < control.answers.size(); ++k)
      if ((control.answers[k] == control.trueAnswer) == right) return static_cast<int>(k) + 1;
    return 0;
  }
  static void Answer(bool right) {
    const int choice = ChoiceShowing(right);
    ASSERT_NE(choice, 0);
    ASSERT_TRUE(ui::driver::Press(std::string(kQuestion) + "Choices/Choice" + std::to_string(choice)));
  }
  // Answers the run's remaining questions, `right` of them right first, each after `frames`
  // frames on screen (at least the one that draws it: a question takes no answer before).
  static void AnswerAll(int right, int frames = 0) {
    while (Manager()->AcceptsAnswer()) {
      engine::Engine::StepFrames(std::max(frames, 1));
      ASSERT_NO_FATAL_FAILURE(Answer(right-- > 0));
    }
  }

  static std::string Text(const std::string& path) { return ui::driver::TextOf(path); }
  static bool Interactable(const std::string& path) {
    auto object = ui::driver::Find(path);
    auto button = object ? object->GetComponent<ui::Button>() : engine::Ref<ui::Button>();
    return button && button->interactable;
  }
};
