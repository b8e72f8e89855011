#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle_net/match_question_driver.h"

// Stands in for the battle's question driver: flags the tests set, and a record of the calls.
class FakeQuestionDriver : public MatchQuestionDriver {
 public:
  // The gates of the AI opponent, open unless a test closes them.
  bool isWaitTime = false;
  bool isBotBlockTime = false;
  bool isNextQuestion = false;
  float examTimer = 0;
  std::optional<BotEntity> bot;

  bool bannerShown = false;
  std::optional<bool> timerActive;
  int timerEnds = 0;
  int nextQuestions = 0;
  int answerRightLost = 0;
  int matchingEffects = 0;
  bool enemySurrender = false;
  std::vector<int> answerTypes;

  void SetAnswerObj(bool show, const std::string&) override { bannerShown = show; }
  void SetTimerActive(bool on) override {
    if (!isWaitTime) timerActive = on;
  }
  void PauseTimer() override {
    if (!isWaitTime) timerActive = false;
  }
  void SetTimerEnd() override { ++timerEnds; }
  void SetNextQuestion() override { isNextQuestion = true; }
  void SetEnemySurrender() override { enemySurrender = true; }
  void PowerEndCoroutine() override {}
  void NextQuestion() override {
    ++nextQuestions;
    isNextQuestion = false;
  }
  void SetAnswerType(const std::vector<int>& kinds) override { answerTypes = kinds; }
  void AnswerRightLost() override { ++answerRightLost; }
  void StartMatchingEffect() override { ++matchingEffects; }

  const BotEntity* TargetBot() const override { return bot ? &*bot : nullptr; }
  bool IsWaitTime() const override { return isWaitTime; }
  bool IsBotBlockTime() const override { return isBotBlockTime; }
  void SetBotBlockTime() override { isBotBlockTime = true; }
  bool IsNextQuestion() const override { return isNextQuestion; }
  float ExamTimer() const override { return examTimer; }
};
